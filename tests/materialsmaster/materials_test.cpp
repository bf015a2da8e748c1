#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "master_test.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cp932.h"

namespace materialsmaster {
namespace {

class Materials : public MasterTest {
protected:
    void SetUp() override { open("部　材"); }

    void search(const QString& word) {
        fill("Edit1", word);
        click("SpeedButton1");
    }
};

TEST_F(Materials, EnterWalksThroughANewRowWithItsPickers) {
    go_to_material(3, "B_CD");
    type("\n柱\n\n");
    expect_dialog("Form_tani_sel", [&] { type("\n"); });
    type("\n");
    expect_dialog("keisan_in", [&] { type("1000/3\n"); });
    press(Qt::Key_Space);
    type("412.5\n\n\n");
    EXPECT_EQ(grid("DBGrid3").selected_field(), "S_CD");
    expect_dialog("trad_sen2", [&] { press(Qt::Key_Escape); });
    type("\n");
    expect_dialog("Form_kamoku", [&] {
        press(Qt::Key_Down);
        type("\n");
    });
    double_click("DBGrid3");
    screenshot("entry");
    register_list("部材");

    // The namesake of another category has moved here.
    EXPECT_THAT(
        rows("select BL_KUBUN, BS_KUBUN, TANI, KIN_01, KIN_02, KU_KAMOKU, B_CD from MAS_BUZAI where NAME01 = '柱'"),
        ElementsAre("1|4|本|333.33|413|201|1-1-00040"));
}

TEST_F(Materials, APriceShowsTheDecimalsThatItKeepsWhetherCalculatedOrTyped) {
    // The calculator cuts 1000/3 and a typed 1234.565 is rounded, each to the decimals of its column: the cost two,
    // the list price none, and the unit price those of 単価桁数.
    const struct {
        const char* unit_price_decimals;
        QStringList shown;  // 原価, 単価, 定価: calculated, then typed
        QString stored;
    } cases[] = {
        {"0", {"333.33", "333", "333", "1,234.57", "1,235", "1,235"}, "333.33|333|333, 1234.57|1235|1235"},
        {"1", {"333.33", "333.3", "333", "1,234.57", "1,234.6", "1,235"}, "333.33|333.3|333, 1234.57|1234.6|1235"},
        {"2", {"333.33", "333.33", "333", "1,234.57", "1,234.57", "1,235"}, "333.33|333.33|333, 1234.57|1234.57|1235"},
    };
    const QStringList prices{"KIN_01", "KIN_02", "KIN_06"};
    for (const auto& [decimals, shown, stored] : cases) {
        SCOPED_TRACE(decimals);
        sys::write_lines("SYSTEM.DAT", {"会社名１=41", QString{"単価桁数="} + decimals});
        open("部　材");
        for (const QString& price : prices) {
            go_to_material(1, price);
            expect_dialog("keisan_in", [&] {
                fill("Edit1", "1000/3");
                type("\n");
            });
            press(Qt::Key_Space);
            go_to_material(2, price);
            type("1234.565\n");
        }
        QStringList texts;
        for (const int row : {0, 1}) {
            for (const QString& price : prices) texts += materials(price).at(row);
        }
        EXPECT_EQ(texts, shown);
        register_list("部材");
        EXPECT_EQ(rows("select KIN_01, KIN_02, KIN_06 from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 and "
                       "BS_KUBUN < 3 order by BS_KUBUN")
                      .join(", "),
                  stored);
    }
}

TEST_F(Materials, FinishingItemsFollowAndUntouchedPricesKeepTheirDecimals) {
    go_to_material(2, "KIN_01");
    type("\n");
    go_to_material(1, "KIN_02");
    type("412.5");
    expect_question("部材マスターを登録しますか？", Answer::no);
    press(F3);
    expect_all_or_nothing("部材", "DBGrid3");
    EXPECT_THAT(rows("select KIN_02, BS_KUBUN, B_CD, KETA from MAS_SIAGE02"), ElementsAre("413|1|1-1-00010|0"));
    EXPECT_THAT(rows("select KIN_01 from MAS_BUZAI where NAME01 = 'クランプ'"), ElementsAre("333.33"));
}

TEST_F(Materials, WithoutTheLinkOnlyNamesakesOfTheCategoryGo) {
    shared().run("delete from LOOK_KIHON where NAME = 'JUTAKU'");
    add("MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, TANI)", {"1, 1, 4, 'ｸﾗﾝﾌﾟ', '個'", "1, 1, 5, '柱', '本'"});
    open("部　材");
    register_list("部材");
    EXPECT_THAT(materials(), ElementsAre("単管", "足場板", "ｸﾗﾝﾌﾟ", "柱"));
    EXPECT_THAT(places(), testing::Contains("2|1|柱"));
    EXPECT_THAT(rows("select KIN_02 from MAS_SIAGE02"), ElementsAre("NULL"));
}

TEST_F(Materials, PastedRowsAreSortedAndFoundLikeTheOthers) {
    go_to_material(3, "№");
    test::click_cell(grid("DBGrid3"), 1, "№", Qt::ControlModifier);
    press(F5);
    click("DBNavigator3_next");
    press(F7);
    EXPECT_THAT(materials(), ElementsAre("シート", "単管", "足場板"));
    test::click_title(grid("DBGrid3"), "利益率");
    EXPECT_THAT(materials(), ElementsAre("足場板", "シート", "単管"));
    test::click_title(grid("DBGrid3"), "KIN_01");
    EXPECT_THAT(materials(), ElementsAre("足場板", "単管", "シート"));
    search("4m");
    EXPECT_THAT(materials(), ElementsAre("足場板", "単管"));

    expect_question("ほかの中項目を選ぶと、この変更は失われます。", Answer::yes);
    click("DBNavigator3_previous");
    EXPECT_EQ(text("SpeedButton1"), "検索絞込 &S");
}

// Rows on their way to another category do not let it drop what is typed without a word; a cut alone asks nothing.
TEST_F(Materials, AnotherCategoryWithRowsCutOrCopiedStillAsksForWhatIsTyped) {
    const QString question =
        "部材の変更が登録されていません。\nほかの中項目を選ぶと、この変更は失われます。\n"
        "切取・コピーした行は、このあとも貼り付けられます。\n\n選びますか？";
    go_to_material(3, "№");
    test::click_cell(grid("DBGrid3"), 1, "№", Qt::ControlModifier);
    press(F5);
    go_to_material(2, "KIN_02");
    type("900\n");
    const QString middle = text("DBEdit6");
    expect_question(question, Answer::no);
    click("DBNavigator3_next");
    EXPECT_EQ(text("DBEdit6"), middle);
    EXPECT_EQ(materials("KIN_02")[1], "900");

    register_list("部材");
    press(F6);
    click("DBNavigator3_next");
    EXPECT_NE(text("DBEdit6"), middle);
    press(F7);
    EXPECT_THAT(materials(), ElementsAre("シート", "単管"));
}

TEST_F(Materials, TheRegisterKeyFirstMergesANarrowedList) {
    search("4m");
    EXPECT_EQ(text("SpeedButton1"), "リセット");
    go_to_material(1, "KIN_02");
    type("1500");
    go_to_material(2);
    type("鋼板");
    press(F3);
    EXPECT_THAT(materials(), ElementsAre("単管", "クランプ", "足場板", "鋼板"));
    EXPECT_EQ(materials("KIN_02").first(), "1,500");
    EXPECT_EQ(text("Edit1"), "");
}

TEST_F(Materials, RowKeys) {
    go_to_material(2);
    press(F8);
    EXPECT_THAT(materials("KIN_02"), ElementsAre("1,200", "1,200", "400", ""));
    type(QString(25, u'あ'));
    press(F4);
    press(Qt::Key_Down);  // removes the blank row
    EXPECT_THAT(materials(), ElementsAre("単管", QString(20, u'あ'), "クランプ", "足場板"));
    press(F6);
    EXPECT_THAT(materials(), ElementsAre("単管", QString(20, u'あ'), "足場板"));

    go_to_material(3, "№");
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    type("ネット");
    go_to_material(1, "KETA");
    press(Qt::Key_Delete);
    EXPECT_THAT(test::rows_as_text(window->desk().local, "select CNT, BM_KUBUN, KETA from BUZAI_S order by CNT"),
                ElementsAre("1|1|NULL", "2|1|0", "3|1|0", "4|1|NULL"));
}

// A name copied from a spreadsheet keeps its words: a cell of two lines, or two cells, is one line of them.
TEST_F(Materials, ANamePastedKeepsItsWordsOnOneLine) {
    go_to_material(2);
    paste("杉\r\n板\t乾燥\r\n");
    press(Qt::Key_Tab);
    EXPECT_EQ(materials().value(1), "杉 板 乾燥");
}

// They are read as 0 wherever the list is loaded.
TEST_F(Materials, EmptiedDigitsShowTheirZeroAsSoonAsTheCellIsLeft) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"by Tab", [&] { press(Qt::Key_Tab); }},
        {"by a click", [&] { go_to_material(1, "NAME01"); }},
    };
    for (const auto& [way, leave] : ways) {
        go_to_material(1, "KETA");
        type("5\n");
        go_to_material(1, "KETA");
        press(Qt::Key_Backspace);
        EXPECT_EQ(materials("KETA")[0], "") << way;
        leave();
        EXPECT_EQ(materials("KETA")[0], "0") << way;
    }
    go_to_material(2, "NAME01");
    EXPECT_EQ(materials("KETA")[0], "0");
}

