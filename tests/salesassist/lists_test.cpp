#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/ui/busy.h"
#include "platform/ui/combo_box.h"
#include "sales_office.h"

namespace salesassist {
namespace {

using test::column_texts;

struct Lists : SalesOffice {
    Lists() {
        for (const char* staff : {"(2, '佐藤', 1)", "(23, '鈴木', 1)", "(4, '兼務', 2)"})
            shared().run("insert into MAS_SYAIN (CD, NAME, KU_E) values " + QString{staff});
        go_to("顧客情報一覧");
    }

    void add(int code, const db::Value& rank, const db::Values& more = {}) {
        const QString name = "客" + QString::number(code);
        db::Transaction tx{shared()};
        tx.insert("MAS_TOKUI", {{"T_CD", code}, {"T_NAME01", name}, {"CD_TANTOU_1", 2}});
        tx.insert("DAT_SOVAN_S",
                  {{"T_CD", code}, {"T_CD2", code}, {"T_NAME01", name}, {"KU_06", rank}, {"CD_TANTOU_1", 2}});
        if (!more.empty()) tx.update("DAT_SOVAN_S", more, {{"T_CD2", code}});
        tx.commit();
    }
    void add_step(int customer, int code, QDate planned, QDate done) {
        shared().run(
            "insert into DAT_E_KOUTEI (T_CD2, CD, E_KOUTEI_3, S_DATE1, E_DATE1) values (:C, :CD, :NOTE, :S, :E)",
            {{"C", customer}, {"CD", code}, {"NOTE", QString::number(code)}, {"S", planned}, {"E", done}});
    }
    void show_customers() {
        choose("PageControl3", "区分別顧客情報一覧");
        press(F2);
    }
    QString listed(const QString& name = "DBGrid4") {
        return column_texts(grid(name), "T_NAME01").join(' ').remove("客");
    }

    sys::FixedClock clock{QDate{2025, 6, 15}};
};

TEST_F(Lists, StatusesAndFiltersAllHoldAlsoWhenTheTabIsShown) {
    for (const int rank : {3, 9, 10, 12, 20, 98, 99}) add(rank, rank);
    add(100, db::null, {{"CD_TANTOU_1", 23}, {"KU_04", 11}, {"KU_05", 5}});
    add(101, 3, {{"E_DATE04", sys::today()}});
    show_customers();
    for (const auto& [status, customers] : Texts{{"失　注", "98"},
                                                 {"ＯＢ客", "10 12 20"},
                                                 {"全 て", "3 9 10 12 20 100"},
                                                 {"不良客", "99"},
                                                 {"営業中", "3 9 12 100"},
                                                 {"受　注", "9"}}) {
        choose("RadioGroup2", status);
        EXPECT_EQ(listed(), QString{customers}) << status;
    }
    go_to("基本情報");
    go_to("顧客情報一覧");
    EXPECT_EQ(listed(), "9");

    choose("RadioGroup2", "営業中");
    fill("E_TANTOU_CD2", "23");
    EXPECT_EQ(text("ComboBox13") + listed(), "鈴木100");
    choose("ComboBox13", "佐藤");
    EXPECT_EQ(text("E_TANTOU_CD2") + '/' + listed(), "2/3 9 12");
    EXPECT_THAT(find<ui::ComboBox>("ComboBox13").items(), ElementsAre("佐藤", "鈴木"));
    fill("E_TANTOU_CD2", "0");
    choose("ComboBox14", "アパート");
    EXPECT_EQ(listed(), "100");

    fill("E_KUBUN", "0");
    double_click("E_KU_MENDAN2");  // an empty table shows nothing
    choose("ComboBox18", "展示会");
    EXPECT_EQ(listed(), "3 9 12 100");
    go_to("基本情報");
    go_to("顧客情報一覧");
    EXPECT_EQ(listed(), "100");
}

// A code that cannot filter, such as abc or -5 for a salesperson, lists no one rather than everyone or no one without
// a word: it is refused by its caption once it is left, or when the list is loaded.
TEST_F(Lists, AFilterCodeThatIsNoneListsNoOneAndSaysSo) {
    add(3, 3, {{"KU_05", 0}});
    add(9, 9);
    show_customers();
    const struct {
        const char* field;
        const char* typed;
        const char* told;
    } cases[] = {
        {"E_TANTOU_CD2", "abc\t", "「営業担当」には数値を入力してください。"},
        {"E_TANTOU_CD2", "-5", "「営業担当」には0から32767までの数を入力してください。"},
        {"E_KU_MENDAN2", "abc", "「面談区分」には数値を入力してください。"},
    };
    for (const auto& [field, typed, told] : cases) {
        SCOPED_TRACE(field + std::string{" "} + typed);
        expect_error(told);
        fill(field, typed);
        if (!QString{typed}.endsWith('\t')) press(F2);
        EXPECT_EQ(listed(), "");
        fill(field, "");
        press(F2);
        EXPECT_EQ(listed(), "3 9");
    }
    fill("E_KU_MENDAN2", "0");
    press(F2);
    EXPECT_EQ(listed(), "3") << "0 is a meeting category's code";
}

TEST_F(Lists, SortsExportsAndOpens) {
    add(1, 5);
    add(2, 3, {{"KIN_05", 1200000}});
    add(3, 5);
    show_customers();
    test::click_title(grid("DBGrid4"), "KU_06");
    EXPECT_EQ(listed(), "1 3 2");
    test::click_title(grid("DBGrid4"), "KU_06");
    EXPECT_EQ(listed(), "2 1 3");

    expect_file_dialog(folder() + "/顧客.csv");
    click("Button12");
    const QStringList lines = sys::read_lines(folder() + "/顧客.csv").value();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(R"("顧客CD","ﾗﾝｸ","営業区分")"));
    EXPECT_EQ(lines[1], R"("2","3","","","","客2","","","","","","","","","","1,200,000","2","","","")");

