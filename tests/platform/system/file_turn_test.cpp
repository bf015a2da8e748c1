#include "platform/system/file_turn.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/system/paths.h"
#include "platform/system/program_folder.h"
#include "platform/text/failure.h"

namespace sys {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

using FileTurns = InProgramFolder;

TEST_F(FileTurns, AreHeldOneAtATimeAndEndWithTheirHolder) {
    make_folder_path(R"(..\写真)");
    {
        const FileTurn first{R"(..\写真\turn.lock)", 0ms};
        // Also within one process: the turn belongs to its object.
        const auto second = [] { const FileTurn waiting{R"(..\写真\turn.lock)", 100ms}; };
        EXPECT_THAT(second, ThrowsMessage<Failure>(HasSubstr("他のPCが使用中です。")));
    }
    EXPECT_NO_THROW(FileTurn(R"(..\写真\turn.lock)", 0ms));

    // A holder that is killed leaves the turn to whoever waits.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const FileTurn held{R"(..\写真\turn.lock)", 0ms};
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_THROW(FileTurn(R"(..\写真\turn.lock)", 100ms), Failure);
    kill(holder, SIGKILL);
    EXPECT_NO_THROW(FileTurn(R"(..\写真\turn.lock)", 5s));
    waitpid(holder, nullptr, 0);
}

}  // namespace
}  // namespace sys
