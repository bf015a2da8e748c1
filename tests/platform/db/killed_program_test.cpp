#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "platform/db/engine.h"
#include "scratch_database.h"
#include "support/patience.h"

namespace db {
namespace {

using namespace std::chrono_literals;

bool is_there(pid_t process) {
    return QFileInfo::exists(QString{"/proc/%1"}.arg(process));
}

// A program killed while it attaches can leave the engine's lock of a file held in the name of its number, which stays
// taken until its parent collects it; meanwhile the engine makes every other attachment of the account wait. Once it is
// collected, the engine notices within seconds.
TEST(StallWatches, CollectTheirOwnKilledProgramsOnlyOnceTheEngineHasKeptThemWaiting) {
    const pid_t killed = fork();
    if (killed == 0) {
        pause();
        _exit(0);
    }
    kill(killed, SIGKILL);
    testing::internal::CaptureStderr();
    {
        const StallWatch answered{300ms};
        QThread::msleep(100);
    }
    EXPECT_TRUE(is_there(killed));
    {
        const StallWatch waiting{100ms};
        QThread::msleep(400);
        EXPECT_FALSE(is_there(killed));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr("データベースの応答を待っています。"));
    EXPECT_THAT(said, testing::HasSubstr(lock_folder().toStdString()));
    EXPECT_EQ(waitpid(killed, nullptr, WNOHANG), -1) << "collected";
}

/// The administrator's tool, attached to a database under a lock folder of the test's own, as the programs attach.
QProcessEnvironment engine_environment(const QString& lock) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", engine_folder());
    environment.insert("FIREBIRD_LOCK", lock);
    return environment;
}

/// A process that keeps the database attached until it is killed; nobody collects it before the test ends.
class Holder {
public:
    Holder(const QString& lock, const QString& database) {
        int input[2];
        EXPECT_EQ(pipe(input), 0);
        const QStringList environment = engine_environment(lock).toStringList();
        const QByteArray path = database.toUtf8();
        pid = fork();
        if (pid == 0) {
            dup2(input[0], STDIN_FILENO);
            for (const QString& variable : environment) putenv(strdup(qPrintable(variable)));
            execlp("isql-fb", "isql-fb", "-quiet", "-user", "SYSDBA", path.constData(), nullptr);
            _exit(127);
        }
        close(input[0]);
        input_ = input[1];
    }
    ~Holder() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(input_);
    }

    pid_t pid = 0;

private:
    int input_ = -1;
};

bool is_user(const QString& lock, pid_t process) {
    return std::ranges::any_of(lock_users(lock), [&](const LockUser& user) { return user.pid == process; });
}

/// Whether another attachment under the lock folder answers a query.
bool answers(const QString& lock, const QString& database) {
    QProcess isql;
    isql.setProcessEnvironment(engine_environment(lock));
    isql.start("isql-fb", {"-quiet", "-user", "SYSDBA", database});
    isql.write("select 'ANSWERED' from rdb$database;\n");
    isql.closeWriteChannel();
    if (!isql.waitForFinished(test::patience_ms(20'000))) isql.kill();
    isql.waitForFinished(1000);
    return isql.readAllStandardOutput().contains("ANSWERED");
}

// The lock table of a program killed inside the engine can keep every later attachment waiting. While a live
// process uses the lock folder's files, nothing is cleared and the advice names it; once only dead ones did, even
// one not yet collected, the next start clears them and the engine answers from a fresh table.
TEST(LockFolders, AreClearedOnlyOnceNoLiveProcessUsesThem) {
    const QTemporaryDir folder;
    const QString database = folder.filePath("TEST.FDB");
    Connection{{.path = database}, Connection::IfMissing::create}.connect();
    const QString lock = folder.filePath("lock");
    ASSERT_TRUE(QDir{}.mkpath(lock));

    Holder holder{lock, database};
    ASSERT_TRUE(test::eventually([&] { return is_user(lock, holder.pid); }));
    kill(holder.pid, SIGSTOP);  // stuck inside the engine
    const QStringList left = QDir{lock}.entryList(QDir::Files);
    ASSERT_FALSE(left.isEmpty());

    EXPECT_FALSE(clear_abandoned_locks(lock));
    { const LockTurn turn{lock}; }
    EXPECT_EQ(QDir{lock}.entryList(QDir::Files), left);
    const QString advice = stall_advice(lock);
    EXPECT_TRUE(advice.contains(QString{"isql-fb（プロセス番号 %1）"}.arg(holder.pid))) << advice.toStdString();
    EXPECT_TRUE(advice.contains(lock)) << advice.toStdString();

    kill(holder.pid, SIGKILL);
    ASSERT_TRUE(test::eventually([&] { return !is_user(lock, holder.pid); }));
    EXPECT_TRUE(is_there(holder.pid)) << "a zombie still counts as running to the engine";
    { const LockTurn turn{lock}; }
    EXPECT_EQ(QDir{lock}.entryList(QDir::Files), QStringList{});
    EXPECT_TRUE(answers(lock, database));
    EXPECT_FALSE(clear_abandoned_locks(QDir{lock}.filePath("none"))) << "a folder without files";
}

}  // namespace
}  // namespace db
