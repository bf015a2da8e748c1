#include <QFileInfo>

#include "customercare/screens/care_window.h"
#include "customercare/store/contact_log.h"
#include "harness.h"
#include "support/office.h"

namespace {

// Every contact to a file. The least that it needs is the fetch of their rows.
void export_contacts(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    office.start<customercare::CareWindow>();
    office.choose("PageControl1", " 受付一覧 ");
    const QString path = QFileInfo{"contacts.csv"}.absoluteFilePath();

    const auto fetch = [&] {
        const db::Query query = customercare::contact_query({});
        db::Cursor cursor = office.shared().open(query.sql(), query.parameters());
        while (cursor.next()) {
        }
    };
    const auto export_all = [&] {
        office.expect_file_dialog(path);
        office.press(ui::keys::F10);
    };
    comparison.run({.measured = export_all, .floor = fetch, .before_measured = [&] { office.press(ui::keys::F2); }});
    if (QFileInfo{path}.size() < 200'000 * 20) throw std::runtime_error{"not every contact was written"};
}

const bench::Case contacts_export{"contacts_export", 1.5, export_contacts, 3};

}  // namespace
