#pragma once

#include <QStringList>
#include <array>
#include <optional>

#include "platform/db/connection.h"

namespace ordering {

/// Over the five stamp boxes.
QStringList approval_captions(db::Connection& shared);

/// The ten figures of the statutory form, in the order of their edits.
using StatutoryFigures = std::array<QString, 10>;
StatutoryFigures statutory_figures(db::Connection& shared);
/// What the figures' rows are as they are read, for storing them.
using FigureVersions = std::array<db::Value, 10>;
FigureVersions statutory_figure_versions(db::Connection& shared);
/// The figures as they were read, with the versions of their rows read before them.
struct ReadFigures {
    StatutoryFigures figures;
    FigureVersions versions;
};
/// Stores the figures of `typed` that differ from those `read`. One that the user changed from what the dialog `shown`
/// is stored only while its row is as it was read: another PC that has stored it since is refused in words, and
/// nothing is stored. One that the dialog filled in gives way to another PC's storing it since.
void store_statutory_figures(db::Connection& shared, const ReadFigures& read, const StatutoryFigures& shown,
                             const StatutoryFigures& typed);

inline const QString terms_file = QStringLiteral("発注書.doc");
inline const QString completion_checks_file = QStringLiteral("完了報告書.TXT");
/// Nothing for a file that is missing or empty.
std::optional<QStringList> own_text(const QString& file);

}  // namespace ordering
