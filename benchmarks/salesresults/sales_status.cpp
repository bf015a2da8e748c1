#include "harness.h"
#include "platform/system/clock.h"
#include "salesresults/results_window.h"
#include "support/office.h"

namespace {

/// The figures come from the customers still courted, the contracts and the steps done since the business year
/// began. The least that they need is each of these read once and added up in SQL.
const char* const courted = R"(
    select CD_TANTOU_1, count(*), sum(iif(E_DATE01 between :SINCE and :UNTIL, 1, 0)), sum(iif(KU_06 = 5, 1, 0)),
        sum(iif(KU_06 = 4, 1, 0)), sum(iif(KU_06 = 3, 1, 0))
    from DAT_SOVAN_S where E_DATE04 is null and (KU_06 < 10 or KU_06 is null or KU_06 between 12 and 19)
    group by CD_TANTOU_1)";
const char* const contracts = R"(
    select CD_TANTOU_1, count(*), sum(KIN_05) from DAT_SOVAN_S
    where E_DATE04 is null and E_DATE03 between :SINCE and :UNTIL group by CD_TANTOU_1)";
const char* const steps = R"(
    select count(*) from (select distinct T_CD2, E_DATE1 from DAT_E_KOUTEI where E_DATE1 between :SINCE and :UNTIL))";

const bench::Case sales_status{"sales_status", 3.5, [](bench::Comparison& comparison) {
                                   test::Office office{test::Office::Contents::large};
                                   auto& window = office.start<salesresults::ResultsWindow>();
                                   const QDate month = common::month_to_report(sys::today());
                                   const db::Values period{{"SINCE", common::business_year_start(month, {})},
                                                           {"UNTIL", month.addMonths(1).addDays(-1)}};

                                   comparison.run({.measured = [&] { office.press(ui::keys::F2); },
                                                   .floor =
                                                       [&] {
                                                           office.shared().rows(courted, period);
                                                           office.shared().rows(contracts, period);
                                                           office.shared().rows(steps, period);
                                                           window.repaint();
                                                       }});
                               }};

}  // namespace
