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

    sys::StartRecorder started;
    report::Recorder printer;
    std::vector<std::string> messages;
    read_damaged(
        hand_over_file,
        [&] {
            test::log_in(site.shared());
            pictureledger::LedgerWindow window;
            test::Monkey starting_only{1};
            starting_only.work(window, 0);
            for (const QString& message : starting_only.messages()) messages.push_back(message.toStdString());
            EXPECT_FALSE(sys::file_exists(hand_over_file));
        },
        {QByteArray(70'000, '9') + "\r\n山田邸\r\n3\r\n木工事\r\n2\r\n", "2301\r\n山田邸\r\n40000\r\n木工事\r\n2\r\n",
         "2301\r\n山田邸\r\n3\r\n木工事\r\n2\r\n\r\n" + QByteArray(256, 'x')},
        rounds / 10);
    EXPECT_THAT(messages,
                testing::Contains(testing::HasSubstr("koutei_syasin.TXT の 1 行目が長すぎます（20 文字まで）。")));
    EXPECT_THAT(messages,
                testing::Contains(testing::HasSubstr("koutei_syasin.TXT の 3 行目の番号が範囲を超えています。")));
    for (const std::string& message : messages) {
        EXPECT_THAT(message, testing::ContainsRegex("koutei_syasin.TXT の [0-9]+ 行目|^工事番号「"));
    }
}

}  // namespace
