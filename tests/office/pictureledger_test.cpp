#include <QDir>
#include <array>

#include "pictureledger/store/registered_ledgers.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/desktop.h"
#include "support/office.h"
#include "support/sample_photos.h"

namespace {

using test::eventually;
using testing::ElementsAre;

/// A registered ledger of two photos, and the same ledger on screen with two other photos and a second text: the
/// screen takes its photos from other files than those they are registered under, and the text from the hand-over.
struct KilledRegistrations : testing::Test {
    KilledRegistrations() {
        sys::make_folder_path("..\\SYASIN\\2301");
        for (const int slot : {1, 2}) {
            sys::write_bytes(registered(slot), old_photos[slot - 1]);
            sys::write_bytes(QString{"..\\SYASIN\\2301\\camera%1.jpg"}.arg(slot), new_photos[slot - 1]);
        }
        db::run_script(office.shared(), R"(
            insert into DAT_KOUJI (K_NO, K_NAME1) values ('2301', '山田邸');
            insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_5)
                values ('2301', 3, 2, 1, 2301, '木工事', '旧', '..\SYASIN\2301\camera1.jpg');
            insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_5)
                values ('2301', 3, 2, 2, 2302, '木工事', '旧', '..\SYASIN\2301\camera2.jpg');)");
    }

    static QString registered(int slot) { return QString{"..\\SYASIN\\2301\\%1.jpg"}.arg(3200 + slot); }
    static QString staged(int slot) { return pictureledger::waiting_photo(registered(slot)); }

    /// Registers it in the real program, which dies at the first of the system calls that names the new photo of
    /// `slot`.
    void register_until(const QString& calls, int slot) {
        sys::write_lines("..\\local\\koutei_syasin.TXT", hand_over);
        QProcess& killed =
            desktop.start("/usr/bin/strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                                              "inject=" + calls + ":signal=KILL", "-P", sys::resolve(staged(slot)),
                                              sys::resolve("pictureledger")});
        desktop.work_in("^工事写真台帳");
        desktop.press({"F3"});
        desktop.work_in("^確認$");
        desktop.press({"y"});
        ASSERT_TRUE(killed.waitForFinished(test::patience_ms()));
        ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit);
    }

    /// The program started again shows the ledger with the photos that its rows name, and the new photos are in
    /// place or gone.
    void start_again(const std::array<QByteArray, 2>& photos) {
        for (const int slot : {1, 2}) sys::remove_file(QString{"..\\LOCAL\\%1.jpg"}.arg(slot));
        sys::write_lines("..\\local\\koutei_syasin.TXT", hand_over);
        desktop.start("pictureledger");
        desktop.work_in("^工事写真台帳");
        EXPECT_TRUE(eventually([&] { return sys::read_bytes("..\\LOCAL\\2.jpg") == photos[1]; }));
        EXPECT_EQ(sys::read_bytes("..\\LOCAL\\1.jpg"), photos[0]);
        EXPECT_THAT(sys::file_names("..\\SYASIN\\2301", "*.new") + sys::file_names("..\\SYASIN\\2301", "*.txt"),
                    ElementsAre());
    }

    QStringList ledger_rows() {
        return office.rows("select CD3, E_KOUTEI_2, E_KOUTEI_3, E_KOUTEI_5 from DAT_SYASIN where CD4 > 0 order by CD3");
    }

    test::Office office;
    const std::array<QByteArray, 2> old_photos{test::plain_photo(Qt::red), test::plain_photo(Qt::green)};
    const std::array<QByteArray, 2> new_photos{test::plain_photo(Qt::blue), test::plain_photo(Qt::yellow)};
    const QStringList hand_over{"2301", "山田邸", "3", "木工事", "2", "", "", "新"};
    test::Desktop desktop;
};

TEST_F(KilledRegistrations, OneKilledAtItsFirstRenameIsWholeAtTheNextStart) {
    // The new photos wait beside the old ones until the rows are committed; then they take the old ones' places.
    register_until("rename,renameat,renameat2", 1);
    const QStringList registered_rows{R"(1|旧|新|..\SYASIN\2301\3201.jpg)", R"(2|旧|新|..\SYASIN\2301\3202.jpg)"};
    // The rows were committed, and the photos they name are still the old ones.
    ASSERT_EQ(ledger_rows(), registered_rows);
    for (const int slot : {1, 2}) {
        ASSERT_EQ(sys::read_bytes(registered(slot)), old_photos[slot - 1]);
        ASSERT_EQ(sys::read_bytes(staged(slot)), new_photos[slot - 1]);
    }

    start_again(new_photos);
    EXPECT_EQ(ledger_rows(), registered_rows);
    for (const int slot : {1, 2}) EXPECT_EQ(sys::read_bytes(registered(slot)), new_photos[slot - 1]);
}

TEST_F(KilledRegistrations, OneKilledWhileItWritesItsNewPhotosLeavesNothingOfThem) {
    // Before the rows are written: the first new photo is there, the second is being written.
    register_until("linkat,rename,renameat,renameat2", 2);
    ASSERT_EQ(sys::read_bytes(staged(1)), new_photos[0]);

    start_again(new_photos);  // from the files that the rows still name
    EXPECT_THAT(ledger_rows(),
                ElementsAre(R"(1|旧|NULL|..\SYASIN\2301\camera1.jpg)", R"(2|旧|NULL|..\SYASIN\2301\camera2.jpg)"));
    for (const int slot : {1, 2}) EXPECT_EQ(sys::read_bytes(registered(slot)), old_photos[slot - 1]);
}

}  // namespace
