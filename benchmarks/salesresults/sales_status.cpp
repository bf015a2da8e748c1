#include "harness.h"
#include "platform/system/clock.h"
#include "salesresults/results_window.h"
#include "support/office.h"

namespace {

/// The figures come from every live record and from the steps done since the business year began.
const char* const records =
    "select T_CD2, CD_TANTOU_1, KU_06, E_DATE01, E_DATE03, KIN_05 from DAT_SOVAN_S where E_DATE04 is null";
const char* const steps = "select T_CD2, E_DATE1 from DAT_E_KOUTEI where E_DATE1 between :SINCE and :UNTIL";

const bench::Case sales_status{"sales_status", 3.0, [](bench::Comparison& comparison) {
                                   test::Office office{test::Office::Contents::large};
                                   auto& window = office.start<salesresults::ResultsWindow>();
                                   const QDate month = common::month_to_report(sys::today());
                                   const db::Values period{{"SINCE", common::business_year_start(month, {})},
                                                           {"UNTIL", month.addMonths(1).addDays(-1)}};

                                   comparison.run({.measured = [&] { office.press(ui::keys::F2); },
                                                   .floor =
                                                       [&] {
                                                           office.shared().rows(records);
                                                           office.shared().rows(steps, period);
                                                           window.repaint();
                                                       }});
                               }};

}  // namespace