TEST_F(Materials, ACodeOrDigitsThatCannotBeStoredAreRefusedAtTheCellByItsCaption) {
    const auto first_row = [&] {
        return test::rows_as_text(window->desk().local, "select S_CD, KU_KAMOKU, KETA from BUZAI_S where CNT = 1");
    };
    const QStringList before = first_row();
    shared().run("insert into LOOK_KAMOKU (CD, NAME) values (301, '仮設')");
    shared().run("insert into MAS_SIIRE (T_CD, T_NAME03) values (7, '大和')");
    const QString trader = "「業者CD」には0から2147483647までの数を入力してください。";
    const QString account = "「科目」には0から32767までの数を入力してください。";
    const struct {
        const char* field;
        const char* typed;
        QString refusal;
    } cases[] = {
        {"S_CD", "-5", trader},
        {"S_CD", "12345678901", trader},
        {"KU_KAMOKU", "-1", account},
        {"KU_KAMOKU", "99999", account},
        {"KETA", "-3", "「桁」には0から32767までの数を入力してください。"},
        // Codes that no picker could give.
        {"S_CD", "99999", "「業者CD」には登録されている業者のコードを入力してください。"},
        {"KU_KAMOKU", "9999", "「科目」には登録されている科目のコードを入力してください。"},
    };
    for (const auto& [field, typed, refusal] : cases) {
        go_to_material(1, field);
        expect_error(refusal);
        type(QString{typed} + "\n");
        EXPECT_EQ(grid("DBGrid3").selected_field(), field) << typed;
        press(Qt::Key_Escape);
        EXPECT_EQ(first_row(), before) << typed;
    }
    go_to_material(1, "KETA");
    type("2\n");
    go_to_material(2, "S_CD");
    type("7");
    go_to_material(2, "KU_KAMOKU");
    type("301");
    go_to_material(1, "NAME01");
    register_list("部材");
    EXPECT_THAT(
        rows("select S_CD, KU_KAMOKU, KETA from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 order by BS_KUBUN"),
        ElementsAre("0|0|2", "7|301|0", "0|0|0"));
}

