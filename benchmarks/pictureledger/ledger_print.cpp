#include <QTest>
#include <cstdio>

#include "harness.h"
#include "pictureledger/rules/ledger.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/db/schema.h"
#include "platform/report/picture.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/office.h"
#include "support/sample_photos.h"

namespace {

constexpr int processes = 10;

// Every photo of a job of ten full ledgers, 300 of twelve megapixels: first the memory that the paper takes, and what
// stays over the program's size at rest a moment after, once the paper is gone. The least that it needs is the
// job's rows read, each photo kept as it is and read for its size, and the pages put together.
void compare_ledger_print_all(bench::Comparison& comparison) {
    test::Office office;
    sys::write_bytes("photo.jpg", test::camera_photo({4000, 3000}));
    db::run_script(office.shared(), "insert into DAT_KOUJI (K_NO, K_NAME1) values ('1', '工事');");
    for (int process = 1; process <= processes; ++process) {
        for (int slot = 1; slot <= pictureledger::slot_count; ++slot) {
            office.shared().run(
                "insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_5) values ('1', 1, :P, :N, 1, 'photo.jpg')",
                {{"P", process}, {"N", slot}});
        }
    }
    sys::write_lines("..\\local\\koutei_syasin.TXT", {"1", "工事", "1", "工程", "1"});
    office.start<pictureledger::LedgerWindow>();
    office.fill("E_K_NO", "1\n");
    const auto print_all = [&] { office.press(ui::keys::F10); };

    bench::require_memory_back("ledger_print_all", office.printer, print_all);

    print_all();
    const report::Document printed = office.printer.last();
    const auto read_and_put_together = [&] {
        const db::Rows photos =
            office.shared().rows("select * from DAT_SYASIN where K_NO = '1' order by CD1, CD2, CD3");
        int number = 0;
        for (const db::Row& slot : photos) {
            const QString copy = QString{"photo_%1.jpg"}.arg(++number);
            sys::link_or_copy_file(slot["E_KOUTEI_5"].text(), copy);
            bench::keep(report::picture_size(sys::read_bytes(copy).value()));
        }
        bench::put_together(printed);
    };
    comparison.run({.measured = print_all, .floor = read_and_put_together, .before_measured = [&] {
                        office.printer.jobs.clear();
                    }});
}

const bench::Case ledger_print_all{"ledger_print_all", 2.0, compare_ledger_print_all, 5};

}  // namespace
