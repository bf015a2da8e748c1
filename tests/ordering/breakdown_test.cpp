#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "small_job.h"

namespace {

using namespace ui::keys;
using testing::Contains;
using testing::ElementsAre;
using Answer = test::Driver::Answer;

class Breakdown : public testing::Test, public test::SmallJob {
protected:
    void SetUp() override { edit_work_type(301); }

    void double_click_line(int record, const QString& field) {
        focus("DBGrid2");
        test::double_click_cell(grid("DBGrid2"), record, field);
    }
    void double_click_order(int record, const QString& field) {
        focus("DBGrid4");
        test::double_click_cell(grid("DBGrid4"), record, field);
    }
    void mark_lines(std::initializer_list<int> records) {
        for (const int record : records)
            click_line(record, "№", record == *records.begin() ? Qt::NoModifier : Qt::ControlModifier);
    }
    QStringList names() { return line_column("T_NAME01"); }
};

TEST_F(Breakdown, BrowsingChangesNothing) {
    EXPECT_THAT(test::row_texts(grid("DBGrid2")),
                ElementsAre("1|土台||100,000|10.00|本|10,000|100,000|緑野||", "2|柱|||20.00|本|3,000|60,000|緑野||",
                            "3|梁|||5.00|本|10,000|50,000|大石|24/04/01|"));
    EXPECT_THAT(orders_shown(), ElementsAre("緑野|100,000|160,000|160,000|", "大石||50,000|50,000|3"));
    screenshot();
    const QStringList lines = registered_lines();
    const QStringList budget = registered_budget();

    edit_work_type(402);
    EXPECT_THAT(test::row_texts(grid("DBGrid2")), ElementsAre("1|外壁工事|||1.00|式|||||"));
    show_page("予算集計表");
    EXPECT_FALSE(desk().local.is_unregistered());
    register_orders();
    EXPECT_EQ(registered_lines(), lines);
    EXPECT_EQ(registered_budget(), budget);
    EXPECT_THAT(rows("select KOUTEI_01 from DAT_JIKKOU where KOUSYU = 301 order by T_CD_2"),
                ElementsAre("搬入", "刻み"));
}

// A work type without lines starts with one of its own name, which is kept only once it has a trader or an amount
// (untouched, it is none of the job's lines, as browsing shows); a text that the user writes into it makes it a line
// of theirs.
TEST_F(Breakdown, TheStartingLineKeepsTheTextTypedIntoIt) {
    edit_work_type(402);
    click_line(1, "T_NAME01");
    type("外壁補修");
    click_line(1, "T_NAME02");
    type("北面");
    click_line(1, "T_NAME01");
    register_orders();
    EXPECT_THAT(rows("select T_NAME01, T_NAME02 from DAT_JIKKOU_MEISAI where K_NO = '77' and L_KUBUN = 4"),
                ElementsAre("外壁補修|北面"));
    restart();
    call_up("77");
    edit_work_type(402);
    EXPECT_THAT(test::row_texts(grid("DBGrid2")), ElementsAre("1|外壁補修|北面||1.00|式|||||"));
}

TEST_F(Breakdown, ALineIsComputedHoweverItIsLeft) {
    click_line(2, "J_KAZU");
    type("1.504\n\n332.6\n");
    EXPECT_EQ(test::row_texts(grid("DBGrid2"))[1], "2|柱|||1.50|本|333|499|緑野||");
    EXPECT_EQ(grid("DBGrid2").selected_field(), "H_DATE");
    EXPECT_EQ(orders_shown()[0], "緑野|100,000|100,499|100,499|");

    click_line(1, "KIN_01");
    type("9000");
    click_line(3, "J_KAZU");
    type("99\n");  // it is ordered
    EXPECT_THAT(line_column("KIN_03"), ElementsAre("90,000", "499", "50,000"));

    // Neither a mark nor a switch of work type loses the edits, or makes them count as registered.
    click_line(1, "№");
    edit_work_type(302);
    EXPECT_TRUE(desk().local.is_unregistered());
    show_page("予算集計表");
    EXPECT_EQ(text("KIN_Y2"), "340,499");
}

TEST_F(Breakdown, RegistersWhatIsStillBeingTyped) {
    mark_lines({1, 2});
    grid("DBGrid2").select_field("KIN_01");
    type("2000");
    register_orders();
    EXPECT_THAT(registered_lines(), Contains("301|5|0|柱|40000"));
    EXPECT_THAT(registered_budget(), Contains("301|5|0|140000|140000"));
    EXPECT_FALSE(desk().local.is_unregistered());
}

TEST_F(Breakdown, NewLinesAreTypedOrPicked) {
    shared().run(
        "insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, TANI, KIN_01, S_CD)"
        " values (null, null, 1, '垂木', '本', 800, 5)");
    click_line(2, "T_NAME01");
    press(Qt::Key_Insert);
    EXPECT_THAT(names(), ElementsAre("土台", "", "柱", "梁"));
    expect_dialog("Form_bu_sel", [&] {
        focus("Edit8");
        type("垂木\n\n\n");
    });
    type("\n");
    EXPECT_THAT(names(), ElementsAre("土台", "垂木", "柱", "梁"));
    type("\n4\n");
    EXPECT_EQ(line_column("KIN_03")[1], "3,200");

    // A line without a text is not kept, so the budget must not count it.
    press(F6);
    click_line(5, "J_KAZU");
    type("2\t\t500");
    press(Qt::Key_Down);
    EXPECT_THAT(line_column("KIN_03"), ElementsAre("100,000", "3,200", "60,000", "50,000", "1,000", ""));
    EXPECT_EQ(grid("DBGrid2").selected_field(), "T_NAME01");
    type("運賃");
    register_orders();
    EXPECT_THAT(registered_lines(), ElementsAre("301|5|0|土台|100000", "301|5|0|垂木|3200", "301|5|0|柱|60000",
                                                "301|7|3|梁|50000", "301|0|0|運賃|0", "302|7|3|建方|200000"));
    EXPECT_THAT(registered_budget(),
                ElementsAre("301|5|0|163200|163200", "301|7|3|50000|50000", "302|7|3|200000|200000"));
}

TEST_F(Breakdown, DialogsEditOneLine) {
    expect_calculator("2.349");
    double_click_line(2, "J_KAZU");
    expect_calculator("1500.8");
    double_click_line(2, "KIN_01");
    expect_pick("trad_sen2", "T_CD", 9);
    double_click_line(2, "S_NAME");
    double_click_line(3, "J_KAZU");  // ordered: no dialog
    EXPECT_EQ(test::row_texts(grid("DBGrid2"))[1], "2|柱|||2.34|本|1,500|3,510|O'Kubo||");
    EXPECT_THAT(orders_shown(), Contains("O'Kubo||3,510|3,510|"));

    click_line(1, "S_NAME");
    press(Qt::Key_Delete);
    EXPECT_THAT(line_column("S_NAME"), ElementsAre("", "O'Kubo", "大石"));
    show_page("予算集計表");
    register_orders();
    EXPECT_THAT(registered_lines(), testing::IsSupersetOf({"301|0|0|土台|100000", "301|9|0|柱|3510"}));
}

TEST_F(Breakdown, AnOrderTakesItsStagesToAnotherTraderAndDate) {
    const sys::FixedClock clock{QDate{2024, 4, 20}};
    expect_pick("trad_sen2", "T_CD", 9);
    double_click_order(1, "S_NAME");
    expect_dialog("Form_calen", [&] { click("BitBtn1"); });
    double_click_order(1, "H_DATE");
    double_click_order(2, "S_NAME");  // ordered: no dialog
    register_orders();
    EXPECT_THAT(rows("select T_CD_2, H_DATE, KOUTEI_01 from DAT_JIKKOU where HT_NO = 0"),
                ElementsAre("9|2024/04/20|搬入"));

    expect_dialog("Form_calen", [&] { press(Qt::Key_Escape); });
    expect_question("発注日を空白にしますか？", Answer::yes);
    double_click_order(1, "H_DATE");
    test::click_cell(grid("DBGrid4"), 1, "T_CD_2");
    press(Qt::Key_Delete);
    EXPECT_THAT(line_column("H_DATE"), ElementsAre("", "", "24/04/01"));
    EXPECT_THAT(line_column("S_NAME"), ElementsAre("", "", "大石"));
}

TEST_F(Breakdown, ACellThatCannotBeStoredIsRefusedByTheTitleOfItsColumn) {
    const QString sql = "select J_KAZU, KIN_01, H_DATE from DAT_JIKKOU_MEISAI2 order by CNT";
    const QStringList before = work_rows(sql);
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"J_KAZU", "abc", "「数 量」には数値を入力してください。"},
        {"KIN_01", "x1", "「単　価」には数値を入力してください。"},
        {"H_DATE", "2024/13/45", "「発注日」の日付が不正です。"},
        // Beyond these the amount would pass fifteen digits, and no longer keep every yen.
        {"J_KAZU", "99999999999", "「数 量」には-9999999.99から9999999.99までの数を入力してください。"},
        {"KIN_01", "-100000000", "「単　価」には-99999999から99999999までの数を入力してください。"},
    };
    for (const auto& [field, typed, message] : cases) {
        SCOPED_TRACE(field);
        click_line(2, field);
        expect_error(message);
        type(QString{typed} + '\n');
        press(Qt::Key_Escape);
    }
    // What the calculator works out for a cell is judged as the typed value is.
    for (const auto& [field, typed, message] :
         {std::tuple{"J_KAZU", "99999999999", "「数 量」には-9999999.99から9999999.99までの数を入力してください。"},
          {"KIN_01", "99999999999999999", "「単　価」には-99999999から99999999までの数を入力してください。"}}) {
        SCOPED_TRACE(field);
        expect_dialog("keisan_in", [&] {
            expect_error(message);
            fill("Edit1", QString{typed} + '\n');
            EXPECT_EQ(focused(), "Edit1");
            press(Qt::Key_Escape);
        });
        double_click_line(2, field);
    }
    EXPECT_EQ(work_rows(sql), before);
    click_line(2, "J_KAZU");
    type("１２\n");
    EXPECT_EQ(test::row_texts(grid("DBGrid2"))[1], "2|柱|||12.00|本|3,000|36,000|緑野||");
}