TEST_F(Materials, APasteWithNothingCutOrCopiedSaysSo) {
    for (const auto& [page, grid_name] :
         {std::pair{"部　材", "DBGrid3"}, {"中項目", "DBGrid2"}, {"大項目", "DBGrid1"}}) {
        show(page);
        const QStringList before = test::row_texts(grid(grid_name));
        expect_message(QString{page} == "部　材" ? "貼り付ける行がありません。先にコピーか切取をしてください。"
                                                 : "貼り付ける行がありません。先に切取をしてください。");
        press(F7);
        EXPECT_EQ(test::row_texts(grid(grid_name)), before) << page;
    }
    // It still tidies the list, as every paste does: a blank row goes.
    show("部　材");
    go_to_material(2);
    press(F4);
    expect_message("貼り付ける行がありません。先にコピーか切取をしてください。");
    press(F7);
    EXPECT_THAT(materials(), ElementsAre("単管", "クランプ", "足場板"));
}

TEST_F(Materials, AFailedPasteKeepsTheListAndTheClipboard) {
    press(F6);
    fail_each_write(
        window->desk().local, [&] { press(F7); }, [&] { EXPECT_THAT(materials(), ElementsAre("クランプ", "足場板")); });
    EXPECT_THAT(materials(), ElementsAre("単管", "クランプ", "足場板"));
}

TEST_F(Materials, ToolsChangeEveryRowAndKeepWhatIsBeingTyped) {
    fill("KIN_01", "２５");  // as an input method gives it
    click("SpeedButton2");
    EXPECT_THAT(materials("KIN_02"), ElementsAre("1,200", "440", "1,300"));
    EXPECT_EQ(materials("利益率").first(), "25.00");
    for (const auto& [rate, refusal] : {std::pair{"abc", "「× ％」には数値を入力してください。"},
                                        {"0", "「× ％」には1から99までの数を入力してください。"}}) {
        fill("KIN_01", rate);
        expect_error(refusal);
        click("SpeedButton2");
        EXPECT_EQ(focused(), "KIN_01");
        EXPECT_THAT(materials("KIN_02"), ElementsAre("1,200", "440", "1,300")) << rate;
    }
    fill("KIN_01", "25");
    fill("ComboBox2", "売価");
    expect_error("売価");
    click("SpeedButton2");

    go_to_material(1, "B_CD");
    type("1-1-00010");
    go_to_material(2, "B_CD");
    type("11-1-00010");
    click("SpeedButton8");
    EXPECT_THAT(materials("B_CD"), ElementsAre("", "11-1-00010", ""));
    expect_dialog("Form_kamoku", [&] { type("\n"); });
    click("SpeedButton4");
    EXPECT_THAT(materials("KU_KAMOKU"), testing::Each("101"));
}

// A calculated price is judged as a typed one is, and the master is given what the list shows.
TEST_F(Materials, ThePriceToolGivesOnlyPricesThatItsCellsTakeAndTheMasterWhatTheListShows) {
    go_to_material(3, "KIN_01");
    type("999999999999999\n");
    fill("ComboBox2", "原価");
    const QStringList shown = materials("KIN_02");
    // Rounded to a thousand yen, even the price that equals the cost has sixteen digits.
    for (const auto& [rate, price] : {std::pair{"200", "2,000,000,000,000,000"}, {"100", "1,000,000,000,000,000"}}) {
        fill("KIN_01", rate);
        expect_error(
            QString{"計算すると、「足場板　4m　枚」の「単価」が%1になり、15桁を超えます。\n「× ％」を見直し"
                    "てください。"}
                .arg(price));
        click("SpeedButton2");
        EXPECT_EQ(focused(), "KIN_01");
        EXPECT_EQ(materials("KIN_02"), shown) << rate;
    }

    go_to_material(3, "KIN_01");
    type("1000\n");
    fill("KIN_01", "25");
    fill("ComboBox2", "利益率");
    click("SpeedButton2");
    EXPECT_THAT(materials("KIN_02"), ElementsAre("1,200", "440", "1,300"));
    register_list("部材");
    EXPECT_THAT(rows("select KIN_02 from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 order by BS_KUBUN"),
                ElementsAre("1200", "440", "1300"));
}

TEST_F(Materials, FilesGoOutAndComeIn) {
    expect_question("部材マスターをＣＳＶファイルに変換しますか？", Answer::yes);
    expect_file_dialog(sys::resolve("out.csv"));
    press(F10);
    EXPECT_EQ(sys::read_lines("out.csv")->at(1), R"("1","単管","4m","本","900","1,200","25.00","","","","","0","")");

    // A cost shows the decimals that it keeps, and the file holds it in whole yen as it always has.
    go_to_material(1, "KIN_01");
    type("900.25\n");
    EXPECT_EQ(materials("KIN_01").at(0), "900.25");
    expect_question("部材マスターをＣＳＶファイルに変換しますか？", Answer::yes);
    expect_file_dialog(sys::resolve("out.csv"));
    press(F10);
    EXPECT_EQ(sys::read_lines("out.csv")->at(1).section(',', 4, 4), R"("900")");
    EXPECT_EQ(materials("KIN_01").at(0), "900.25");

    sys::write_lines("list.Csv", {"名称,単位", "砂,立方メートル"});
    go_to_material(2);
    expect_question("読み込みますか？", Answer::yes);
    expect_file_dialog(sys::resolve("list.Csv"));
    expect_dialog("BZAI_CMV", [&] { click("SpeedButton1"); });
    press(F11);
    EXPECT_THAT(materials("TANI"), ElementsAre("本", "立方メ", "個", "枚"));
}

