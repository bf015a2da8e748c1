#include <QTest>

#include "accountsmaster/accounts_window.h"
#include "common/rules/contact_kinds.h"
#include "common/screens/pickers/phrase_picker.h"
#include "common/screens/pickers/pickers.h"
#include "common/screens/pickers/tax_rate_dialog.h"
#include "customercare/screens/care_window.h"
#include "estimating/screens/estimating_window.h"
#include "materialsmaster/screens/master_window.h"
#include "meetingmaster/meetings_window.h"
#include "obcustomers/screens/inspection_window.h"
#include "on_a_server.h"
#include "ordering/screens/ordering_window.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/report/recorder.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "salesassist/screens/sales_window.h"
#include "schedule/screens/schedule_window.h"
#include "support/grid_driver.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;
using Afterwards = test::Relay::Afterwards;
using Answer = test::Driver::Answer;

const QString not_yet_known =
    "データベースとの接続が切れたため、この操作の内容が登録されたかどうか、まだ確かめられません。\n"
    "サーバーに接続できるようになってから、呼び出し直して登録されているかを確かめてください。";

/// A registration whose commit reaches the server and is stored there, while its answer is lost on the way back.
struct LostAnswer : OnAServer {
    LostAnswer() : OnAServer{test::PrivateServer::Route::relayed} {}

    /// F3, and the connection comes back at once: the program finds its registration stored.
    void register_losing_the_answer() {
        relay.lose_next_commit_answer();
        press_f3([&] { expect_registered(); });
        EXPECT_TRUE(relay.has_lost_an_answer());
    }

    /// F3 while the server cannot be reached after the commit: the program cannot tell yet, and says so. Once the
    /// server can be reached, F3 again stores nothing twice, and is not refused.
    void register_while_the_answer_is_unknown() {
        relay.lose_next_commit_answer(Afterwards::down);
        press_f3([&] { user.expect_error(not_yet_known); });
        EXPECT_TRUE(relay.has_lost_an_answer());
        relay.come_back();
        if (asks_again) asks = asks_again;
        press_f3([&] { expect_registered(); });
    }

    /// A deletion after its question, whose answer is lost while the server cannot be reached; then the server is back.
    void delete_while_the_answer_is_unknown(const QString& question, ui::FunctionKey key) {
        relay.lose_next_commit_answer(Afterwards::down);
        user.expect_question(question, Answer::yes);
        user.expect_error(not_yet_known);
        user.press(key);
        relay.come_back();
    }

    void press_f3(const std::function<void()>& outcome) {
        if (asks) asks();
        outcome();
        registers();
    }

    void expect_registered() {
        if (!registered.isEmpty()) user.expect_message(registered);
    }

    /// What F3 asks before it registers, and what it asks once the registration may be stored.
    std::function<void()> asks, asks_again;
    /// What the program says once it has registered, if anything.
    QString registered = "登録しました。";
    /// What the user does to register.
    std::function<void()> registers = [this] { user.press(F3); };

    test::Relay& relay = server.relay();
};

TEST_F(LostAnswer, ANewCustomerIsStoredOnceWithOnePlan) {
    user.expect_message("登録しました。");  // the default plan
    user.start<salesassist::SalesWindow>();
    user.choose("PageControl1", "基本情報");
    user.fill("E_T_NAME01", "返事 無子");
    register_while_the_answer_is_unknown();
    const QStringList code = rows("select T_CD from MAS_TOKUI where T_NAME01 = '返事 無子'");
    ASSERT_THAT(code, ElementsAre(user.text("E_T_CD")));
    EXPECT_THAT(rows("select count(*) from DAT_SOVAN_S where T_CD2 = " + code[0]), ElementsAre("1"));
    EXPECT_THAT(rows("select count(*) from DAT_SOVAN_S4 where T_CD2 = " + code[0]), ElementsAre("1"));

    user.expect_question("入力画面を初期化しますか？", Answer::yes);
    user.press(F2);
    user.choose("PageControl1", "基本情報");
    user.fill("E_T_NAME01", "返事 有子");
    register_losing_the_answer();
    EXPECT_THAT(rows("select count(*) from MAS_TOKUI where T_NAME01 = '返事 有子'"), ElementsAre("1"));
}

TEST_F(LostAnswer, AChangedCustomerIsNotTakenForAnotherPcs) {
    user.expect_message("登録しました。");  // the default plan
    auto& window = user.start<salesassist::SalesWindow>();
    window.desk().open_customer(1);
    user.choose("PageControl1", "基本情報");
    user.fill("E_T_NAME01", "渡辺 返事");
    register_losing_the_answer();
    user.fill("E_T_NAME01", "渡辺 無返事");
    register_while_the_answer_is_unknown();
    EXPECT_THAT(rows("select T_NAME01 from MAS_TOKUI where T_CD = 1"), ElementsAre("渡辺 無返事"));
}

TEST_F(LostAnswer, ADeletedCustomerIsNotTakenForAnotherPcs) {
    user.expect_message("登録しました。");  // the default plan
    auto& window = user.start<salesassist::SalesWindow>();
    window.desk().open_customer(1);
    asks = [&] { user.expect_question("顧客データーを削除しますか？", Answer::yes); };
    registered = "削除しました。";
    registers = [&] { user.press(Shift + F4); };
    register_while_the_answer_is_unknown();
    EXPECT_THAT(rows("select count(*) from MAS_TOKUI where T_CD = 1 and E_DATE04 is not null"), ElementsAre("1"));
    EXPECT_EQ(user.text("E_T_CD"), "");
}

struct LostAnswerOfAnEstimate : LostAnswer {
    LostAnswerOfAnEstimate() { user.start<estimating::EstimatingWindow>(); }

