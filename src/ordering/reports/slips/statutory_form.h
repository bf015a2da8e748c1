#pragma once

#include "ordering/reports/slips/slip.h"

namespace ordering {

/// What the statutory form says beyond the other slips, worded by its dialog.
struct StatutoryTerms {
    /// A party's block: the name, the representative, and up to four lines.
    struct Party {
        QString name;
        QString representative;
        QStringList lines;
    };

    Party trader;
    QStringList trader_contacts;  ///< Telephone and fax.
    QString tax_rate;
    QString with_tax;
    QString without_tax;
    QString tax;
    QString closing_day;
    QString payment_day;
    QString payment_means;
    QString partial_percent;
    QString late_interest;
    QString refund_interest;
    QString warranty_year;
    QString warranty_month;
    bool under_recycling_law = false;
    bool paid_in_parts = false;
    bool trader_bears_transport = true;
    bool trader_bears_insurance = true;
};

enum class StatutoryPaper { order, acceptance, copy };

report::Document statutory_form(const Slip& slip, const StatutoryTerms& terms, StatutoryPaper paper);

/// 発注内訳書. Without prices only the totals of the work types are shown.
report::Document breakdown_sheet(const Slip& slip, const QString& addressee, bool with_prices);

}  // namespace ordering