// A file's values are judged as the list's cells judge them when typed, and what they refuse is named by its line.
TEST_F(Materials, AnImportedLineIsJudgedAsItsCellsAre) {
    shared().run("insert into LOOK_KAMOKU (CD, NAME) values (301, '仮設')");
    shared().run("insert into MAS_SIIRE (T_CD, T_NAME03) values (7, '大和')");
    sys::write_lines("list.csv", {"名称,単価,発注先ＣＤ,科目", "砂,１２,7,301", "砂利,abc,,",
                                  "石," + QString{20, u'9'} + ",,", "土,5,99999,", "泥,5,,-5", "岩,5,,302"});
    go_to_material(1);
    expect_question("読み込みますか？", Answer::yes);
    expect_file_dialog(sys::resolve("list.csv"));
    expect_dialog("BZAI_CMV", [&] {
        expect_message(
            "4行を取り込めませんでした。\n"
            "4行目: 「単価」には-999999999999999から999999999999999までの数を入力してください。\n"
            "5行目: 「発注先ＣＤ」には登録されている業者のコードを入力してください。\n"
            "6行目: 「科目」には0から32767までの数を入力してください。\n"
            "7行目: 「科目」には登録されている科目のコードを入力してください。\n\n"
            "1行は数値として読めない値を0として取り込みました。\n"
            "3行目: 「単価」");
        click("SpeedButton1");
    });
    press(F11);
    EXPECT_THAT(materials().first(3), ElementsAre("砂", "砂利", "単管"));
    EXPECT_THAT(materials("KIN_02").first(2), ElementsAre("12", ""));
    EXPECT_THAT(materials("S_CD").first(2), ElementsAre("7", ""));
    EXPECT_THAT(materials("KU_KAMOKU").first(2), ElementsAre("301", ""));
}

// A file is read in the code it was saved in and cut where it cuts itself: a tab-separated one at its tabs only, so
// that a comma is the figure's, and a quoted cell over its line ends, as a spreadsheet writes a cell of two lines,
// which the one-line name takes as a blank. A line that is refused is named by the line where it starts in the file.
TEST_F(Materials, AnImportedFileIsCutWhereItsSpreadsheetCutIt) {
    const struct {
        QByteArray file;
        QStringList examples;  // of the mapping
        QStringList imported;  // 名称|単価|摘要
        QString message;
    } cases[] = {
        {text::encode(u"名称,単価,摘要\r\n\"杉\r\n板\",100,乾燥\r\n"), {"杉板", "100", "乾燥"}, {"杉 板|100|乾燥"}, {}},
        {QString{"名称,単価\n杉板,100\n"}.toUtf8(), {"杉板", "100"}, {"杉板|100|"}, {}},
        {text::encode(u"名称\t単価\t摘要\r\n杉板\t1,200\t乾燥\r\n\"3\"\"\t管\"\t\"2,000\"\t\r\n"),
         {"杉板", "1,200", "乾燥"},
         {"杉板|1,200|乾燥", "3\" 管|2,000|"},
         {}},
        {text::encode(QString{"名称,単価,摘要\n\"杉\n\n板\",100\n釘,5,x\n\"砂\r\n利\","} + QString{16, u'9'} + ",y\n"),
         {"杉板", "100", ""},
         {"釘|5|x"},
         "2行を取り込めませんでした。\n"
         "2行目: 「摘要」の列がありません。\n"
         "6行目: 「単価」には-999999999999999から999999999999999までの数を入力してください。"},
    };
    for (const auto& [file, examples, imported, message] : cases) {
        SCOPED_TRACE(file.toStdString());
        sys::write_bytes("list.csv", file);
        go_to_material(1);
        expect_question("読み込みますか？", Answer::yes);
        expect_file_dialog(sys::resolve("list.csv"));
        expect_dialog("BZAI_CMV", [&] {
            EXPECT_EQ(test::column_texts(grid("DBGrid2"), "NAME02"), examples);
            if (!message.isEmpty()) expect_message(message);
            click("SpeedButton1");
        });
        press(F11);
        QStringList listed;
        for (int row = 0; row < imported.size(); ++row) {
            listed << materials().at(row) + "|" + materials("KIN_02").at(row) + "|" + materials("NAME02").at(row);
        }
        EXPECT_EQ(listed, imported);
    }
}

// A file cut inside a character is refused by its name and line, and adds nothing.
TEST_F(Materials, AnImportedFileValidInNoCodeIsRefusedByItsNameAndLine) {
    sys::write_bytes("list.csv", QString{"名称,単価\n杉板,100"}.toUtf8().chopped(5));
    go_to_material(1);
    const QStringList before = materials();
    expect_question("読み込みますか？", Answer::yes);
    expect_file_dialog(sys::resolve("list.csv"));
    expect_error("ファイルを読み込めません。\n" + sys::resolve("list.csv") +
                 " の 2 行目に、UTF-8 でも Shift_JIS でもない文字があります。");
    press(F11);
    EXPECT_EQ(materials(), before);
}

TEST_F(Materials, RenamingReachesTheMastersButNotFromABlankRow) {
    const auto rename = [&](const QString& name) {
        expect_dialog("Form3", [&] {
            fill("Edit2", name);
            click("BitBtn1");
        });
        press(Shift + F2);
    };
    add("MAS_SIAGE02 (BUI)", {"1"});
    rename("鋼管");
    press(F4);
    rename("筋交");
    EXPECT_THAT(materials(), ElementsAre("筋交", "鋼管", "クランプ", "足場板"));
    EXPECT_EQ(places().first(), "1|1|鋼管");
    EXPECT_THAT(rows("select NAME_01 from MAS_SIAGE02 order by BUI"), ElementsAre("鋼管", "NULL"));

    // Nothing at all would leave a material that the next registration drops.
    test::click_cell(grid("DBGrid3"), 2, "NAME01");
    expect_dialog("Form3", [&] {
        for (const char* after : {"Edit2", "Edit4", "Edit8"}) fill(after, "");
        expect_error("修正後の名称・摘要・単位のいずれかを入力してください。");
        click("BitBtn1");
        EXPECT_EQ(focused(), "Edit2");
        click("BitBtn2");
    });
    press(Shift + F2);
    EXPECT_EQ(places().first(), "1|1|鋼管");

    // The list has followed the masters, and registers as the renamed master stands.
    register_list("部材");
    EXPECT_THAT(places(), testing::IsSupersetOf({"1|1|筋交", "1|1|鋼管"}));
}

// The rows that a search hides are renamed with the masters, so that ending the search brings no old name back.
TEST_F(Materials, ARenameWhileSearchingStaysWhenTheSearchEnds) {
    search("足場");
    expect_dialog("Form3", [&] {
        fill("Edit2", "足場材");
        click("BitBtn1");
    });
    press(Shift + F2);
    click("SpeedButton1");
    EXPECT_THAT(materials(), ElementsAre("単管", "クランプ", "足場材"));
    register_list("部材");
    EXPECT_THAT(rows("select NAME01 from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 order by BS_KUBUN"),
                ElementsAre("単管", "クランプ", "足場材"));
}

