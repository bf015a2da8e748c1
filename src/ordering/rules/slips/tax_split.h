#pragma once

namespace ordering {

/// A trader's `KU_TAX`. Any other number splits nothing.
enum class TaxKind { added = 0, included = 1, none = 2 };

struct TaxSplit {
    double without_tax = 0;  ///< 税別金額
    double contained = 0;    ///< 内税
    double with_tax = 0;     ///< 税込金額
    double added = 0;        ///< 外税

    bool operator==(const TaxSplit&) const = default;
};

/// `rounding` is the trader's `KU_TAX_K`: 1 raises, 2 rounds halves up, and all else cuts.
TaxSplit split_tax(double amount, TaxKind kind, int rounding, double percent);

/// The statutory form's own rule, which always cuts and knows no trader without tax.
TaxSplit statutory_tax(double amount, bool included, double percent);

}  // namespace ordering