TEST_F(Breakdown, EachOrderHasItsOwnDiscount) {
    click_line(2, "H_DATE");
    type("2024/4/20\n");
    for (const auto& [order, amount] : {std::pair{1, "99000"}, {2, "58000"}, {1, "95000"}}) {
        expect_calculator(amount);
        double_click_order(order, "KIN_04");
    }
    const auto discounted =
        ElementsAre("緑野|100,000|100,000|95,000|", "緑野||60,000|58,000|", "大石||50,000|50,000|3");
    EXPECT_THAT(orders_shown(), discounted);
    // An order is a sum to be paid: a negative one would be a discount larger than the work.
    expect_dialog("keisan_in", [this] {
        expect_error("「発注金額」には0から999999999999999までの数を入力してください。");
        fill("Edit1", "-1000\n");
        EXPECT_EQ(focused(), "Edit1");
        press(Qt::Key_Escape);
    });
    double_click_order(1, "KIN_04");
    EXPECT_THAT(orders_shown(), discounted);
    screenshot();

    test::click_cell(grid("DBGrid4"), 3, "KIN_04");
    expect_message("値引後の発注金額をセットします。");
    press(Shift + F6);  // ordered: no calculator
    click_line(4, "T_NAME01");
    press(Shift + F4);
    register_orders();
    EXPECT_THAT(registered_lines(), ElementsAre("301|5|0|土台|100000", "301|5|0|柱|60000", "301|7|3|梁|50000",
                                                "301|5|0|----発注値引----|-5000", "302|7|3|建方|200000"));
    EXPECT_THAT(registered_budget(), testing::IsSupersetOf({"301|5|0|100000|95000", "301|5|0|60000|60000"}));
}