// A registration keeps one material of a name, description and unit, and with the link in one category only.
TEST_F(Materials, ARenameThatWouldMakeTwoMaterialsOneIsRefused) {
    const QStringList before = stored();
    const struct {
        int record;
        QStringList after;
        QString refusal;
    } cases[] = {
        {2, {"足場板", "4m", "枚"}, "修正すると、「クランプ　個」と「足場板　4m　枚」が\n同じ部材になり"},
        {1, {"柱", "", "本"}, "修正すると、「単管　4m　本」と「柱　本」が\n同じ部材になり"},
    };
    for (const auto& [record, after, refusal] : cases) {
        go_to_material(record);
        expect_dialog("Form3", [&] {
            fill("Edit2", after[0]);
            fill("Edit4", after[1]);
            fill("Edit8", after[2]);
            expect_error(refusal);
            click("BitBtn1");
            click("BitBtn2");
        });
        press(Shift + F2);
        EXPECT_EQ(stored(), before) << record;
        EXPECT_THAT(materials(), ElementsAre("単管", "クランプ", "足場板"));
    }
}

TEST_F(Materials, ReplacingChangesEachTextOnce) {
    add("MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01)", {"1, 1, 4, '単管B'", "2, 1, 2, '単管'"});
    open("部　材");
    go_to_material(1, "KIN_01");
    expect_message("即時更新");
    expect_dialog("Form7", [&] {
        click("Button1");  // nothing to search for
        fill("Edit1", "単管");
        fill("Edit2", "単管B");
        fill("Edit9", "クランプ");
        click("CheckBox1");
        click("Button1");
    });
    expect_dialog("Form7", [&] { click("BitBtn2"); });
    press(Shift + F1);
    EXPECT_THAT(materials(), ElementsAre("単管B", "ｸﾗﾝﾌﾟ", "足場板", "単管BB"));
    EXPECT_THAT(places(), testing::Contains("2|1|単管"));
    EXPECT_THAT(rows("select NAME_01 from MAS_SIAGE02"), ElementsAre("単管B"));
}

// A replaced text is judged before it is cut to its line: cut, two names that differ only at their ends would read the
// same, and a registration would keep one of the two.
TEST_F(Materials, AReplacementThatTheMasterCouldNotKeepApartIsRefusedBeforeAnythingIsWritten) {
    add("MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, TANI)",
        {"1, 1, 4, '鋼管Ａ１', null, '本'", "1, 1, 5, '鋼管Ａ２', null, '本'", "1, 1, 6, '足場板Ｘ', '4m', '枚'",
         "2, 1, 2, '鋼管Ｂ１', null, '本'"});
    open("部　材");
    const auto replace = [&](const char* search_edit, const QString& search, const QString& replacement,
                             const QString& refusal) {
        go_to_material(1, "KIN_01");
        expect_message("即時更新");
        expect_dialog("Form7", [&] {
            const QString replacement_edit = QString{"Edit%1"}.arg(QString{search_edit}.mid(4).toInt() + 1);
            fill(search_edit, search);
            fill(replacement_edit, replacement);
            if (refusal.isEmpty()) return click("Button1");
            expect_error(refusal);
            click("Button1");
            // Of the two rows of a caption, the one whose replacement is too long.
            if (refusal.contains("長すぎます")) {
                EXPECT_EQ(focused(), replacement_edit);
            }
            click("BitBtn2");
        });
        expect_dialog("Form7", [&] { click("BitBtn2"); });
        press(Shift + F1);
    };
    const QStringList before = stored();
    const QStringList shown = materials();
    const struct {
        const char* search_edit;
        QString search, replacement, refusal;
    } refused[] = {
        {"Edit9", "鋼", QString(24, u'亜'), "置換後の「名称」が長すぎます（半角40文字、全角20文字まで）。"},
        {"Edit9", "鋼", QString(36, u'a'), "置換後の「名称」が長すぎます（半角40文字、全角20文字まで）。"},
        {"Edit7", "本", "本入り箱", "置換後の「単位」が長すぎます（半角6文字、全角3文字まで）。"},
        {"Edit9", "Ｘ", "", "置換すると、「足場板　4m　枚」と「足場板Ｘ　4m　枚」が\n同じ部材になり"},
        // With the link a material lives in one category, and registering this one would take it from the other.
        {"Edit9", "Ａ", "Ｂ", "置換すると、「鋼管Ａ１　本」と「鋼管Ｂ１　本」が\n同じ部材になり"},
    };
    for (const auto& [search_edit, search, replacement, refusal] : refused) {
        SCOPED_TRACE(replacement.toStdString());
        replace(search_edit, search, replacement, refusal);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(materials(), shown);
    }

    // What fits is stored as the list shows it, and stays two materials.
    replace("Edit9", "鋼", QString(17, u'亜'), {});
    const QStringList category =
        rows("select NAME01 from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 order by BS_KUBUN");
    EXPECT_EQ(materials(), category);
    EXPECT_EQ(category.at(3), QString(17, u'亜') + "管Ａ１");
    register_list("部材");
    EXPECT_EQ(rows("select NAME01 from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 order by BS_KUBUN"), category);
}

