#include <QPixmap>

#include "harness.h"
#include "platform/text/failure.h"
#include "salesassist/rules/funding/plan.h"
#include "salesassist/screens/sales_window.h"
#include "salesassist/store/funding/default_plan.h"
#include "support/office.h"

namespace {

// A digit typed into the building works recalculates the whole plan, and must still feel like typing.
void type_into_building_works(bench::Comparison& comparison) {
    test::Office office;
    {
        common::LocalDatabase local{"SOVAN.fdb"};
        salesassist::funding::save_default_plan(office.shared(), local, salesassist::funding::Plan{});
    }
    office.start<salesassist::SalesWindow>();
    office.choose("PageControl1", "詳細情報");
    office.fill("E_KIN_03", "10000000");
    office.fill("E_KIN_05", "30000000");
    office.choose("PageControl1", "資金計画");
    office.choose("PageControl1", "詳細情報");

    QWidget& tab = office.find("TabSheet2");
    QPixmap picture{tab.size()};  // `repaint` would leave out the opaque scroll area, and with it every field
    QString costs;
    comparison.run({.measured = [&] { office.type("0"); },
                    .floor = [&] { tab.render(&picture); },
                    .before_measured =
                        [&] {
                            office.fill("E_KIN_05", "3000000");
                            costs = office.text("E_KIN_SYOHIYOU_KEI");
                        }});
    if (office.text("E_KIN_SYOHIYOU_KEI") == costs) throw Failure{"the costs did not follow"};
}

const bench::Case funding_keystroke{"funding_keystroke", 2.0, type_into_building_works, 30};

}  // namespace
