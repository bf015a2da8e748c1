#include <QProgressBar>

#include "customercare/screens/care_window.h"
#include "obcustomers/screens/inspection_window.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "support/office.h"

namespace {

using namespace ui::keys;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Answer = test::Office::Answer;

TEST(ContactDelay, GoesByCategoryAndDaysWaited) {
    using customercare::Delay;
    const QDate today{2021, 5, 31};
    const struct {
        int category;
        QDate received;
        Delay delay;
    } cases[] = {
        {0, today.addDays(-6), Delay::none},    {0, today.addDays(-7), Delay::over_a_week},
        {9, today.addDays(-30), Delay::none},   {9, today.addDays(-31), Delay::over_a_month},
        {999, today.addDays(-99), Delay::none}, {0, {}, Delay::over_a_week},
    };
    for (const auto& [category, received, delay] : cases)
        EXPECT_EQ(customercare::delay_of(category, received, today), delay);
}

struct Contacts : testing::Test {
    Contacts() {
        db::run_script(office.shared(), R"(
            insert into MAS_SYAIN (CD, NAME, KU_E) values (11, '営業一', 1);
            insert into MAS_SYAIN (CD, NAME) values (12, '事務二');
            insert into MAS_SYAIN (CD, NAME, DATE_02) values (13, '退職三', '2020-01-01');
            insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, T_TEL, T_ADD_1, BIKOU_02)
                values (1, 'ﾔﾏﾀﾞ', '山田 太郎', '03-1111-2222', '東京都港区', '090-1');
            insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, T_TEL) values (2222, 'ｱｵﾔﾏ', '青山 花子', '03-3333-4444');
            insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_DATE01, KIN_05, TANTOU_CD1)
                values ('A', '山田邸新築工事', 1, '2020-04-30', 25000000, 11);
            insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, BIKOU1, MEMO1)
                values (101, '2021-04-01', 1, 1, 13, '雨漏り', '二階の窓');
            insert into DAT_OB_U (T_NO, S_NO, S_DATE1, E_DATE1, T_CD, BIKOU2, MEMO2)
                values (102, 102, '2021-04-02', '2021-04-03', 2222, '訪問済', '青山様の件');)");
        window = &office.start<customercare::CareWindow>();
    }

    void choose_customer(const QString& key) { office.fill("E_KEY_1", key + "\n"); }
    void register_with(const QString& message) {
        office.expect_message(message);
        office.press(F3);
    }
    void load_list(const QString& page) {
        office.choose("PageControl1", page);
        office.press(F2);
    }
    QStringList listed(const QString& grid, const QString& field) {
        return test::column_texts(office.grid(grid), field);
    }
    /// Asked before the contact numbered `number` replaces `change`, which is not registered.
    static QString replacing(const QString& change, int number) {
        return change + "の変更が登録されていません。\n受付番号" + QString::number(number) +
               "の受付を呼び出すと、この変更は失われます。\n\n呼び出しますか？";
    }
    QStringList new_contacts() {
        return office.rows("select T_CD, S_DATE1, U_CD, U_TANTOU, S_TANTOU, BIKOU1 from DAT_OB_U where T_NO < 100");
    }

    sys::FixedClock clock{QDate{2021, 5, 10}};
    test::Office office;
    customercare::CareWindow* window = nullptr;
    const QString done = "登録しました。";
};

TEST_F(Contacts, AKeyFindsItsOneCustomerOrOpensTheSearch) {
    EXPECT_EQ(office.focused(), "NEN01");
    office.shared().run("insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01) values (3, 'ﾀﾅｶ', '田中_100%')");
    // A "%" or "_" typed is a character of the name, which only one customer has.
    for (const auto& [key, name] : {std::pair{"2222", "山田 太郎"},
                                    {"02222", "青山 花子"},
                                    {"ﾔﾏ", "山田 太郎"},
                                    {"花子", "青山 花子"},
                                    {"%", "田中_100%"},
                                    {"_", "田中_100%"}}) {
        choose_customer(key);
        EXPECT_EQ(office.text("E_NAME_1"), name) << key;
        office.focus("E_KEY_1");
        office.press(Qt::Key_Delete);
        EXPECT_EQ(office.text("E_TEL_1"), "");
    }
    office.expect_dialog("KYAKU_SEL", [&] { office.press(Qt::Key_Escape); });
    choose_customer("山");
    EXPECT_EQ(office.text("E_NAME_1"), "");
}

