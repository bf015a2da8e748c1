#include "meetingmaster/meetings_window.h"
#include "support/office.h"

namespace {

using namespace ui::keys;
using Answer = test::Office::Answer;

TEST(Meetings, ACategoryIsRegisteredWithoutAMessageAndListedInItsPlace) {
    test::Office office;
    office.shared().run("delete from LOOK_MENDAN");
    office.start<meetingmaster::MeetingsWindow>();
    for (const char* typed : {"7\n紹介", "2\n展示場", "7\nご紹介"}) {
        office.fill("E_CD", typed);
        office.press(F3);
    }
    EXPECT_THAT(office.rows("select CD, NAME from LOOK_MENDAN order by CD"),
                testing::ElementsAre("2|展示場", "7|ご紹介"));

    office.double_click("DBGrid1");
    EXPECT_EQ(office.text("E_CD") + office.text("E_NAME"), "2展示場");
}

TEST(Meetings, ACategoryThatAnotherPcRegisteredSinceItWasCalledUpIsRefusedAndKeptAsThatPcLeftIt) {
    test::Office office;
    office.shared().run("delete from LOOK_MENDAN");
    office.shared().run("insert into LOOK_MENDAN (CD, NAME) values (2, '展示場')");
    office.start<meetingmaster::MeetingsWindow>();
    office.fill("E_CD", "2");
    office.shared().run("update LOOK_MENDAN set NAME = '住宅展示場' where CD = 2");
    office.fill("E_NAME", "モデルハウス");
    office.expect_error("このCDは、他のパソコンで登録されています。\nCDを呼び出し直してから登録してください。");
    office.press(F3);
    EXPECT_THAT(office.rows("select CD, NAME from LOOK_MENDAN"), testing::ElementsAre("2|住宅展示場"));
    EXPECT_EQ(office.text("E_NAME"), "モデルハウス") << "the work stays on screen";

    // The list, older than the other PC's registration, is no calling up: a double click reads the row afresh.
    office.shared().run("update LOOK_MENDAN set NAME = '展示場来場' where CD = 2");
    office.double_click("DBGrid1");
    EXPECT_EQ(office.text("E_NAME"), "展示場来場");
    office.fill("E_NAME", "モデルハウス");
    office.press(F3);
    EXPECT_THAT(office.rows("select CD, NAME from LOOK_MENDAN"), testing::ElementsAre("2|モデルハウス"));
}

TEST(Meetings, ClosingNamesACategoryThatIsNotRegistered) {
    test::Office office;
    auto& window = office.start<meetingmaster::MeetingsWindow>();
    office.fill("E_NAME", "紹介");
    office.expect_question("面談区分の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？",
                           Answer::no);
    office.press(F12);
    ASSERT_TRUE(window.isVisible());
    office.fill("E_CD", "7");
    office.fill("E_NAME", "紹介");
    office.press(F3);
    office.expect_question("終了しますか？", Answer::yes);
    office.press(F12);
    EXPECT_FALSE(window.isVisible());
}

TEST(Meetings, AMissingCodeOrNameIsAskedFor) {
    test::Office office;
    office.start<meetingmaster::MeetingsWindow>();
    const QStringList before = office.rows("select CD from LOOK_MENDAN");
    office.expect_message("CDを入力してください。");
    office.press(F3);
    office.expect_message("CDを入力してください。");
    office.press(Shift + F4);
    office.fill("E_CD", "7");
    office.fill("E_NAME", "");
    office.expect_message("区分名を入力してください。");
    office.press(F3);
    EXPECT_EQ(office.focused(), "E_NAME");
    EXPECT_EQ(office.rows("select CD from LOOK_MENDAN"), before);
}

TEST(Meetings, ACodeWithASignOrAPointIsRefusedByItsCaptionAndReplacesNoCategory) {
    test::Office office;
    office.shared().run("delete from LOOK_MENDAN");
    office.shared().run("insert into LOOK_MENDAN (CD, NAME) values (5, '展示場')");
    office.start<meetingmaster::MeetingsWindow>();
    const std::pair<const char*, const char*> cases[] = {
        {"-5", "「CD」には0から32767までの数を入力してください。"},
        {"1.5", "「CD」には整数を入力してください。"},
        {"abc", "「CD」には数値を入力してください。"},
    };
    for (const auto& [typed, message] : cases) {
        office.fill("E_CD", typed);
        office.fill("E_NAME", "新規");
        EXPECT_EQ(office.text("E_CD"), typed);
        office.expect_error(message);
        office.press(F3);
        EXPECT_EQ(office.focused(), "E_CD");
        EXPECT_THAT(office.rows("select CD, NAME from LOOK_MENDAN"), testing::ElementsAre("5|展示場"));
    }
}

TEST(Meetings, ANameIsCutToWhatIsStoredAsItIsLeft) {
    test::Office office;
    office.shared().run("delete from LOOK_MENDAN");
    office.start<meetingmaster::MeetingsWindow>();
    office.fill("E_CD", "8\n一二三四五六七八九十百千万\t");
    EXPECT_EQ(office.text("E_NAME"), "一二三四五六七八九十");
    office.press(F3);
    EXPECT_THAT(office.rows("select CD, NAME from LOOK_MENDAN"), testing::ElementsAre("8|一二三四五六七八九十"));
}

TEST(Meetings, ARegistrationOrDeletionThatFailsKeepsTheTableAndTheInput) {
    const struct {
        const char* action;
        std::function<void(test::Office&)> act;
    } actions[] = {
        {"registration", [](test::Office& office) { office.press(F3); }},
        {"deletion",
         [](test::Office& office) {
             office.expect_question("7番のマスターを削除しますか？", Answer::yes);
             office.press(Shift + F4);
         }},
    };
    for (const auto& [action, act] : actions) {
        SCOPED_TRACE(action);
        test::Office office;
        office.shared().run("delete from LOOK_MENDAN");
        office.shared().run("insert into LOOK_MENDAN (CD, NAME) values (7, '紹介')");
        auto& window = office.start<meetingmaster::MeetingsWindow>();
        office.fill("E_CD", "7\nご紹介");
        const auto stored = [&] { return office.rows("select CD, NAME from LOOK_MENDAN"); };
        EXPECT_GT(office.fail_each_write(
                      window.shared(), [&] { act(office); },
                      [&] {
                          EXPECT_THAT(stored(), testing::ElementsAre("7|紹介"));
                          EXPECT_EQ(office.text("E_CD") + office.text("E_NAME"), "7ご紹介");
                      }),
                  0);
        EXPECT_THAT(stored(), testing::Not(testing::ElementsAre("7|紹介")));
    }
}

}  // namespace