    /// An estimate on screen that is stored is registered over, as the user chooses.
    static inline const auto overwrite = [](test::Driver& user) {
        user.expect_dialog("Form_kakunin", [&] { user.click("BitBtn1"); });  // 上書き登録
    };

    QStringList estimates() { return rows("select NAME02 from DAT_MITUMORI_H where NAME02 starting with '返事'"); }
};

TEST_F(LostAnswerOfAnEstimate, ANewEstimateIsStoredOnce) {
    user.fill("E_KOUJI_NAME", "返事の家");
    asks_again = [&] { overwrite(user); };
    register_while_the_answer_is_unknown();
    EXPECT_THAT(estimates(), ElementsAre("返事の家"));
    EXPECT_THAT(rows("select M_NO from DAT_MITUMORI_H where NAME02 = '返事の家'"), ElementsAre(user.text("E_MITU_NO")));
}

TEST_F(LostAnswerOfAnEstimate, AChangedEstimateIsNotRefusedForTheLockOfItsOwnRegistration) {
    user.fill("E_KOUJI_NAME", "返事の家");
    register_losing_the_answer();
    // Unlocked, as the user may, to change it.
    other_pc.run("update DAT_MITUMORI_H set KU_ROCK = null where NAME02 = '返事の家'");
    user.fill("E_KOUJI_NAME", "返事の家 二");
    asks = [&] { overwrite(user); };
    register_while_the_answer_is_unknown();
    EXPECT_THAT(estimates(), ElementsAre("返事の家 二"));
}

TEST_F(LostAnswer, TheFirstOrdersOfAJobAreStoredOnce) {
    auto& window = user.start<ordering::OrderingWindow>();
    user.fill("KOUJI_NO", "1010\n");
    ASSERT_THAT(rows("select count(*) from DAT_JIKKOU_MEISAI where K_NO = '1010'"), ElementsAre("0"));
    const QStringList estimate = rows("select M_NO from DAT_KOUJI where K_NO = '1010'");
    user.expect_dialog("Form_mitu_kensaku", [&] {
        EXPECT_TRUE(user.grid("DBGrid1").dataset().locate({{"M_NO", estimate.value(0).toInt()}}));
        user.double_click("DBGrid1");
    });
    user.press(F9);
    const QString lines = window.desk().local.value("select count(*) from DAT_JIKKOU_MEISAI").text();
    ASSERT_NE(lines, "0");
    register_while_the_answer_is_unknown();
    EXPECT_THAT(rows("select count(*) from DAT_JIKKOU_MEISAI where K_NO = '1010'"), ElementsAre(lines));
}

TEST_F(LostAnswer, ChangedOrdersAreNotTakenForAnotherPcs) {
    auto& window = user.start<ordering::OrderingWindow>();
    user.fill("KOUJI_NO", "1008\n");
    const QStringList lines = rows("select count(*) from DAT_JIKKOU_MEISAI where K_NO = '1008'");
    window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '返事'");
    register_losing_the_answer();
    window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '無返事'");
    register_while_the_answer_is_unknown();
    EXPECT_EQ(rows("select count(*) from DAT_JIKKOU_MEISAI where K_NO = '1008' and T_NAME03 = '無返事'"), lines);
}

/// The stamp of an order's number as its slip of job 1008 is printed, while the answer to its commit is lost.
struct LostAnswerOfAStamp : LostAnswer {
    /// The job called up afresh, none of its orders stamped, and a slip printed as the answer is lost: with the server
    /// back at once, the stamp is known stored; with it down, the stamp is kept here until the server is back.
    void print_losing_the_answer(Afterwards afterwards) {
        const bool down = afterwards == Afterwards::down;
        list_orders_afresh();
        relay.lose_next_commit_answer(afterwards);
        mark_every_order();
        if (down) {
            user.expect_error(not_yet_known);
            // The list of orders is read again only from a job registered.
            user.expect_message("登録して下さい。");
        }
        user.press(F11);
        EXPECT_TRUE(relay.has_lost_an_answer());
        if (down) {
            EXPECT_TRUE(window.desk().local.is_unregistered())
                << "the stamp is this PC's, perhaps not yet the server's";
            relay.come_back();
        }
    }

    /// The job called up afresh, none of its orders stamped and every line as the sample has it, and its orders listed
    /// on the slip page.
    void list_orders_afresh() {
        other_pc.run("update DAT_JIKKOU set HT_NO = 0 where K_NO = '1008'");
        other_pc.run("update DAT_JIKKOU_MEISAI set HT_NO = 0, T_NAME03 = null where K_NO = '1008'");
        if (!user.text("KOUJI_NO").isEmpty()) {
            user.focus("KOUJI_NO");
            user.expect_question("初期化しますか？", Answer::yes);
            user.press(Qt::Key_Delete);
        }
        user.fill("KOUJI_NO", "1008\n");
        user.choose("PageControl1", "発注書発行");
        user.choose("ComboBox1", "注文請書");
        user.click("Button16");
    }

    /// The recipients of the print that F11 starts: every order listed.
    void mark_every_order() {
        user.expect_dialog("Form6", [&] {
            user.click("SpeedButton2");
            user.click("BitBtn1");
        });
    }

    /// The shared database holds the stamps that the work tables hold.
    void expect_stamps_stored() {
        const QStringList stamped = rows(stamps.arg(" and K_NO = '1008'"));
        EXPECT_FALSE(stamped.isEmpty());
        EXPECT_EQ(test::rows_as_text(window.desk().local, stamps.arg("")), stamped);
    }

    const QString stamps = "select KOUSYU, T_CD_2, HT_NO, H_DATE from DAT_JIKKOU where HT_NO > 0%1 order by 1, 2";
    report::Recorder printer;
    ordering::OrderingWindow& window = user.start<ordering::OrderingWindow>();
};

