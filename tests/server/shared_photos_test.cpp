#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <array>

#include "pictureledger/store/registered_ledgers.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "sitesetup/site.h"
#include "support/desktop.h"
#include "support/login.h"
#include "support/office.h"
#include "support/private_server.h"
#include "support/sample_photos.h"

namespace {

using test::eventually;
using testing::ElementsAre;

/// Two PCs, each with its program folder, on one server site whose photos both keep in one folder. The registered
/// ledger names photos that are not its own files, so that registering it again gives every slot a new photo.
struct SharedPhotoFolder : testing::Test {
    SharedPhotoFolder() {
        sitesetup::create_site({.folder = pc_folder(1),
                                .installed_programs = INSTALLED_PROGRAMS,
                                .server_database = server.location("HOLVENTA.FDB"),
                                .database_account = {address.user, address.password},
                                .administrator = test::Site::administrator});
        QDir{}.mkpath(pc_folder(2));
        QProcess copy;
        copy.start("cp", {"-a", pc_folder(1) + "/exe", pc_folder(2)});
        EXPECT_TRUE(copy.waitForFinished() && copy.exitCode() == 0);

        db::Connection shared{address};
        for (const int pc : {1, 2}) {
            enter(pc);
            test::log_in(shared);
            sys::write_lines("SHASHIN_FOLDER.inf", {photos});
            sys::make_folder_path("..\\LOCAL");
        }
        sys::make_folder_path(job_folder);
        for (const int slot : {1, 2}) {
            sys::write_bytes(registered(slot), old_photos[slot - 1]);
            sys::write_bytes(camera(slot), new_photos[slot - 1]);
        }
        shared.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('2301', '山田邸')");
        for (const int slot : {1, 2}) {
            shared.run(R"(insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_5)
                          values ('2301', 3, 2, :CD3, 2300 + :CD3, '木工事', '旧', :PATH))",
                       {{"CD3", slot}, {"PATH", camera(slot)}});
        }
    }
    ~SharedPhotoFolder() override { QDir::setCurrent(previous_folder); }

    QString pc_folder(int pc) const { return office.filePath(QString{"pc%1"}.arg(pc)); }
    void enter(int pc) const { QDir::setCurrent(pc_folder(pc) + "/exe"); }
    QString registered(int slot) const { return QString{"%1\\%2.jpg"}.arg(job_folder).arg(3200 + slot); }
    QString camera(int slot) const { return QString{"%1\\camera%2.jpg"}.arg(job_folder).arg(slot); }

    /// The PC's program, handed the ledger, once it shows these photos in its slots.
    QProcess& open_ledger(int pc, const QStringList& shown, const QString& program = "pictureledger",
                          const QStringList& arguments = {}) {
        enter(pc);
        for (const int slot : {1, 2}) sys::remove_file(QString{"..\\LOCAL\\%1.jpg"}.arg(slot));
        sys::write_lines("..\\local\\koutei_syasin.TXT", {"2301", "山田邸", "3", "木工事", "2", "", "", "新"});
        QProcess& started = desktop.start_in(pc_folder(pc) + "/exe", program, arguments);
        desktop.work_in("^工事写真台帳");
        const auto on_screen = [&] { return QStringList{photo_in("..\\LOCAL\\1.jpg"), photo_in("..\\LOCAL\\2.jpg")}; };
        EXPECT_TRUE(eventually([&] { return on_screen() == shown; }))
            << "PC " << pc << " shows " << on_screen().join(", ").toStdString();
        return started;
    }

    /// Once its rows are written anew, "登録しました。" is the only question left.
    void register_ledger() {
        const auto written = [&] { return rows("select RDB$RECORD_VERSION from DAT_SYASIN"); };
        const QStringList before = written();
        desktop.press({"F3"});
        desktop.work_in("^確認$");
        desktop.press({"y"});  // 工事写真台帳に登録しますか？
        EXPECT_TRUE(eventually([&] { return written() != before; }));
        desktop.work_in("^確認$");
        desktop.dismiss("^確認$");
    }

    void close_ledger(QProcess& program) {
        desktop.work_in("^工事写真台帳");
        desktop.press({"F12"});
        desktop.work_in("^確認$");
        desktop.press({"y"});  // 終了しますか？
        EXPECT_TRUE(program.waitForFinished());
    }