TEST_F(Contacts, AReceptionWithoutACustomerIsRefusedWithTheReason) {
    const struct {
        const char* key;
        ui::FunctionKey command;
    } cases[] = {{"2222", F3}, {"2222", F11}, {"", F3}, {"", F11}, {"ﾔﾏﾀﾞ", F11}};
    for (const auto& [key, command] : cases) {
        SCOPED_TRACE(std::string{key} + (command.number == 3 ? " F3" : " F11"));
        office.fill("E_KEY_1", key);
        office.fill("E_BIKOU_1", "網戸");
        office.expect_message("お客様が選択されていません。");
        office.press(command);
        EXPECT_THAT(new_contacts(), IsEmpty()) << "digits without a pick name no customer";
        EXPECT_EQ(office.text("E_U_NO_1"), "");
        EXPECT_EQ(office.text("E_KEY_1"), key);
    }
    office.screenshot("no_customer");
}

// A code that the picker was left without is nobody's: the contact would be filed under a staff member who is not.
TEST_F(Contacts, AStaffCodeOfNobodyIsRefusedWithTheReason) {
    const struct {
        const char* page;
        const char* field;
        const char* caption;
        ui::FunctionKey command;
    } cases[] = {
        {"　受　付　", "E_TAN_CD_1_1", "受付担当", F3},
        {"　受　付　", "E_TAN_CD_1_1", "受付担当", F11},
        {"　受　付　", "E_TAN_CD_1_2", "→　担当", F3},
        {"　対　応　", "E_TAN_CD_2_2", "処理担当", F3},
    };
    const auto stored = [&] { return office.rows("select * from DAT_OB_U order by T_NO"); };
    const QStringList before = stored();
    for (const auto& [page, field, caption, command] : cases) {
        SCOPED_TRACE(std::string{field} + (command.number == 3 ? " F3" : " F11"));
        if (QString{page} == "　対　応　") {
            load_list("未処理一覧");
            office.double_click("DBGrid3");
        } else {
            office.choose("PageControl1", page);
            choose_customer("2222");
        }
        office.expect_dialog("Form_tantou_sel", [&] { office.press(Qt::Key_Escape); });
        office.fill(field, "9999\n");
        office.expect_message(QString{"担当者が選択されていません。\n"} + caption + "で担当者を選んでください。");
        office.press(command);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(office.focused(), field);
        EXPECT_EQ(office.text(field), "9999");
        office.fill(field, "");
    }
    EXPECT_TRUE(office.printer.jobs.empty());
}

TEST_F(Contacts, TheKeysWithNothingToDoSaySo) {
    office.expect_message("受付対応の記録は削除できません。");
    office.press(Shift + F4);
    office.choose("PageControl1", "　対　応　");
    office.expect_message("対応する受付を、受付一覧か未処理一覧から選んでください。");
    office.press(F3);
    office.expect_message("受付対応の記録は削除できません。");
    office.press(Shift + F4);

    // A list that is not read yet, or that was read empty, has nothing to write to a file.
    office.shared().run("delete from DAT_OB_U");
    for (const char* page : {" 受付一覧 ", "未処理一覧"}) {
        office.choose("PageControl1", page);
        office.expect_message("一覧に受付がありません。");
        office.press(F10);
        office.press(F2);
        office.expect_message("一覧に受付がありません。");
        office.press(F10);
    }
}

TEST_F(Contacts, AReceptionIsOneRowHoweverOftenItIsRegistered) {
    office.fill("E_TAN_CD_1_1", "011\n");
    choose_customer("1");
    office.expect_dialog("Form_kouzou_sel", [&] {
        office.press(Qt::Key_Down);
        office.press(Qt::Key_Return);
    });
    office.fill("E_UKE_CD", "\n");
    office.fill("E_BIKOU_1", "戸が'開かない");
    register_with(done);
    register_with(done);
    EXPECT_THAT(new_contacts(), ElementsAre("1|2021/05/10|1|11|NULL|戸が'開かない"));
    EXPECT_EQ(office.text("DBCtrlGrid1_摘要_2"), "修理依頼");
    office.screenshot("reception");

    office.expect_question("入力中の画面をしてよろしいですか？", Answer::yes);
    office.press(F2);
    for (const char* name : {"E_U_NO_1", "E_NAME_1", "ED_12", "ComboBox1", "DBCtrlGrid1_T_NO_1"})
        EXPECT_EQ(office.text(name), "");
    office.screenshot("empty_reception");
}