TEST_F(Breakdown, AnOrderAmountIsTheWholeYenThatItShows) {
    const struct {
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {{"1234.5", "1,235", "1235"}, {"１５００００", "150,000", "150000"}, {"99.4*1", "99", "99"}};
    for (const auto& [typed, shown, stored] : cases) {
        SCOPED_TRACE(typed);
        expect_calculator(typed);
        double_click_order(1, "KIN_04");
        EXPECT_EQ(orders_shown()[0], QString{"緑野|100,000|160,000|"} + shown + "|");
        register_orders();
        EXPECT_THAT(registered_budget(), Contains(QString{"301|5|0|160000|"} + stored));
        EXPECT_EQ(orders_shown()[0], QString{"緑野|100,000|160,000|"} + shown + "|");
    }
    // Letters are no amount, and the calculator says so rather than doing nothing.
    expect_dialog("keisan_in", [this] {
        expect_error("「発注金額」の計算式が正しくありません。\n数字と + - × ÷ ^ ( ) で入力してください。");
        fill("Edit1", "abc\n");
        press(Qt::Key_Escape);
    });
    double_click_order(1, "KIN_04");
    EXPECT_EQ(orders_shown()[0], "緑野|100,000|160,000|99|");
}

TEST_F(Breakdown, ATextOfLineBreaksAloneIsKeptEmptyAndOneNeverTypedStaysNone) {
    const QString texts = "select '[' || coalesce(T_NAME02, 'none') || ']' from %1 where T_NAME01 = '%2'";
    click_line(1, "T_NAME02");
    grid("DBGrid2").dataset().set("T_NAME02", "\r\n");  // as a pasted text brings them
    press(Qt::Key_Return);
    click_line(2, "T_NAME02");
    grid("DBGrid2").dataset().set("T_NAME02", "A\nB");
    press(Qt::Key_Return);
    EXPECT_THAT(line_column("T_NAME02"), ElementsAre("", "AB", ""));
    EXPECT_THAT(work_rows(texts.arg("DAT_JIKKOU_MEISAI2", "土台")), ElementsAre("[]"));
    EXPECT_THAT(work_rows(texts.arg("DAT_JIKKOU_MEISAI2", "梁")), ElementsAre("[none]"));
    register_orders();
    EXPECT_THAT(rows(texts.arg("DAT_JIKKOU_MEISAI", "土台")), ElementsAre("[]"));
    EXPECT_THAT(rows(texts.arg("DAT_JIKKOU_MEISAI", "柱")), ElementsAre("[AB]"));
    EXPECT_THAT(rows(texts.arg("DAT_JIKKOU_MEISAI", "梁")), ElementsAre("[none]"));

    // Taking the job in again, an empty text is none, as it is of every line that comes from elsewhere.
    reset();
    call_up("77");
    EXPECT_THAT(work_rows(texts.arg("DAT_JIKKOU_MEISAI", "土台")), ElementsAre("[none]"));
}

TEST_F(Breakdown, TheGridsBringTheirKeysUntilThePageIsLeft) {
    const struct {
        const char* place;
        std::function<void()> go;
        const char* keys;  // F4, F5, Shift+F2, Shift+F4
    } steps[] = {
        {"the work types", [] {}, "|||削　除"},
        {"the orders", [&] { focus("DBGrid4"); }, "|||発注取消"},
        {"the lines", [&] { click_line(1, "T_NAME01"); }, "工種変更|行挿入|コピー|削　除"},
        {"the orders after the lines", [&] { focus("DBGrid4"); }, "工種変更|行挿入|コピー|発注取消"},
        {"the page anew",
         [&] {
             show_page("予算集計表");
             show_page("発注内訳書");
         },
         "|||発注取消"},
    };
    for (const auto& [place, go, keys] : steps) {
        SCOPED_TRACE(place);
        go();
        EXPECT_EQ(QStringList({text("SB04"), text("SB05"), text("SBS_02"), text("SBS_04")}).join('|'), keys);
    }

    press(F5);
    EXPECT_EQ(focused(), "KOUJI_NO");
    click_line(1, "T_NAME01");
    const QStringList before = names();
    press(F5);
    EXPECT_EQ(names(), QStringList{""} + before);
}

TEST_F(Breakdown, CancellingAnOrderKeepsItsStagesAndOtherWorkTypes) {
    focus("DBGrid4");
    press(Qt::Key_Down);
    EXPECT_EQ(text("SBS_04"), "発注取消");
    press(Shift + F4);
    EXPECT_TRUE(desk().local.is_unregistered());
    register_orders();
    EXPECT_THAT(rows("select KOUSYU, HT_NO, H_DATE, KOUTEI_01 from DAT_JIKKOU where T_CD_2 = 7 order by 1"),
                ElementsAre("301|0|NULL|刻み", "302|3|2024/04/01|NULL"));
    EXPECT_THAT(registered_lines(), Contains("301|7|0|梁|50000"));
}

TEST_F(Breakdown, OrderCommandsAreWholeOrNotAtAll) {
    const struct {
        const char* command;
        std::function<void()> give;
    } commands[] = {
        {"cancelling an order",
         [&] {
             test::click_cell(grid("DBGrid4"), 2, "S_NAME");
             press(Shift + F4);
         }},
        {"discounting an order",
         [&] {
             expect_calculator("99000");
             double_click_order(1, "KIN_04");
         }},
    };
    for (const auto& [command, give] : commands) {
        SCOPED_TRACE(command);
        const auto edited = [&] {
            return work_rows("select * from DAT_JIKKOU2 order by HT_NO, T_CD_2") +
                   work_rows("select * from DAT_JIKKOU_MEISAI2 order by CNT");
        };
        const QStringList before = edited();
        const QStringList shown = orders_shown() + names();
        EXPECT_GT(fail_each_write(desk().local, give,
                                  [&] {
                                      EXPECT_EQ(edited(), before);
                                      EXPECT_EQ(orders_shown() + names(), shown);
                                  }),
                  0);
        EXPECT_NE(edited(), before);
    }
}

TEST_F(Breakdown, TheClipboardCarriesLinesBetweenWorkTypes) {
    press(Shift + F5);  // the lines have not been entered yet
    click_line(1, "T_NAME01");
    press(Shift + F3);  // it has a design budget
    EXPECT_THAT(names(), ElementsAre("土台", "柱", "梁"));

    mark_lines({3, 2});
    press(Shift + F3);
    EXPECT_THAT(names(), ElementsAre("土台", "梁"));
    edit_work_type(302);
    click_line(1, "T_NAME01");
    press(Shift + F5);
    register_orders();
    EXPECT_THAT(registered_lines(), ElementsAre("301|5|0|土台|100000", "301|7|3|梁|50000", "302|5|0|柱|60000",
                                                "302|7|0|梁|50000", "302|7|3|建方|200000"));
}

// However the cell is left, and not only by Enter or as the line is registered.
TEST_F(Breakdown, ATextShowsCutToThePrintedWidthAsSoonAsItsCellIsLeft) {
    const QString typed = QString{40, u'あ'};
    const struct {
        const char* field;
        int pixels;
        std::function<void()> leave;
    } cases[] = {
        {"T_NAME02", 320, [&] { press(Qt::Key_Tab); }},
        {"TAN", 172, [&] { press(Qt::Key_Tab); }},
        {"T_NAME03", 172, [&] { click_line(2, "T_NAME02"); }},
    };
    for (const auto& [field, pixels, leave] : cases) {
        click_line(2, field);
        type(typed);
        leave();
        const QString kept = text::cut_pixels(typed, pixels);
        ASSERT_LT(kept.size(), typed.size()) << field;
        EXPECT_EQ(line_column(field)[1], kept) << field;
    }
    const QString shown =
        QStringList{line_column("T_NAME02")[1], line_column("TAN")[1], line_column("T_NAME03")[1]}.join('|');
    register_orders();
    EXPECT_THAT(rows("select T_NAME02 || '|' || TAN || '|' || T_NAME03 from DAT_JIKKOU_MEISAI where T_NAME01 = '柱'"),
                ElementsAre(shown));
}

TEST_F(Breakdown, ALineTooWideForTheClipboardIsNotCut) {
    click_line(2, "T_NAME03");
    type(QString{21, 'x'});
    expect_error("コピーできません");
    press(Shift + F3);
    EXPECT_THAT(names(), ElementsAre("土台", "柱", "梁"));
}

TEST_F(Breakdown, DeletingNeedsTheRight) {
    click_line(1, "J_KAZU");
    press(Qt::Key_Delete);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(line_column("J_KAZU")[0], "10.00");
    click_line(2, "J_KAZU");
    expect_question("削除しますか", Answer::yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_THAT(names(), ElementsAre("土台", "梁"));

    shared().run("update MAS_SYAIN set KANRI_04 = 0");
    restart();
    call_up("77");
    edit_work_type(301);
    click_line(2, "J_KAZU");
    press(Qt::Key_Delete, Qt::ControlModifier);
    press(Shift + F4);
    focus("DBGrid4");
    press(Qt::Key_Down);
    press(Shift + F4);
    EXPECT_THAT(orders_shown(), ElementsAre("緑野|100,000|160,000|160,000|", "大石||50,000|50,000|3"));
}

TEST_F(Breakdown, MovedLinesCountOnlyInTheirNewWorkType) {
    click("CheckBox4");
    click_line(3, "T_NAME01");
    expect_message("発注済み明細は、移動できません。");
    press(F4);
    click_line(1, "KIN_01");
    type("9000\n");
    expect_pick("Form_kou", "CD", 301);
    press(F4);
    EXPECT_THAT(names(), ElementsAre("土台", "柱", "梁"));

    mark_lines({3, 2});
    expect_pick("Form_kou", "CD", 402);
    press(F4);
    EXPECT_THAT(test::column_texts(grid("DBGrid3"), "CD"), ElementsAre("301", "302", "402"));
    EXPECT_THAT(names(), ElementsAre("柱"));
    register_orders();
    EXPECT_THAT(registered_budget(), ElementsAre("301|5|0|90000|90000", "301|7|3|50000|50000", "302|7|3|200000|200000",
                                                 "402|5|0|60000|60000"));
}

TEST_F(Breakdown, AJumpKeepsTheEditsAndStopsAtTheNextListedWorkType) {
    shared().run("insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01) values (3, 5, '造作')");
    click_line(2, "J_KAZU");
    type("1");
    expect_pick("Form_kou", "CD", 305);
    test::double_click_cell(grid("DBGrid3"), 2, "CD");
    EXPECT_THAT(names(), ElementsAre("外壁工事"));
    register_orders();
    EXPECT_THAT(registered_lines(), Contains("301|5|0|柱|3000"));
}

TEST_F(Breakdown, LinesWithHalfAWorkTypeAreKeptOnce) {
    shared().run("insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01) values (3, 0, '木工事一式')");
    shared().run("update DAT_JIKKOU_MEISAI set L_KUBUN = 0 where T_NAME01 = '柱'");
    shared().run("update DAT_JIKKOU_MEISAI set M_KUBUN = 0 where T_NAME01 = '建方'");
    shared().run("update DAT_JIKKOU set KOUSYU = 300 where KOUSYU = 302");
    restart();
    call_up("77");
    edit_work_type(300);
    EXPECT_THAT(names(), ElementsAre("建方"));
    edit_work_type(0);
    EXPECT_THAT(names(), ElementsAre("柱", "建方"));
    edit_work_type(301);
    register_orders();
    EXPECT_EQ(registered_lines().size(), 4);
    EXPECT_THAT(rows("select sum(KIN_04) from DAT_JIKKOU"), ElementsAre("410000"));
}

// Such a line is protected like any other that carries a design budget, however empty it looks.
TEST_F(Breakdown, AFreeLineWithOnlyADesignBudgetOutlastsWalkingAndRegistration) {
    shared().run(
        "insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, TAN, J_KAZU, KIN_01, KIN_03,"
        " KIN_05, T_CD_2, HT_NO) values ('77', 4, 2, 5, -101, '外壁工事', '式', 1, 0, 0, 80000, 0, 0)");
    shared().run(
        "insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, HT_NO, KIN_03, KIN_04, KIN_05, KIN_06)"
        " values ('77', 402, 0, 0, 0, 0, 80000, 80000)");
    restart();
    call_up("77");
    const QString stored = "select KOUSYU, KAMOKU, T_NAME01, KIN_05 from DAT_JIKKOU_MEISAI where KOUSYU = 402";
    const QStringList budget = registered_budget();

    for (const int away : {301, 302}) {
        edit_work_type(402);
        EXPECT_THAT(test::row_texts(grid("DBGrid2")), ElementsAre("1|外壁工事||80,000|1.00|式|||||"));
        edit_work_type(away);
        EXPECT_THAT(work_rows(stored), ElementsAre("402|-101|外壁工事|80000"));
    }
    EXPECT_FALSE(desk().local.is_unregistered());
    register_orders();
    EXPECT_THAT(rows("select L_KUBUN * 100 + M_KUBUN, KAMOKU, T_NAME01, KIN_05 from DAT_JIKKOU_MEISAI"
                     " where K_NO = '77' and KAMOKU = -101"),
                ElementsAre("402|-101|外壁工事|80000"));
    EXPECT_EQ(registered_budget(), budget);
}

TEST_F(Breakdown, AFreeLineGivenATraderStaysOnScreenAndIsRegistered) {
    edit_work_type(402);
    expect_pick("trad_sen2", "T_CD", 9);
    double_click_line(1, "S_NAME");
    focus("DBGrid4");
    EXPECT_THAT(test::row_texts(grid("DBGrid2")), ElementsAre("1|外壁工事|||1.00|式|||O'Kubo||"));
    register_orders();
    EXPECT_THAT(registered_lines(), Contains("402|9|0|外壁工事|0"));
}

TEST_F(Breakdown, AFailedWriteBackKeepsTheWorkTypeAndItsEdits) {
    expect_calculator("1");
    double_click_line(2, "J_KAZU");
    focus("DBGrid3");
    const QString stored = "select T_NAME01, KIN_03 from DAT_JIKKOU_MEISAI order by 1";
    const QStringList before = work_rows(stored);
    desk().local.set_observer([](const QString& sql) {
        if (sql.startsWith("insert into DAT_JIKKOU select")) throw Failure{"書き込みの失敗"};
    });
    expect_error("書き込みの失敗");
    press(Qt::Key_Down);
    expect_error("書き込みの失敗");
    show_page("予算集計表");
    desk().local.set_observer({});

    EXPECT_TRUE(find<ui::Page>("TabSheet2").is_active());
    EXPECT_EQ(grid("DBGrid3").dataset()["CD"].integer(), 301);
    EXPECT_THAT(line_column("KIN_03"), ElementsAre("100,000", "3,000", "50,000"));
    EXPECT_EQ(work_rows(stored), before);
}

TEST_F(Breakdown, TheExportOfAllLinesHasTheLatestEdit) {
    click_line(2, "J_KAZU");
    type("-2");
    const QString file = folder() + "/all.csv";
    expect_file_dialog(file);
    press(F7);
    const QStringList lines = sys::read_lines(file).value();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], R"("301","2","柱","","","-2.00","本","3,000","-6,000","緑野","","")");
    EXPECT_EQ(line_column("KIN_03")[1], "-6,000");
}

