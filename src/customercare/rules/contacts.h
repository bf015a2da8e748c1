#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace customercare {

/// A contact as it was taken down. A code that was left empty is none, and stored as none.
struct Reception {
    QString customer;
    QDate date;
    std::optional<int> category;
    std::optional<int> received_by;
    std::optional<int> passed_to;
    QString contents;
    QString memo;
};

/// What was done about a reception.
struct Handling {
    QDate date;
    std::optional<int> handled_by;
    QString contents;
    QString memo;
};

enum class Delay { none, over_a_week, over_a_month };

/// How an open contact stands out in the lists. One without a date has always been waiting.
Delay delay_of(int category, QDate received, QDate today);

}  // namespace customercare
