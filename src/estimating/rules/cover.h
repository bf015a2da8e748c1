#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "common/rules/estimate_status.h"
#include "estimating/rules/line.h"

namespace estimating {

/// `KU_TAX_K`. The first three are also the modes of `text::round_value`.
enum class TaxMode { cut = -1, raise = 1, half = 2, included = 999 };

/// What the cover's figures come from.
struct CoverTerms {
    double amount = 0;
    double discount = 0;
    double cost = 0;
    double tax_rate = 0;
    TaxMode tax_mode = TaxMode::cut;
    double non_taxable = 0;  ///< Of the amount. It is not stored: the lines tell it.
};

struct CoverFigures {
    double net = 0;
    double taxable = 0;
    double tax = 0;
    double total = 0;
    double profit = 0;
    std::optional<double> margin;
};

CoverFigures cover_figures(const CoverTerms& terms);

/// The discount that leads to `total`, or within a yen of it where the rounding of the tax allows no better.
double discount_for_total(const CoverTerms& terms, double total);

/// The amounts of the tax-exempt lines, none of them twice: a line under one that counts is already in that one.
double non_taxable_sum(const Lines& lines);

struct Cover {
    static constexpr int memo_count = 26;

    int number = 0;  ///< 0 until it is registered.
    QDate date;
    QString job_number;
    std::optional<common::EstimateStatus> status = common::EstimateStatus::open;
    std::optional<int> office;
    int customer_code = 0;
    int salesperson_code = 0;
    int estimator_code = 0;
    QString customer, job, site, validity, salesperson, estimator;
    std::array<QString, memo_count> memos;
    CoverTerms terms;
};

/// "山田 様 新築工事" for a person; a company's name is not repeated in the job's.
QString job_name(const QString& customer, const QString& phrase);

}  // namespace estimating
