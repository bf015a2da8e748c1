#pragma once

#include "ordering/reports/slips/slip.h"
#include "ordering/store/slips/orders.h"

namespace ordering {

report::Document landscape_slip(const Slip& slip, SlipPaper paper);
/// The invoice carries the order's stages in place of the terms.
report::Document portrait_slip(const Slip& slip, SlipPaper paper, bool with_revenue_stamp);

/// What the trader sends back as the lower part of the order form.
enum class ReturnPart { confirmation, acceptance_and_invoice, acceptance };
report::Document order_form(const Slip& slip, ReturnPart part);

report::Document settlement_sheet(const Slip& slip);
/// For the work type of one heading.
report::Document completion_report(const Slip& slip, const SlipLine& heading, const QStringList& checks);

report::Document partner_list(const QString& job_name, const std::vector<Partner>& partners);

}  // namespace ordering