// A search hides rows from the list but not from a replacement or a rename, which change every row of the category
// that holds what they replace: a hidden row, registered or typed, is as much one of the two that would become one.
TEST_F(Materials, AReplacementOrRenameWhileSearchingIsJudgedWithTheRowsThatTheSearchHides) {
    add("MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, TANI)",
        {"1, 1, 4, '鋼管Ａ', '本'", "1, 1, 5, '鋼管Ｂ', '本'"});
    open("部　材");
    go_to_material(2);
    type("鋼管Ｃ");
    search("Ａ");
    const QStringList before = stored();
    expect_message("即時更新");
    expect_dialog("Form7", [&] {
        fill("Edit9", "Ａ");
        fill("Edit10", "Ｂ");
        expect_error("置換すると、「鋼管Ａ　本」と「鋼管Ｂ　本」が\n同じ部材になり");
        click("Button1");
        click("BitBtn2");
    });
    expect_dialog("Form7", [&] { click("BitBtn2"); });
    press(Shift + F1);
    EXPECT_EQ(stored(), before);
    EXPECT_THAT(materials(), ElementsAre("鋼管Ａ"));

    expect_dialog("Form3", [&] {
        fill("Edit2", "鋼管Ｃ");
        fill("Edit8", "個");
        expect_error("修正すると、「鋼管Ａ　本」と「鋼管Ｃ　個」が\n同じ部材になり");
        click("BitBtn1");
        click("BitBtn2");
    });
    press(Shift + F2);
    EXPECT_EQ(stored(), before);
}

// A unit is registered without its blanks and loaded without them: a unit that a tool writes at once is stored so
// too, or the list would show another unit than the master holds, and the finishing items, which follow a material by
// its unit, would lose it at the next registration.
TEST_F(Materials, AUnitThatAToolWritesIsStoredWithoutItsBlanksAsTheListShowsIt) {
    const auto units = [&] {
        return rows("select distinct TANI from MAS_BUZAI union select distinct TAN from MAS_SIAGE02");
    };
    expect_dialog("Form3", [&] {
        fill("Edit8", "本 ");
        fill("Edit2", "鋼管");
        click("BitBtn1");
    });
    press(Shift + F2);
    go_to_material(1, "TANI");
    expect_message("即時更新");
    expect_dialog("Form7", [&] {
        fill("Edit8", "本　入");
        click("Button1");
    });
    expect_dialog("Form7", [&] { click("BitBtn2"); });
    press(Shift + F1);
    EXPECT_EQ(materials("TANI").first(), "本入");

    show("単　位");
    test::click_cell(grid("DBGrid7"), 1, "NAME");
    expect_message("即時更新");
    expect_dialog("Form4", [&] {
        fill("Edit7", "個");
        fill("Edit8", " ｹｰｽ ");
        click("Button1");
    });
    press(Shift + F1);
    EXPECT_THAT(units(), testing::UnorderedElementsAre("本入", "ｹｰｽ", "枚", "㎡", "本", "式"));
    EXPECT_THAT(rows("select NAME01, TANI from MAS_BUZAI where NAME01 = '鋼管'"), ElementsAre("鋼管|本入"));
    EXPECT_THAT(rows("select NAME_01, TAN from MAS_SIAGE02"), ElementsAre("鋼管|本入"));
}

// Closing names every list that has changed since it was loaded, says that the change will be lost and lets the user
// go back; a change that was written at once, or dropped by a reload, asks nothing more than closing always does.
// Another category or another tab, which load their list afresh, ask the same, and No keeps the change on screen.
TEST_F(Materials, ClosingWithAChangeNotRegisteredNamesItAndNoGoesBack) {
    const auto expect_closing_question = [&](const QString& change) {
        expect_dialog("MASSAGE_FORM", [&] {
            EXPECT_EQ(text("LABEL"), change.isEmpty() ? "終了しますか？"
                                                      : change +
                                                            "の変更が登録されていません。\n終了すると、この変更は"
                                                            "失われます。\n\n終了しますか？");
            click("BitBtn2");
        });
        press(F12);
        EXPECT_TRUE(window->isVisible());
    };
    expect_closing_question({});
    go_to_material(1);
    type("鋼管");  // still in its cell
    expect_closing_question("部材");
    register_list("部材");
    expect_closing_question({});

    expect_dialog("Form3", [&] {
        fill("Edit2", "単管Ｌ");
        click("BitBtn1");
    });
    press(Shift + F2);
    expect_closing_question({});

    search("足場");
    go_to_material(1, "KIN_01");
    type("1100\n");
    expect_closing_question("部材");
    const QString other_middle =
        "部材の変更が登録されていません。\nほかの中項目を選ぶと、この変更は失われます。\n\n選びますか？";
    const QString middle = text("DBEdit6");
    expect_question(other_middle, Answer::no);
    click("DBNavigator3_next");
    EXPECT_EQ(text("DBEdit6"), middle);
    expect_closing_question("部材");
    expect_question(other_middle, Answer::yes);
    click("DBNavigator3_next");  // the list is loaded afresh
    EXPECT_NE(text("DBEdit6"), middle);
    expect_closing_question({});

    show("単　位");
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
    click("SpeedButton9");
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
    expect_closing_question("単位");
    const QString other_tab =
        "単位の変更が登録されていません。\n別のタブを開くと、この変更は失われます。\n\n開きますか？";
    expect_question(other_tab, Answer::no);
    show("大項目");
    EXPECT_EQ(find<ui::Pages>("PageControl1").active()->objectName(), "TabSheet4");
    expect_closing_question("単位");
    expect_question(other_tab, Answer::yes);
    show("大項目");
    type("外構\n");
    expect_closing_question("大項目");
}

TEST_F(Materials, UnitsAreReplacedRebuiltAndRegistered) {
    show("単　位");
    expect_message("即時更新");
    expect_dialog("Form4", [&] {
        fill("Edit8", "枚");
        click("Button1");
    });
    press(Shift + F1);
    EXPECT_THAT(test::column_texts(grid("DBGrid7"), "NAME"), ElementsAre("式", "㎡", "枚", "個"));
    EXPECT_THAT(rows("select TAN from MAS_SIAGE02"), ElementsAre("枚"));
    EXPECT_THAT(rows("select NAME01, TANI from MAS_BUZAI where TANI = '枚' order by BL_KUBUN, BS_KUBUN"),
                ElementsAre("単管|枚", "足場板|枚", "柱|枚"));

    test::click_cell(grid("DBGrid7"), 4, "NAME");
    press(Qt::Key_Down);
    type("式\n");
    expect_all_or_nothing("単位", "DBGrid7");
    EXPECT_THAT(rows("select CD, NAME from LOOK_TANI order by CD"), ElementsAre("2|㎡", "3|枚", "4|個", "5|式"));
}