TEST_F(Breakdown, TheExportOfAllLinesTitlesTheGridsColumnsAndWritesWhatItShows) {
    const QString file = folder() + "/all.csv";
    expect_file_dialog(file);
    press(F7);
    const QStringList lines = sys::read_lines(file).value();
    EXPECT_THAT(
        lines,
        ElementsAre(
            R"("工種","№","名　称","摘　要","設計予算","数 量","単位","単　価","金　額","業者名","発注日","備考")",
            R"("301","1","土台","","100,000","10.00","本","10,000","100,000","緑野","","")",
            R"("301","2","柱","","","20.00","本","3,000","60,000","緑野","","")",
            R"("301","3","梁","","","5.00","本","10,000","50,000","大石","24/04/01","")",
            R"("302","4","建方","","250,000","1.00","式","200,000","200,000","大石","24/04/01","")"));
}

// The work tables start afresh with the next start, so a change that is not registered would be lost, by F12 as by
// the close box. Over none the close box asks as ever, and F12 ends at once.
TEST_F(Breakdown, ClosingNamesAChangeNotRegisteredAndOverNoneOnlyTheCloseBoxAsks) {
    click_line(2, "J_KAZU");
    type("1");
    const QString lost = "発注内容の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    expect_question(lost, Answer::no);
    window->close();
    expect_question(lost, Answer::no);
    press(F12);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(orders_shown()[0], "緑野|100,000|103,000|103,000|");

    register_orders();
    expect_question("終了しますか？", Answer::no);
    window->close();
    ASSERT_TRUE(window->isVisible());
    press(F12);
    EXPECT_FALSE(window->isVisible());
}

