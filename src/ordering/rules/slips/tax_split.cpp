#include "ordering/rules/slips/tax_split.h"

#include <cmath>

#include "platform/text/rounding.h"

namespace ordering {
namespace {

using text::Rounding;

double whole_yen(double amount, Rounding mode = Rounding::cut) {
    return text::round_value(amount, mode, -1);
}

}  // namespace

TaxSplit split_tax(double amount, TaxKind kind, int rounding, double percent) {
    const Rounding mode = rounding == 1 ? Rounding::raise : rounding == 2 ? Rounding::half : Rounding::cut;
    const double contained = amount - whole_yen(amount / (1 + percent / 100), mode);
    const double added = whole_yen(amount * percent / 100, mode);
    switch (kind) {
        case TaxKind::added: return {whole_yen(amount), contained, amount + added, added};
        case TaxKind::included: return {whole_yen(amount) - contained, contained, whole_yen(amount), contained};
        case TaxKind::none: return {whole_yen(amount, mode), 0, whole_yen(amount, mode), 0};
    }
    return {};
}

TaxSplit statutory_tax(double amount, bool included, double percent) {
    const double shown = std::round(amount);
    const double net = included ? whole_yen(amount / (percent + 100) * 100) : shown;
    const double tax = included ? shown - net : whole_yen(percent * shown / 100);
    return {net, tax, net + tax, tax};
}

}  // namespace ordering
