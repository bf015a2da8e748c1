#include "harness.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/failure.h"
#include "salesassist/screens/sales_window.h"
#include "support/office.h"

namespace {

using namespace ui::keys;

constexpr int line_count = 50'000;

void compare_import(bench::Comparison& comparison) {
    QStringList lines{"顧客CD,ﾌﾘｶﾞﾅ,得意先名,TEL,〒,住所1"};
    for (int code = 1; code <= line_count; ++code)
        lines << QString{"%1,ﾔﾏﾀﾞ%1,山田 太郎%1,03-1234-5678,123-4567,みどり市本町%1"}.arg(code);

    // Each round has a site of its own, so that none pays for clearing away the rows of the one before.
    std::optional<test::Office> office;
    const auto fresh_site = [&] {
        office.reset();
        office.emplace();
        office->expect_message("登録しました。");
        office->start<salesassist::SalesWindow>();
        office->shared().connect();
        sys::write_lines("customers.CSV", lines);
    };
    const auto import = [&] {
        office->expect_file_dialog(sys::resolve("customers.CSV"));
        office->expect_dialog("Form_Txt_Con", [&] { office->click("BitBtn1"); });
        office->press(Shift + F9);
        if (!office->shared().first("select T_CD from MAS_TOKUI where T_CD = :CD", {{"CD", line_count}}))
            throw Failure{"the last line was not imported"};
    };
    const auto plain_inserts = [&] {
        db::Transaction tx{office->shared()};
        for (const QString& line : sys::read_lines("customers.CSV")->mid(1)) {
            const QStringList field = line.split(',');
            db::Values row{{"T_CD", field[0].toInt()}, {"T_KEY", field[1]},    {"T_NAME01", field[2]},
                           {"T_TEL", field[3]},        {"T_ZIP_CD", field[4]}, {"T_ADD_1", field[5]}};
            tx.insert("MAS_TOKUI", row);
            row.push_back({"T_CD2", field[0].toInt()});
            tx.insert("DAT_SOVAN_S", row);
        }
        tx.commit();
    };
    comparison.run(
        {.measured = import, .floor = plain_inserts, .before_measured = fresh_site, .before_floor = fresh_site});
}

const bench::Case customer_import{"customer_import", 2.0, compare_import, 3};

}  // namespace
