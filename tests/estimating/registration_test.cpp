#include <numeric>

#include "estimating/store/registered_estimates.h"
#include "estimating/store/start_up.h"
#include "estimator.h"
#include "platform/system/clock.h"
#include "platform/ui/busy.h"

namespace estimating {
namespace {

using Answer = test::Driver::Answer;

const QString live_lines =
    "select NAME01, KIN_04, KAMOKU from DAT_MITUMORI_M where E_DATE04 is null order by M_NO, L_KUBUN, M_KUBUN, S_KUBUN";

class Registrar : public Estimator {
public:
    explicit Registrar(const Lines& lines = small_house()) : Estimator{lines} { fill("E_KOUJI_NAME", "山田邸"); }

    void choose_in_confirmation(const QString& button) {
        expect_dialog("Form_kakunin", [this, button] { click(button); });
    }
    void overwrite(const QString& message) {
        choose_in_confirmation("BitBtn1");
        expect_message(message);
        press(F3);
    }
    void unlock(Answer answer = Answer::yes) {
        expect_question("ロックを解除してよろしいですか？", answer);
        choose("ComboBox2", "編集中");
    }
    void start_new() {
        expect_question("見積を登録しますか？", Answer::no);
        press(F4);
    }
    void recall(const QString& button = "SpeedButton8") {
        expect_dialog("Form_MITU_IN", [this, button] { click(button); });
        press(F2);
    }
};

TEST(Registration, EveryCoverFieldAndLineComesBackAfterANewEstimate) {
    Registrar user;
    user.shared().run("insert into LOOK_SITEN (CD, NAME) values (77, '東支店')");
    QStringList fields{"E_TOKUISAKI_NAME", "E_KOUJI_BASYO", "E_YUKOUKIGEN", "E_EIGYOU", "E_SEKISAN", "E_K_NO"};
    for (int number = 1; number <= 26; ++number) fields << "E_BIKOU" + QString::number(number);
    for (const QString& field : fields) user.fill(field, field.toLower());
    user.fill("E_KUBUN11", "77\n");
    user.fill("E_KIN_02", "100\n");
    user.choose("ComboBox3", "切り上げ");
    user.fill("E_ZEI_RITU", "8");
    user.choose("ComboBox1", "無効");
    user.go_down(3);
    user.click_cell(1, "NAME03");
    user.type(QString(20, u'b'));
    user.register_new();
    user.open_cover();
    fields << QStringList{"E_KOUJI_NAME", "E_MITU_NO", "NEN01",    "TUKI01",   "HI01",
                          "E_KU_NAME11",  "E_KIN_02",  "E_KIN_04", "E_KIN_05", "E_ZEI_RITU",
                          "ComboBox1",    "ComboBox2", "ComboBox3"};
    const QStringList cover = user.texts(fields);
    const QString columns = "CNT, NAME01, NAME03, TAN, M_KAZU, J_KAZU, KIN_01, KIN_02, KIN_03, KIN_04, KAMOKU";
    const QStringList lines = user.outline(columns);
    EXPECT_THAT(user.rows("select KIN_01, KIN_03, KIN_04, MITU_KU, KU_ROCK from DAT_MITUMORI_H"),
                ElementsAre("44100|3520|47520|-1|1"));

    user.start_new();
    EXPECT_THAT(user.texts({"E_KOUJI_NAME", "E_MITU_NO", "E_KIN_04", "E_ZEI_RITU"}), ElementsAre("", "", "", "10"));
    EXPECT_THAT(user.outline(), IsEmpty());
    user.recall();
    EXPECT_EQ(user.texts(fields), cover);
    EXPECT_EQ(user.outline(columns), lines);
    user.restart();
    EXPECT_EQ(user.texts(fields), cover);
}

TEST(Registration, WhatCannotBeStoredAsShownIsRefusedAtItsFieldByItsCaptionAndKeptOnScreen) {
    Registrar user;
    const char* const no_office = "「支店ＣＤ」には登録されている支店のコードを入力してください。";
    const struct {
        const char* field;
        const char* typed;
        const char* message;
        const char* shown = nullptr;  ///< once the focus has left, when it is not what was typed
    } cases[] = {
        {"NEN01", "abc", "「見積日付」の日付が不正です。"},
        {"ComboBox1", "営業", "見積区分は、営業中・受注・無効・請求書から選んでください。"},
        {"E_KUBUN11", "5", no_office},
        {"E_KUBUN11", "99999", no_office},
        {"E_ZEI_RITU", "abc", "「消費税率」には数値を入力してください。"},
        {"E_ZEI_RITU", "8x", "「消費税率」には数値を入力してください。"},
        {"E_ZEI_RITU", "-5", "「消費税率」には0から100までの数を入力してください。", "-5.00"},
        {"E_ZEI_RITU", "150", "「消費税率」には0から100までの数を入力してください。", "150.00"},
        {"ComboBox3", "切捨", "「税計算」は、切り捨て・切り上げ・四捨五入・単価内税から選んでください。"},
        {"ComboBox1", "", "見積区分は、営業中・受注・無効・請求書から選んでください。"},
        {"NEN01", "1899", "「見積日付」には1900年から2100年までの日付を入力してください。"},
        {"E_KIN_02", "abc", "「値引金額」には数値を入力してください。"},
        {"E_KIN_02", "-5000", "「値引金額」には0以上の数を入力してください。", "-5,000"},
        {"E_KIN_02", "44101", "「値引金額」には見積金額より大きい金額は入力できません。", "44,101"},
    };
    for (const auto& [field, typed, message, shown] : cases) {
        SCOPED_TRACE(typed);
        const QString before = user.text(field);
        user.fill(field, typed);
        // The focus comes and goes without turning the text into a 0.
        user.focus("E_KOUJI_NAME");
        user.focus(field);
        user.focus("E_KOUJI_NAME");
        EXPECT_EQ(user.text(field), shown ? shown : typed);
        user.expect_error(message);
        user.press(F3);
        EXPECT_EQ(user.focused(), field);
        EXPECT_EQ(user.text(field), typed);
        EXPECT_THAT(user.rows("select count(*) from DAT_MITUMORI_H"), ElementsAre("0"));
        user.fill(field, before);
    }
    user.fill("E_ZEI_RITU", "８");
    user.focus("E_KOUJI_NAME");
    EXPECT_EQ(user.text("E_ZEI_RITU"), "8.00");
    user.register_new();
    EXPECT_THAT(user.rows("select ZEI_RITU, KIN_02 from DAT_MITUMORI_H"), ElementsAre("8|0"));
}

// An estimate of nothing has nothing to take a discount from, and no total to be led to.
TEST(Registration, AnEstimateOfNothingTakesNoDiscountAndNoTotal) {
    Estimator user;
    user.fill("E_KOUJI_NAME", "山田邸");
    user.fill("E_KIN_02", "1500\n");
    EXPECT_EQ(user.text("E_KIN_04"), "-1,650");
    user.expect_error("「値引金額」には見積金額より大きい金額は入力できません。");
    user.press(F3);
    EXPECT_EQ(user.focused(), "E_KIN_02");
    EXPECT_THAT(user.rows("select count(*) from DAT_MITUMORI_H"), ElementsAre("0"));

    user.fill("E_KIN_02", "");
    user.expect_error("見積金額がないため、「合計金額」から値引金額を逆算できません。");
    user.fill("E_KIN_04", "1000\n");
    EXPECT_EQ(user.focused(), "E_KIN_04");
    EXPECT_EQ(user.text("E_KIN_04"), "");
    user.register_new();
    EXPECT_THAT(user.rows("select KIN_02, KIN_04 from DAT_MITUMORI_H"), ElementsAre("0|0"));
}

// Lines may take work back and leave the estimate below 0: no discount was typed that could be blamed for it.
TEST(Registration, AnEstimateBelow0IsNotRefusedForADiscountThatWasNotTyped) {
    Estimator user{{priced(1, 0, 0, "返品", -1000)}};
    user.fill("E_KOUJI_NAME", "山田邸");
    EXPECT_EQ(user.text("E_KIN_02"), "");
    user.register_new();
    EXPECT_THAT(user.rows("select KIN_01, KIN_02 from DAT_MITUMORI_H"), ElementsAre("-1000|0"));
}

// Full-width digits are what an input method left on gives: they are the date they spell.
TEST(Registration, TheDateAndTheOfficeAreStoredAsTheCoverShowsThem) {
    Registrar user;
    user.shared().run("insert into LOOK_SITEN (CD, NAME) values (77, '東支店')");
    user.fill("NEN01", "２０２５");
    user.fill("TUKI01", "１２");
    user.fill("HI01", "２５");
    user.fill("E_KUBUN11", "77");
    user.register_new();
    EXPECT_THAT(user.texts({"NEN01", "TUKI01", "HI01", "E_KUBUN11", "E_KU_NAME11"}),
                ElementsAre("2025", "12", "25", "77", "東支店"));
    EXPECT_THAT(user.rows("select E_DATE03, CD_SITEN from DAT_MITUMORI_H"), ElementsAre("2025/12/25|77"));
}

TEST(Registration, ALockedOrOrderedEstimateIsNotOverwritten) {
    Registrar user;
    user.register_new();
    const QStringList first = user.rows(live_lines);
    user.press(F6);
    user.delete_rows();
    user.press(F5);
    user.overwrite("上書きするには、ロックを解除して下さい!");
    user.unlock(Answer::no);
    EXPECT_EQ(user.text("ComboBox2"), "ロック");
    user.unlock();
    user.shared().run("update DAT_MITUMORI_H set MITU_KU = 1");
    user.overwrite("上書きできません。");
    EXPECT_EQ(user.rows(live_lines), first);

    user.choose("ComboBox1", "受注");
    user.expect_question("見積区分を変更しますか？", Answer::yes);
    user.choose("ComboBox1", "営業中");
    user.overwrite("登録しました。");
    EXPECT_THAT(user.rows(live_lines),
                ElementsAre("木工|40000|9999", "構造|40000|9998", "柱|40000|NULL", "諸経費|500|0"));
    EXPECT_THAT(user.rows("select count(*) from DAT_MITUMORI_M where E_DATE04 is not null"), ElementsAre("9"));
    EXPECT_THAT(user.work_rows("select count(*) from DAT_MITUMORI_M"), ElementsAre("4"));
}

TEST(Registration, ALockThatAnotherPcSetsWhileTheDialogIsOpenHolds) {
    Registrar user;
    user.register_new();
    user.unlock();
    user.expect_dialog("Form_kakunin", [&] {
        user.shared().run("update DAT_MITUMORI_H set KU_ROCK = 1");
        user.click("BitBtn1");
    });
    user.expect_message("ロックを解除して下さい!");
    user.press(F3);
    EXPECT_EQ(user.text("ComboBox2"), "ロック");
}

// The other PC's registration is whole, and this one learns that it must call the estimate up again to go on.
TEST(Registration, AnotherPcsRegistrationSinceTheCallUpIsRefusedWhateverTheLock) {
    Registrar user;
    user.register_new();
    const int number = user.text("E_MITU_NO").toInt();
    user.unlock();
    common::LocalDatabase other_pc{"..\\LOCAL\\other.fdb"};
    prepare_tables(user.shared(), other_pc);
    Cover other = find_estimate(user.shared(), number)->cover;
    recall_estimate(user.shared(), other_pc, number, other);
    other.job = "佐藤邸";
    ASSERT_EQ(register_estimate(user.shared(), other_pc, other, {}), Registration::done);
    const QStringList registered = user.rows("select NAME02 from DAT_MITUMORI_H") + user.rows(live_lines);

    // What this PC called up is known after a restart too.
    user.restart();
    user.fill("E_KOUJI_NAME", "鈴木邸");
    const QString refusal = "この見積は他のパソコンで変更されています。\n見積を呼び出し直してから登録してください。";
    user.overwrite(refusal);
    // Unlocked as the lock alone would ask, it is refused all the same.
    user.choose("ComboBox2", "ロック");
    user.unlock();
    user.overwrite(refusal);
    EXPECT_EQ(user.rows("select NAME02 from DAT_MITUMORI_H") + user.rows(live_lines), registered);
    EXPECT_EQ(user.text("E_KOUJI_NAME"), "鈴木邸");

    // Called up again, it is the other PC's, and registers; so does this PC's next change.
    user.expect_question("見積を登録しますか？", Answer::no);
    user.recall();
    EXPECT_EQ(user.text("E_KOUJI_NAME"), "佐藤邸");
    for (const QString job : {"田中邸", "高橋邸"}) {
        user.unlock();
        user.fill("E_KOUJI_NAME", job);
        user.overwrite("登録しました。");
        EXPECT_THAT(user.rows("select NAME02 from DAT_MITUMORI_H"), ElementsAre(job));
    }
}

// An estimate of a cover alone keeps no lines whose change would tell: its cover tells, all but the lock and the
// status.
TEST(Registration, AnotherPcsRegistrationOfACoverWithoutLinesIsRefusedToo) {
    Registrar user{{}};
    user.register_new();
    const int number = user.text("E_MITU_NO").toInt();
    user.unlock();
    common::LocalDatabase other_pc{"..\\LOCAL\\other.fdb"};
    prepare_tables(user.shared(), other_pc);
    Cover other = find_estimate(user.shared(), number)->cover;
    recall_estimate(user.shared(), other_pc, number, other);
    other.job = "佐藤邸";
    ASSERT_EQ(register_estimate(user.shared(), other_pc, other, {}), Registration::done);
    unlock_estimate(user.shared(), number);

    user.fill("E_KOUJI_NAME", "鈴木邸");
    user.overwrite("この見積は他のパソコンで変更されています。\n見積を呼び出し直してから登録してください。");
    EXPECT_THAT(user.rows("select NAME02 from DAT_MITUMORI_H"), ElementsAre("佐藤邸"));

    // A lock or a status that another PC sets is no registration of it.
    user.recall();
    set_estimate_status(user.shared(), number, common::EstimateStatus::cancelled);
    user.fill("E_KOUJI_NAME", "高橋邸");
    user.overwrite("登録しました。");
    EXPECT_THAT(user.rows("select NAME02 from DAT_MITUMORI_H"), ElementsAre("高橋邸"));
}

// Nothing is stored under another number unasked: the registration asks whether the estimate on screen is to be a new
// one, and one deleted while the overwrite dialog is open is refused. This PC's own deletion asks nothing, as before.
TEST(Registration, AnEstimateThatAnotherPcDeletedSinceTheCallUpIsRegisteredAnewOnlyWhenAsked) {
    Registrar user;
    user.register_new();
    const int number = user.text("E_MITU_NO").toInt();
    const auto other_pc_deletes = [&] {
        user.shared().run("update DAT_MITUMORI_H set E_DATE04 = current_date where M_NO = :M_NO", {{"M_NO", number}});
    };
    const auto estimates = [&] { return user.rows("select M_NO, NAME02, E_DATE04 is null from DAT_MITUMORI_H"); };
    other_pc_deletes();
    const QStringList deleted = estimates();
    const QString deleted_elsewhere = "この見積は他のパソコンで削除されています。\n新しい見積として登録しますか？";

    user.fill("E_KOUJI_NAME", "鈴木邸");
    user.expect_question(deleted_elsewhere, Answer::no);
    user.press(F3);
    EXPECT_EQ(estimates(), deleted);
    EXPECT_EQ(user.text("E_KOUJI_NAME"), "鈴木邸");

    user.expect_question(deleted_elsewhere, Answer::yes);
    user.register_new();
    const int anew = user.text("E_MITU_NO").toInt();
    EXPECT_GT(anew, number);
    EXPECT_THAT(estimates(), ElementsAre(QString{"%1|山田邸|0"}.arg(number), QString{"%1|鈴木邸|1"}.arg(anew)));

    // Deleted while this PC is asked whether to overwrite it.
    user.unlock();
    user.fill("E_KOUJI_NAME", "田中邸");
    user.expect_dialog("Form_kakunin", [&] {
        user.shared().run("update DAT_MITUMORI_H set E_DATE04 = current_date where M_NO = :M_NO", {{"M_NO", anew}});
        user.click("BitBtn1");
    });
    user.expect_error(
        "この見積は他のパソコンで削除されています。\n新しい見積として登録するときは、もう一度登録してください。");
    user.press(F3);
    EXPECT_THAT(estimates(), ElementsAre(QString{"%1|山田邸|0"}.arg(number), QString{"%1|鈴木邸|0"}.arg(anew)));

    // Deleted by this PC, it goes under a new number without a question.
    user.expect_question(deleted_elsewhere, Answer::yes);
    user.register_new();
    const int third = user.text("E_MITU_NO").toInt();
    user.expect_question("見積を登録しますか？", Answer::no);
    user.expect_dialog("Form_MITU_IN", [&] {
        ASSERT_EQ(user.grid("DBGrid1").dataset()["M_NO"].integer(), third);
        user.expect_question("削除しますか？", Answer::yes);
        user.press(Qt::Key_Return, Qt::ShiftModifier);
        user.press(Qt::Key_Escape);
    });
    user.press(F2);
    user.register_new();
    EXPECT_THAT(user.rows("select NAME02 from DAT_MITUMORI_H where E_DATE04 is null"), ElementsAre("田中邸"));
    EXPECT_GT(user.text("E_MITU_NO").toInt(), third);
}

// As when the program ends between the commit of the shared database and that of the work tables: what the shared
// one holds then is this PC's own registration, and no other PC's.
TEST(Registration, ItsOwnRegistrationIsNoOtherPcsThoughTheWorkTablesMissedItsEnd) {
    Registrar user;
    user.register_new();
    user.unlock();
    bool shared_committed = false;
    user.window->shared().set_observer([&](const QString& sql) { shared_committed |= sql == u"commit"; });
    user.local().set_observer([&](const QString& sql) {
        if (sql == u"commit" && shared_committed) throw db::Error{db::Error::Kind::other, "書き込みの失敗"};
    });
    user.fill("E_KOUJI_NAME", "佐藤邸");
    user.choose_in_confirmation("BitBtn1");
    user.expect_error("書き込みの失敗");
    user.press(F3);
    user.window->shared().set_observer({});
    user.local().set_observer({});
    ASSERT_THAT(user.rows("select NAME02 from DAT_MITUMORI_H"), ElementsAre("佐藤邸"));

    user.choose("ComboBox2", "ロック");
    user.unlock();
    user.fill("E_KOUJI_NAME", "鈴木邸");
    user.overwrite("登録しました。");
    EXPECT_THAT(user.rows("select NAME02 from DAT_MITUMORI_H"), ElementsAre("鈴木邸"));
}

TEST(Registration, AFailureChangesNeitherTheStoredEstimateNorTheScreen) {
    Registrar user;
    user.register_new();
    const QString number = user.text("E_MITU_NO");
    const QStringList stored = user.rows(live_lines);
    const auto register_again = [&] {
        user.expect_message("登録しました。");
        user.press(Shift + F3);
    };
    user.fail_each_write(user.window->shared(), register_again, [&] {
        EXPECT_EQ(user.rows(live_lines), stored);
        EXPECT_THAT(user.rows("select M_NO from DAT_MITUMORI_H"), ElementsAre(number));
        EXPECT_THAT(user.work_rows("select M_NO from M_1"), ElementsAre(number));
        EXPECT_EQ(user.text("E_MITU_NO"), number);
        EXPECT_TRUE(user.find<ui::ProgressBar>("ProgressBar1").isHidden());
    });
    EXPECT_EQ(user.rows(live_lines), stored + stored);
}

TEST(Registration, EachChangeOfARegisteredEstimateIsWholeOrNotAtAll) {
    const struct {
        const char* change;
        std::function<void(Registrar&)> prepare;
        std::function<void(Registrar&)> make;
        const char* field;
    } changes[] = {
        {"overwriting it",
         [](Registrar& user) {
             user.unlock();
             user.fill("E_KOUJI_NAME", "佐藤邸");
         },
         [](Registrar& user) { user.overwrite("登録しました。"); }, "E_KOUJI_NAME"},
        {"unlocking it", [](Registrar&) {}, [](Registrar& user) { user.unlock(); }, "ComboBox2"},
        {"deleting it from the list", [](Registrar&) {},
         [](Registrar& user) {
             user.expect_question("見積を登録しますか？", Answer::no);
             user.expect_dialog("Form_MITU_IN", [&] {
                 user.expect_question("削除しますか？", Answer::yes);
                 user.press(Qt::Key_Return, Qt::ShiftModifier);
                 user.press(Qt::Key_Escape);
             });
             user.press(F2);
         },
         "E_MITU_NO"},
    };
    for (const auto& [change, prepare, make, field] : changes) {
        SCOPED_TRACE(change);
        Registrar user;
        user.register_new();
        prepare(user);
        const auto stored = [&] { return user.rows("select * from DAT_MITUMORI_H") + user.rows(live_lines); };
        const QStringList before = stored();
        const QString shown = user.text(field);
        EXPECT_GT(user.fail_each_write(
                      user.window->shared(), [&] { make(user); },
                      [&] {
                          EXPECT_EQ(stored(), before);
                          EXPECT_EQ(user.text(field), shown);
                      }),
                  0);
        EXPECT_NE(stored(), before);
    }
}

TEST(Registration, TwoPcsAtOnceGetDifferentNumbers) {
    Registrar user;
    common::LocalDatabase other_pc{"..\\LOCAL\\other.fdb"};
    prepare_tables(user.shared(), other_pc);
    Cover other{.job = "別の工事"};
    user.window->shared().set_observer([&](const QString& sql) {
        if (sql == u"commit" && other.number == 0) register_estimate(user.shared(), other_pc, other, {});
    });
    user.register_new();
    user.window->shared().set_observer({});
    EXPECT_THAT(user.rows("select M_NO, NAME02 from DAT_MITUMORI_H order by M_NO"),
                ElementsAre(user.text("E_MITU_NO") + "|山田邸", QString::number(other.number) + "|別の工事"));
}

TEST(Registration, ItsProgressCountsEachLineWrittenIntoTheSharedAndThenTheLocalDatabase) {
    Registrar user;
    Cover cover{.job = "山田邸"};
    std::vector<qsizetype> done;
    qsizetype total = 0;
    register_estimate(user.shared(), user.window->desk().local, cover, {}, [&](qsizetype written, qsizetype all) {
        done.push_back(written);
        total = all;
    });
    const int lines = user.shared()
                          .value("select count(*) from DAT_MITUMORI_M where M_NO = :M_NO", {{"M_NO", cover.number}})
                          .integer();
    ASSERT_GT(lines, 0);
    EXPECT_EQ(total, 2 * lines);
    std::vector<qsizetype> each(2 * lines);
    std::iota(each.begin(), each.end(), 1);
    EXPECT_EQ(done, each);
}

TEST(Registration, ARefusalKeepsTheEstimateThatANewOneWouldHaveReplaced) {
    Estimator user{small_house()};
    user.expect_question("見積を登録しますか？", Answer::yes);
    user.expect_message("工事名称を入力してください。");
    user.press(F4);
    EXPECT_EQ(user.outline().size(), 9);
    // From a page of lines too, the user is taken to the name to fill in.
    user.go_down(1);
    user.expect_message("工事名称を入力してください。");
    user.press(F3);
    EXPECT_EQ(user.focused(), "E_KOUJI_NAME");
}

TEST(Registration, InTheJobNumberEditionTheJobGivesTheNumberAndNothingLocks) {
    const sys::AssumedName name{"estimating_KN"};
    Estimator user{small_house()};
    user.set_setting("job_number_edition_key", "KN");
    user.restart();
    user.shared().run(
        "insert into DAT_KOUJI (CNT, K_NO, K_NAME1, T_NAME01, T_CD_1) values (1, '123', '増築', '佐藤', 9)");
    user.fill("E_K_NO", "123\n");
    user.register_new();
    user.expect_dialog("Form_kakunin", [&] { user.click("BitBtn1"); });
    user.register_new();
    EXPECT_THAT(user.rows("select M_NO, T_CD, NAME02 from DAT_MITUMORI_H"), ElementsAre("123|9|増築"));
}

TEST(Recall, ATemplateBringsOnlyTheLinesAndOldSubtotalsAreConverted) {
    Registrar user;
    user.register_new();
    user.shared().run(R"(insert into DAT_MITUMORI_M (CNT, M_NO, L_KUBUN, NAME02, KIN_04)
                         select 4, M_NO, 4, '***　小　　計　***', 44100 from DAT_MITUMORI_H)");
    user.expect_question("見積を登録しますか？", Answer::no);
    user.recall("SpeedButton12");
    EXPECT_THAT(user.texts({"E_KOUJI_NAME", "E_MITU_NO", "E_KIN_01"}), ElementsAre("", "", "44,100"));
    user.press(F6);
    EXPECT_EQ(user.column("NAME02").back(), subtotal_description);
}

// The menu recalls from a page of lines too: the page's edit is kept first, and the page is not left on rows that the
// recall has replaced.
TEST(Recall, FromAPageOfLinesTheMenuKeepsItsEditAndBringsTheCover) {
    Registrar user;
    user.go_down(2);
    user.click_cell(2, "NAME03");
    user.type("追記");
    user.expect_question("見積を登録しますか？", Answer::yes);
    user.expect_message("登録しました。");
    user.expect_dialog("Form_MITU_IN", [&] { user.click("SpeedButton8"); });
    user.click("N1");
    EXPECT_EQ(user.find<ui::Pages>("PageControl1").active()->objectName(), "TabSheet1");
    user.go_down(2);
    EXPECT_THAT(user.column("NAME03"), ElementsAre("", "追記"));
}

TEST(Recall, BothLoadsShowTheBarWhileTheyWriteTheLinesAndEndItFull) {
    Registrar user;
    user.register_new();
    const qsizetype registered = user.outline().size();
    auto& bar = user.find<ui::ProgressBar>("ProgressBar1");
    std::vector<int> values;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) { values.push_back(value); });
    qsizetype written = 0;
    qsizetype seen = 0;
    user.local().set_observer([&](const QString& sql) {
        if (!sql.startsWith("insert into M_2W (")) return;
        ++written;
        if (bar.isVisible()) ++seen;
    });
    for (const QString button : {"SpeedButton8", "SpeedButton12"}) {
        SCOPED_TRACE(button.toStdString());
        written = seen = 0;
        values.clear();
        user.expect_question("見積を登録しますか？", Answer::no);
        user.recall(button);
        EXPECT_EQ(written, registered);
        EXPECT_EQ(seen, written);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), bar.maximum());
        EXPECT_TRUE(bar.isHidden());
        EXPECT_EQ(user.outline().size(), registered);
    }
}

