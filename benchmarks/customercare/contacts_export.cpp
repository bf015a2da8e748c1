#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <cstdio>

#include "customercare/screens/care_window.h"
#include "customercare/store/categories.h"
#include "customercare/store/contact_log.h"
#include "harness.h"
#include "platform/db/field_text.h"
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "platform/text/delimited.h"
#include "support/office.h"

namespace {

// Every contact to a file. The least that it needs is the fetch of their rows, and the file's values made into text
// as the file shows them: the fifteen columns of each row, the names of its category and of its two staff looked up,
// its dates formatted, each quoted and separated, in the file's code page; and the file's bytes written.
void export_contacts(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    office.start<customercare::CareWindow>();
    office.choose("PageControl1", " 受付一覧 ");
    const QString path = QFileInfo{"contacts.csv"}.absoluteFilePath();

    // The categories are in memory before the export, as they are in the program.
    customercare::Categories categories{office.shared()};
    categories.read();
    QHash<int, QString> category_names;
    for (const QString& name : categories.names()) category_names.insert(categories.code_of(name).value(), name);

    const auto fetch_as_text = [&] {
        QHash<int, QString> staff;
        for (const db::Row& row : office.shared().rows("select CD, NAME from MAS_SYAIN")) {
            staff.insert(row["CD"].integer(), row["NAME"].text());
        }
        const db::Query query = customercare::contact_query({});
        db::Cursor cursor = office.shared().open(query.sql(), query.parameters());
        const db::Columns& columns = *cursor.columns();
        const auto at = [&](const char* name) { return columns.find(name); };
        const int number = at("T_NO"), customer = at("T_CD"), name = at("T_NAME01"), category = at("U_CD"),
                  received = at("S_DATE1"), handled = at("E_DATE1"), received_by = at("U_TANTOU"),
                  handled_by = at("S_TANTOU"), reception = at("BIKOU1"), reception_memo = at("MEMO1"),
                  handling = at("BIKOU2"), handling_memo = at("MEMO2");
        const auto staff_name = [&](const db::Value& code) {
            return code.is_null() ? QString{} : staff.value(code.integer());
        };

        QByteArray bytes;
        QString line;
        const auto add = [&](const QString& text) {
            if (text.contains(u'"')) {
                line += text::quoted(text);
            } else {
                line += u'"';
                line += text;
                line += u'"';
            }
            line += u',';
        };
        const auto end_line = [&] {
            line.chop(1);
            bytes += text::encode(line);
            bytes += "\r\n";
            line.resize(0);
        };
        for (const char* title : {"受付№", "客CD", "お客様名", "受付CD", "受付種別", "受付日", "対応日", "担当CD",
                                  "受付担当", "担当CD", "処理担当", "受付内容", "受付メモ", "処理内容", "処理メモ"}) {
            add(title);
        }
        end_line();
        while (const std::optional<db::Row> row = cursor.next()) {
            add(row->at(number).text());
            add(row->at(customer).text());
            add(row->at(name).text());
            add(row->at(category).text());
            add(row->at(category).is_null() ? QString{} : category_names.value(row->at(category).integer()));
            add(db::format_value(row->at(received), "yy/mm/dd"));
            add(db::format_value(row->at(handled), "yy/mm/dd"));
            add(row->at(received_by).text());
            add(staff_name(row->at(received_by)));
            add(row->at(handled_by).text());
            add(staff_name(row->at(handled_by)));
            add(row->at(reception).text());
            add(row->at(reception_memo).text());
            add(row->at(handling).text());
            add(row->at(handling_memo).text());
            end_line();
        }
        return bytes;
    };
    const auto export_all = [&] {
        office.expect_file_dialog(path);
        office.press(ui::keys::F10);
    };
    // First the memory that it takes, from the list at rest as loading leaves it: the rows go as they are written,
    // none stay with the list, and a moment later the program is back within 20 MB of its size at rest, the
    // database engine's cache included.
    office.press(ui::keys::F2);
    const double at_rest = bench::status_megabytes("VmRSS");
    bench::reset_peak();
    export_all();
    QTest::qWait(1'500);
    const double peak = bench::status_megabytes("VmHWM");
    const double after = bench::status_megabytes("VmRSS");
    std::fprintf(stderr, "contacts_export: %.0f MB at rest, %.0f MB at the peak, %.0f MB after\n", at_rest, peak,
                 after);
    if (peak - at_rest > 64) throw std::runtime_error{"the export held its rows"};
    if (after - at_rest > 20) throw std::runtime_error{"the export kept its memory"};
    // The floor makes the very file that the export wrote, and nothing besides.
    if (fetch_as_text() != sys::read_bytes(path)) throw std::runtime_error{"the floor makes another file"};

    const auto fetch_and_write = [&] { sys::write_bytes(path, fetch_as_text()); };
    comparison.run(
        {.measured = export_all, .floor = fetch_and_write, .before_measured = [&] { office.press(ui::keys::F2); }});
    if (QFileInfo{path}.size() < 200'000 * 20) throw std::runtime_error{"not every contact was written"};
}

const bench::Case contacts_export{"contacts_export", 1.5, export_contacts, 3};

}  // namespace