TEST_F(Materials, TheUnitsGridTakesThePageAndShiftOffersTheTakeOverInItsCorner) {
    show("単　位");
    const QWidget& list = find("DBGrid7");
    const QWidget& take_over = find("SpeedButton9");
    const QRect room = list.parentWidget()->contentsRect();
    EXPECT_GT(list.width(), room.width() - 40);
    const QRect before = list.geometry();

    QWidget* focused = QApplication::focusWidget();
    QTest::keyPress(focused, Qt::Key_Shift);
    EXPECT_TRUE(take_over.isVisible());
    EXPECT_EQ(list.geometry(), before);
    EXPECT_TRUE(before.contains(take_over.geometry())) << "over the grid's corner, inside the page";
    EXPECT_EQ(take_over.geometry().right(), before.right());
    screenshot("shift");
    QTest::keyRelease(focused, Qt::Key_Shift);
    EXPECT_FALSE(take_over.isVisible());
}

// Shift+F11 takes the template's middles and Shift+F12 removes the finishing items without a header: the first
// looks offered on the majors page alone, the second there and, with its caption, on the units page.
TEST_F(Materials, TheShiftKeysLookOfferedOnlyWhereTheyBelong) {
    const struct {
        const char* page;
        bool takes_middles;
        const char* purge;
        bool purges;
    } pages[] = {
        {"大項目", true, "", true},   {"単　位", false, "仕上処理", true}, {"中項目", false, "", false},
        {"部　材", false, "", false}, {"単　位", false, "仕上処理", true}, {"大項目", true, "", true},
    };
    for (const auto& [page, takes_middles, purge, purges] : pages) {
        SCOPED_TRACE(page);
        show(page);
        const auto& middles = find<QAbstractButton>("SBS_11");
        const auto& finishing = find<QAbstractButton>("SBS_12");
        EXPECT_EQ(std::tuple(middles.text(), middles.isEnabled()), std::tuple(QString{"M"}, takes_middles));
        EXPECT_EQ(std::tuple(finishing.text(), finishing.isEnabled()), std::tuple(QString{purge}, purges));
    }
}

// What a cell shows once it is left is what is registered: each takes no more than the master keeps of it.
TEST_F(Materials, ACellTakesWhatItsMasterKeeps) {
    go_to_material(1, "NAME01");
    type(QString{"あ"}.repeated(25));
    go_to_material(1, "TANI");
    type("いろはにほへと");
    go_to_material(1, "NAME03");
    type(QString{"x"}.repeated(25));
    go_to_material(2, "NAME01");
    EXPECT_EQ(test::row_texts(grid("DBGrid3")).front(), QString{"1|%1|4m|いろは|900|1,200|25.00||%2|||0|"}.arg(
                                                            QString{"あ"}.repeated(20), QString{"x"}.repeated(20)));
    register_list("部材");
    EXPECT_THAT(rows("select NAME01, TANI, NAME03 from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 and BS_KUBUN = 1"),
                ElementsAre(QString{"%1|いろは|%2"}.arg(QString{"あ"}.repeated(20), QString{"x"}.repeated(20))));

    show("単　位");
    test::click_cell(grid("DBGrid7"), 1, "NAME");
    type(QString{"いろはにほへとちりぬるを"});
    test::click_cell(grid("DBGrid7"), 2, "NAME");
    EXPECT_EQ(test::column_texts(grid("DBGrid7"), "NAME").front(), "いろは");
    register_list("単位");
    EXPECT_THAT(rows("select CD, NAME from LOOK_TANI order by CD"), ElementsAre("1|いろは", "2|枚"));
}

TEST_F(Materials, TheFirstUnitIsTypedIntoAnEmptyList) {
    shared().run("delete from LOOK_TANI");
    show("単　位");
    focus("DBGrid7");
    grid("DBGrid7").select_field("NAME");
    type("kg");
    register_list("単位");
    EXPECT_THAT(rows("select CD, NAME from LOOK_TANI"), ElementsAre("1|kg"));
}

TEST_F(Materials, Upkeep) {
    add("MAS_SIAGE01 (BUI, BANGOU)", {"1, 1"});
    add("MAS_SIAGE02 (BUI, BANGOU)", {"1, 1", "1, 2"});
    // Without a category, in a major that the master does not list, and with digits already right or set.
    add("MAS_BUZAI (BL_KUBUN, NAME01, TANI, KETA)", {"null, '丁番', '組', null", "null, '釘', 'kg', 2",
                                                     "9, '束', '本', 0", "9, '板', '枚', 3", "-4, '仮', '台', 1"});
    const auto versions = [&] {
        std::map<QString, QString> version_of;
        for (const QString& row : rows("select NAME01, RDB$RECORD_VERSION from MAS_BUZAI"))
            version_of[row.section('|', 0, 0)] = row.section('|', 1);
        return version_of;
    };
    const auto before = versions();
    press(Shift + F8);
    EXPECT_THAT(rows("select NAME01, TANI, KETA from MAS_BUZAI"),
                testing::UnorderedElementsAre("クランプ|個|NULL", "シート|㎡|NULL", "丁番|組|0", "仮|台|0", "単管|本|0",
                                              "平瓦|式|0", "板|枚|0", "束|本|0", "柱|本|0", "足場板|枚|0", "釘|kg|2"));
    const auto& progress = find<ui::ProgressBar>("ProgressBar1");
    EXPECT_EQ(progress.value(), 100);
    EXPECT_FALSE(progress.isVisible());
    // Only the rows whose digits change are written.
    const auto after = versions();
    for (const QString kept : {"クランプ", "シート", "束", "釘"})
        EXPECT_EQ(after.at(kept), before.at(kept)) << kept.toStdString();
    for (const QString changed : {"丁番", "仮", "単管", "平瓦", "板", "足場板", "柱"})
        EXPECT_NE(after.at(changed), before.at(changed)) << changed.toStdString();
    press(Shift + F12);
    EXPECT_EQ(rows("select BUI from MAS_SIAGE02").size(), 3);
    show("単　位");
    press(Shift + F12);
    EXPECT_THAT(rows("select BUI, BANGOU from MAS_SIAGE02 order by BUI"), ElementsAre("-101|NULL", "1|1"));
}

