#include <QClipboard>
#include <QGuiApplication>

#include "common/pickers/picker_test.h"
#include "common/screens/pickers/category_pickers.h"
#include "common/screens/pickers/customer_picker.h"
#include "common/screens/pickers/job_picker.h"
#include "common/screens/pickers/staff_picker.h"
#include "common/screens/pickers/trader_picker.h"
#include "platform/system/clock.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Answer = test::Office::Answer;

struct People : PickerTest {
    People()
        : PickerTest{R"(
        insert into MAS_SYAIN (CD, CD_KEY, NAME, KU_E, CD_SORT) values (1, 'ｻﾄｳ', '佐藤', 1, 2);
        insert into MAS_SYAIN (CD, CD_KEY, NAME, KU_S, CD_SORT) values (2, 'ｽｽﾞｷ', '鈴木', 1, 1);
        insert into MAS_SYAIN (CD, CD_KEY, NAME, KU_E, DATE_02) values (3, 'ｻｶｲ', '退職', 1, '2020-01-01');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, T_TEL, CD_TANTOU_1) values (1, 'ﾔﾏﾀﾞ', '山田 太郎', '03-5555-1234', 1);
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01) values (1234, 'ｺﾔﾏ', '株式会社 小山''s;');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, E_DATE04) values (5, 'ﾔﾏ', '削除', '2020-01-01');
        insert into MAS_SIIRE (T_CD, T_KEY, T_NAME01, T_TEL) values (10, 'ﾔﾏﾄ', '株式会社　ヤマト建材', '06-1111-2222');
        insert into MAS_SIIRE (T_CD, T_KEY, T_NAME01, T_NAME03, KU_KOUSYU, KU_G_KETA) values (11, 'ｱｵｷ', '青木', '青 木', 305, 10);
        insert into MAS_SIIRE (T_CD, T_KEY) values (12, 'ﾝ');
        insert into DAT_JIKKOU (T_CD_2, KOUSYU) values (10, 399);
        insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_date01, X_date07) values ('112', '完成2018', 1, '2018-01-01', '2019-03-31');
        insert into DAT_KOUJI (K_NO, K_NAME1, X_date01, X_date07) values ('1203', '完成2019', '2019-01-01', '2019-04-01');
        insert into DAT_KOUJI (K_NO, K_NAME1, K_BIKOU0, X_date01) values ('7', '未成', '増築', '2024-01-01');
        insert into DAT_KOUJI (K_NO, K_NAME1) values ('-999', '予約');)"} {}

    sys::FixedClock clock{QDate{2025, 6, 1}};
};

TEST_F(People, ACustomerIsFoundByReadingPhoneOrCodeAndQuotesAreOnlyText) {
    const std::pair<const char*, QStringList> cases[] = {
        {"やま", {"1234", "1"}},
        {"1234", {"1234", "1"}},
        {"1", {"1"}},
        {"'s;", {"1234"}},
        {"' or ''='", {}},
        {"99999", {}},
        {"0", {}},
        // Typed, a wildcard is a character of the name.
        {"%", {}},
        {"_", {}},
        {"小%", {}},
        {"小山'_", {}},
    };
    office.expect_dialog("KYAKU_SEL", [&] {
        EXPECT_THAT(listed("顧客名"), ElementsAre("㈱小山's;", "山田太郎"));
        for (const auto& [typed, codes] : cases) {
            office.fill("T_NAME", typed + QString{"\n"});
            EXPECT_EQ(listed("T_CD"), codes) << typed;
        }
        office.click("CheckBox2");
        office.fill("T_NAME", "やま\n\n");
    });
    EXPECT_EQ(pickers.customer().pick()->T_TEL, "03-5555-1234");
    EXPECT_EQ(pickers.customer().find_or_pick("こやま")->T_CD, 1234);
}

