#pragma once

#include <QDate>
#include <utility>

namespace salesassist {

/// In full years: it goes up on the birthday.
inline int age_on(QDate today, int year, int month, int day) {
    const bool had_birthday = std::pair{month, day} <= std::pair{today.month(), today.day()};
    return today.year() - year - (had_birthday ? 0 : 1);
}

}  // namespace salesassist