// A part left empty is today's, and the others stay as they were typed.
TEST_F(Contacts, TheReceptionDateShowsWhatIsStored) {
    const struct {
        const char *year, *month, *day;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2021", "3", "", "2021/03/10", "2021/3/10"},  {"", "3", "5", "2021/03/05", "2021/3/5"},
        {"", "", "", "2021/05/10", "2021/5/10"},       {"2021", "4", "31", "2021/04/30", "2021/4/30"},
        {"2021", "13", "1", "2021/05/01", "2021/5/1"},
    };
    choose_customer("1");
    for (const auto& [year, month, day, stored, shown] : cases) {
        SCOPED_TRACE(shown);
        office.fill("NEN01", year);
        office.fill("TUKI01", month);
        office.fill("HI01", day);
        office.focus("E_BIKOU_1");
        register_with(done);
        EXPECT_THAT(office.rows("select S_DATE1 from DAT_OB_U where T_NO < 100"), ElementsAre(stored));
        EXPECT_EQ(office.text("NEN01") + "/" + office.text("TUKI01") + "/" + office.text("HI01"), shown);
    }
}

TEST_F(Contacts, DigitsTypedOverTheKeyDoNotMoveAContactToAnotherCustomer) {
    load_list(" 受付一覧 ");
    office.double_click("DBGrid5");
    office.focus("E_KEY_1");
    office.press(Qt::Key_End);
    office.type("5");
    ASSERT_EQ(office.text("E_KEY_1") + office.text("E_NAME_1"), "15山田 太郎");
    register_with(done);
    EXPECT_THAT(office.rows("select T_CD from DAT_OB_U where T_NO = 101"), ElementsAre("1"));
    EXPECT_EQ(office.text("E_KEY_1"), "1");
}

// Each value is judged before anything is written, and refused in the words on the screen: the database is not asked
// nine times, and no number is drawn for a contact that is not taken.
TEST_F(Contacts, AValueThatCannotBeStoredIsRefusedAtItsFieldBeforeAnythingIsWritten) {
    const struct {
        int page;
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {1, "E_UKE_CD", "abc", "「受付種別」には数値を入力してください。"},
        {1, "E_UKE_CD", "50", "受付種別が選択されていません。\n受付種別を一覧から選んでください。"},
        {1, "E_TAN_CD_1_1", "x1", "「受付担当」には数値を入力してください。"},
        {1, "E_TAN_CD_1_2", "-5", "「→　担当」には0から32767までの数を入力してください。"},
        {1, "NEN01", "abc", "「受付日」の日付が不正です。"},
        {2, "E_TAN_CD_2_2", "x1", "「処理担当」には数値を入力してください。"},
        {2, "NEN02", "abc", "「処理日」の日付が不正です。"},
    };
    const auto stored = [&] {
        return office.rows("select * from DAT_OB_U order by T_NO") +
               office.rows("select gen_id(DAT_OB_U_ID, 0) from RDB$DATABASE");
    };
    const QStringList before = stored();
    for (const auto& [page, field, typed, message] : cases) {
        SCOPED_TRACE(field + std::string{" "} + typed);
        if (page == 2) {
            load_list("未処理一覧");
            office.double_click("DBGrid3");
        } else {
            office.choose("PageControl1", "　受　付　");
            choose_customer("1");
        }
        office.fill(field, typed);
        office.fill(page == 2 ? "E_BIKOU_2" : "E_BIKOU_1", "網戸");
        for (const ui::FunctionKey command : {F3, F11}) {
            if (command.number == 11 && page == 2) continue;  // the handling prints nothing
            office.expect_error(message);
            office.press(command);
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(office.focused(), field);
            EXPECT_EQ(office.text(field), typed);
        }
        // Put back as called up, so that calling it up again asks nothing.
        office.fill(field, "");
        office.fill(page == 2 ? "E_BIKOU_2" : "E_BIKOU_1", "");
    }
    EXPECT_TRUE(office.printer.jobs.empty());
}

