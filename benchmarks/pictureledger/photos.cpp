#include "harness.h"
#include "pictureledger/screens/ledger_window.h"
#include "pictureledger/store/registered_ledgers.h"
#include "platform/db/schema.h"
#include "platform/report/picture.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/office.h"
#include "support/sample_photos.h"

namespace {

using namespace ui::keys;

/// A registered ledger of job 1 whose first slots have a camera's photo, and job 2 without one.
struct OpenLedger {
    explicit OpenLedger(int photos = 6) {
        sys::write_bytes("photo.jpg", photo);
        db::run_script(office.shared(), R"(
            insert into DAT_KOUJI (K_NO, K_NAME1) values ('1', '工事');
            insert into DAT_KOUJI (K_NO, K_NAME1) values ('2', '工事');)");
        for (int slot = 1; slot <= photos; ++slot) {
            office.shared().run(
                "insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, E_KOUTEI_5) values ('1', 1, 1, :N, 'photo.jpg')",
                {{"N", slot}});
        }
        sys::write_lines("..\\local\\koutei_syasin.TXT", {"1", "工事", "1", "工程", "1"});
        window = &office.start<pictureledger::LedgerWindow>();
    }

    test::Office office;
    QByteArray photo = test::camera_photo({4000, 3000});  // twelve megapixels
    QWidget* window;
};

const bench::Case ledger_open{
    "ledger_open", 1.5, [](bench::Comparison& comparison) {
        OpenLedger ledger{pictureledger::slot_count};
        common::LocalDatabase scratch{"..\\LOCAL\\floor.fdb"};
        pictureledger::WorkLedger copies{scratch};
        const pictureledger::Ledger job{"1", "工事", {1, 1, "工程"}};
        // Floor: find the job, copy each photo into a work table and a file, and decode the three of the first page.
        const auto copy_and_decode_three = [&] {
            common::jobs_numbered(ledger.office.shared(), job.job);
            const pictureledger::JobTurn turn{job.job};
            copies.open(job, pictureledger::registered_slots(ledger.office.shared(), job, turn),
                        [](int, const QString& path) { return sys::read_bytes(path).value_or(QByteArray{}); });
            for (int slot = 1; slot <= pictureledger::slots_per_page; ++slot) {
                report::read_picture(copies.photo(slot), {404, 404});
            }
            ledger.window->repaint();
        };
        comparison.run({.measured = [&] { ledger.office.fill("E_K_NO", "1\n"); },
                        .floor = copy_and_decode_three,
                        .before_measured = [&] { ledger.office.fill("E_K_NO", "2\n"); }});
    }};

const bench::Case photo_page{"photo_page", 1.5, [](bench::Comparison& comparison) {
                                 OpenLedger ledger;
                                 const auto decode_three = [&] {
                                     for (int i = 0; i < 3; ++i) {
                                         QImageReader reader{sys::resolve("photo.jpg")};
                                         reader.setScaledSize({404, 303});
                                         reader.read();
                                     }
                                     ledger.window->repaint();
                                 };
                                 comparison.run({.measured = [&] { ledger.office.press(F8); },
                                                 .floor = decode_three,
                                                 .before_measured = [&] { ledger.office.press(F5); }});
                             }};

const bench::Case photo_typing{
    "photo_typing", 1.5, [](bench::Comparison& comparison) {
        OpenLedger ledger;
        ledger.office.press(F8);
        const auto type = [&] { ledger.office.type("a"); };
        const auto turn_with = [&](ui::FunctionKey key) {
            return [&, key] {
                ledger.office.press(key);
                ledger.office.fill("Memo1", "b");
            };
        };
        comparison.run(
            {.measured = type, .floor = type, .before_measured = turn_with(F5), .before_floor = turn_with(F8)});
    }};

}  // namespace