TEST(Recall, AFailureKeepsTheEstimateOnScreenAndHidesTheBar) {
    Registrar user;
    user.register_new();
    user.press(F6);
    user.delete_rows();
    user.press(F5);
    user.fill("E_KOUJI_NAME", "佐藤邸");
    const auto kept = [&] { return user.work_rows("select * from M_2W") + user.work_rows("select * from M_1"); };
    const QStringList before = kept();
    EXPECT_GT(user.fail_each_write(
                  user.local(),
                  [&] {
                      user.expect_question("見積を登録しますか？", Answer::no);
                      user.recall();
                  },
                  [&] {
                      EXPECT_EQ(kept(), before);
                      EXPECT_EQ(user.text("E_KOUJI_NAME"), "佐藤邸");
                      EXPECT_TRUE(user.find<ui::ProgressBar>("ProgressBar1").isHidden());
                  }),
              0);
    EXPECT_NE(kept(), before);
    EXPECT_EQ(user.text("E_KOUJI_NAME"), "山田邸");
}

TEST(Recall, TheListNarrowsFromAFullWidthYearAndRefusesOneOfLetters) {
    Registrar user;
    user.register_new();
    const auto listed_from = [&](const QString& year) {
        user.fill("NEN01", year);
        user.fill("TUKI01", "1");
        user.fill("HI01", "1\n");
        return user.grid("DBGrid1").dataset().count();
    };
    const auto full_width = [](int year) {
        QString digits = QString::number(year);
        for (QChar& digit : digits) digit = QChar(digit.unicode() - u'0' + u'０');
        return digits;
    };
    const int this_year = sys::today().year();
    user.expect_question("見積を登録しますか？", Answer::no);
    user.expect_dialog("Form_MITU_IN", [&] {
        EXPECT_EQ(listed_from(full_width(this_year + 1)), 0);
        EXPECT_EQ(listed_from(full_width(this_year)), 1);
        EXPECT_EQ(user.text("NEN01"), QString::number(this_year));
        user.expect_error("「見積日付」の日付が不正です。");
        EXPECT_EQ(listed_from("abc"), 1);
        EXPECT_EQ(user.focused(), "NEN01");
        user.press(Qt::Key_Escape);
    });
    user.press(F2);
    // The list opens again from its usual date.
    user.expect_question("見積を登録しますか？", Answer::no);
    user.expect_dialog("Form_MITU_IN", [&] {
        EXPECT_EQ(user.grid("DBGrid1").dataset().count(), 1);
        EXPECT_NE(user.text("NEN01"), "abc");
        user.press(Qt::Key_Escape);
    });
    user.press(F2);
}

