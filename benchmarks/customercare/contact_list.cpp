#include "customercare/screens/care_window.h"
#include "harness.h"
#include "platform/ui/grid.h"
#include "support/office.h"

namespace {

void list_contacts(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    auto& window = office.start<customercare::CareWindow>();
    office.choose("PageControl1", " 受付一覧 ");

    // Both sides draw the rows once. `repaint` would not do: Qt puts off one that comes soon after another.
    QWidget* rows = office.grid("DBGrid5").viewport();
    const auto load = [&] {
        window.keys().press(ui::keys::F2);
        rows->grab();
    };
    const auto bare_query = [&] {
        office.shared().rows(
            "select first 100 u.*, c.T_NAME01 from DAT_OB_U u left join MAS_TOKUI c on c.T_CD = u.T_CD "
            "where u.E_DATE04 is null");
        rows->grab();
    };
    comparison.run({.measured = load, .floor = bare_query});
}

const bench::Case contact_list{"contact_list", 1.5, list_contacts};

}  // namespace