    QStringList rows(const QString& sql = "select CD3, E_KOUTEI_3, E_KOUTEI_5 from DAT_SYASIN order by CD3") {
        db::Connection fresh{address};
        return test::rows_as_text(fresh, sql);
    }
    /// Which photo a file holds, by what it was first.
    QString photo_in(const QString& file) const {
        const QByteArray bytes = sys::read_bytes(file).value_or(QByteArray{});
        for (const int slot : {1, 2}) {
            if (bytes == old_photos[slot - 1]) return QString{"old %1"}.arg(slot);
            if (bytes == new_photos[slot - 1]) return QString{"new %1"}.arg(slot);
        }
        return bytes.isEmpty() ? "none" : "another";
    }
    QStringList registered_photos() const { return {photo_in(registered(1)), photo_in(registered(2))}; }

    QStringList left_behind() const {
        return sys::file_names(job_folder, "*.new") + sys::file_names(job_folder, "*.txt");
    }

    const QString previous_folder = QDir::currentPath();
    const QTemporaryDir office;
    const QString photos = office.filePath("photos");
    const QString job_folder = photos + "\\2301";
    test::PrivateServer server;
    const db::Address address = server.address("HOLVENTA.FDB");
    const std::array<QByteArray, 2> old_photos{test::plain_photo(Qt::red), test::plain_photo(Qt::green)};
    const std::array<QByteArray, 2> new_photos{test::plain_photo(Qt::blue), test::plain_photo(Qt::yellow)};
    const QStringList new_set{"new 1", "new 2"};
    test::Desktop desktop;
};

TEST_F(SharedPhotoFolder, ARegistrationThatOnePcLeftHalfDoneIsFinishedByTheOtherAndKeptByBoth) {
    // PC 1 dies as it puts the first of its new photos in place, after its rows are committed.
    enter(1);
    const QString calls = "rename,renameat,renameat2";
    QProcess& killed =
        open_ledger(1, new_set, "/usr/bin/strace",
                    {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e", "inject=" + calls + ":signal=KILL",
                     "-P", sys::resolve(pictureledger::waiting_photo(registered(1))), sys::resolve("pictureledger")});
    desktop.press({"F3"});
    desktop.work_in("^確認$");
    desktop.press({"y"});
    ASSERT_TRUE(killed.waitForFinished());
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit);
    const QStringList registered_rows{QString{"1|新|%1"}.arg(registered(1)), QString{"2|新|%1"}.arg(registered(2))};
    ASSERT_EQ(rows(), registered_rows);
    ASSERT_THAT(registered_photos(), ElementsAre("old 1", "old 2"));

    // PC 2 reads the ledger next: it shows the new photos under the new notes, and registers them again.
    QProcess& second = open_ledger(2, new_set);
    EXPECT_THAT(registered_photos(), ElementsAre("new 1", "new 2"));
    EXPECT_THAT(left_behind(), ElementsAre());
    register_ledger();
    close_ledger(second);

    // PC 1 starts again and finds the same ledger.
    close_ledger(open_ledger(1, new_set));
    EXPECT_EQ(rows(), registered_rows);
    EXPECT_THAT(registered_photos(), ElementsAre("new 1", "new 2"));
    EXPECT_THAT(left_behind(), ElementsAre());
}

TEST_F(SharedPhotoFolder, NewPhotosOfARegistrationNotCommittedAreLeftToThePcThatWroteThem) {
    // PC 1 dies as it writes its second new photo, before any row: to PC 2 it might still be at work.
    enter(1);
    const QString calls = "linkat,rename,renameat,renameat2";
    const QString waiting = pictureledger::waiting_photo(registered(1));
    QProcess& killed =
        open_ledger(1, new_set, "/usr/bin/strace",
                    {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e", "inject=" + calls + ":signal=KILL",
                     "-P", sys::resolve(pictureledger::waiting_photo(registered(2))), sys::resolve("pictureledger")});
    desktop.press({"F3"});
    desktop.work_in("^確認$");
    desktop.press({"y"});
    ASSERT_TRUE(killed.waitForFinished());
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(sys::file_exists(waiting));

    // The ledger that PC 2 reads is the one its rows name.
    close_ledger(open_ledger(2, new_set));
    EXPECT_TRUE(sys::file_exists(waiting));
    EXPECT_THAT(registered_photos(), ElementsAre("old 1", "old 2"));

    close_ledger(open_ledger(1, new_set));
    EXPECT_THAT(registered_photos(), ElementsAre("old 1", "old 2"));
    EXPECT_THAT(left_behind(), ElementsAre());
}

}  // namespace