    test::double_click_cell(grid("DBGrid4"), 1, "T_NAME01");
    EXPECT_TRUE(find<ui::Page>("TabSheet1").is_active());
    expect_shown({{"E_T_CD", "2"}, {"ComboBox9", "佐藤"}, {"ComboBox6", "Ｃランク"}, {"E_KIN_05", "1,200,000"}});

    // Over the tax estimate's parameters typed since 初期登録, opening a customer asks first; No stays on the list.
    go_to("税金概算");
    fill("kin_zei_s01", "70");
    go_to("顧客情報一覧");
    for (const auto answer : {Answer::no, Answer::yes}) {
        expect_question("税金概算の計算初期値の変更が登録されていません。\nお客様を呼び出すと", answer);
        test::double_click_cell(grid("DBGrid4"), 3, "T_NAME01");
        EXPECT_EQ(find<ui::Page>("TabSheet1").is_active(), answer == Answer::yes);
        EXPECT_EQ(text("kin_zei_s01"), answer == Answer::yes ? "60" : "70");
    }
}

// The file of a long list reads its rows through a cursor of its own: the list keeps only the rows it has shown, and
// the file has them all, in the list's order.
TEST_F(Lists, TheFileOfALongListLeavesTheListWithTheRowsItShowed) {
    for (int code = 1; code <= 400; ++code) add(code, 1 + code % 3);
    show_customers();
    test::click_title(grid("DBGrid4"), "KU_06");
    const db::Dataset& shown = grid("DBGrid4").dataset();
    const int fetched = shown.fetch_to(0);
    ASSERT_LT(fetched, 400);

    expect_file_dialog(folder() + "/顧客.csv");
    click("Button12");
    EXPECT_EQ(shown.fetch_to(0), fetched);
    const QStringList lines = sys::read_lines(folder() + "/顧客.csv").value();
    ASSERT_EQ(lines.size(), 401);
    EXPECT_TRUE(lines[1].startsWith(R"("2","3",)"));  // the ranks descending
    EXPECT_TRUE(lines[400].startsWith(R"("399","1",)"));
    EXPECT_EQ(find<ui::ProgressBar>("ProgressBar1").value(), 100);
}

TEST_F(Lists, LabelsComeInPairsAndFitTheirAddresses) {
    show_customers();
    click("SpeedButton14");
    EXPECT_EQ(printer.printer_dialogs, 0);

    const QString long_address = QString{"町"}.repeated(20);
    add(1, 1, {{"T_ZIP_CD", "420-0001"}, {"T_ADD_1", long_address}, {"T_ADD_2", "101号"}});
    add(2, 1, {{"T_ADD_1", "本町1"}});
    add(3, 1);
    press(F2);
    click("SpeedButton14");

    const report::Page& page = printer.last().pages.at(0);
    EXPECT_THAT(page.texts(), ElementsAre("〒 420-0001", "1", long_address, "101号", "客1 様", "2", "本町1", "客2 様",
                                          "3", "客3 様"));
    EXPECT_EQ(page.find("101号")->font.points, 10);
    EXPECT_EQ(page.find("本町1")->font.points, 12);
    // Label stock has margins of 19 mm at the top and 22.5 mm at the side.
    EXPECT_NEAR(page.find("本町1")->box.x(), report::mm(22.5 + 88.1 + 1.6), 0.5);
    EXPECT_NEAR(page.find("〒 420-0001")->box.y(), report::mm(19 + 2.1), 0.5);
    EXPECT_THAT(test::rows_as_text(window->desk().local, "select T_NAME02, T_NAME01_2 from ATENA order by 1"),
                ElementsAre("1|客2", "3|NULL"));
    const auto& progress = find<ui::ProgressBar>("ProgressBar1");
    EXPECT_EQ(progress.value(), 100);  // the last pair has one label
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(Lists, TheAgendaListsWhatIsPlannedOrDoneInThePeriod) {
    for (const int customer : {1, 2, 3, 4}) add(customer, 1);
    add_step(1, 1001, {2025, 6, 30}, {});
    add_step(1, 1002, {2025, 7, 1}, {2025, 5, 31});
    add_step(2, 1003, {}, {2025, 6, 1});
    add_step(3, 1004, {2025, 5, 1}, {});
    add_step(4, 1005, {2025, 6, 9}, {});
    shared().run("update MAS_TOKUI set E_DATE04 = current_date where T_CD = 4");
    choose("PageControl3", "個別日程表");
    press(F2);
    EXPECT_EQ(listed("DBGrid7"), "1 2");
    EXPECT_THAT(test::row_texts(grid("DBGrid6")), ElementsAre("25/06/30|||1001"));
    test::click_cell(grid("DBGrid7"), 2, "NAME");
    EXPECT_EQ(text("DBMemo5"), "1003");

    find<ui::Edit>("HI_01").clear();
    press(F2);
    EXPECT_EQ(listed("DBGrid7"), "1 2 3");
    // A year of letters is no end of the period, and is refused by the caption.
    fill("NEN_02", "abc");
    expect_error("「期間」の日付が不正です。");
    press(F2);
    EXPECT_EQ(focused(), "NEN_02");
    EXPECT_EQ(listed("DBGrid7"), "");
    fill("NEN_02", "２０２５");
    press(F2);
    EXPECT_EQ(listed("DBGrid7"), "1 2 3");
    fill("E_TANTOU_CD3", "23");
    EXPECT_EQ(listed("DBGrid7") + text("DBMemo5"), "");
}

// The salesperson's name, at the length that the staff master keeps, shrinks before the date at the head of the board.
TEST_F(Lists, TheBoardOfASalespersonWithALongNameKeepsItBeforeTheDate) {
    const QString name = QString{"営業部第一課長代理"}.repeated(5).left(40);
    shared().run("insert into MAS_SYAIN (CD, NAME, KU_E) values (24, :NAME, 1)", {{"NAME", name}});
    restart();
    go_to("顧客情報一覧");
    add(1, 9, {{"CD_TANTOU_1", 24}});
    choose("ComboBox10", name);
    click("SpeedButton1");
    EXPECT_THAT(printer.last().texts(), testing::Contains("担当者；" + name));
    EXPECT_THAT(printer.last().overlapping_texts(), IsEmpty());
    EXPECT_THAT(printer.last().cut_texts(), IsEmpty());
}

TEST_F(Lists, TheBoardShowsTheHighestStepOfEachDay) {
    add(1, 9, {{"TASK_1", 100}, {"TASK_2", 25}, {"TASK_3", 0}, {"LAST_DATE", QDate{2025, 6, 5}}});
    add(2, 19, {{"TASK_3", 10}, {"CD_TANTOU_1", 23}, {"LAST_DATE", QDate{2025, 6, 6}}});
    add(3, 10);
    add(4, 0);
    add(5, 1, {{"CD_TANTOU_1", 77}});
    add(6, 1, {{"E_DATE04", sys::today()}});
    add_step(1, 1004, {2025, 6, 30}, {2025, 6, 1});
    add_step(1, 2003, {2025, 7, 1}, {2025, 6, 1});
    add_step(1, 3001, {}, {2025, 6, 2});
    add_step(1, 4001, {}, {2025, 6, 2});
    add_step(1, 3012, {}, {2025, 6, 3});
    click("SpeedButton1");
    EXPECT_EQ(printer.printer_dialogs, 0);

    press(F2);
    EXPECT_EQ(listed("DBGrid3"), "2 1");
    EXPECT_EQ(test::row_texts(grid("DBGrid3")).at(1), "客1|25/06/05|100%|25%||佐藤|B3||A12" + QString(28, '|'));
    click("SpeedButton1");
    EXPECT_THAT(printer.last().texts(),
                testing::IsSupersetOf({"営業進捗状況 2025年6月度", "お客様名／担当者", "31\n火", "鈴木"}));
    EXPECT_THAT(printer.last().pages.at(0).row_of("客1"), ElementsAre("客1", "▲", "B3", "A12"));
    EXPECT_THAT(printer.last().pages.at(0).row_of("客2"), ElementsAre("客2"));

    choose("ComboBox10", "佐藤");
    click("SpeedButton1");
    EXPECT_THAT(printer.last().texts(), testing::IsSupersetOf({"担当者；佐藤", "お客様名"}));
    EXPECT_THAT(printer.last().pages.at(0).row_of("100%"), ElementsAre("25/06/05", "100%", "25%", "C4"));

    fail_statements_with("max(CD)");
    expect_error("読み書きの失敗");
    press(F2);
    EXPECT_EQ(listed("DBGrid3"), "1");
    // The month is refused by the caption that the user reads; full-width digits are the digits they spell.
    const struct {
        const char *year, *month, *message;
    } months[] = {
        {"2025", "13", "「月度」には1から12までの数を入力してください。"},
        {"abc", "6", "「年」には数値を入力してください。"},
    };
    for (const auto& [year, month, message] : months) {
        fill("NEN00", year);
        fill("TUKI00", month);
        expect_error(message);
        press(F2);
        EXPECT_EQ(focused(), QString{month} == "6" ? "NEN00" : "TUKI00");
    }
    fail_statements_with({});
    fill("NEN00", "２０２５");
    fill("TUKI00", "６");
    press(F2);
    EXPECT_EQ(listed("DBGrid3"), "1");  // 佐藤's
    test::double_click_cell(grid("DBGrid3"), 1, "T_NAME01");
    EXPECT_EQ(text("E_T_CD"), "1");
}

TEST_F(SampleSalesOffice, ListsTheSampleAndOpensTheSalesStatus) {
    go_to("顧客情報一覧");
    for (const auto& [list, name] :
         Texts{{"区分別顧客情報一覧", "DBGrid4"}, {"個別日程表", "DBGrid7"}, {"営業進捗一覧", "DBGrid3"}}) {
        choose("PageControl3", list);
        press(F2);
        screenshot(list);
        EXPECT_THAT(column_texts(grid(name), "T_NAME01"), testing::Contains("池田　拓也")) << list;
    }
    click("SpeedButton1");
    EXPECT_THAT(printer.last().cut_texts(), IsEmpty());
    expect_dialog("Form5", [&] { press(F12); });
    click("SpeedButton5");
    EXPECT_EQ(focused(), "TUKI00");
}

}  // namespace
}  // namespace salesassist
