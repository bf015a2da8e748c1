#pragma once

#include <QDate>
#include <QString>

// What becomes of the text in the year, month or day edit of a date. Full-width digits are the digits they spell, as
// an input method gives them; any other text stays as it was typed, for the registration to refuse by its field.
namespace common {

enum class Eras { showa_and_heisei, reiwa_too };

/// "S63" is 1988, "H31" 2019 and "R6" 2024; 0 to 98 are 2000 to 2098. Any other year stays, and so does no text.
QString full_year(const QString& typed, Eras eras = Eras::showa_and_heisei);

/// A month above 12 becomes today's, and 0 becomes no text.
QString tidy_month(const QString& typed, QDate today);

/// 0 becomes no text.
QString tidy_day(const QString& typed);

}  // namespace common