// Full-width digits, as an input method gives them, are the numbers they spell; a line takes no more than its column.
TEST_F(Contacts, WhatIsStoredIsWhatTheScreenShows) {
    choose_customer("1");
    office.fill("NEN01", "２０２０");
    office.fill("TUKI01", "３");
    office.fill("HI01", "５");
    office.fill("E_TAN_CD_1_1", "１１");
    office.fill("E_UKE_CD", "１");
    office.fill("E_BIKOU_1", QString{200, u'あ'});
    register_with(done);
    EXPECT_THAT(new_contacts(), ElementsAre("1|2020/03/05|1|11|NULL|" + QString{60, u'あ'}));
    EXPECT_EQ(office.text("NEN01") + "/" + office.text("TUKI01") + "/" + office.text("HI01"), "2020/3/5");
    EXPECT_EQ(office.text("E_TANTOU_NAME_1_1"), "営業一");
    EXPECT_EQ(office.text("ComboBox1"), "修理依頼");
    EXPECT_EQ(office.text("E_BIKOU_1"), QString(60, u'あ'));

    load_list("未処理一覧");
    office.double_click("DBGrid3");
    office.fill("NEN02", "Ｈ３");
    office.fill("TUKI02", "４");
    office.fill("HI02", "１");
    office.fill("E_TAN_CD_2_2", "１２");
    office.fill("E_BIKOU_2", QString{61, u'い'});
    register_with(done);
    EXPECT_EQ(office.text("NEN02"), "1991");
    EXPECT_THAT(office.rows("select E_DATE1, S_TANTOU, BIKOU2 from DAT_OB_U where T_NO = " + office.text("E_U_NO_2")),
                ElementsAre("1991/04/01|12|" + QString(60, u'い')));
}

// A contact filed under a category that has no name, as an inspection is, keeps it when it is registered again.
TEST_F(Contacts, AContactKeepsTheCategoryItWasFiledUnder) {
    office.shared().run("update DAT_OB_U set U_CD = 999 where T_NO = 101");
    load_list(" 受付一覧 ");
    office.double_click("DBGrid5");
    ASSERT_EQ(office.text("E_UKE_CD"), "999");
    register_with(done);
    EXPECT_THAT(office.rows("select U_CD from DAT_OB_U where T_NO = 101"), ElementsAre("999"));

    office.expect_question("入力中の画面をしてよろしいですか？", Answer::yes);
    office.press(F2);
    choose_customer("1");
    office.fill("E_UKE_CD", "999");
    office.expect_error("受付種別が選択されていません。");
    office.press(F3);
    EXPECT_THAT(new_contacts(), IsEmpty());
}

// Only a number that is taken is worth another attempt: any other failure would fail again, and is reported at once.
TEST_F(Contacts, ARegistrationThatFailsSaysWhyAndLeavesNothing) {
    choose_customer("1");
    office.fill("E_BIKOU_1", "網戸");
    office.fill("E_UKE_CD", "2");
    int commits = 0;
    window->shared().set_observer([&](const QString& sql) {
        if (sql == "commit" && ++commits) throw db::Error{db::Error::Kind::lost_connection, "接続が切れました。"};
    });
    office.expect_error("接続が切れました。");
    office.press(F3);
    EXPECT_EQ(commits, 1);
    EXPECT_THAT(new_contacts(), IsEmpty());
    EXPECT_EQ(office.text("E_U_NO_1"), "");
    EXPECT_EQ(office.text("E_BIKOU_1"), "網戸");
}

// After the generator has been stepped back, a new reception passes over the numbers that other contacts have; nine
// taken in a row are refused by the reason, and the next registration goes on past them.
TEST_F(Contacts, ANewReceptionPassesOverNumbersThatAreTaken) {
    const auto registered = [&] { return office.rows("select T_NO from DAT_OB_U where BIKOU1 = '網戸'"); };
    choose_customer("1");
    office.fill("E_BIKOU_1", "網戸");
    office.shared().run("set generator DAT_OB_U_ID to 100");
    register_with(done);
    EXPECT_THAT(registered(), ElementsAre("103"));

    office.expect_question("入力中の画面をしてよろしいですか？", Answer::yes);
    office.press(F2);
    choose_customer("1");
    office.fill("E_BIKOU_1", "網戸");
    for (int number = 201; number <= 210; ++number)
        office.shared().run("insert into DAT_OB_U (T_NO) values (:T_NO)", {{"T_NO", number}});
    office.shared().run("set generator DAT_OB_U_ID to 200");
    office.expect_error(
        "新しい受付番号が、続けてほかの受付で使われています。\n"
        "再度登録ボタンを押してください。その先の番号で登録します。");
    office.press(F3);
    EXPECT_THAT(registered(), ElementsAre("103"));
    EXPECT_EQ(office.text("E_U_NO_1"), "");
    register_with(done);
    EXPECT_THAT(registered(), ElementsAre("103", "211"));
    EXPECT_EQ(office.text("E_U_NO_1"), "211");
}