// Known stored at once, or kept here and registered by F3, never refused as another PC's and never given a second
// number.
TEST_F(LostAnswerOfAStamp, AnOrderStampedAsItsSlipIsPrintedIsTheJobsOwnChange) {
    for (const Afterwards afterwards : {Afterwards::back_at_once, Afterwards::down}) {
        SCOPED_TRACE(afterwards == Afterwards::down ? "the server down after the commit" : "the server back at once");
        print_losing_the_answer(afterwards);
        user.expect_message("登録しました。");
        user.press(F3);
        expect_stamps_stored();
    }
}

// With the server back, the slips are printed again from the same list before F3: the lost stamp is this PC's, and its
// order keeps the number that the work tables gave it, while the others take the numbers after it.
TEST_F(LostAnswerOfAStamp, ASlipPrintedAgainAfterALostStampIsNotRefusedAndKeepsItsNumber) {
    print_losing_the_answer(Afterwards::down);
    const QStringList kept = test::rows_as_text(window.desk().local, stamps.arg(""));
    ASSERT_FALSE(kept.isEmpty());
    const QString of_job = " from DAT_JIKKOU where K_NO = '1008' and T_CD_2 > 0";
    const QStringList rows_of_job = rows("select count(*)" + of_job);
    mark_every_order();
    user.expect_message("登録して下さい。");
    user.press(F11);
    EXPECT_EQ(rows("select count(*)" + of_job + " and HT_NO > 0"), rows_of_job);
    const QStringList stamped = rows(stamps.arg(" and K_NO = '1008'"));
    for (const QString& row : kept)
        EXPECT_TRUE(stamped.contains(row)) << "the lost stamp's number: " << row.toStdString();
    QStringList printed;
    const QRegularExpression number{"^工事番号;1008 発注番号;(\\d+)$"};
    for (const QString& text : printer.last().texts()) {
        if (const auto found = number.match(text); found.hasMatch()) printed << found.captured(1);
    }
    printed.removeDuplicates();
    std::ranges::sort(printed, {}, [](const QString& text) { return text.toInt(); });
    EXPECT_EQ(printed, rows("select distinct HT_NO" + of_job + " order by 1")) << "the numbers as the slips print them";
    EXPECT_EQ(printed.size(), user.grid("DBGrid6").dataset().count()) << "a number for each slip";
    user.expect_message("登録しました。");
    user.press(F3);
    expect_stamps_stored();
}

// Printed again before F3, the next print's first stamp loses its answer too: both stamps are this PC's own.
TEST_F(LostAnswerOfAStamp, LostStampsOfTwoPrintsAreBothThisPcsOwn) {
    print_losing_the_answer(Afterwards::down);
    relay.lose_next_commit_answer(Afterwards::down);
    mark_every_order();
    user.expect_error(not_yet_known);
    user.expect_message("登録して下さい。");
    user.press(F11);
    ASSERT_TRUE(relay.has_lost_an_answer());
    relay.come_back();
    EXPECT_THAT(rows("select count(distinct HT_NO) from DAT_JIKKOU where K_NO = '1008' and HT_NO > 0"),
                ElementsAre("2"));
    user.expect_message("登録しました。");
    user.press(F3);
    expect_stamps_stored();
}

// F3 on the slip page loses its answer while the server cannot be reached; once it is back, the slips print: the
// registration proves this PC's own, and neither the print nor the next F3 is refused as another PC's.
TEST_F(LostAnswerOfAStamp, SlipsPrintedAfterALostRegistrationAreNotRefused) {
    list_orders_afresh();
    relay.lose_next_commit_answer(Afterwards::down);
    user.expect_error(not_yet_known);
    user.press(F3);
    ASSERT_TRUE(relay.has_lost_an_answer());
    relay.come_back();
    mark_every_order();
    user.press(F11);
    EXPECT_THAT(rows("select count(*) from DAT_JIKKOU where K_NO = '1008' and T_CD_2 > 0 and coalesce(HT_NO, 0) = 0"),
                ElementsAre("0"))
        << "every order stamped";
    user.expect_message("登録しました。");
    user.press(F3);
    expect_stamps_stored();
}

// The line breaks once the last stamp is stored, as the print reads back the version of the job that its stamps left:
// the print ends as any does, and F3 finds the stamps this PC's own.
TEST_F(LostAnswerOfAStamp, StampsWhoseVersionCouldNotBeReadBackAreThisPcsOwn) {
    list_orders_afresh();
    bool cut = false;
    window.desk().shared.set_observer([&](const QString& sql) {
        if (sql.contains("FOREIGN_ROWS") && !std::exchange(cut, true)) relay.cut({.afterwards = Afterwards::down});
    });
    mark_every_order();
    user.press(F11);
    window.desk().shared.set_observer({});
    ASSERT_TRUE(relay.has_cut());
    relay.come_back();
    user.expect_message("登録しました。");
    user.press(F3);
    expect_stamps_stored();
}

// The commit of a stamp is sent, yet never reaches the server, which then cannot be reached: the program cannot tell
// whether it is stored. Once the server is back, it is not: printed again, its slip keeps its number and the others
// take the next ones, and F3 stores them all.
TEST_F(LostAnswerOfAStamp, AStampWhoseCommitNeverArrivedIsStoredByF3) {
    list_orders_afresh();
    window.desk().shared.set_observer([&](const QString& sql) {
        if (sql == "commit") relay.cut({.afterwards = Afterwards::down});
    });
    mark_every_order();
    user.expect_error(not_yet_known);
    user.expect_message("登録して下さい。");
    user.press(F11);
    window.desk().shared.set_observer({});
    ASSERT_TRUE(relay.has_cut());
    relay.come_back();
    const QString numbers = "select distinct HT_NO from DAT_JIKKOU where HT_NO > 0";
    ASSERT_THAT(rows(numbers + " and K_NO = '1008'"), testing::IsEmpty()) << "the stamp is not stored";
    EXPECT_THAT(test::rows_as_text(window.desk().local, numbers), ElementsAre("1")) << "the number that it printed";

    // Printed again before F3, the others take the numbers after it.
    mark_every_order();
    user.expect_message("登録して下さい。");
    user.press(F11);
    const auto local = [&](const QString& sql) { return test::rows_as_text(window.desk().local, sql); };
    EXPECT_EQ(local("select count(distinct HT_NO) from DAT_JIKKOU where HT_NO > 0"),
              local("select count(*) from DAT_JIKKOU where T_CD_2 > 0"))
        << "a number for each order";
    user.expect_message("登録しました。");
    user.press(F3);
    expect_stamps_stored();
}

