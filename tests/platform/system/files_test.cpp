#include "platform/system/files.h"

#include <gmock/gmock.h>

#include <QFile>

#include "platform/system/accounts.h"
#include "platform/system/paths.h"
#include "platform/system/program_folder.h"
#include "platform/system/settings.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"
#include "support/disk_full.h"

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

    if (runs_as_root()) GTEST_SKIP() << "root may write to every folder";
    // The program's own folder keeps it out by its permissions alone: its owner is no cause.
    make_folder_path("../shut");
    QFile::setPermissions(root() + "/shut", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THAT(
        [] { make_folder_path("../shut/LOCAL"); },
        ThrowsMessage<Failure>(AllOf(
            HasSubstr((root() + "/shut/LOCAL\n").toStdString()),
            HasSubstr((root() + "/shut に書き込む権限がありません。").toStdString()),
            HasSubstr(
                ("アカウント " + own_account() + " のフォルダーですが、書き込みが許可されていません。").toStdString()),
            Not(HasSubstr("所有者は")))));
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

TEST_F(Files, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
    write_lines("a.txt", {"old"});
    EXPECT_THAT([] { write_lines("a.txt", {"é"}); }, ThrowsMessage<Failure>(AllOf(HasSubstr("a.txt"), HasSubstr("é"))));
    EXPECT_EQ(read_lines("a.txt"), QStringList{"old"});
    EXPECT_THAT([] { write_bytes(R"(none\b.txt)", "x"); }, ThrowsMessage<Failure>(HasSubstr(R"(none\b.txt)")));
    EXPECT_THROW(make_folder_path(R"(a.txt\folder)"), Failure);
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
                    EXPECT_THAT(write, ThrowsMessage<Failure>(AllOf(HasSubstr("ファイルに書き込めません。\na.txt"),
                                                                    HasSubstr("ディスクの空き"))));
                }
            }
            EXPECT_EQ(read_bytes("a.txt"), room >= whole ? bytes : QByteArray{"old"});
            EXPECT_EQ(QDir{}.entryList(QDir::Files), QStringList{"a.txt"});
        }
    }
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
