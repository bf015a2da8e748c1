#include "common/screens/pickers/customer_picker.h"
#include "common/screens/pickers/import_dialog.h"
#include "common/screens/pickers/materials_picker.h"
#include "common/store/databases.h"
#include "common/store/materials.h"
#include "harness.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "support/office.h"

namespace {

struct Desk {
    test::Office office{test::Office::Contents::large};
    common::LocalDatabase local{"..\\LOCAL\\work.fdb"};
    common::Pickers pickers{office.shared(), &local};

    /// Enter in a search field against the query's first hundred rows, and the list drawn once.
    void compare_search(bench::Comparison& comparison, const QString& field, const db::Query& query,
                        const QString& grid = "DBGrid1") {
        // `repaint` of the window would not do: Qt puts off one that comes soon after another, and the list's rows,
        // which are most of the drawing, were left out.
        QWidget* rows = office.grid(grid).viewport();
        const auto first_rows = [&] {
            db::Cursor cursor = office.shared().open(query.sql(), query.parameters());
            for (int row = 0; row < 100 && cursor.next(); ++row) {
            }
            rows->grab();
        };
        comparison.run({.measured = [&] { office.press(Qt::Key_Return); },
                        .floor = first_rows,
                        .before_measured = [&] { office.focus(field); }});
        office.press(Qt::Key_Escape);
    }
};

const bench::Case customer_search{
    "customer_search", 1.5, [](bench::Comparison& comparison) {
        Desk desk;
        desk.office.expect_dialog("KYAKU_SEL", [&] {
            desk.office.type("やま");
            desk.compare_search(comparison, "T_NAME", common::customer_query({"やま"}).order_by("T_KEY || '', T_CD"));
        });
        desk.pickers.customer().pick();
    }};

// Enter on an empty key runs the search that showing the picker runs: every customer, by key and code.
const bench::Case customer_picker{"customer_picker", 1.5, [](bench::Comparison& comparison) {
                                      Desk desk;
                                      desk.office.expect_dialog("KYAKU_SEL", [&] {
                                          desk.compare_search(comparison, "T_NAME",
                                                              common::customer_query({}).order_by("T_KEY, T_CD"));
                                      });
                                      desk.pickers.customer().pick();
                                  }};

const bench::Case materials_search{"materials_search", 1.5, [](bench::Comparison& comparison) {
                                       Desk desk;
                                       desk.office.expect_dialog("Form_bu_sel", [&] {
                                           desk.office.click("Button1");
                                           desk.office.fill("Edit1", "1");
                                           desk.compare_search(comparison, "Edit1",
                                                               common::material_query({.keys = {"1"}}), "DBGrid3");
                                       });
                                       desk.pickers.materials().pick();
                                   }};

const bench::Case materials_import{
    "materials_import", 2.0,
    [](bench::Comparison& comparison) {
        constexpr int count = 50'000;
        Desk desk;
        QStringList lines{"名称,摘要,単位,単価,原価"};
        for (int i = 0; i < count; ++i) lines << QString{"杉 柱材 %1,105×105 3m,本,\"3,200\",2400"}.arg(i);
        sys::write_lines("部材.csv", lines);

        const auto import = [&] {
            desk.office.expect_dialog("BZAI_CMV", [&] { desk.office.click("SpeedButton1"); });
            desk.pickers.import().import_file("部材.csv");
        };
        const auto insert = [&] {
            db::Transaction tx{desk.local};
            for (int i = 0; i < count; ++i) {
                tx.run(
                    "insert into BUSAI_SEL (CNT, NAME01, NAME02, TAN, KIN_02, KIN_01) values (:CNT, :A, :B, :C, 3200, "
                    "2400)",
                    {{"CNT", i}, {"A", "杉 柱材 12345"}, {"B", "105×105 3m"}, {"C", "本"}});
            }
            tx.commit();
        };
        // A second delete collects the rows of the first, which would be left to the import's own delete.
        const auto empty = [&] {
            for (int time = 0; time < 2; ++time) desk.local.run("delete from BUSAI_SEL");
        };
        import();
        comparison.run({.measured = import, .floor = insert, .before_measured = empty, .before_floor = empty});
    },
    3};

}  // namespace
