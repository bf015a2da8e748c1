#pragma once

#include <QString>
#include <optional>

namespace text {

/// The value of a formula of numbers, + - * / ^ and parentheses; none when it is malformed or divides by zero.
std::optional<double> equ_to_double(const QString& formula);

}  // namespace text