// Calling up a job, the same again or another, replaces the work tables: over a change not registered it asks first,
// and No keeps the change under the open job's number.
TEST_F(Breakdown, AJobCalledUpOverAChangeNotRegisteredAsksFirst) {
    click_line(2, "J_KAZU");
    type("1");
    const QString question =
        "発注内容の変更が登録されていません。\n工事番号 77 "
        "の工事を呼び出すと、この変更は失われます。\n\n呼び出しますか？";
    const auto search = [this, &question](std::optional<Answer> answer) {
        expect_pick("work_sel", "K_NO", "77");
        if (answer) expect_question(question, *answer);
        press(F5);
    };
    const auto lines = [this] { return work_rows("select * from DAT_JIKKOU_MEISAI order by CNT"); };
    show_page("予算集計表");  // where F5 searches the jobs
    const QStringList changed = lines();
    search(Answer::no);
    EXPECT_EQ(text("KOUJI_NO"), "77");
    EXPECT_EQ(lines(), changed);
    EXPECT_TRUE(desk().local.is_unregistered());
    search(Answer::yes);
    const QStringList as_registered = lines();
    EXPECT_NE(as_registered, changed);
    EXPECT_FALSE(desk().local.is_unregistered());
    search(std::nullopt);  // as registered, without a question
    EXPECT_EQ(lines(), as_registered);
}

}  // namespace