// A calls the contact up, the other PC calls it up and registers, A registers: the other PC's work stands whole, and A
// is told why and keeps what it typed until it calls the contact up again.
TEST_F(Contacts, AContactThatAnotherPcRegisteredSinceItWasCalledUpIsRefusedAndKeptAsThatPcLeftIt) {
    const struct {
        const char* list;
        const char* grid;
        const char* field;
        const char* other_pc;
        const char* column;
    } cases[] = {
        {" 受付一覧 ", "DBGrid5", "E_BIKOU_1", "update DAT_OB_U set MEMO1 = '三階も' where T_NO = 101", "BIKOU1"},
        {"未処理一覧", "DBGrid3", "E_BIKOU_2", "update DAT_OB_U set MEMO2 = '見積中' where T_NO = 101", "BIKOU2"},
    };
    for (const auto& [list, grid, field, other_pc, column] : cases) {
        SCOPED_TRACE(list);
        const QString stored = QString{"select %1, MEMO1, MEMO2 from DAT_OB_U where T_NO = 101"}.arg(column);
        load_list(list);
        office.double_click(grid);
        office.shared().run(other_pc);
        const QStringList other_pcs = office.rows(stored);
        office.fill(field, "網戸も");
        office.expect_error(
            "この受付は、他のパソコンで登録されています。\n受付一覧から呼び出し直してから登録してください。");
        office.press(F3);
        EXPECT_EQ(office.rows(stored), other_pcs);
        EXPECT_EQ(office.text(field), "網戸も");

        // Called up again, it is registered, and again, as this PC's own registration is no other's.
        load_list(list);
        office.expect_question(QString{field} == "E_BIKOU_1" ? replacing("受付内容", 101) : replacing("対応内容", 101),
                               Answer::yes);
        office.double_click(grid);
        for (const QString contents : {"網戸も", "網戸と窓"}) {
            office.fill(field, contents);
            register_with(done);
            EXPECT_THAT(office.rows("select " + QString{column} + " from DAT_OB_U where T_NO = 101"),
                        ElementsAre(contents));
        }
    }

    // Nor is a registration on one page another PC's change to the same contact on the other.
    office.shared().run("update DAT_OB_U set S_NO = null where T_NO = 101");
    load_list(" 受付一覧 ");
    office.double_click("DBGrid5");
    load_list("未処理一覧");
    office.double_click("DBGrid3");
    office.choose("PageControl1", "　受　付　");
    office.fill("E_BIKOU_1", "雨漏り");
    register_with(done);
    office.choose("PageControl1", "　対　応　");
    office.fill("E_BIKOU_2", "補修した");
    register_with(done);
    EXPECT_THAT(office.rows("select BIKOU1, BIKOU2 from DAT_OB_U where T_NO = 101"), ElementsAre("雨漏り|補修した"));

    office.shared().run("delete from DAT_OB_U where T_NO = 101");
    office.fill("E_BIKOU_2", "再訪問");
    office.expect_error("受付番号101の受付は、他のパソコンで削除されています。");
    office.press(F3);
}

// An entry is not given up for a contact called up without a word; a customer looked up for a new reception is nothing
// to keep yet, as it is how the history is reached.
TEST_F(Contacts, CallingUpAContactOverAnEntryThatIsNotRegisteredAsksFirst) {
    choose_customer("1");
    office.double_click("DBCtrlGrid1_T_NO_1");
    EXPECT_EQ(office.text("E_U_NO_1"), "101");
    office.fill("E_BIKOU_1", "網戸");

    load_list(" 受付一覧 ");
    office.expect_question(replacing("受付内容", 101), Answer::no);
    office.double_click("DBGrid5");
    office.choose("PageControl1", "　受　付　");
    EXPECT_EQ(office.text("E_BIKOU_1"), "網戸");
    office.expect_question(replacing("受付内容", 101), Answer::yes);
    office.double_click("DBCtrlGrid1_T_NO_1");
    EXPECT_EQ(office.text("E_BIKOU_1"), "雨漏り");

    load_list("未処理一覧");
    office.double_click("DBGrid3");
    office.fill("Memo2", "電話する");
    office.expect_question(replacing("対応内容", 101), Answer::no);
    office.double_click("DBCtrlGrid2_T_NO_1");
    EXPECT_EQ(office.text("Memo2"), "電話する");

    office.fill("Memo2", "");
    office.choose("PageControl1", "　受　付　");
    office.expect_question("入力中の画面をしてよろしいですか？", Answer::yes);
    office.press(F2);
    choose_customer("2222");
    office.press(F12);
    EXPECT_FALSE(window->isVisible());
}

