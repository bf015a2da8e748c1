#include "platform/system/file_turn.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <optional>

#include "platform/system/paths.h"
#include "platform/system/program_folder.h"
#include "platform/text/failure.h"
#include "support/read_only_folder.h"
#include "support/second_process.h"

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

// The lock file is the program's own: a turn that cannot open it names the folder, and why.
TEST_F(FileTurns, ALockFileThatCannotBeOpenedIsNamedByItsFolder) {
    make_folder_path(R"(..\写真\turn.lock)");
    const auto take_turn = [] { const FileTurn turn{R"(..\写真\turn.lock)", 0ms}; };
    EXPECT_THAT(take_turn, ThrowsMessage<Failure>(("フォルダーを使用できません。\n" + resolve(R"(..\写真)") +
                                                   "\n同じ名前のフォルダーがあります。")
                                                      .toStdString()));
}

// A lock that a folder's share keeps on each PC would let two PCs take one turn: such a folder is named, and why.
// In a folder that may only be read, readers share their turn and never hold it beside a change, which is refused
// there; where nobody has made the file, the reader holds nothing, and is not disturbed while nobody makes it.
TEST_F(FileTurns, ForReadingInAFolderThatMayOnlyBeReadAreSharedAndNeverBesideAChange) {
    make_folder_path(R"(..\写真\empty)");
    const QString path = R"(..\写真\turn.lock)";
    std::optional<FileTurn> changing{std::in_place, path, 0ms};
    const test::ReadOnlyFolder read_only{resolve(R"(..\写真)")};
    if (!read_only.works()) GTEST_SKIP() << "no folder can be made read-only here";

    const auto reading = [&] { const FileTurn waiting{path, 100ms, TurnFor::reading}; };
    EXPECT_THAT(reading, ThrowsMessage<Failure>(HasSubstr("他のPCが使用中です。")));
    changing.reset();
    const FileTurn first{path, 0ms, TurnFor::reading};
    const FileTurn second{path, 0ms, TurnFor::reading};
    EXPECT_TRUE(first.undisturbed());
    const auto changing_here = [&] { const FileTurn refused{path, 0ms}; };
    const std::string folder = ("フォルダーに書き込めません。\n" + resolve(R"(..\写真)")).toStdString();
    EXPECT_THAT(changing_here, ThrowsMessage<Failure>(HasSubstr(folder)));

    const FileTurn nothing_to_lock{R"(..\写真\empty\turn.lock)", 0ms, TurnFor::reading};
    EXPECT_TRUE(nothing_to_lock.undisturbed());
}

// A folder shut by its permissions, where the lock file that was made before may still be written: a change is
// refused by the folder, and reading goes on. Root may write everywhere: there an ordinary account tries it.
TEST(FileTurnPermissions, AChangeInAShutFolderIsRefusedThoughItsLockFileMayBeWritten) {
    if (const QString folder = test::role(); !folder.isEmpty()) {
        test::become_an_ordinary_user();
        const QString path = folder + "/turn.lock";
        const auto changing = [&] { const FileTurn refused{path, 0ms}; };
        EXPECT_THAT(changing, ThrowsMessage<Failure>(
                                  HasSubstr(("フォルダーに書き込めません。\n" + folder + '\n').toStdString())));
        EXPECT_NO_THROW(FileTurn(path, 0ms, TurnFor::reading));
        return;
    }
    const QTemporaryDir temporary;
    const QString folder = QDir{temporary.path()}.canonicalPath() + "/写真";
    make_folder_path(folder);
    QFile lock{folder + "/turn.lock"};
    ASSERT_TRUE(lock.open(QFile::WriteOnly));
    lock.close();
    test::open_to_everyone(temporary.path());
    test::open_to_everyone(lock.fileName());
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(folder).constData(), test::nobody, test::nobody), 0);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QProcess ordinary;
    test::start_again(ordinary, folder);
    test::expect_success(ordinary);
}

TEST(FileTurnMounts, NameAShareWhoseLocksStayOnEachPc) {
    const QString table =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 0:50 / /srv/nfs rw,relatime shared:5 - nfs4 server:/office rw,vers=4.2,local_lock=none,addr=10.0.0.2\n"
        "41 22 0:51 / /srv/nolock rw,relatime - nfs server:/office rw,vers=3,nolock,proto=tcp\n"
        "42 22 0:52 / /srv/smb rw,relatime - cifs //server/office rw,vers=3.1.1,cache=strict\n"
        "43 22 0:53 / /srv/smb\\040nobrl rw,relatime - cifs //server/office rw,vers=3.1.1,nobrl\n"
        "44 22 0:54 / /run/user/1000/gvfs rw,nosuid,nodev - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000\n"
        "45 42 0:55 / /srv/smb/inner rw - fuse.sshfs pc2:/photos rw,user_id=1000\n"
        "46 22 0:56 / /srv/nfs rw,relatime - nfs4 server:/other rw,vers=4.2,local_lock=posix\n";
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"/home/office/写真/turn.lock", ""},
        {"/srv/nfs/2301/turn.lock", "nfs4 local_lock=posix"},  // the later mount on the point
        {"/srv/nolock/2301/turn.lock", "nfs nolock"},
        {"/srv/nolockx/turn.lock", ""},
        {"/srv/smb/2301/turn.lock", ""},
        {"/srv/smb nobrl/2301/turn.lock", "cifs nobrl"},
        {"/srv/smb/inner/turn.lock", "fuse.sshfs"},
        {"/run/user/1000/gvfs/smb-share:server=s,share=office/turn.lock", "fuse.gvfsd-fuse"},
    };
    for (const auto& [path, reason] : cases) EXPECT_EQ(locks_stay_on_this_pc(table, path), reason) << path;
}

}  // namespace
}  // namespace sys
