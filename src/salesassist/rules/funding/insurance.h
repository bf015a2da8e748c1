#pragma once

#include <QStringList>

// Fire and earthquake premiums, from the lines of the rate file.
namespace salesassist::funding {

inline const QString insurance_file_name = QStringLiteral("保険2.TXT");
inline const QStringList structures{"耐火構造", "準耐火構造", "省令準耐火", "木造"};
/// The discount class that stands for no earthquake insurance at all.
inline const QString no_earthquake_cover = QStringLiteral("なし");

/// What a new rate file holds. Lines are found by their position alone.
const QStringList& built_in_insurance_rates();

/// "1,北海道" to "47,沖縄".
QStringList prefectures();

struct Cover {
    QString prefecture;  ///< "13,東京都"
    QString structure;
    int years = 0;
    double amount = 0;
};

// 0 where the cover names no rate. A line or number that the file lacks is a `Failure`.
double fire_premium(const QStringList& rates, const Cover& cover);
double earthquake_premium(const QStringList& rates, const Cover& cover, const QString& discount);

}  // namespace salesassist::funding
