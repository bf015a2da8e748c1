#include <gmock/gmock.h>

#include "damaged_files.h"
#include "monkey.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/db/schema.h"
#include "platform/report/recorder.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "schedule/store/hand_over.h"
#include "support/login.h"

namespace {

using test::DamagedFiles;

const QString hand_over_file = "..\\local\\koutei_syasin.TXT";

/// The photo ledger starts on a damaged hand-over from the schedule: it shows a ledger, or says which line it cannot
/// take, and the file is gone either way.
TEST_F(DamagedFiles, HandOverToThePhotoLedger) {
    db::run_script(site.shared(), R"(
        insert into DAT_KOUJI (K_NO, K_NAME1) values ('2301', '山田邸');
        insert into DAT_K_KOUTEI (K_NO, SUB_NO, CD1, CD2, E_KOUTEI_1, E_KOUTEI_2, S_DATE1)
            values ('2301', 1, 3, 2, '上棟', '金物', '2021-05-15');)");
    schedule::Step step{.section = 3, .code = 2, .name = "上棟", .inspection = "金物", .inspection_details = "中間"};
    step.planned = {QDate{2021, 5, 15}, QDate{2021, 5, 20}};
    step.actual = {QDate{2021, 5, 16}, {}};
    schedule::write_hand_over({.job = "2301", .job_name = "山田邸", .section_name = "木工事", .step = step});

    // Damage that once reached the database, with what the ledger says of it now.
    const std::pair<QByteArray, const char*> kept[] = {
        {QByteArray(70'000, '9') + "\r\n山田邸\r\n3\r\n木工事\r\n2\r\n", "1 行目が長すぎます（20 文字まで）。"},
        {"2301\r\n山田邸\r\n40000\r\n木工事\r\n2\r\n", "3 行目の番号が範囲を超えています。"},
        {"2301\r\n山田邸\r\n3\r\n木工事\r\n2\r\n\r\n" + QByteArray(256, 'x'), "7 行目が長すぎます（255 文字まで）。"},
        {QByteArray::fromHex("32330030310d0a8e52936393400d0a330d0a96d88d488e960d0a320d0a"),
         "1 行目に使用できない文字が含まれています。"},
        {"2301\r\n山田邸\r\n3\r\n木工事\r\n2\r\n\r\n\r\n\r\n'5/15/-2021'\r\n", "9 行目の日付が範囲を超えています。"},
    };
    QByteArrayList kept_files;
    for (const auto& [bytes, message] : kept) kept_files << bytes;

    sys::StartRecorder started;
    report::Recorder printer;
    QStringList messages;
    read_damaged(
        hand_over_file,
        [&] {
            test::log_in(site.shared());
            pictureledger::LedgerWindow window;
            test::Monkey starting_only{1};
            starting_only.work(window, 0);
            for (const QString& message : starting_only.messages()) {
                EXPECT_THAT(message.toStdString(),
                            testing::ContainsRegex("koutei_syasin.TXT の [0-9]+ 行目|^工事番号「"));
            }
            messages << starting_only.messages().value(0);
            EXPECT_FALSE(sys::file_exists(hand_over_file));
        },
        kept_files, rounds / 10);
    for (int i = 0; i < std::ssize(kept); ++i) {
        EXPECT_EQ(messages.value(i), hand_over_file + " の " + kept[i].second);
    }
}

}  // namespace
