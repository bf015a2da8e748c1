#include <gmock/gmock.h>

#include "common/store/shared_schema.h"
#include "common/store/tax_rates.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "support/office.h"

namespace {

// A table that a program makes at its first use, stopped by a failed write between the table and its first rows,
// gets them at the next use, as from a program started afresh; and once they are given, an office that empties the
// table keeps it empty.
TEST(FirstRows, ATableStoppedBeforeItsFirstRowsGetsThemAtTheNextUseAndOneEmptiedStaysEmpty) {
    const struct {
        QString table;
        std::function<void(db::Connection&)> use;
        QString read;
        QStringList first_rows;
    } cases[] = {
        {"LOOK_TAX_RATE", common::ensure_tax_rates, "select E_DATE01, RATE from LOOK_TAX_RATE", {"2014/04/01|8"}},
        {"LOOK_INSHI",
         [](db::Connection& shared) { common::ensure_shared(shared, {"LOOK_INSHI"}); },
         "select count(*), sum(KIN_TAX) from LOOK_INSHI having count(*) > 0",
         {"11|1056700"}},
    };
    test::Site site;
    const db::Address address = site.shared().address();
    for (const auto& [table, use, read, first_rows] : cases) {
        SCOPED_TRACE(table.toStdString());
        db::drop_table(site.shared(), table);
        const auto rows = [&, &read = read] { return test::rows_as_text(site.shared(), read); };
        {
            db::Connection stopped{address};
            stopped.set_observer([&, &table = table](const QString& sql) {
                if (sql.startsWith("insert into " + table, Qt::CaseInsensitive))
                    throw db::Error{db::Error::Kind::other, "書き込みの失敗"};
            });
            EXPECT_THROW(use(stopped), db::Error);
        }
        ASSERT_TRUE(db::has_table(site.shared(), table));
        ASSERT_THAT(rows(), testing::IsEmpty());

        db::Connection next{address};
        use(next);
        EXPECT_EQ(rows(), first_rows);

        site.shared().run("delete from " + table);
        db::Connection after_emptying{address};
        use(after_emptying);
        EXPECT_THAT(rows(), testing::IsEmpty());
    }
}

}  // namespace