TEST_F(People, CustomersGoByKeyThenCodeAndATitleByItsColumnThenKey) {
    db::run_script(office.shared(), R"(
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01) values (40, 'ﾔﾏﾀﾞ', '山田 次郎');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01) values (30, 'ｱｵｷ', '山田 次郎');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01) values (20, 'ﾔﾏﾀﾞ', '山田 花子');)");
    office.expect_dialog("KYAKU_SEL", [&] {
        EXPECT_THAT(listed("T_CD"), ElementsAre("30", "1234", "1", "20", "40"));
        office.fill("T_NAME", "やま\n");
        EXPECT_THAT(listed("T_CD"), ElementsAre("1234", "1", "20", "40"));
        office.fill("T_NAME", "\n");
        test::click_title(office.grid("DBGrid1"), "顧客名");
        EXPECT_THAT(listed("T_CD"), ElementsAre("1", "30", "40", "20", "1234"));
        office.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(pickers.customer().pick());
}

TEST_F(People, TheCustomerListSurvivesTheStaffPickerButNotAFailedSearch) {
    office.expect_dialog("KYAKU_SEL", [&] {
        office.expect_dialog("Form_tantou_sel", [&] { office.press(Qt::Key_Escape); });
        office.double_click("E_TAN_CD");
        test::click_title(office.grid("DBGrid1"), "T_CD");
        EXPECT_THAT(listed("T_CD"), ElementsAre("1", "1234"));
        test::click_title(office.grid("DBGrid1"), "T_CD");
        EXPECT_THAT(listed("T_CD"), ElementsAre("1234", "1"));
        office.choose("ComboBox1", "佐藤");
        EXPECT_THAT(listed("T_CD"), ElementsAre("1"));
        // A salesperson's code that is none lists no one, rather than everyone's customers, and says so once typed.
        for (const auto& [typed, message] :
             {std::pair{"abc", "「営業担当」には数値を入力してください。"},
              std::pair{"-5", "「営業担当」には0から32767までの数を入力してください。"}}) {
            office.fill("E_TAN_CD", typed);
            EXPECT_THAT(listed("T_CD"), IsEmpty()) << typed;
            office.expect_error(message);
            office.press(Qt::Key_Return);
            EXPECT_EQ(office.focused(), "E_TAN_CD");
        }
        office.fill("E_TAN_CD", "1");
        EXPECT_THAT(listed("T_CD"), ElementsAre("1"));

        office.shared().set_observer([](const QString&) { throw Failure{"読めません"}; });
        office.expect_error("読めません");
        office.fill("T_NAME", "\n");
        EXPECT_THAT(listed("T_CD"), IsEmpty());
        office.click("BitBtn2");
    });
    EXPECT_FALSE(pickers.customer().pick());
}

TEST_F(People, AReadingSearchesAllStaffWhateverTheRole) {
    office.expect_dialog("Form_tantou_sel", [&] {
        EXPECT_THAT(listed("NAME"), ElementsAre("佐藤"));
        office.type("すず");
        EXPECT_THAT(listed("NAME"), ElementsAre("鈴木"));
        office.fill("E_KEY", "２\n\n");
    });
    EXPECT_EQ(pickers.staff().pick(common::Role::sales)->NAME, "鈴木");

    office.shared().run("delete from MAS_SYAIN");
    office.expect_message("社員登録で担当者を登録してください。");
    office.expect_dialog("Form_tantou_sel", [&] { office.press(Qt::Key_Escape); });
    EXPECT_FALSE(pickers.staff().pick());
}

TEST_F(People, AChosenTraderGetsItsShortNameAndOnRequestItsWorkType) {
    pickers.trader().set_work_type(301);
    for (const Answer answer : {Answer::no, Answer::yes}) {
        office.expect_dialog("trad_sen2", [&] {
            office.expect_question("株式会社　ヤマト建材に工種をセットしますか？", answer);
            office.fill("Edit1", "1111-2222\n\n");
        });
        EXPECT_EQ(pickers.trader().pick()->T_NAME03, "㈱ﾔﾏﾄ建材");
        EXPECT_THAT(office.rows("select T_NAME03, KU_KOUSYU from MAS_SIIRE where T_CD = 10"),
                    ElementsAre(answer == Answer::yes ? "㈱ﾔﾏﾄ建材|301" : "㈱ﾔﾏﾄ建材|NULL"));
    }
    pickers.trader().set_work_type({});
    office.expect_dialog("trad_sen2", [&] { office.fill("Edit1", "12\n\n"); });
    EXPECT_EQ(pickers.trader().pick()->T_NAME03, "");
}

TEST_F(People, AChosenTraderIsCompletedWhollyOrNotAtAll) {
    pickers.trader().set_work_type(301);
    const auto stored = [&] { return office.rows("select T_NAME03, KU_KOUSYU from MAS_SIIRE where T_CD = 10"); };
    const QStringList before = stored();
    office.expect_dialog("trad_sen2", [&] {
        EXPECT_GT(office.fail_each_write(
                      office.shared(),
                      [&] {
                          office.expect_question("株式会社　ヤマト建材に工種をセットしますか？", Answer::yes);
                          office.fill("Edit1", "1111-2222\n\n");
                      },
                      [&] { EXPECT_EQ(stored(), before); }),
                  0);
    });
    EXPECT_EQ(pickers.trader().pick()->T_NAME03, "㈱ﾔﾏﾄ建材");
    EXPECT_THAT(stored(), ElementsAre("㈱ﾔﾏﾄ建材|301"));
}

TEST_F(People, AWorkTypeListsItsTradersAndATitleClickThoseWithOrders) {
    office.expect_dialog("trad_sen2", [&] {
        EXPECT_THAT(listed("T_CD"), ElementsAre("11"));
        office.fill("Edit3", "300");
        office.fill("Edit1", "\n");
        EXPECT_THAT(listed("T_CD"), ElementsAre("11", "10", "12"));
        office.press(Qt::Key_Up);
        EXPECT_EQ(office.focused(), "Edit1");
        test::click_title(office.grid("DBGrid1"), "T_CD");
        EXPECT_THAT(listed("T_CD"), ElementsAre("10"));
        office.press(Qt::Key_Escape);
    });
    pickers.trader().set_work_type(305);
    EXPECT_FALSE(pickers.trader().pick());
}

TEST_F(People, ATraderSearchTakesTextsAndCodesThatNoColumnCouldHold) {
    // A work type that no column could hold is refused by its caption and lists no trader.
    pickers.trader().set_work_type(99999);
    office.expect_error("「工種CD」には0から32767までの数を入力してください。");
    office.expect_dialog("trad_sen2", [&] {
        EXPECT_THAT(listed("T_CD"), IsEmpty());
        office.fill("Edit3", "");
        office.fill("Edit1", "\n");
        EXPECT_THAT(listed("T_CD"), ElementsAre("11", "10", "12"));
        test::click_title(office.grid("DBGrid1"), "T_CD");
        EXPECT_THAT(listed("T_CD"), ElementsAre("10", "11", "12"));
        for (const char* typed : {"06-1111-2222-3333-4444-5555\n", "'; --\n"}) {
            office.fill("Edit1", typed);
            EXPECT_THAT(listed("T_CD"), IsEmpty()) << typed;
        }
        office.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(pickers.trader().pick());
}

/// A paste of a long text, the longest beyond what a text parameter can carry.
TEST_F(People, ASearchTextThatNoRowCanHoldFindsNothingWithoutAWord) {
    const QString pasted = QString{"やまだ"}.repeated(30) + QString{"x"}.repeated(40'000);
    const auto paste = [&](const QString& field, const QString& text) {
        office.fill(field, "\t");
        QGuiApplication::clipboard()->setText(text);
        office.focus(field);
        office.press(Qt::Key_V, Qt::ControlModifier);
    };
    for (const QString& text : {pasted.left(41), pasted.left(300), pasted}) {
        office.expect_dialog("KYAKU_SEL", [&] {
            paste("T_NAME", text);
            office.type("\n");
            EXPECT_THAT(listed("T_CD"), IsEmpty());
            office.press(Qt::Key_Escape);
        });
        EXPECT_FALSE(pickers.customer().pick());
        office.expect_dialog("trad_sen2", [&] {
            paste("Edit1", text);
            office.type("\n");
            EXPECT_THAT(listed("T_CD"), IsEmpty());
            office.press(Qt::Key_Escape);
        });
        EXPECT_FALSE(pickers.trader().pick());
        office.expect_dialog("Form_tantou_sel", [&] {
            paste("E_KEY", text);
            EXPECT_THAT(listed("NAME"), IsEmpty());
            // It searches as one types: every key past the limit finds nothing, without a word.
            for (const QChar key : QString{"だやま"}) {
                office.type(key);
                EXPECT_THAT(listed("NAME"), IsEmpty());
            }
            for (int i = 0; i < 3; ++i) {
                office.press(Qt::Key_Backspace);
                EXPECT_THAT(listed("NAME"), IsEmpty());
            }
            office.screenshot(QString{"staff_%1"}.arg(text.size()));
            office.type("\n");
            office.press(Qt::Key_Escape);
        });
        EXPECT_FALSE(pickers.staff().pick());
    }
}

TEST_F(People, AnEraYearFiltersTheJobsAtOnceAtEveryShowing) {
    for (int showing = 0; showing < 2; ++showing) {
        pickers.job().set_completion(common::Completion::completed);
        office.expect_dialog("work_sel", [&] {
            EXPECT_THAT(listed("K_NO"), IsEmpty());
            office.fill("NEN01", "H31\n");
            EXPECT_THAT(listed("K_NO"), ElementsAre("1203"));
            office.fill("NEN01", "18\n");
            EXPECT_THAT(listed("K_NO"), ElementsAre("1203", "112"));
            office.double_click("DBGrid1");
        });
        EXPECT_EQ(pickers.job().pick()->X_date07, QDate(2019, 4, 1));
    }
}

TEST_F(People, AYearOfFullWidthDigitsIsThatYearAndOneOfLettersIsRefused) {
    pickers.job().set_completion(common::Completion::completed);
    office.expect_dialog("work_sel", [&] {
        office.fill("NEN01", "２０１９\n");
        EXPECT_EQ(office.text("NEN01"), "2019");
        EXPECT_THAT(listed("K_NO"), ElementsAre("1203"));
        office.fill("NEN01", "abc");
        office.expect_error("「年度」には数値を入力してください。");
        office.type("\n");
        EXPECT_EQ(office.focused(), "NEN01");
        EXPECT_EQ(office.text("NEN01"), "abc");
        EXPECT_THAT(listed("K_NO"), ElementsAre("1203")) << "not every year's jobs";
        office.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(pickers.job().pick());
}

TEST_F(People, AJobIsFoundByItsNumberItsCustomerOrItsNote) {
    EXPECT_EQ(pickers.job().find_or_pick("7")->K_NAME1, "未成");
    office.expect_dialog("work_sel", [&] {
        office.fill("NEN01", "\n");
        EXPECT_THAT(listed("K_NO"), ElementsAre("1203", "112"));
        office.fill("E_T_CD", "ﾔﾏﾀﾞ\n");
        EXPECT_EQ(office.text("T_NAME"), "山田 太郎");
        EXPECT_THAT(listed("K_NO"), ElementsAre("112"));
        for (const char* field : {"S_K_NO", "E_T_CD", "T_NAME"}) office.fill(field, "");
        office.fill("KOUJI_NAME", "増築\n\n");
    });
    EXPECT_EQ(pickers.job().find_or_pick("12")->K_NO, "7");
}

}  // namespace