// The job's own row is another program's to change too: the job changed meanwhile leaves the stamp this PC's. Its
// orders changed by another PC since the stamp are refused, as at any registration.
TEST_F(LostAnswerOfAStamp, OnlyAnotherPcsOrdersSinceTheStampAreRefused) {
    print_losing_the_answer(Afterwards::down);
    other_pc.run("update DAT_KOUJI set K_NAME1 = '返事邸' where K_NO = '1008'");
    user.expect_message("登録しました。");
    user.press(F3);
    expect_stamps_stored();

    print_losing_the_answer(Afterwards::down);
    other_pc.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '他の PC' where K_NO = '1008'");
    user.expect_error("この工事の発注は他のパソコンで登録されています。");
    user.press(F3);
    EXPECT_THAT(rows("select distinct T_NAME03 from DAT_JIKKOU_MEISAI where K_NO = '1008'"), ElementsAre("他の PC"));
}

// A stamp after the first breaks off while the server cannot be reached: its answer lost, or cut off before it reaches
// the server. The stamps before it, and a lost one that proves stored, are this PC's own, and F3 registers over them;
// another PC's change of the lines between the first stamp and the second stays, and F3 refuses to register over it.
TEST_F(LostAnswerOfAStamp, AStampAfterTheFirstBrokenOffLeavesOnlyThisPcsOwnForF3) {
    const struct {
        const char* breaks;
        int at_stamp;
        bool answer_lost;  // else the stamp is cut off before it reaches the server
        bool other_pc;
    } cases[] = {{"the answer to the second stamp lost", 2, true, false},
                 {"the third stamp cut off", 3, false, false},
                 {"another PC, then the answer to the second stamp lost", 2, true, true},
                 {"another PC, then the third stamp cut off", 3, false, true}};
    for (const auto& [breaks, at_stamp, answer_lost, other_pc_changes] : cases) {
        SCOPED_TRACE(breaks);
        list_orders_afresh();
        const db::Dataset& list = user.grid("DBGrid6").dataset();
        ASSERT_GE(list.count(), 4);
        // Of an order that this print stamps after the break.
        const QString of_other_order =
            " where K_NO = '1008' and T_CD_2 = " + list.record(list.count())["T_CD_2"].text();
        int stamp = 0;
        window.desk().shared.set_observer([&](const QString& sql) {
            if (sql.startsWith("update DAT_KOUJI")) ++stamp;
            // The first stamp holds only its own rows until it commits.
            if (sql == "commit" && stamp == 1 && other_pc_changes)
                other_pc.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '他の PC'" + of_other_order);
            if (!sql.startsWith("update DAT_KOUJI") || stamp != at_stamp) return;
            if (answer_lost) {
                relay.lose_next_commit_answer(Afterwards::down);
            } else {
                relay.cut({.afterwards = Afterwards::down});
            }
        });
        mark_every_order();
        if (answer_lost) {
            user.expect_error(not_yet_known);
            user.expect_message("登録して下さい。");
        } else {
            // The stamps before it stand.
            user.expect_error(
                "データベースとの接続が切れました。発注番号 2 までの発注は登録されています。"
                "残りの発注は登録されていません。もう一度操作してください。");
        }
        user.press(F11);
        window.desk().shared.set_observer({});
        ASSERT_TRUE(answer_lost ? relay.has_lost_an_answer() : relay.has_cut());
        relay.come_back();
        ASSERT_THAT(rows("select count(*) from DAT_JIKKOU where K_NO = '1008' and HT_NO = 2"),
                    testing::Not(ElementsAre("0")))
            << "the second stamp is stored";

        if (other_pc_changes) {
            user.expect_error("この工事の発注は他のパソコンで登録されています。");
            user.press(F3);
            EXPECT_THAT(rows("select distinct T_NAME03 from DAT_JIKKOU_MEISAI" + of_other_order),
                        ElementsAre("他の PC"));
        } else {
            user.expect_message("登録しました。");
            user.press(F3);
            expect_stamps_stored();
        }
    }
}

struct LostAnswerOfASchedule : LostAnswer {
    LostAnswerOfASchedule() {
        other_pc.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('9901', '返事邸')");
        user.start<schedule::ScheduleWindow>();
        user.fill("E_KOUJI_NO", "9901\n");
    }

    QStringList steps() { return rows("select count(*) from DAT_K_KOUTEI where K_NO = '9901'"); }
};

TEST_F(LostAnswerOfASchedule, ANewScheduleIsStoredOnce) {
    user.press(Qt::Key_Insert, Qt::ControlModifier);
    register_while_the_answer_is_unknown();
    EXPECT_THAT(steps(), ElementsAre("1"));
}

TEST_F(LostAnswerOfASchedule, AChangedScheduleIsNotTakenForAnotherPcs) {
    user.press(Qt::Key_Insert, Qt::ControlModifier);
    register_losing_the_answer();
    user.press(Qt::Key_Insert, Qt::ControlModifier);
    register_while_the_answer_is_unknown();
    EXPECT_THAT(steps(), ElementsAre("2"));
}

