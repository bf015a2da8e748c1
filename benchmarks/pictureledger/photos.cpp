#include "harness.h"
#include "pictureledger/sample_photos.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/office.h"

namespace {

using namespace ui::keys;

/// A registered ledger whose first six slots have such a photo.
struct OpenLedger {
    OpenLedger() {
        sys::write_bytes("photo.jpg", photo);
        for (int slot = 1; slot <= 6; ++slot) {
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
