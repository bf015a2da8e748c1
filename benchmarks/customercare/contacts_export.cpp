#include <QFileInfo>
#include <QTest>
#include <cstdio>

#include "customercare/screens/care_window.h"
#include "customercare/store/contact_log.h"
#include "harness.h"
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "support/office.h"

namespace {

// Every contact to a file. The least that it needs is the fetch of their rows, each value as text, quoted and
// separated, in the file's code page, and the file's bytes written.
void export_contacts(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    office.start<customercare::CareWindow>();
    office.choose("PageControl1", " 受付一覧 ");
    const QString path = QFileInfo{"contacts.csv"}.absoluteFilePath();

    const auto fetch_as_text = [&] {
        const db::Query query = customercare::contact_query({});
        db::Cursor cursor = office.shared().open(query.sql(), query.parameters());
        QByteArray bytes;
        QString line;
        while (const std::optional<db::Row> row = cursor.next()) {
            line.clear();
            for (int column = 0; column < static_cast<int>(row->columns().all().size()); ++column) {
                line += u'"';
                line += row->at(column).text();
                line += u"\",";
            }
            line.back() = u'\n';
            bytes += text::encode(line);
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

    const auto fetch_and_write = [&] { sys::write_bytes(path, fetch_as_text()); };
    comparison.run(
        {.measured = export_all, .floor = fetch_and_write, .before_measured = [&] { office.press(ui::keys::F2); }});
    if (QFileInfo{path}.size() < 200'000 * 20) throw std::runtime_error{"not every contact was written"};
}

const bench::Case contacts_export{"contacts_export", 1.5, export_contacts, 3};

}  // namespace
