#include <QDir>
#include <QProcess>
#include <QTest>

#include "pictureledger/store/registered_ledgers.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/patience.h"
#include "support/site.h"

namespace {

using pictureledger::Ledger;
using pictureledger::Slot;

constexpr int rounds = 40;
constexpr int photos = 3;
const Ledger ledger{.job = "2301", .job_name = "山田邸", .process = {.section = 3, .step = 2, .name = "木工事"}};

/// What a PC writes of its registration: its name and round beside each photo, and in each photo with its slot.
QString round_of(const QString& pc, int round) {
    return QString{"%1 %2"}.arg(pc).arg(round);
}
QByteArray photo_of(const QString& round, int slot) {
    return QString{"%1 slot %2"}.arg(round).arg(slot).toUtf8();
}

/// A PC whose program folder is `folder`, beside its own work files, with the photo folder that all PCs share.
void make_pc(const QString& folder, const QString& photo_folder) {
    QDir{}.mkpath(folder);
    QDir{}.mkpath(folder + "/../LOCAL");
    sys::write_lines(folder + "/SHASHIN_FOLDER.inf", {photo_folder});
}

/// Whether the rows and the photos that they name are all of one registration, which is whole.
QStringList faults_of(const std::vector<Slot>& found, const QString& seen_by) {
    QStringList faults;
    const QString registered = found.empty() ? QString{} : found.front().notes.texts[0];
    for (const Slot& slot : found) {
        const auto photo = sys::read_bytes(slot.photo_path);
        if (slot.notes.texts[0] != registered || photo != photo_of(registered, slot.number)) {
            faults << QString{"%1: slot %2 of %3 has %4"}
                          .arg(seen_by)
                          .arg(slot.number)
                          .arg(registered, QString::fromUtf8(photo.value_or("no photo")));
        }
    }
    if (!found.empty() && found.size() != photos) faults << seen_by + ": a ledger of another size";
    return faults;
}

/// Each round reads the ledger, checks it, and registers it anew. Gives what it found amiss.
QStringList register_again_and_again(const QString& pc, db::Connection& shared) {
    db::Connection local{{.path = sys::resolve("..\\LOCAL\\pictureledger.fdb")}, db::Connection::IfMissing::create};
    pictureledger::WorkLedger work{local};
    QStringList faults;
    for (int round = 1; round <= rounds; ++round) {
        try {
            db::Value version;
            {
                const pictureledger::JobTurn turn{ledger.job};
                const std::vector<Slot> found = pictureledger::registered_slots(shared, ledger, turn);
                version = pictureledger::ledger_version(shared, ledger);
                faults << faults_of(found, round_of(pc, round));
                work.open(ledger, found, [](int, const QString& path) { return sys::read_bytes(path).value_or(""); });
            }
            for (int slot = 1; slot <= photos; ++slot) {
                work.save_notes(slot, {.texts = {round_of(pc, round)}});
                work.set_photo(slot, photo_of(round_of(pc, round), slot));
            }
            pictureledger::register_ledger(shared, work, version);
        } catch (const db::Error& error) {
            // The other PC registered since this one read the ledger: this round is refused, and changes nothing.
            if (error.kind() != db::Error::Kind::conflict) faults << round_of(pc, round) + ": " + error.message();
        } catch (const Failure& failure) {
            faults << round_of(pc, round) + ": " + failure.message() + failure.details();
        }
    }
    return faults;
}

/// A slot's note and photo as the work ledger holds them.
QString slot_in(const std::vector<Slot>& found, int number) {
    const Slot& slot = found.at(number - 1);
    return slot.notes.texts[0] + '|' + QString::fromUtf8(sys::read_bytes(slot.photo_path).value_or("no photo"));
}

// PC 1 and PC 2 call up one ledger; PC 1 registers a new photo and note in slot 2, and PC 2, which changed only slot 3,
// is refused in words: PC 1's slot 2 stays, and PC 2's registration changes nothing.
TEST(TwoPcs, TheLaterRegistrationOfALedgerCalledUpBeforeTheOtherIsRefusedAndChangesNothing) {
    test::Site site;
    make_pc(site.folder() + "/exe", site.folder() + "/SYASIN");
    db::Connection local{{.path = sys::resolve("..\\LOCAL\\pictureledger.fdb")}, db::Connection::IfMissing::create};
    pictureledger::WorkLedger work{local};
    const auto read_photo = [](int, const QString& path) { return sys::read_bytes(path).value_or(""); };
    const auto called_up = [&] {
        const pictureledger::JobTurn turn{ledger.job};
        return std::pair{pictureledger::registered_slots(site.shared(), ledger, turn),
                         pictureledger::ledger_version(site.shared(), ledger)};
    };

    work.open(ledger, std::vector<Slot>(photos), read_photo);
    for (int slot = 1; slot <= photos; ++slot) {
        work.save_notes(slot, {.texts = {"old"}});
        work.set_photo(slot, photo_of("old", slot));
    }
    db::Value first_registration = pictureledger::ledger_version(site.shared(), ledger);
    pictureledger::register_ledger(site.shared(), work, first_registration);

    auto [pc1_slots, pc1_version] = called_up();
    auto [pc2_slots, pc2_version] = called_up();
    work.open(ledger, pc1_slots, read_photo);
    work.save_notes(2, {.texts = {"PC1"}});
    work.set_photo(2, photo_of("PC1", 2));
    pictureledger::register_ledger(site.shared(), work, pc1_version);

    work.open(ledger, pc2_slots, read_photo);
    work.save_notes(3, {.texts = {"PC2"}});
    work.set_photo(3, photo_of("PC2", 3));
    const db::Value pc2_called_up = pc2_version;
    const auto register_pc2 = [&] { pictureledger::register_ledger(site.shared(), work, pc2_version); };
    EXPECT_THAT(register_pc2, testing::ThrowsMessage<db::Error>(
                                  testing::HasSubstr("この工事写真台帳は他のパソコンで登録されています。\n"
                                                     "工事写真台帳を呼び出し直してから登録してください。")));
    EXPECT_EQ(pc2_version, pc2_called_up);

    const auto [registered, version] = called_up();
    EXPECT_EQ(slot_in(registered, 1), "old|old slot 1");
    EXPECT_EQ(slot_in(registered, 2), "PC1|PC1 slot 2");
    EXPECT_EQ(slot_in(registered, 3), "old|old slot 3");
    EXPECT_EQ(version, pc1_version);
    EXPECT_THAT(sys::file_names(site.folder() + "/SYASIN/2301", "*.new"), testing::ElementsAre());

    // Called up again, the ledger registers, and so does this PC's next registration of it.
    work.open(ledger, registered, read_photo);
    work.save_notes(3, {.texts = {"PC2"}});
    db::Value again = version;
    pictureledger::register_ledger(site.shared(), work, again);
    work.save_notes(1, {.texts = {"PC2"}});
    pictureledger::register_ledger(site.shared(), work, again);
    EXPECT_EQ(slot_in(called_up().first, 3), "PC2|old slot 3");
}

QString other_pc() {
    return qEnvironmentVariable("HOLVENTA_TEST_OTHER_PC");
}

// Two PCs that read and register one ledger at the same moment, again and again, each finishing what the other left.
TEST(TwoPcs, RegisterOneLedgerAtOnceAndNeverSeeRowsAndPhotosOfTwoRegistrations) {
    if (!other_pc().isEmpty()) {
        db::Connection shared{{.path = qEnvironmentVariable("HOLVENTA_TEST_DATABASE")}};
        const QStringList faults = register_again_and_again("B", shared);
        EXPECT_THAT(faults, testing::ElementsAre());
        return;
    }
    test::Site site;
    const QString photo_folder = site.folder() + "/SYASIN";
    make_pc(site.folder() + "/exe", photo_folder);
    make_pc(site.folder() + "/pc2/exe", photo_folder);

    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOLVENTA_TEST_OTHER_PC", "B");
    environment.insert("HOLVENTA_TEST_DATABASE", site.folder() + "/HOLVENTA.FDB");
    other.setProcessEnvironment(environment);
    other.setWorkingDirectory(site.folder() + "/pc2/exe");
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(),
                {QString{"--gtest_filter=%1.%2"}.arg(test->test_suite_name(), test->name())});
    ASSERT_TRUE(other.waitForStarted());

    QStringList faults = register_again_and_again("A", site.shared());
    EXPECT_TRUE(other.waitForFinished(test::patience_ms(120'000)));
    EXPECT_EQ(other.exitCode(), 0) << other.readAll().toStdString();
    faults << faults_of(pictureledger::registered_slots(site.shared(), ledger, pictureledger::JobTurn{ledger.job}),
                        "at the end");
    EXPECT_THAT(faults, testing::ElementsAre());
    EXPECT_THAT(sys::file_names(photo_folder + "/2301", "*.txt") + sys::file_names(photo_folder + "/2301", "*.new"),
                testing::ElementsAre());
}

}  // namespace