// Nothing is asked with nothing pending, as the program has always closed; an entry that would be lost is named.
TEST_F(Contacts, ClosingAsksOnlyWhenAnEntryWouldBeLost) {
    const auto question = [](const QString& change) {
        return change + "の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    };
    load_list("未処理一覧");
    office.double_click("DBGrid3");
    office.fill("Memo2", "電話する");
    office.choose("PageControl1", "　受　付　");
    choose_customer("1");
    office.fill("E_BIKOU_1", "網戸");
    office.expect_question(question("受付内容と対応内容"), Answer::no);
    office.press(F12);
    ASSERT_TRUE(window->isVisible());

    register_with(done);
    office.expect_question(question("対応内容"), Answer::no);
    window->close();
    ASSERT_TRUE(window->isVisible());

    office.choose("PageControl1", "　対　応　");
    office.fill("Memo2", "");
    office.press(F12);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Contacts, EachRegistrationIsWholeOrNotAtAllWhicheverStatementFails) {
    const struct {
        const char* registration;
        std::function<void()> enter;
        const char* field;
    } registrations[] = {
        {"a new reception",
         [&] {
             choose_customer("1");
             office.fill("E_UKE_CD", "2");
             office.fill("E_BIKOU_1", "網戸");
         },
         "E_BIKOU_1"},
        {"a reception changed",
         [&] {
             load_list(" 受付一覧 ");
             office.double_click("DBGrid5");
             office.fill("E_BIKOU_1", "雨漏りと網戸");
         },
         "E_BIKOU_1"},
        {"a handling",
         [&] {
             load_list("未処理一覧");
             office.double_click("DBGrid3");
             office.fill("E_BIKOU_2", "補修した");
         },
         "E_BIKOU_2"},
    };
    for (const auto& [registration, enter, field] : registrations) {
        SCOPED_TRACE(registration);
        window = &office.start<customercare::CareWindow>();
        enter();
        const QString typed = office.text(field);
        const QStringList before = office.rows("select * from DAT_OB_U order by T_NO");
        EXPECT_GT(office.fail_each_write(
                      window->shared(), [&] { register_with(done); },
                      [&] {
                          EXPECT_EQ(office.rows("select * from DAT_OB_U order by T_NO"), before);
                          EXPECT_EQ(office.text(field), typed);
                      },
                      {}),
                  1);
        EXPECT_NE(office.rows("select * from DAT_OB_U order by T_NO"), before);
    }
}

TEST_F(Contacts, AnOldReceptionKeepsItsDateAndPrintsItsOwnHandling) {
    office.choose("PageControl1", "　対　応　");
    office.fill("Memo2", "他のお客様の件");
    office.choose("PageControl1", "　受　付　");
    choose_customer("1");
    office.double_click("DBCtrlGrid1_BIKOU1_1");
    EXPECT_EQ(office.text("E_TANTOU_NAME_1_1"), "退職三");
    office.press(F11);

    EXPECT_THAT(office.rows("select S_DATE1 from DAT_OB_U where T_NO = 101"), ElementsAre("2021/04/01"));
    const QStringList printed = office.printer.last().pages.at(0).texts();
    for (const char* text :
         {"お客様対応表", "受付日2021年4月1日", "携帯電話:090-1", "山田邸新築工事", "25000000", "二階の窓"}) {
        EXPECT_THAT(printed, Contains(text));
    }
    EXPECT_THAT(printed, testing::Not(Contains("他のお客様の件")));
}

// What the received and the done say, at the length that their columns keep, is printed whole: it shrinks into its box.
TEST_F(Contacts, TheLongestContactIsPrintedWhole) {
    const QString subject = QString{"雨漏りの件"}.repeated(12);
    const QString memo = QString{"二階の窓から雨が入る。"}.repeated(23);
    office.shared().run("update DAT_OB_U set BIKOU1 = :S, MEMO1 = :M, BIKOU2 = :S, MEMO2 = :M where T_NO = 101",
                        {{"S", subject}, {"M", memo}});
    office.choose("PageControl1", "　受　付　");
    choose_customer("1");
    office.double_click("DBCtrlGrid1_BIKOU1_1");
    office.press(F11);

    const report::Document& sheet = office.printer.last();
    EXPECT_THAT(sheet.cut_texts(), IsEmpty());
    EXPECT_THAT(sheet.texts(), IsSupersetOf({subject, memo}));
    EXPECT_THAT(sheet.overlapping_texts(), IsEmpty());
}

TEST_F(Contacts, AHandledContactLeavesTheUnprocessedList) {
    load_list("未処理一覧");
    EXPECT_THAT(listed("DBGrid3", "お客様名"), ElementsAre("山田 太郎"));
    office.screenshot("open");
    office.double_click("DBGrid3");
    EXPECT_EQ(office.text("E_ADD_2_1"), "東京都港区");
    office.fill("E_TAN_CD_2_2", "12\n");
    office.fill("E_BIKOU_2", "補修した");
    register_with(done);
    office.screenshot("handling");
    EXPECT_THAT(office.rows("select S_NO, E_DATE1, S_TANTOU, BIKOU2, BIKOU1 from DAT_OB_U where T_NO = 101"),
                ElementsAre("101|2021/05/10|12|補修した|雨漏り"));

    office.shared().run("delete from DAT_OB_U where T_NO = 101");
    office.expect_error("受付番号101の受付は、他のパソコンで削除されています。");
    office.press(F3);
    load_list("未処理一覧");
    EXPECT_THAT(listed("DBGrid3", "T_NO"), IsEmpty());
}

// A staff code of 0 filters nothing, as an empty one; a text that is no code is refused by the filter's caption and
// leaves the list as it was read, rather than listing everyone's contacts under it.
TEST_F(Contacts, AStaffFilterThatIsNoCodeIsRefusedByItsCaptionAndTheListStays) {
    const struct {
        const char* page;
        const char* grid;
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {" 受付一覧 ", "DBGrid5", "TAN_01", "abc", "「受付担当」には数値を入力してください。"},
        {" 受付一覧 ", "DBGrid5", "TAN_01", "-5", "「受付担当」には0から32767までの数を入力してください。"},
        {" 受付一覧 ", "DBGrid5", "TAN_02", "abc", "「担当」には数値を入力してください。"},
        {"未処理一覧", "DBGrid3", "TAN_01_2", "-5", "「受付担当」には0から32767までの数を入力してください。"},
        {"未処理一覧", "DBGrid3", "TAN_02_2", "99999", "「担当」には0から32767までの数を入力してください。"},
    };
    office.shared().run("update DAT_OB_U set S_TANTOU = 13 where T_NO = 101");
    for (const auto& [page, grid, field, typed, message] : cases) {
        SCOPED_TRACE(field + std::string{" "} + typed);
        office.choose("PageControl1", page);
        office.fill(field, "13");
        office.press(F2);
        ASSERT_THAT(listed(grid, "T_NO"), ElementsAre("101"));
        office.expect_refused(field, typed, message, [&] { office.press(F2); },
                              {.then = [&] { EXPECT_THAT(listed(grid, "T_NO"), ElementsAre("101")); }});
        office.fill(field, "0");
        office.press(F2);
        EXPECT_EQ(listed(grid, "T_NO").size(), std::string{grid} == "DBGrid5" ? 2 : 1);
    }
}

TEST_F(Contacts, AnInspectionTransferredMeanwhileIsHandledHere) {
    office.shared().run("update DAT_KOUJI set X_DATE07 = '2021-04-15'");
    office.shared().run("delete from DAT_OB_U");
    {
        obcustomers::InspectionWindow inspections;
        inspections.open();
        inspections.keys().press(F2);
        inspections.keys().press(F8);
        office.expect_question("点検顧客を対応表に転送しますか？", Answer::yes);
        office.expect_message("転送しました。");
        inspections.findChild<QAbstractButton*>("SpeedButton4")->click();
    }
    load_list("未処理一覧");
    EXPECT_THAT(listed("DBGrid3", "BIKOU1"), ElementsAre("１ヶ月点検"));
    office.double_click("DBGrid3");
    register_with(done);
    load_list("未処理一覧");
    EXPECT_THAT(listed("DBGrid3", "T_NO"), IsEmpty());
}

TEST_F(Contacts, TheListIsFilteredSortedAndExportedByCategoryCode) {
    db::run_script(office.shared(), R"(
        insert into LOOK_OUTAI values (1, '点検');
        insert into LOOK_OUTAI values (5, '相談');
        insert into MAS_SYAIN (CD, NAME) values (14, '加藤　さくら');
        update DAT_OB_U set U_TANTOU = 14, BIKOU1 = '雨樋の修理のご依頼、来週の火曜日の午後にお伺いする約束' where T_NO = 102;)");
    office.start<customercare::CareWindow>();
    load_list(" 受付一覧 ");
    EXPECT_THAT(listed("DBGrid5", "摘要"), ElementsAre("点検", ""));
    test::click_title(office.grid("DBGrid5"), "お客様名");
    EXPECT_THAT(listed("DBGrid5", "お客様名"), ElementsAre("青山 花子", "山田 太郎"));
    EXPECT_EQ(office.text("handling_memo"), "青山様の件");
    EXPECT_THAT(listed("DBGrid5", "受付担当"), ElementsAre("加藤　さくら", "退職三"));
    office.screenshot("all");

    office.choose("ComboBox2", "点検");
    office.press(F2);
    office.expect_file_dialog("contacts.csv");
    office.press(F10);
    EXPECT_EQ(sys::read_lines("contacts.csv")->last(),
              R"("101","1","山田 太郎","1","点検","21/04/01","","13","退職三","","","雨漏り","二階の窓","","")");
}

TEST_F(Contacts, TheExportWritesEveryRowInTheListsOrderAndTheListKeepsOnlyWhatItShowed) {
    {
        db::Transaction tx{office.shared()};
        tx.run("insert into LOOK_OUTAI values (1, '点検')");
        // More contacts than the list reads at first.
        for (int number = 200; number < 350; ++number) {
            tx.run(
                "insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, BIKOU1) values (:T_NO, :S_DATE1, 1, 1, 11, "
                ":BIKOU1)",
                {{"T_NO", number},
                 {"S_DATE1", QDate{2021, 1, 1}.addDays(number)},
                 {"BIKOU1", "点検 \"" + QString::number(number)}});
        }
        tx.commit();
    }
    office.start<customercare::CareWindow>();
    load_list(" 受付一覧 ");
    test::click_title(office.grid("DBGrid5"), "S_DATE1");  // the first click sorts descending

    office.expect_file_dialog("contacts.csv");
    office.press(F10);
    QString expected =
        "\"受付№\",\"客CD\",\"お客様名\",\"受付CD\",\"受付種別\",\"受付日\",\"対応日\",\"担当CD\",\"受付担当\","
        "\"担当CD\","
        "\"処理担当\",\"受付内容\",\"受付メモ\",\"処理内容\",\"処理メモ\"\r\n";
    for (int number = 349; number >= 200; --number) {
        expected += QString{R"("%1","1","山田 太郎","1","点検","%2","","11","営業一","","","点検 ""%1","","","")"}
                        .arg(number)
                        .arg(QDate{2021, 1, 1}.addDays(number).toString("yy/MM/dd")) +
                    "\r\n";
    }
    expected += R"("102","2222","青山 花子","","","21/04/02","21/04/03","","","","","","","訪問済","青山様の件")"
                "\r\n"
                R"("101","1","山田 太郎","1","点検","21/04/01","","13","退職三","","","雨漏り","二階の窓","","")"
                "\r\n";
    EXPECT_EQ(sys::read_bytes("contacts.csv"), text::encode(expected));

    const db::Dataset& list = office.grid("DBGrid5").dataset();
    EXPECT_EQ(list.record_number(), 1);
    EXPECT_EQ(list.fetch_to(0), 100);
    const auto& progress = office.find<QProgressBar>("ProgressBar1");
    EXPECT_EQ(progress.value(), 100);
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(Contacts, TheExportWritesTheListAsLoadedAndAFailureHalfWaySparesTheOldFile) {
    db::run_script(office.shared(), "insert into LOOK_OUTAI values (5, '相談');");
    auto& care = office.start<customercare::CareWindow>();
    load_list(" 受付一覧 ");
    office.choose("ComboBox2", "相談");  // not loaded: the list and its file still hold every contact
    office.expect_file_dialog("contacts.csv");
    office.press(F10);
    EXPECT_EQ(sys::read_lines("contacts.csv")->size(), 3);

    sys::write_bytes("contacts.csv", "old");
    // The staff names are read once the title line is written.
    care.shared().set_observer([](const QString& sql) {
        if (sql.contains("MAS_SYAIN")) throw db::Error{db::Error::Kind::lost_connection, "the connection is lost"};
    });
    office.expect_file_dialog("contacts.csv");
    office.expect_error("the connection is lost");
    office.press(F10);
    EXPECT_EQ(sys::read_bytes("contacts.csv"), "old");
    EXPECT_FALSE(office.find<QProgressBar>("ProgressBar1").isVisible());
    EXPECT_THAT(listed("DBGrid5", "T_NO"), ElementsAre("101", "102"));
}

}  // namespace
