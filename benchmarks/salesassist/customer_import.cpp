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

/// The file's customers, `line_count` of them from `first_code` on.
void write_customers(int first_code, int line_count) {
    QStringList lines{"顧客CD,ﾌﾘｶﾞﾅ,得意先名,TEL,〒,住所1"};
    for (int code = first_code; code < first_code + line_count; ++code)
        lines << QString{"%1,ﾔﾏﾀﾞ%1,山田 太郎%1,03-1234-5678,123-4567,みどり市本町%1"}.arg(code);
    sys::write_lines("customers.CSV", lines);
}

/// 追加登録 of the file through the window, which is to end with the customer of `last_code`.
void import(test::Office& office, int last_code) {
    office.expect_file_dialog(sys::resolve("customers.CSV"));
    office.expect_dialog("Form_Txt_Con", [&] { office.click("BitBtn1"); });
    office.press(Shift + F9);
    if (!office.shared().first("select T_CD from MAS_TOKUI where T_CD = :CD", {{"CD", last_code}}))
        throw Failure{"the last line was not imported"};
}

/// The floor: the file's lines inserted plainly into both tables.
void insert_plainly(db::Connection& shared) {
    db::Transaction tx{shared};
    for (const QString& line : sys::read_lines("customers.CSV")->mid(1)) {
        const QStringList field = line.split(',');
        db::Values row{{"T_CD", field[0].toInt()}, {"T_KEY", field[1]},    {"T_NAME01", field[2]},
                       {"T_TEL", field[3]},        {"T_ZIP_CD", field[4]}, {"T_ADD_1", field[5]}};
        tx.insert("MAS_TOKUI", row);
        row.push_back({"T_CD2", field[0].toInt()});
        tx.insert("DAT_SOVAN_S", row);
    }
    tx.commit();
}

void compare_import(bench::Comparison& comparison) {
    // Each round has a site of its own, so that none pays for clearing away the rows of the one before.
    std::optional<test::Office> office;
    const auto fresh_site = [&] {
        office.reset();
        office.emplace();
        office->expect_message("登録しました。");
        office->start<salesassist::SalesWindow>();
        office->shared().connect();
        write_customers(1, line_count);
    };
    comparison.run({.measured = [&] { import(*office, line_count); },
                    .floor = [&] { insert_plainly(office->shared()); },
                    .before_measured = fresh_site,
                    .before_floor = fresh_site});
}

/// Gives every customer of the office `copies` more, in the record and in the master, their codes a million apart.
void copy_customers(test::Office& office, int copies) {
    db::Transaction tx{office.shared(), db::Transaction::UndoLog::none};
    for (int copy = 1; copy <= copies; ++copy) {
        const db::Values apart{{"APART", copy * 1'000'000}};
        tx.run(
            "insert into MAS_TOKUI (T_CD, CD_SITEN, T_KEY, T_NAME01, T_ZIP_CD, T_ADD_1, T_TEL, CD_TANTOU_1, CD_TIKU, "
            "KU_RANK, E_DATE01) select T_CD + :APART, CD_SITEN, T_KEY, T_NAME01, T_ZIP_CD, T_ADD_1, T_TEL, "
            "CD_TANTOU_1, CD_TIKU, KU_RANK, E_DATE01 from MAS_TOKUI where T_CD < 1000000",
            apart);
        tx.run(
            "insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, CD_TIKU, KU_04, KU_05, KU_06, T_KEY, T_NAME01, "
            "T_TEL, T_ZIP_CD, T_ADD_1, M_TEL, E_DATE01) select T_CD + :APART, T_CD2 + :APART, CD_TANTOU_1, "
            "CD_TIKU, KU_04, KU_05, KU_06, T_KEY, T_NAME01, T_TEL, T_ZIP_CD, T_ADD_1, M_TEL, E_DATE01 "
            "from DAT_SOVAN_S where T_CD < 1000000",
            apart);
    }
    tx.commit();
}

/// 20,000 new customers into an office of `copies` more of each of the large site's, through the window: what it
/// costs beside the same lines inserted plainly, and the memory that it takes and keeps. Each round's file has codes
/// of its own above all those of the office, so that no round clears away another's rows.
void compare_import_into_large_office(bench::Comparison& comparison, const char* name, int copies) {
    constexpr int new_customers = 20'000;
    test::Office office{test::Office::Contents::large};
    copy_customers(office, copies);
    office.expect_message("登録しました。");
    office.start<salesassist::SalesWindow>();
    int next_code = office.shared().value("select max(T_CD) from MAS_TOKUI").integer() + 1;
    const auto write_new_file = [&] {
        write_customers(next_code, new_customers);
        next_code += new_customers;
    };
    const auto import_new_file = [&] { import(office, next_code - 1); };

    // The first import makes the dialog, which stays for the next: the memory is that of an import after it.
    write_new_file();
    import_new_file();
    write_new_file();
    const int customers = office.shared().value("select count(*) from MAS_TOKUI").integer();
    bench::require_memory_back(name, [&] {
        import_new_file();
        return QString{"%1 new customers into %2"}.arg(new_customers).arg(customers);
    });
    comparison.run({.measured = import_new_file,
                    .floor = [&] { insert_plainly(office.shared()); },
                    .before_measured = write_new_file,
                    .before_floor = write_new_file});
}

// Four times the large site's customers: 400,068.
void compare_import_four_times(bench::Comparison& comparison) {
    compare_import_into_large_office(comparison, "customer_import_four_times", 3);
}

// Sixteen times: 1,600,272.
void compare_import_sixteen_times(bench::Comparison& comparison) {
    compare_import_into_large_office(comparison, "customer_import_sixteen_times", 15);
}

const bench::Case customer_import{"customer_import", 2.0, compare_import, 3};
const bench::Case customer_import_four_times{"customer_import_four_times", 1.5, compare_import_four_times, 3};
const bench::Case customer_import_sixteen_times{"customer_import_sixteen_times", 1.5, compare_import_sixteen_times, 3};

}  // namespace
