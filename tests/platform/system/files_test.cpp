#include "platform/system/files.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/system/accounts.h"
#include "platform/system/paths.h"
#include "platform/system/program_folder.h"
#include "platform/system/settings.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"
#include "support/disk_full.h"
#include "support/read_only_folder.h"
#include "support/second_process.h"

namespace sys {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

using Paths = InProgramFolder;
using Files = InProgramFolder;
using Settings = InProgramFolder;

TEST_F(Paths, FindWhatExistsInAnyLetterCase) {
    make_folder_path(R"(..\LOCAL\TENSOU)");
    write_bytes(R"(..\local\DEVU.CSV)", "abc");

    EXPECT_EQ(resolve(R"(..\Local\devu.csv)"), root() + "/LOCAL/DEVU.CSV");
    EXPECT_EQ(resolve(R"(.\..\local\\tensou\New\a.Txt)"), root() + "/LOCAL/TENSOU/New/a.Txt");
    EXPECT_EQ(resolve(root() + "/local/"), root() + "/LOCAL");
    EXPECT_EQ(file_length(R"(..\local\devu.csv)"), 3);
    EXPECT_TRUE(folder_exists(R"(..\local)"));
    EXPECT_FALSE(file_exists(R"(..\local)"));
    EXPECT_FALSE(file_exists(""));

    write_bytes(R"(..\local\b.TXT)", "");
    EXPECT_EQ(file_names(R"(..\Local)", "*.txt"), QStringList{"b.TXT"});
    EXPECT_EQ(file_names(R"(..\Local)", "*"), (QStringList{"b.TXT", "DEVU.CSV"}));
    EXPECT_EQ(file_names(R"(..\missing)", "*"), QStringList{});
}

TEST_F(Paths, DrivesAreFolders) {
    EXPECT_EQ(resolve(R"(C:\営業CSV\a.csv)"), root() + "/drive_c/営業CSV/a.csv");
    set_setting("drive_c", root() + "/shared");
    EXPECT_EQ(resolve(R"(c:\営業CSV)"), root() + "/shared/営業CSV");
}

// A program started in a folder that it cannot change says which folder it needs, and what keeps it from it.
TEST_F(Paths, AFolderThatCannotBeMadeIsNamedInFullWithWhatStandsInTheWay) {
    write_bytes(R"(..\LOCAL)", "a file where the folder goes");
    EXPECT_THAT([] { make_folder_path(R"(..\LOCAL\TENSOU)"); },
                ThrowsMessage<Failure>(
                    AllOf(HasSubstr("フォルダーを作成できません。\n" + (root() + "/LOCAL/TENSOU").toStdString()),
                          HasSubstr("途中に同じ名前のファイルがあります。"))));

    EXPECT_THAT([] { make_folder_path("/proc/holventa/LOCAL"); },
                ThrowsMessage<Failure>(AllOf(HasSubstr("フォルダーを作成できません。\n/proc/holventa/LOCAL\n"),
                                             HasSubstr("この場所にはフォルダーを作成できません。"))));
}

/// The program's own folder keeps it out by its permissions alone: its owner is no cause.
void expect_a_shut_folder_of_its_own_named(const QString& folder) {
    make_folder_path(folder + "/shut");
    QFile::setPermissions(folder + "/shut", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THAT(
        [&] { make_folder_path(folder + "/shut/LOCAL"); },
        ThrowsMessage<Failure>(AllOf(
            HasSubstr((folder + "/shut/LOCAL\n").toStdString()),
            HasSubstr((folder + "/shut に書き込む権限がありません。").toStdString()),
            HasSubstr(
                ("アカウント " + own_account() + " のフォルダーですが、書き込みが許可されていません。").toStdString()),
            Not(HasSubstr("所有者は")))));
}

// Root may write to every folder: there an ordinary account tries it, in a process of its own.
TEST(OrdinaryAccount, AFolderShutToItsOwnAccountIsNamedByItsPermissionsAlone) {
    if (!test::role().isEmpty()) {
        test::become_an_ordinary_user();
        return expect_a_shut_folder_of_its_own_named(test::role());
    }
    const QTemporaryDir temporary;
    const QString own = QDir{temporary.path()}.canonicalPath() + "/事務所";
    make_folder_path(own);
    if (!runs_as_root()) return expect_a_shut_folder_of_its_own_named(own);
    QFile::setPermissions(temporary.path(), QFile::permissions(temporary.path()) | QFile::ExeOther);
    ASSERT_EQ(chown(QFile::encodeName(own).constData(), test::nobody, test::nobody), 0);
    QProcess ordinary;
    test::start_again(ordinary, own);
    test::expect_success(ordinary);
}

TEST_F(Files, CopyReplacesAndRemoveForgivesAMissingFile) {
    write_bytes("a.jpg", "new");
    write_bytes("B.JPG", "old");
    copy_file("A.JPG", "b.jpg");
    copy_file("b.jpg", "B.JPG");
    EXPECT_THROW(copy_file("missing.jpg", "b.jpg"), Failure);
    EXPECT_EQ(read_bytes("B.JPG"), "new");

    remove_file("A.jpg");
    remove_file("A.jpg");
    EXPECT_EQ(QDir{}.entryList(QDir::Files), QStringList{"B.JPG"});
}

// A second name keeps the bytes that the file had, whatever replaces or removes the file under its first name later.
TEST_F(Files, ALinkedFileKeepsItsBytesWhenTheSourceIsReplacedOrRemoved) {
    make_folder_path(R"(..\LOCAL\copies)");
    write_bytes("a.jpg", "first");
    write_bytes("b.jpg", "second");
    write_bytes(R"(..\local\copies\1.jpg)", "stale");
    link_or_copy_file("A.JPG", R"(..\LOCAL\copies\1.jpg)");
    link_or_copy_file("b.jpg", R"(..\LOCAL\copies\2.jpg)");
    EXPECT_THROW(link_or_copy_file("missing.jpg", R"(..\LOCAL\copies\3.jpg)"), Failure);

    write_bytes("a.jpg", "replaced");
    remove_file("b.jpg");
    EXPECT_EQ(read_bytes(R"(..\LOCAL\copies\1.jpg)"), "first");
    EXPECT_EQ(read_bytes(R"(..\LOCAL\copies\2.jpg)"), "second");
    EXPECT_EQ(QDir{resolve(R"(..\LOCAL\copies)")}.entryList(QDir::Files), QStringList({"1.jpg", "2.jpg"}));
}

TEST_F(Files, AViewHasTheFilesBytesAsTheyAreAndNoneOfAMissingFile) {
    write_bytes("a.jpg", "\xFF\xD8photo");
    write_bytes("empty.jpg", "");
    const FileView photo{"A.JPG"};
    EXPECT_EQ(photo.bytes(), "\xFF\xD8photo");
    EXPECT_EQ(FileView{"empty.jpg"}.bytes(), QByteArray{});
    EXPECT_EQ(FileView{"missing.jpg"}.bytes(), std::nullopt);
}

TEST_F(Files, LinesAreWrittenInTheCodePageWithCrLf) {
    write_lines("a.txt", {"表", ""});
    EXPECT_EQ(read_bytes("a.txt"), "\x95\x5C\r\n\r\n");
    write_lines("a.txt", {});
    EXPECT_EQ(read_lines("a.txt"), QStringList{});
    EXPECT_EQ(read_lines("missing.txt"), std::nullopt);
}

TEST_F(Files, ManyLinesAreWrittenAsTheyComeAndReplaceTheFileOnlyWhenCommitted) {
    write_lines("a.txt", {"old"});
    QStringList lines;
    for (int i = 0; i < 20'000; ++i) lines << QString{"工事 %1"}.arg(i);
    {
        LineWriter dropped{"a.txt"};
        for (const QString& line : lines) dropped.write(line);
        EXPECT_THROW(dropped.write("é"), Failure);
    }
    EXPECT_EQ(read_lines("a.txt"), QStringList{"old"});

    LineWriter writer{"a.txt"};
    for (const QString& line : lines) writer.write(line);
    writer.commit();
    EXPECT_EQ(read_bytes("a.txt"), text::encode(text::join_lines(lines)));
}

TEST_F(Files, LinesAreReadInEveryUsualForm) {
    const QByteArray files[] = {
        "\x95\x5C\r\n\r\n1\r\n\x1A",
        "\x95\x5C\r\r1",
        "\xEF\xBB\xBF表\n\n1\n",
        QByteArray::fromHex("fffe 6888 0a00 0a00 3100"),
        QByteArray::fromHex("feff 8868 000a 000a 0031"),
    };
    for (const QByteArray& bytes : files) {
        write_bytes("a.txt", bytes);
        EXPECT_EQ(read_lines("a.txt"), (QStringList{"表", "", "1"})) << bytes.toHex().toStdString();
    }
}

// A file of a line or two, found large, costs what its first lines take: what follows them is not even read.
TEST_F(Files, TheFirstLinesAreReadWithoutTheRest) {
    const QByteArray rest(20 << 20, '\xFF');
    write_bytes("NET.TXT", "..\\HOLVENTA.FDB\r\n" + text::encode(u"工事写真") + "\r\n" + rest);
    EXPECT_EQ(read_first_lines("NET.TXT", 2), (QStringList{"..\\HOLVENTA.FDB", "工事写真"}));
    EXPECT_THROW(read_lines("NET.TXT"), Failure);

    write_bytes("a.txt", QByteArray::fromHex("fffe 4967 7f67 0d00 0a00 3100") + rest);
    EXPECT_EQ(read_first_lines("a.txt", 1), QStringList{"杉板"});
    QByteArray utf8 = QString{"工事写真\n"}.repeated(20'000).toUtf8();
    write_bytes("a.txt", utf8);
    EXPECT_EQ(read_first_lines("a.txt", 3), QStringList(3, "工事写真"));
    write_bytes("a.txt", "1\r\n2");
    EXPECT_EQ(read_first_lines("a.txt", 3), (QStringList{"1", "2"}));
    EXPECT_EQ(read_first_lines("missing.txt", 1), std::nullopt);

    write_bytes("a.txt", QByteArray(longest_first_line + 1, 'x') + "\r\n");
    EXPECT_THAT(
        [] { read_first_lines("a.txt", 1); },
        ThrowsMessage<Failure>(AllOf(HasSubstr("行が長すぎます"), HasSubstr(root().toStdString() + "/exe/a.txt"))));
}

TEST_F(Files, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
    write_lines("a.txt", {"old"});
    EXPECT_THAT([] { write_lines("a.txt", {"é"}); }, ThrowsMessage<Failure>(AllOf(HasSubstr("a.txt"), HasSubstr("é"))));
    EXPECT_EQ(read_lines("a.txt"), QStringList{"old"});
    EXPECT_THAT([this] { write_bytes(R"(none\b.txt)", "x"); },
                ThrowsMessage<Failure>(HasSubstr(("ファイルに書き込めません。\n" + root() +
                                                  "/exe/none/b.txt\nフォルダー " + root() + "/exe/none がありません。")
                                                     .toStdString())));
    EXPECT_THROW(make_folder_path(R"(a.txt\folder)"), Failure);
    make_folder_path("taken.txt");
    EXPECT_THAT([] { write_bytes("taken.txt", "x"); },
                ThrowsMessage<Failure>(HasSubstr("taken.txt\n同じ名前のフォルダーがあります。")));
}

// Every way of writing a file, at each room around the file's size and around the pieces it is written in: the file
// is whole, or the write fails and the old one stays, the last piece that does not fit as much as the first.
TEST_F(Files, AWriteThatDoesNotFitIsAFailureAndLeavesTheOldFileAlone) {
    QStringList lines;
    for (int i = 0; i < 32'000; ++i) lines << QString{"工事 %1"}.arg(i);
    const QByteArray bytes = text::encode(text::join_lines(lines));
    const qsizetype whole = bytes.size();
    constexpr qsizetype piece = 1 << 16;
    ASSERT_GT(whole % piece, 100);

    const struct {
        const char* how;
        std::function<void()> write;
    } writers[] = {
        {"bytes", [&] { write_bytes("a.txt", bytes); }},
        {"lines", [&] { write_lines("a.txt", lines); }},
        {"lines as they come",
         [&] {
             LineWriter writer{"a.txt"};
             for (const QString& line : lines) writer.write(line);
             writer.commit();
         }},
        // As a PDF is painted: small pieces, and nobody looks at what each write answers.
        {"through a device",
         [&] {
             write_through("a.txt", [&](QIODevice& file) {
                 for (qsizetype at = 0; at < whole; at += 1'000) file.write(bytes.mid(at, 1'000));
                 return true;
             });
         }},
    };
    const qsizetype last_piece = whole - whole % piece;
    const qsizetype rooms[] = {10,          piece - 1, piece, piece + 1, last_piece - 1, last_piece, last_piece + 1,
                               whole - 100, whole - 1, whole, whole + 1};
    for (const auto& [how, write] : writers) {
        for (const qsizetype room : rooms) {
            SCOPED_TRACE(testing::Message() << how << ", room for " << room << " of " << whole << " bytes");
            write_bytes("a.txt", "old");
            {
                const test::DiskFull full{static_cast<rlim_t>(room)};
                if (room >= whole) {
                    EXPECT_NO_THROW(write());
                } else {
                    EXPECT_THAT(write, ThrowsMessage<Failure>(HasSubstr(
                                           ("ファイルに書き込めません。\n" + root() +
                                            "/exe/a.txt\nディスクの空きが足りないか、ファイルが大きすぎます。")
                                               .toStdString())));
                }
            }
            EXPECT_EQ(read_bytes("a.txt"), room >= whole ? bytes : QByteArray{"old"});
            EXPECT_EQ(QDir{}.entryList(QDir::Files), QStringList{"a.txt"});
        }
    }
}

// Whatever the layer puts in place, removes or renames in a folder that is shut to it fails with the file named in
// full and the reason in the user's words, and leaves every file as it was.
TEST_F(Files, AChangeInAReadOnlyFolderIsRefusedByTheFileAndTheFolder) {
    make_folder_path("../shared");
    write_bytes("../shared/a.jpg", "old");
    write_bytes("../shared/b.jpg", "other");
    write_bytes("c.jpg", "new");
    const QString shared = root() + "/shared";
    const struct {
        const char* change;
        const char* headline;
        QString file;
        std::function<void()> make;
    } changes[] = {
        {"write", "ファイルに書き込めません。", "a.jpg", [] { write_bytes("../shared/a.jpg", "new"); }},
        {"lines", "ファイルに書き込めません。", "a.jpg", [] { write_lines("../shared/a.jpg", {"new"}); }},
        {"remove", "ファイルを削除できません。", "a.jpg", [] { remove_file("../shared/a.jpg"); }},
        {"rename", "ファイルを置き換えられません。", "b.jpg",
         [] { rename_file("../shared/a.jpg", "../shared/b.jpg"); }},
        {"link", "ファイルを削除できません。", "a.jpg", [] { link_or_copy_file("c.jpg", "../shared/a.jpg"); }},
        {"copy", "ファイルに書き込めません。", "d.jpg", [] { copy_file("c.jpg", "../shared/d.jpg"); }},
    };
    const test::ReadOnlyFolder read_only{shared};
    ASSERT_TRUE(read_only.works());
    for (const auto& [change, headline, file, make] : changes) {
        SCOPED_TRACE(change);
        EXPECT_THAT(make,
                    ThrowsMessage<Failure>(HasSubstr(
                        (headline + ('\n' + shared + '/' + file) + "\n読み取り専用のフォルダーです。").toStdString())));
        EXPECT_EQ(read_bytes("../shared/a.jpg"), "old");
        EXPECT_EQ(read_bytes("../shared/b.jpg"), "other");
        EXPECT_EQ(QDir{shared}.entryList(QDir::Files), QStringList({"a.jpg", "b.jpg"}));
    }
}

TEST_F(Files, ARenameOrRemovalThatFailsSaysWhy) {
    make_folder_path("taken.jpg/inside");
    write_bytes("a.jpg", "new");
    EXPECT_THAT([] { rename_file("a.jpg", "taken.jpg"); },
                ThrowsMessage<Failure>(HasSubstr(
                    ("ファイルを置き換えられません。\n" + root() + "/exe/taken.jpg\n同じ名前のフォルダーがあります。")
                        .toStdString())));
    EXPECT_THAT([] { rename_file("missing.jpg", "b.jpg"); },
                ThrowsMessage<Failure>(HasSubstr("ファイルが見つかりません。")));
    EXPECT_EQ(read_bytes("a.jpg"), "new");
    rename_file("a.jpg", "b.jpg");
    EXPECT_EQ(read_bytes("b.jpg"), "new");
    EXPECT_EQ(read_bytes("a.jpg"), std::nullopt);
}

// A file put in place by renaming is only there after a power cut once its folder is written to the disk too: where
// the system cannot do that, the change is a failure. A second process runs the changes, with the system made to fail
// every sync of the folder.
TEST(PowerCut, AFileIsPutInPlaceOnlyWithItsFolderWrittenToTheDisk) {
    // The role is the error that the system gives, and the folder.
    if (const QString role = test::role(); !role.isEmpty()) {
        const QString error = role.section(':', 0, 0);
        const QString folder = role.section(':', 1);
        const struct {
            const char* change;
            std::function<void()> make;
        } changes[] = {
            {"write", [&] { write_bytes(folder + "/a.jpg", "new"); }},
            {"lines", [&] { write_lines(folder + "/a.jpg", {"new"}); }},
            {"draft",
             [&] { write_through(folder + "/a.jpg", [](QIODevice& file) { return file.write("new") == 3; }); }},
            {"rename",
             [&] {
                 std::rename(QFile::encodeName(folder + "/a.jpg"), QFile::encodeName(folder + "/b.jpg"));
                 rename_file(folder + "/b.jpg", folder + "/a.jpg");
             }},
            {"link", [&] { link_or_copy_file(folder + "/../c.jpg", folder + "/a.jpg"); }},
        };
        for (const auto& [change, make] : changes) {
            SCOPED_TRACE(change);
            // A file system that cannot sync its folders, as some shares, keeps the file as it can.
            if (error != "EIO") {
                EXPECT_NO_THROW(make());
                continue;
            }
            EXPECT_THAT(make, ThrowsMessage<Failure>(HasSubstr(("ファイルを保存できません。\n" + folder +
                                                                "/a.jpg\nディスクの読み書きに失敗しました。")
                                                                   .toStdString())));
        }
        return;
    }
    const QTemporaryDir temporary;
    const QString folder = QDir{temporary.path()}.canonicalPath() + "/写真";
    make_folder_path(folder);
    write_bytes(temporary.path() + "/c.jpg", "new");
    for (const QString error : {"EIO", "EINVAL", "EOPNOTSUPP"}) {
        SCOPED_TRACE(error.toStdString());
        QProcess changes;
        test::start_again(changes, error + ':' + folder,
                          {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-P", folder, "-e", "trace=fsync", "-e",
                           "inject=fsync:error=" + error});
        test::expect_success(changes);
    }
    // Without the failure each goes through.
    write_bytes(folder + "/a.jpg", "old");
    link_or_copy_file(temporary.path() + "/c.jpg", folder + "/a.jpg");
    EXPECT_EQ(read_bytes(folder + "/a.jpg"), "new");
}

TEST_F(Settings, AChangeKeepsTheOtherLinesAndHidesTheFile) {
    EXPECT_EQ(setting("database_user", "none"), "none");
    write_bytes("holventa.conf", "# lite=1\nfull = 1\r\nkey=old\n");
    set_setting("key", " a=合言葉 ");
    set_setting("other", "");
    EXPECT_THROW(set_setting("key", "a\nlite=1"), Failure);

    EXPECT_EQ(read_bytes("holventa.conf"), "# lite=1\nfull = 1\nkey= a=合言葉 \nother=\n");
    EXPECT_EQ(setting("key"), " a=合言葉 ");
    EXPECT_TRUE(setting_flag("full"));
    EXPECT_FALSE(setting_flag("lite"));
    EXPECT_FALSE(QFile::permissions("holventa.conf") & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Settings, AFileThatOthersCanReadIsMadeTheOwnersBeforeItIsUsed) {
    write_bytes("holventa.conf", "database_password=secret\n");
    QFile::setPermissions("holventa.conf", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    EXPECT_EQ(setting("database_password"), "secret");
    EXPECT_FALSE(QFile::permissions("holventa.conf") & (QFile::ReadGroup | QFile::ReadOther));
}

}  // namespace
}  // namespace sys