TEST_F(Materials, ARegistrationsBarEndsAtItsEndThoughABlankRowIsNotRegistered) {
    open("部　材");
    press(F4);
    register_list("部材");
    const auto& progress = find<ui::ProgressBar>("ProgressBar1");
    EXPECT_EQ(progress.value(), 100);
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(Materials, ChangesMadeAtOnceAreWholeOrNotAtAll) {
    make_template({"5, 1, '外部'", "5, 2, '内部'"});
    add("MAS_SIAGE01 (BUI, BANGOU)", {"1, 1"});
    add("MAS_SIAGE02 (BUI, BANGOU, NAME_01, TAN)", {"1, 1, '単管', '本'", "1, 2, '単管', '本'"});
    // A dialog that a failure keeps open is left by its cancel button.
    const auto cancel_if_open = [&](const QString& dialog) {
        const QWidget* front = QApplication::activeModalWidget();
        if (front && front->objectName() == dialog) click("BitBtn2");
    };
    const struct {
        const char* change;
        const char* page;
        std::function<void()> make;
    } changes[] = {
        {"renaming a material", "部　材",
         [&] {
             expect_dialog("Form3", [&] {
                 fill("Edit2", "鋼管");
                 click("BitBtn1");
                 cancel_if_open("Form3");
             });
             press(Shift + F2);
         }},
        {"replacing a text", "部　材",
         [&] {
             expect_message("即時更新");
             expect_dialog("Form7", [&] {
                 fill("Edit1", "足場板");
                 fill("Edit2", "足場");
                 click("Button1");
                 if (QApplication::activeModalWidget() == nullptr) return;
                 // Cancelled after the failure, it still comes back for the second replacement.
                 expect_dialog("Form7", [&] { click("BitBtn2"); });
                 click("BitBtn2");
             });
             expect_dialog("Form7", [&] { click("BitBtn2"); });
             press(Shift + F1);
         }},
        {"replacing a unit", "単　位",
         [&] {
             test::click_cell(grid("DBGrid7"), 1, "NAME");
             expect_message("即時更新");
             expect_dialog("Form4", [&] {
                 fill("Edit8", "個");
                 click("Button1");
                 cancel_if_open("Form4");
             });
             press(Shift + F1);
         }},
        {"counting units in whole numbers", "部　材", [&] { press(Shift + F8); }},
        {"removing finishing items without a header", "単　位", [&] { press(Shift + F12); }},
        {"taking the template's materials", "部　材", [&] { press(Shift + F9); }},
        {"taking the template's majors", "大項目", [&] { press(Shift + F10); }},
        {"taking the template's middles", "大項目", [&] { press(Shift + F11); }},
    };
    for (const auto& [change, page, make] : changes) {
        SCOPED_TRACE(change);
        open(page);
        const QStringList before = stored();
        EXPECT_GT(fail_each_write(window->shared(), make, [&] { EXPECT_EQ(stored(), before); }), 0);
        EXPECT_NE(stored(), before);
    }
}

TEST(Prices, RoundByTheBandOfTheBase) {
    const struct {
        const char* base;
        const char* rate;
        PriceRounding rounding;
        double from;
        std::optional<double> price;
    } cases[] = {
        {"利益率", "25", PriceRounding::by_band, 250'000, 333'000}, {"利益率", "25", PriceRounding::yen, 1, 1},
        {"利益率", "42", PriceRounding::by_band, 1'015, 1'800},  // exactly 1,750
        {"原価", "25", PriceRounding::by_band, 1'000, 300},         {"単価", "200", PriceRounding::by_band, 900, 1'800},
        {"原価", "100", PriceRounding::thousands, 1'500, 2'000},    {"原価", "25", PriceRounding::yen, -5, {}},
    };
    for (const auto& [base, rate, rounding, from, price] : cases) {
        const auto calculation = price_calculation("単価", base, price_rate(rate, base), rounding);
        EXPECT_EQ(calculation.price_from(from), price) << base << rate << " " << from;
    }
    const struct {
        const char* base;
        const char* rate;
        const char* refusal;
    } refused[] = {
        {"原価", "abc", "「× ％」には数値を入力してください。"},
        {"原価", "2.5", "「× ％」には整数を入力してください。"},
        {"原価", "0", "「× ％」には1から2147483647までの数を入力してください。"},
        {"原価", "-5", "「× ％」には1から2147483647までの数を入力してください。"},
        {"原価", "99999999999", "「× ％」には1から2147483647までの数を入力してください。"},
        {"利益率", "100", "「× ％」には1から99までの数を入力してください。"},
        {"利益率", "", "「× ％」を入力してください。"},
    };
    for (const auto& [base, rate, refusal] : refused) {
        try {
            price_rate(rate, base);
            ADD_FAILURE() << rate << " is taken";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message(), refusal) << rate;
        }
    }
    EXPECT_EQ(price_rate("２５", "利益率"), 25);
    EXPECT_EQ(cut_price(1000 / 3.0, "KIN_02", 1), 333.3);
    EXPECT_EQ(cut_price(-1000 / 3.0, "KIN_06", 5), -333);
    EXPECT_EQ(cut_price(1, "KIN_01", 5), std::nullopt);
}

TEST(TextReplacements, APairNeedsBothTextsWholeAndIgnoresTheOtherRules) {
    TextReplacement replacement;
    replacement.rules[0] = {"柱", "梁"};
    replacement.rules[2] = {"杉", ""};
    replacement.rules[5] = {"本", "丁"};
    EXPECT_EQ(replacement.apply({"柱", "杉", "", "本"}), (MaterialTexts{"梁", "", "", "本"}));
    EXPECT_EQ(replacement.apply({"通柱", "杉", "", "本"}), (MaterialTexts{"通柱", "杉", "", "本"}));
}

}  // namespace
}  // namespace materialsmaster