TEST_F(LostAnswerOfASchedule, ADeletedScheduleIsNotTakenForAnotherPcs) {
    user.press(Qt::Key_Insert, Qt::ControlModifier);
    register_losing_the_answer();
    asks = [&] { user.expect_question("この工事の工程を削除しますか？", Answer::yes); };
    registered = "";
    registers = [&] { user.press(Shift + F5); };
    register_while_the_answer_is_unknown();
    EXPECT_THAT(steps(), ElementsAre("0"));
}

// Its own deletion, whose answer was lost, is no other PC's: registering the schedule again asks nothing of it.
TEST_F(LostAnswerOfASchedule, AScheduleRegisteredAfterItsDeletionsAnswerWasLostIsNotTakenForAnotherPcsDeletion) {
    user.press(Qt::Key_Insert, Qt::ControlModifier);
    register_losing_the_answer();
    delete_while_the_answer_is_unknown("この工事の工程を削除しますか？", Shift + F5);
    press_f3([&] { expect_registered(); });
    EXPECT_THAT(steps(), ElementsAre("1"));
}

struct LostAnswerOfAPhotoLedger : LostAnswer {
    LostAnswerOfAPhotoLedger() {
        other_pc.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('9901', '返事邸')");
        sys::make_folder_path("..\\local");
        sys::write_lines("..\\local\\koutei_syasin.TXT", {"9901", "返事邸", "3", "木工事", "2"});
        user.start<pictureledger::LedgerWindow>();
        asks = [&] { user.expect_question("工事写真台帳に登録しますか？", Answer::yes); };
    }

    QStringList notes() { return rows("select E_KOUTEI_2 from DAT_SYASIN where K_NO = '9901' and CD3 = 1"); }
};

TEST_F(LostAnswerOfAPhotoLedger, ANewLedgerIsStoredOnce) {
    user.fill("Memo1", "返事");
    register_while_the_answer_is_unknown();
    EXPECT_THAT(notes(), ElementsAre("返事"));
}

TEST_F(LostAnswerOfAPhotoLedger, AChangedLedgerIsNotTakenForAnotherPcs) {
    user.fill("Memo1", "返事");
    register_losing_the_answer();
    user.fill("Memo1", "無返事");
    register_while_the_answer_is_unknown();
    EXPECT_THAT(notes(), ElementsAre("無返事"));
}

// A deletion is settled as a registration is: the method is gone, as it was stored, and nothing is said of it.
TEST_F(LostAnswer, ADeletedMethodIsGoneWithoutAWord) {
    other_pc.run("insert into MAS_KOUTEI_KOUHOU values (3, '平屋')");
    user.start<schedule::ScheduleWindow>();
    user.expect_dialog("Form3", [&] {
        test::click_cell(user.grid("DBGrid1"), 2, "CD");
        QTest::keyPress(&user.grid("DBGrid1"), Qt::Key_Shift);
        relay.lose_next_commit_answer();
        EXPECT_THAT(user.noting_messages([&] { user.click("SpeedButton1"); }), testing::IsEmpty());
        EXPECT_TRUE(relay.has_lost_an_answer());
        EXPECT_THAT(test::row_texts(user.grid("DBGrid1")), ElementsAre("0|住宅新築要標準工程"));
        user.click("BitBtn2");
    });
    user.expect_dialog("Form6", [&] { user.click("CloseButton"); });
    user.press(F9);
    EXPECT_THAT(rows("select count(*) from MAS_KOUTEI_KOUHOU where CD = 3"), ElementsAre("0"));
}

TEST_F(LostAnswer, ACodeOfEitherCodeMasterIsStoredOnceAndChangedAsItsOwn) {
    const struct {
        std::function<void()> start;
        const char* table;
        QString registered;
    } masters[] = {
        {[&] { user.start<accountsmaster::AccountsWindow>(); }, "LOOK_KAMOKU", "登録しました。"},
        {[&] { user.start<meetingmaster::MeetingsWindow>(); }, "LOOK_MENDAN", ""},
    };
    for (const auto& master : masters) {
        SCOPED_TRACE(master.table);
        master.start();
        registered = master.registered;
        user.fill("E_CD", "205");
        user.fill("E_NAME", "返事");
        register_while_the_answer_is_unknown();
        user.fill("E_NAME", "返事二");
        register_losing_the_answer();
        user.fill("E_NAME", "返事三");
        register_while_the_answer_is_unknown();
        EXPECT_THAT(rows(QString{"select NAME from %1 where CD = 205"}.arg(master.table)), ElementsAre("返事三"));
        // Its own deletion, whose answer was lost, is no other PC's: registering the code again asks nothing of it.
        delete_while_the_answer_is_unknown("205番のマスターを削除しますか？", Shift + F4);
        press_f3([&] { expect_registered(); });
        EXPECT_THAT(rows(QString{"select NAME from %1 where CD = 205"}.arg(master.table)), ElementsAre("返事三"));
        user.quit();
    }
}

