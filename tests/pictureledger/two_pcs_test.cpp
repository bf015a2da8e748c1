#include <QDir>
#include <QProcess>
#include <QTest>

#include "pictureledger/store/registered_ledgers.h"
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
            {
                const pictureledger::JobTurn turn{ledger.job};
                const std::vector<Slot> found = pictureledger::registered_slots(shared, ledger, turn);
                faults << faults_of(found, round_of(pc, round));
                work.open(ledger, found, [](int, const QString& path) { return sys::read_bytes(path).value_or(""); });
            }
            for (int slot = 1; slot <= photos; ++slot) {
                work.save_notes(slot, {.texts = {round_of(pc, round)}});
                work.set_photo(slot, photo_of(round_of(pc, round), slot));
            }
            pictureledger::register_ledger(shared, work);
        } catch (const Failure& failure) {
            faults << round_of(pc, round) + ": " + failure.message() + failure.details();
        }
    }
    return faults;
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
