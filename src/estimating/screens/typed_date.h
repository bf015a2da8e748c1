#pragma once

#include <QDate>

#include "common/screens/date_field.h"

namespace estimating {

/// The date that a date field stands for, as the program completes it: parts left empty are today's. Three texts
/// that are no date (a year of letters, a day 0) are refused by the caption of the field, at its year; a date is
/// written back as it is taken.
QDate completed_date(common::DateField& field, const QString& caption);

/// Whether the field would give a date, without a word.
bool completes_to_date(const common::DateField& field);

}  // namespace estimating