TEST_F(LostAnswer, TaxRatesAndPhrasesAreNotTakenForAnotherPcs) {
    user.start<ui::Window>("Form1", "host").resize(1200, 700);
    db::Connection pc{address};
    common::Pickers pickers{pc, nullptr};
    sys::make_folder_path("..\\local");
    user.expect_dialog("Form_memo", [&] {
        test::click_cell(user.grid("DBGrid1"), 2, "NAME");
        user.type("返事工事");
        user.press(Qt::Key_Down);
        relay.lose_next_commit_answer(Afterwards::down);
        user.expect_error(not_yet_known);
        user.expect_question("メモの変更を保存せずに閉じますか？", Answer::no);
        user.click("BitBtn1");
        EXPECT_TRUE(relay.has_lost_an_answer());
        relay.come_back();
        user.click("BitBtn1");
    });
    pickers.phrase().pick(101);
    EXPECT_THAT(rows("select count(*) from LOOK_MEMO where CD = 101 and NAME = '返事工事'"), ElementsAre("1"));

    user.expect_dialog("FROM_TAX_RATE", [&] {
        user.grid("DBGrid1").select_column(0);
        user.press(Qt::Key_Down);
        user.type("2026/4/1\t12");
        relay.lose_next_commit_answer(Afterwards::down);
        user.expect_error(not_yet_known);
        user.click("SpeedButton1");
        EXPECT_TRUE(relay.has_lost_an_answer());
        relay.come_back();
        user.click("SpeedButton1");
    });
    pickers.tax_rates().run();
    EXPECT_THAT(rows("select E_DATE01, RATE from LOOK_TAX_RATE where E_DATE01 > '2020-01-01'"),
                ElementsAre("2026/04/01|12"));
}

TEST_F(LostAnswer, AListOfTheMaterialsMasterIsNotTakenForAnotherPcs) {
    user.start<materialsmaster::MasterWindow>();
    user.choose("PageControl1", "大項目");
    asks = [&] {
        user.expect_question("過去の見積明細・発注明細も修正変更します。", Answer::yes);
        user.expect_question("大項目マスターを登録しますか？", Answer::yes);
    };
    const QStringList majors = rows("select BL_KUBUN, NAME01 from MAS_KOUSYU_01 order by BL_KUBUN");
    register_while_the_answer_is_unknown();
    register_losing_the_answer();
    register_while_the_answer_is_unknown();
    EXPECT_EQ(rows("select BL_KUBUN, NAME01 from MAS_KOUSYU_01 order by BL_KUBUN"), majors);
}

struct LostAnswerOfAReception : LostAnswer {
    LostAnswerOfAReception() {
        user.start<customercare::CareWindow>();
        user.fill("E_KEY_1", "1\n");
    }

    QStringList receptions() { return rows("select T_NO, BIKOU1 from DAT_OB_U where BIKOU1 starting with '返事'"); }
};

TEST_F(LostAnswerOfAReception, ANewReceptionIsStoredOnceUnderItsNumber) {
    user.fill("E_BIKOU_1", "返事");
    register_while_the_answer_is_unknown();
    EXPECT_THAT(receptions(), ElementsAre(user.text("E_U_NO_1") + "|返事"));
}

TEST_F(LostAnswerOfAReception, AChangedReceptionIsNotTakenForAnotherPcs) {
    user.fill("E_BIKOU_1", "返事");
    register_losing_the_answer();
    const QString number = user.text("E_U_NO_1");
    user.fill("E_BIKOU_1", "返事 無");
    register_while_the_answer_is_unknown();
    EXPECT_THAT(receptions(), ElementsAre(number + "|返事 無"));
}

struct LostAnswerOfCheckItems : LostAnswer {
    LostAnswerOfCheckItems() {
        user.start<obcustomers::InspectionWindow>();
        user.choose("PageControl1", "点検初期値");
        asks = [&] { user.expect_question("点検初期値を登録しますか？", Answer::yes); };
        registered = {};
    }

    QStringList items(int period) {
        return rows("select count(*) from MAS_TENKEN where KIKAN = " + QString::number(period));
    }
};

TEST_F(LostAnswerOfCheckItems, ANewListIsStoredOnce) {
    user.choose("RadioGroup2", "１ヶ月点検");
    user.press(Shift + F2);
    register_while_the_answer_is_unknown();
    EXPECT_THAT(items(1), ElementsAre("200"));
}

TEST_F(LostAnswerOfCheckItems, AChangedListIsNotTakenForAnotherPcs) {
    user.press(Shift + F2);
    register_losing_the_answer();
    EXPECT_THAT(items(0), ElementsAre("120"));
    test::click_cell(user.grid("DBGrid4"), 2, "BUI");
    user.expect_question("削除しますか？", Answer::yes);
    user.press(Qt::Key_Delete, Qt::ControlModifier);
    register_while_the_answer_is_unknown();
    EXPECT_THAT(items(0), ElementsAre("119"));
}

TEST_F(LostAnswer, TransferredVisitsAreStoredOnce) {
    const sys::FixedClock clock{QDate{2021, 5, 10}};
    add_jobs_due_for_inspection();
    // Those written today.
    const auto visits = [&] {
        return rows("select count(*) from DAT_OB_U where E_DATE01 = '2021-05-10' and U_CD = " +
                    QString::number(common::inspection_contact));
    };
    user.start<obcustomers::InspectionWindow>();
    user.press(F2);
    user.press(F8);
    const QStringList marked{QString::number(user.grid("DBGrid1").dataset().count())};
    const auto transfer = [&](const std::function<void()>& outcome) {
        user.expect_question("点検顧客を対応表に転送しますか？", Answer::yes);
        outcome();
        user.click("SpeedButton4");
    };

    relay.lose_next_commit_answer(Afterwards::down);
    transfer([&] { user.expect_error(not_yet_known); });
    relay.come_back();
    transfer([&] { user.expect_message("転送しました。"); });
    EXPECT_EQ(visits(), marked);

    relay.lose_next_commit_answer();
    transfer([&] { user.expect_message("転送しました。"); });
    EXPECT_TRUE(relay.has_lost_an_answer());
    EXPECT_EQ(visits(), marked);
}

struct LostAnswerOfTheProcessMaster : LostAnswer {
    /// Calls up the built-in method in the editor of the masters, where `edit` works.
    void edit(const std::function<void()>& script) {
        user.start<schedule::ScheduleWindow>();
        user.expect_dialog("Form3", [&] { user.click("BitBtn1"); });
        user.expect_dialog("Form6", [&] {
            script();
            user.click("CloseButton");
        });
        user.press(F9);
    }

