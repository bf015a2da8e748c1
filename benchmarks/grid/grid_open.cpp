#include <QTemporaryDir>

#include "harness.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid.h"
#include "platform/ui/look.h"

namespace {

const ui::GridColumn columns[] = {
    {.field = "CNT", .title = "№"},
    {.field = "NAME", .title = "名　称", .width = 300, .stretch = true},
    {.field = "KAZU", .title = "数量", .width = 90, .format = "#,##0.00"},
    {.field = "KIN", .title = "金　額", .width = 130, .format = "#,###"},
    {.field = "E_DATE", .title = "日付", .width = 80, .format = "yy/mm/dd"},
};

void create_lines(db::Connection& connection, const QString& table, int count) {
    db::ensure_table(connection, table,
                     "CNT integer not null primary key, NAME varchar(40), KAZU double precision,"
                     " KIN double precision, E_DATE date");
    db::Transaction tx{connection};
    for (int number = 1; number <= count; ++number) {
        tx.insert(table, {{"CNT", number},
                          {"NAME", QString{"構造材 %1"}.arg(number)},
                          {"KAZU", number / 7.0},
                          {"KIN", number * 120},
                          {"E_DATE", QDate{2021, 4, 1}}});
    }
    tx.commit();
}

// From the query to the painted first screen: a long list must not take much longer than a short one.
void open_long_and_short_list(bench::Comparison& comparison) {
    ui::apply_look();
    const QTemporaryDir folder;
    db::Connection connection{{.path = folder.filePath("GRID.FDB")}, db::Connection::IfMissing::create};
    create_lines(connection, "LONG_LIST", 200'000);
    create_lines(connection, "SHORT_LIST", 200);

    db::Dataset list{connection};
    ui::Grid grid{"DBGrid1", list, columns, ui::Grid::Kind::list};
    grid.resize(1000, 600);
    grid.show();
    const auto show = [&](const QString& table) {
        list.open("select * from " + table + " order by CNT");
        grid.grab();
    };
    comparison.run({.measured = [&] { show("LONG_LIST"); },
                    .floor = [&] { show("SHORT_LIST"); },
                    .before_measured = [&] { list.close(); },
                    .before_floor = [&] { list.close(); }});
}

const bench::Case grid_open{"grid_open", 2.0, open_long_and_short_list};

}  // namespace
