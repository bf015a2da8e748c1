#include "estimating/rules/cover.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/text/rounding.h"

namespace estimating {
namespace {

/// What rounding adds to the tax at most, and so has to be left room for in a typed total.
double rounding_allowance(TaxMode mode) {
    switch (mode) {
        case TaxMode::half: return 0.5;
        case TaxMode::raise: return 0.9;
        default: return 0;
    }
}

bool is_exempt(const Line& line) {
    return line.KU_TAX > 0 && !line.is_subtotal() && line.KAMOKU <= marker::has_details && line.has_quantity();
}

}  // namespace

CoverFigures cover_figures(const CoverTerms& terms) {
    CoverFigures figures;
    figures.net = std::round(terms.amount - terms.discount);
    figures.taxable = std::round(figures.net - terms.non_taxable);
    if (terms.tax_mode != TaxMode::included) {
        const auto rounding = static_cast<text::Rounding>(terms.tax_mode);
        figures.tax = text::round_value(terms.tax_rate * figures.taxable / 100, rounding, -1);
    }
    figures.total = figures.net + figures.tax;
    figures.profit = figures.net - terms.cost;
    if (figures.net > 0 && terms.cost != 0) figures.margin = figures.profit / figures.net * 100;
    return figures;
}

double discount_for_total(const CoverTerms& terms, double total) {
    if (terms.amount <= 0) return terms.discount;
    double taxed = total - terms.non_taxable;
    if (taxed > 0 && terms.tax_mode != TaxMode::included && terms.tax_rate > 0) {
        taxed -= taxed - taxed / (terms.tax_rate / 100 + 1) + rounding_allowance(terms.tax_mode);
    }
    return std::round(terms.amount - terms.non_taxable - taxed);
}

double non_taxable_sum(const Lines& lines) {
    std::set<std::pair<int, int>> exempt_parents;
    for (const Line& line : lines) {
        if (is_exempt(line) && line.level() != Level::detail) exempt_parents.insert({line.L_KUBUN, line.M_KUBUN});
    }
    double sum = 0;
    for (const Line& line : lines) {
        const bool in_summary_line = line.level() != Level::summary && exempt_parents.contains({line.L_KUBUN, 0});
        const bool in_breakdown_line =
            line.level() == Level::detail && exempt_parents.contains({line.L_KUBUN, line.M_KUBUN});
        if (is_exempt(line) && !in_summary_line && !in_breakdown_line) sum += line.KIN_04;
    }
    return sum;
}

QString job_name(const QString& customer, const QString& phrase) {
    static const QString company_marks[] = {"㈱",   "(有)", "建設", "ホーム", "支店", "ハウス", "工業",
                                            "工場", "株",   "建築", "工務",   "組",   "会社"};
    const bool is_company =
        std::ranges::any_of(company_marks, [&](const QString& mark) { return customer.contains(mark); });
    if (is_company || (customer.isEmpty() && phrase.isEmpty())) return phrase;
    return customer + " 様 " + phrase;
}

}  // namespace estimating