    void register_sections() {
        asks = [&] { user.expect_question("第１工程を登録しますか？", Answer::yes); };
        registered = {};
        registers = [&] { user.click("SpeedButton1"); };
    }

    QStringList steps(int method) {
        return rows("select count(*) from MAS_K_KOUTEI where CD1 = 1 and E_KOUTEI_1 is not null and KU_KOUJI = " +
                    QString::number(method));
    }
};

// A new method is no other method of the same code, once it may be stored.
TEST_F(LostAnswerOfTheProcessMaster, ANewMethodIsStoredOnceWithItsSection) {
    const QStringList built_in = steps(0);
    edit([&] {
        user.fill("KIN_01", "7\n");
        register_sections();
        register_while_the_answer_is_unknown();
    });
    EXPECT_THAT(rows("select CD from MAS_KOUTEI_KOUHOU order by CD"), ElementsAre("0", "7"));
    EXPECT_EQ(steps(7), built_in);
}

TEST_F(LostAnswerOfTheProcessMaster, AChangedSectionIsNotTakenForAnotherPcs) {
    edit([&] {
        register_sections();
        test::click_cell(user.grid("DBGrid1"), 1, "E_KOUTEI_1");
        user.type("返事");
        register_losing_the_answer();
        test::click_cell(user.grid("DBGrid1"), 1, "E_KOUTEI_1");
        user.type("無返事");
        register_while_the_answer_is_unknown();
    });
    EXPECT_THAT(rows("select E_KOUTEI_1 from MAS_K_KOUTEI where KU_KOUJI = 0 and E_KOUTEI_1 like '%返事'"),
                ElementsAre("無返事"));
}

TEST_F(LostAnswerOfTheProcessMaster, HolidaysAreNotTakenForAnotherPcs) {
    const auto enter_date = [&](const QString& number, QDate date) {
        user.fill("NEN" + number, QString::number(date.year()));
        user.fill("TUKI" + number, QString::number(date.month()));
        user.fill("HI" + number, QString::number(date.day()));
    };
    QStringList listed;
    edit([&] {
        user.choose("PageControl2", "休日設定");
        enter_date("05", {2026, 6, 5});
        enter_date("06", {2026, 6, 7});
        user.click("Button29");
        registers = [&] { user.click("Button1"); };
        register_losing_the_answer();
        test::click_cell(user.grid("DBGrid8"), 2, "K_OFF");
        register_while_the_answer_is_unknown();
        listed = test::column_texts(user.grid("DBGrid8"), "K_OFF");
    });
    EXPECT_EQ(rows("select coalesce(K_OFF, '') from LOOK_CALENDER where E_DATE01 between '2026-06-05' and "
                   "'2026-06-07' order by E_DATE01"),
              listed);
}

struct LostAnswerOfSalesMasters : LostAnswer {
    LostAnswerOfSalesMasters() {
        user.expect_message("登録しました。");  // the default plan
        user.start<salesassist::SalesWindow>();
    }
};

TEST_F(LostAnswerOfSalesMasters, AChangedTaskMasterIsNotTakenForAnotherPcs) {
    user.choose("PageControl1", "営業タスク");
    user.choose("ComboBox12", "新築　土地無し");
    user.find<ui::Page>("Tab_E02").activate();
    user.press(Shift + F2);
    asks = [&] {
        user.expect_question("営業タスクマスターを登録しますか？", Answer::yes);
        user.expect_dialog("Form_hasuu_sel", [&] { user.type("\n"); });
    };
    registered = {};
    registers = [&] { user.press(Shift + F3); };
    for (const QString name : {"返事", "無返事"}) {
        test::click_cell(user.grid("DBG_02"), 1, "E_KOUTEI_1");
        user.type(name);
        name == "返事" ? register_losing_the_answer() : register_while_the_answer_is_unknown();
    }
    EXPECT_THAT(rows("select E_KOUTEI_1 from MAS_E_KOUTEI where E_KOUTEI_1 like '%返事'"),
                ElementsAre(test::column_texts(user.grid("DBG_02"), "E_KOUTEI_1").value(0)));
}

TEST_F(LostAnswerOfSalesMasters, TheDefaultPlanIsNotTakenForAnotherPcs) {
    user.choose("PageControl1", "税金概算");
    asks = [&] { user.expect_question("設定項目及び計算初期値を登録してよろしいですか？", Answer::yes); };
    registers = [&] { user.press(F8); };
    user.fill("kin1_zei_ritu01", "4");
    register_losing_the_answer();
    user.fill("kin1_zei_ritu01", "5");
    register_while_the_answer_is_unknown();
    EXPECT_THAT(rows("select KIN_01 from MAS_SOVAN_S2 where SOVAN_CNT = 103"), ElementsAre("5"));
}

TEST_F(LostAnswerOfSalesMasters, AStampDutyBracketIsNotTakenForAnotherPcs) {
    user.choose("PageControl1", "資金計画");
    user.expect_dialog("Form6", [&] {
        registered = {};
        registers = [&] { user.click("BitBtn1"); };
        user.fill("E_KIN_01", "1234567");
        user.fill("E_KIN_02", "2345678");
        user.fill("E_KIN_TAX", "600");
        register_losing_the_answer();
        user.fill("E_KIN_TAX", "700");
        register_while_the_answer_is_unknown();
        user.click("BitBtn2");
    });
    user.double_click("Label263");
    EXPECT_THAT(rows("select cast(KIN_TAX as integer) from LOOK_INSHI where KIN_01 = 1234567"), ElementsAre("700"));
}