// What another PC registers of an estimate while the list shows it is not deleted unseen: the list is read again, and
// the next deletion goes by it.
TEST(Recall, TheListNarrowsAndShiftDeletesAfterAQuestionWhatNoOtherPcChangedSince) {
    Estimator user{test::Office::Contents::sample};
    const auto deleted = [&] {
        return user.rows("select NAME02, NAME05 from DAT_MITUMORI_H where E_DATE04 is not null");
    };
    user.expect_dialog("Form_MITU_IN", [&] {
        user.fill("E_KOUJI_NAME", "外壁\n");
        db::Dataset& list = user.grid("DBGrid1").dataset();
        ASSERT_EQ(list.count(), 1);
        user.shared().run("update DAT_MITUMORI_H set NAME05 = '他のパソコン' where M_NO = :M_NO",
                          {{"M_NO", list["M_NO"]}});
        user.expect_question("削除しますか？", Answer::yes);
        user.expect_error("この見積は、一覧を開いてから他のパソコンで変更されています。");
        user.press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_THAT(deleted(), IsEmpty());
        ASSERT_EQ(list.count(), 1);

        user.expect_question("削除しますか？", Answer::yes);
        user.press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(list.is_empty());
        user.press(Qt::Key_Escape);
    });
    user.press(F2);
    EXPECT_THAT(deleted(),
                ElementsAre(testing::ResultOf(
                    [](const QString& row) { return row.contains("外壁") && row.endsWith("|他のパソコン"); }, true)));
}

