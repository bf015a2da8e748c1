#include <QDir>

#include "pictureledger/sample_photos.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::eventually;
using testing::ElementsAre;

TEST(PictureLedger, ARegistrationKilledAtItsFirstRenameIsWholeAtTheNextStart) {
    test::Office office;
    const QString registered = "..\\SYASIN\\2301\\3201.jpg";
    const QByteArray old_photo = test::plain_photo(Qt::red);
    const QByteArray new_photo = test::plain_photo(Qt::blue);
    // The ledger on screen takes its photo from another file than the one it is registered under, and its second
    // text from the hand-over: registering it changes both.
    sys::make_folder_path("..\\SYASIN\\2301");
    sys::write_bytes(registered, old_photo);
    sys::write_bytes("..\\SYASIN\\2301\\camera.jpg", new_photo);
    db::run_script(office.shared(), R"(
        insert into DAT_KOUJI (K_NO, K_NAME1) values ('2301', '山田邸');
        insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_5)
            values ('2301', 3, 2, 1, 2301, '木工事', '旧', '..\SYASIN\2301\camera.jpg');)");
    const QStringList hand_over{"2301", "山田邸", "3", "木工事", "2", "", "", "新"};
    const auto ledger_rows = [&] {
        return office.rows("select CD3, E_KOUTEI_2, E_KOUTEI_3, E_KOUTEI_5 from DAT_SYASIN where CD4 > 0");
    };

    // The new photo waits beside the old one until the rows are committed; then it takes the old one's place.
    const QString staged = registered + '.' + sys::computer_name() + ".new";
    test::Desktop desktop;
    sys::write_lines("..\\local\\koutei_syasin.TXT", hand_over);
    QProcess& killed =
        desktop.start("/usr/bin/strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                                          "inject=rename,renameat,renameat2:signal=KILL", "-P", sys::resolve(staged),
                                          sys::resolve("pictureledger")});
    desktop.work_in("^工事写真台帳");
    desktop.press({"F3"});
    desktop.work_in("^確認$");
    desktop.press({"y"});
    ASSERT_TRUE(killed.waitForFinished());
    // The rows were committed, and the photo they name is still the old one.
    ASSERT_THAT(ledger_rows(), ElementsAre(R"(1|旧|新|..\SYASIN\2301\3201.jpg)"));
    ASSERT_EQ(sys::read_bytes(registered), old_photo);
    ASSERT_EQ(sys::read_bytes(staged), new_photo);

    sys::remove_file("..\\LOCAL\\1.jpg");
    sys::write_lines("..\\local\\koutei_syasin.TXT", hand_over);
    desktop.start("pictureledger");
    desktop.work_in("^工事写真台帳");
    EXPECT_TRUE(eventually([&] { return sys::read_bytes(registered) == new_photo; }));
    EXPECT_TRUE(eventually([&] { return sys::read_bytes("..\\LOCAL\\1.jpg") == new_photo; }));
    EXPECT_THAT(QDir{sys::resolve("..\\SYASIN\\2301")}.entryList({"*.new"}), ElementsAre());
    EXPECT_THAT(ledger_rows(), ElementsAre(R"(1|旧|新|..\SYASIN\2301\3201.jpg)"));
}

}  // namespace