// Closing the dialog saves them; it reads them again as it opens.
TEST_F(LostAnswerOfSalesMasters, TheTalkSettingsAreSavedOnce) {
    QString years;
    asks = [&] {
        user.expect_dialog("Form_hensai", [&] {
            user.fill("hensainensuu", years);
            user.press(Qt::Key_Escape);
        });
    };
    registered = {};
    registers = [&] { user.click("SpeedButton13"); };
    years = "30";
    register_losing_the_answer();
    years = "25";
    register_while_the_answer_is_unknown();
    EXPECT_THAT(rows("select INT_01 from MAS_SOVAN_X2 where P_NO = 0"), ElementsAre("25"));
}

// The options of the slips are saved as the program ends: lost, the answer is found stored, and nothing is said.
TEST_F(LostAnswer, TheSlipOptionsSavedAtTheEndAreFoundStored) {
    user.start<ordering::OrderingWindow>();
    user.fill("KOUJI_NO", "1008\n");
    user.choose("PageControl1", "発注書発行");
    user.fill("Edit48", "返事");
    relay.lose_next_commit_answer();
    user.press(F12);
    EXPECT_TRUE(relay.has_lost_an_answer());
    EXPECT_THAT(rows("select NAME from LOOK_KIHON where CD = 32008"), ElementsAre("返事"));
}

/// The connection cut at each write that a step of a job's orders makes: before the write reaches the server, once
/// the server has done it and before its answer, and half way through the answer; with the network back at once, or
/// down until the next step. Whatever the cut, no step says more than what the user can act on, and F3 on a sound
/// network then registers.
struct CutOrders : LostAnswer {
    void SetUp() override {
        window = &user.start<ordering::OrderingWindow>();
        user.fill("KOUJI_NO", "1008\n");
    }

    /// Orders changed since they were registered, so that each F3 has lines to store.
    void change() {
        window->desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = :T", {{"T", QString::number(++changes)}});
    }

    /// What `action` says is the user's to act on: a failure of the database in no other words is not.
    void expect_worded(const std::string& where, const std::function<void()>& action) {
        for (const auto& message : user.noting_messages(action)) {
            EXPECT_FALSE(message.text.contains("データベースの処理に失敗しました")) << where << '\n'
                                                                                    << message.text.toStdString();
        }
    }

    void expect_registered(const std::string& where) {
        const auto said = user.noting_messages([&] { user.press(F3); });
        ASSERT_FALSE(said.empty()) << where;
        EXPECT_EQ(said.back().text, "登録しました。") << where;
    }

    /// `step` cut at each of its writes; then `again` and F3 on a sound network.
    void walk(
        const std::function<void()>& step, const std::function<void()>& again = [] {}) {
        // Counted the second time: the first prepares statements that the later ones find prepared.
        int writes = 0;
        for (int uncut = 0; uncut < 2; ++uncut) {
            change();
            relay.count_writes();
            expect_worded("uncut", step);
            writes = relay.writes();
            expect_worded("uncut, again", again);
            expect_registered("uncut");
        }
        ASSERT_GT(writes, 0);
        for (int write = 1; write <= writes; ++write) {
            for (const std::optional<int> bytes : {std::optional<int>{}, std::optional{0}, std::optional{12}}) {
                for (const Afterwards afterwards : {Afterwards::back_at_once, Afterwards::down}) {
                    const std::string where = "write " + std::to_string(write) + " of " + std::to_string(writes) +
                                              (bytes ? ", " + std::to_string(*bytes) + " bytes of its answer" : "") +
                                              (afterwards == Afterwards::down ? ", then down" : "");
                    change();
                    relay.cut({.write = write, .answer_bytes = bytes, .afterwards = afterwards});
                    expect_worded(where, step);
                    EXPECT_TRUE(relay.has_cut()) << where;
                    relay.count_writes();  // what is left of the cut
                    relay.come_back();
                    expect_worded(where + ", again", again);
                    expect_registered(where);
                }
            }
        }
    }

    ordering::OrderingWindow* window = nullptr;
    int changes = 0;
};

// F3 while a line of a work type being edited is still typed into: the edit goes back to the job's lines first.
TEST_F(CutOrders, ARegistrationFromALineBeingTyped) {
    user.choose("PageControl1", "発注内訳書");
    user.focus("DBGrid3");
    user.press(Qt::Key_Down);
    int amount = 2000;
    walk([&] {
        user.focus("DBGrid2");
        user.grid("DBGrid2").select_field("KIN_01");
        user.type(QString::number(++amount));
        user.press(F3);
    });
}

// A called-up job is cleared first; a cut may leave it cleared or called up again.
TEST_F(CutOrders, ACallUpByNumber) {
    const auto call_up = [&] {
        user.focus("KOUJI_NO");
        if (!user.text("E_KOUJI_NAME").isEmpty()) user.press(Qt::Key_Delete);
        user.fill("KOUJI_NO", "1008\n");
    };
    walk(call_up, call_up);
}

TEST_F(CutOrders, TheSlipPageOpening) {
    walk([&] { user.choose("PageControl1", "発注書発行"); }, [&] { user.choose("PageControl1", "予算集計表"); });
}

// The server gone at F3, with the keyboard in each field of each page in turn, and back for the next F3.
TEST_F(CutOrders, ARegistrationFromEachField) {
    for (const char* page : {"予算集計表", "発注内訳書", "発注書発行", "発注工程表"}) {
        user.choose("PageControl1", page);
        QStringList fields;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (!name.isEmpty() && widget->isVisible() && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus) && !fields.contains(name))
                fields << name;
        }
        for (const QString& field : fields) {
            const std::string where = std::string{page} + ", " + field.toStdString();
            change();
            expect_worded(where, [&] { user.focus(field); });
            relay.cut({.afterwards = Afterwards::down});
            expect_worded(where + ", down", [&] { user.press(F3); });
            relay.count_writes();
            relay.come_back();
            expect_registered(where);
        }
    }
}

}  // namespace
