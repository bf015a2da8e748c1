#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QThread>

#include "platform/db/engine.h"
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

}  // namespace
}  // namespace db
