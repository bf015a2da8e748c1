#pragma once

#include <QDate>
#include <QString>

namespace customercare {

/// A contact as it was taken down. Codes are the texts that were typed; an empty one is not stored.
struct Reception {
    int number = 0;  ///< 0 until it is registered.
    QString customer;
    QDate date;
    QString category;
    QString received_by;
    QString passed_to;
    QString contents;
    QString memo;
};

/// What was done about a reception.
struct Handling {
    int number = 0;
    QDate date;
    QString handled_by;
    QString contents;
    QString memo;
};

enum class Delay { none, over_a_week, over_a_month };

/// How an open contact stands out in the lists. One without a date has always been waiting.
Delay delay_of(int category, QDate received, QDate today);

}  // namespace customercare
