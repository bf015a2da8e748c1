#include "customercare/screens/care_window.h"
#include "harness.h"
#include "support/office.h"

namespace {

void list_contacts(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    auto& window = office.start<customercare::CareWindow>();
    office.choose("PageControl1", " 受付一覧 ");

    const auto load = [&] {
        window.keys().press(ui::keys::F2);
        window.repaint();
    };
    const auto bare_query = [&] {
        office.shared().rows(
            "select first 100 u.*, c.T_NAME01 from DAT_OB_U u left join MAS_TOKUI c on c.T_CD = u.T_CD "
            "where u.E_DATE04 is null");
        window.repaint();
    };
    comparison.run({.measured = load, .floor = bare_query});
}

const bench::Case contact_list{"contact_list", 1.5, list_contacts};

}  // namespace