// Deleted by another PC while the list shows it, it is gone as the user wants, and the list says so by going on
// without it.
TEST(Recall, ShiftDeletesWithoutAWordWhatAnotherPcDeletedSinceTheListShowedIt) {
    Estimator user{test::Office::Contents::sample};
    user.expect_dialog("Form_MITU_IN", [&] {
        user.fill("E_KOUJI_NAME", "外壁\n");
        db::Dataset& list = user.grid("DBGrid1").dataset();
        ASSERT_EQ(list.count(), 1);
        user.shared().run("update DAT_MITUMORI_H set E_DATE04 = current_date where M_NO = :M_NO",
                          {{"M_NO", list["M_NO"]}});
        user.expect_question("削除しますか？", Answer::yes);
        user.press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(list.is_empty());
        user.press(Qt::Key_Escape);
    });
    user.press(F2);
}

// "%" and "_" are in names as other characters are: typed, they find those names alone.
TEST(Recall, TheListNarrowsByWildcardsAsTheCharactersTyped) {
    Registrar user;
    user.shared().run(R"(insert into DAT_MITUMORI_H (M_NO, NAME01, NAME02)
                         select 900 + CNT, NAME01, NAME02 from (
                             select 1 CNT, '山田_商店' NAME01, '100%改装' NAME02 from RDB$DATABASE union all
                             select 2, '山田商店', '表札' from RDB$DATABASE union all
                             select 3, '山田\商店', '改装' from RDB$DATABASE))");
    const auto listed = [&](const QString& field, const QString& typed) {
        for (const QString filter : {"E_TOKUISAKI_NAME", "E_KOUJI_NAME"}) user.fill(filter, "");
        user.fill(field, typed + "\n");
        return user.grid("DBGrid1").dataset().count();
    };
    user.expect_question("見積を登録しますか？", Answer::no);
    user.expect_dialog("Form_MITU_IN", [&] {
        EXPECT_EQ(listed("E_TOKUISAKI_NAME", "_"), 1);
        EXPECT_EQ(listed("E_TOKUISAKI_NAME", "%"), 0);
        EXPECT_EQ(listed("E_TOKUISAKI_NAME", "\\"), 1);
        EXPECT_EQ(listed("E_TOKUISAKI_NAME", "山田商"), 1);
        EXPECT_EQ(listed("E_KOUJI_NAME", "%"), 1);
        // A character whose second byte is the escape's is no escape.
        EXPECT_EQ(listed("E_KOUJI_NAME", "表"), 1);
        user.press(Qt::Key_Escape);
    });
    user.press(F2);
}

}  // namespace
}  // namespace estimating
