#include "platform/text/formula.h"

#include <muParser.h>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace text {

std::optional<double> equ_to_double(const QString& formula) {
    // The parser knows much more than a calculator, and would read "1,5" as a list that ends in 5.
    // "E" is how the calculator itself shows a very small or large value.
    constexpr QStringView allowed = u"0123456789.E+-*/^() ";
    if (!std::ranges::all_of(formula, [&](QChar character) { return allowed.contains(character); }))
        return std::nullopt;

    try {
        mu::Parser parser;
        parser.SetExpr(formula.toStdString());
        // The result alone does not tell: 1/(1/0) comes out as a harmless 0.
        std::feclearexcept(FE_DIVBYZERO);
        const double value = parser.Eval();
        if (std::fetestexcept(FE_DIVBYZERO) || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const mu::ParserError&) {
        return std::nullopt;
    }
}

}  // namespace text
