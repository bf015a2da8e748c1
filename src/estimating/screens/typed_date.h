#pragma once

#include <QDate>

#include "common/screens/date_field.h"

namespace estimating {

/// The date that a date field stands for, as the program completes it: parts left empty are today's. Three texts
/// that are no date (a year of letters, a day 0) are refused by the caption of the field, at the part that is wrong,
/// and so is a year outside 1900 to 2100; a date is written back as it is taken.
QDate completed_date(common::DateField& field, const QString& caption);

/// Whether the field would give a date, without a word.
bool completes_to_date(const common::DateField& field);

/// Once the focus leaves the field, it shows the date that it stands for, when it stands for one.
void complete_when_left(common::DateField& field);

}  // namespace estimating
