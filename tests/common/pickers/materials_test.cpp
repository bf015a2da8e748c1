#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

#include "common/pickers/picker_test.h"
#include "common/rules/import_lines.h"
#include "common/screens/pickers/category_pickers.h"
#include "common/screens/pickers/code_picker.h"
#include "common/screens/pickers/import_dialog.h"
#include "common/screens/pickers/materials_picker.h"
#include "common/store/code_table.h"
#include "common/store/materials_import.h"
#include "common/store/pick_list.h"
#include "platform/system/files.h"
#include "platform/text/delimited.h"
#include "platform/text/lines.h"
#include "support/field_sweep.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = common::MaterialsTake::Kind;

text::DelimitedText records_of(const QStringList& lines) {
    return text::split_records(text::join_lines(lines));
}

struct Materials : PickerTest {
    Materials()
        : PickerTest{R"(
        insert into MAS_KOUSYU_01 (CNT, BL_KUBUN, NAME01) values (1, 3, '木工事');
        insert into MAS_KOUSYU_01 (CNT, BL_KUBUN, NAME01) values (2, 1, '仮設');
        insert into MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01) values (1, 3, 1, '構造材');
        insert into MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01) values (2, 3, 5, '造作材');
        insert into MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01) values (3, 1, 1, '足場');
        insert into MAS_SIIRE (T_CD, T_NAME03) values (9, '一二三四五六七八九十一二三四五六七八九十超過');
        insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, TANI, KIN_01, KIN_02, S_CD, KETA)
            values (3, 1, 1, 'ｽｷﾞ柱', '１０５角', '本', 2400, 3000, 9, 2);
        insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01) values (3, 1, 2, 'スギ土台');
        insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01) values (1, 1, 3, '単管');
        insert into MAS_BUZAI (BS_KUBUN, NAME01) values (4, '諸経費');
        insert into LOOK_TANI (CD, NAME) values (1, '式');
        insert into LOOK_TANI (CD, NAME) values (2, '本');)"} {}

    void take(const std::function<void()>& script) {
        office.expect_dialog("Form_bu_sel", script);
        taken = pickers.materials().pick();
    }

    bool import(const QStringList& lines, const std::function<void()>& script) {
        sys::write_lines("..\\部材.csv", lines);
        office.expect_dialog("BZAI_CMV", script);
        return pickers.import().import_file("..\\部材.csv");
    }

    std::optional<common::MaterialsTake> taken;
};

TEST_F(Materials, TheKeysLeadFromCategoryToMaterialAndTheNextShowingStartsThere) {
    take([&] {
        office.press(Qt::Key_Right);
        office.screenshot("middle");
        office.press(Qt::Key_Right);
        EXPECT_THAT(listed("NAME01", "DBGrid3"), ElementsAre("諸経費", "ｽｷﾞ柱", "スギ土台"));
        office.type("スギ\n105\n");
        office.screenshot("found");
        office.type("\n");
    });
    EXPECT_EQ(taken->KIN_02, 3000);
    EXPECT_THAT(picked("CNT, BS_KUBUN, NAME01, TAN, KIN_01, KETA, KAMOKU, S_NAME"),
                ElementsAre("1|1|ｽｷﾞ柱|本|2400|2|0|一二三四五六七八九十一二三四五六七八九十"));

    sys::write_lines("対面モード.txt", {"1"});
    take([&] {
        EXPECT_EQ(office.focused(), "Edit8");
        EXPECT_EQ(test::row_texts(office.grid("DBGrid3")).value(1), "ｽｷﾞ柱|１０５角|本|3,000|");
        office.type("\n\n");
        test::click_cell(office.grid("DBGrid3"), 3, "NAME01");
        test::click_cell(office.grid("DBGrid3"), 1, "NAME01", Qt::ControlModifier);
        office.click("BitBtn2");
    });
    EXPECT_THAT(picked("CNT, NAME01, KETA"), ElementsAre("1|諸経費|NULL", "2|スギ土台|NULL"));
    EXPECT_EQ(taken->S_NAME, "");
}

TEST_F(Materials, WholeCategoriesAreTakenOnlyWhereTheProgramKeepsThem) {
    take([&] { office.click("BitBtn6"); });
    EXPECT_THAT(picked("BL_KUBUN, BM_KUBUN, NAME01"), ElementsAre("3|0|木工事", "1|0|仮設"));

    take([&] {
        office.press(Qt::Key_Right);
        office.press(Qt::Key_Down);
        office.type("\n");
    });
    EXPECT_EQ(taken->kind, Kind::middle_categories);
    EXPECT_THAT(picked("BL_KUBUN, BM_KUBUN, NAME01"), ElementsAre("3|5|造作材"));

    pickers.settings.uses_work_categories = false;
    take([&] {
        office.type("\n\n");
        EXPECT_EQ(office.focused(), "Edit8");
        office.click("Button1");
        EXPECT_EQ(listed("NAME01", "DBGrid3").size(), 4);
        office.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(taken);
    EXPECT_THAT(picked("CNT"), IsEmpty());
}

TEST_F(Materials, AllListsTheMaterialsFirstWhenNoneAreListed) {
    pickers.materials().set_price_formats("#,##0.0", "#,##0.00");
    take([&] {
        office.focus("DBGrid3");
        office.click("BitBtn6");
        EXPECT_EQ(office.focused(), "DBGrid3");
        EXPECT_EQ(test::row_texts(office.grid("DBGrid3")).value(1), "ｽｷﾞ柱|１０５角|本|2,400.0|3,000.00|");
        office.click("BitBtn6");
    });
    EXPECT_THAT(picked("CNT, NAME01"), ElementsAre("1|諸経費", "2|ｽｷﾞ柱", "3|スギ土台"));
    EXPECT_EQ(taken->NAME01, "スギ土台");
}

TEST_F(Materials, ASearchKeyIsOnlyTextAndAllCategoriesKeepsTheStartingOne) {
    pickers.materials().start_at(1, 1);
    take([&] {
        EXPECT_THAT(listed("NAME01", "DBGrid3"), ElementsAre("諸経費", "単管"));
        office.click("CheckBox4");
        EXPECT_EQ(office.text("DBComboBox1"), "仮設");
        EXPECT_EQ(listed("NAME01", "DBGrid3").size(), 4);
        for (const QString& key : {QString{"' or 1=1; --"}, QString{300, u'柱'}}) {
            office.fill("Edit8", key + "\n");
            EXPECT_THAT(listed("NAME01", "DBGrid3"), IsEmpty());
        }
        // A pasted text that no row can hold finds nothing without a word, however long, in either key.
        for (const char* edit : {"Edit8", "Edit1"}) {
            office.fill("Edit8", "");
            office.fill("Edit1", "");
            QGuiApplication::clipboard()->setText(QString{"スギ柱"}.repeated(14'000));
            office.focus(edit);
            office.press(Qt::Key_V, Qt::ControlModifier);
            office.type("\n");
            EXPECT_THAT(listed("NAME01", "DBGrid3"), IsEmpty()) << edit;
            office.screenshot(QString{"long_key_in_"} + edit);
        }
        office.press(Qt::Key_Escape);
    });
}

TEST_F(Materials, AFailedTakeLeavesThePickListEmptyAndTheDialogOpen) {
    take([&] {
        const auto take_all = [&] { office.click("BitBtn6"); };
        office.fail_each_write(local, take_all, [&] {
            EXPECT_THAT(picked("CNT"), IsEmpty());
            EXPECT_EQ(ui::front_window()->objectName(), "Form_bu_sel");
        });
    });
    EXPECT_EQ(picked("CNT").size(), 2);
}

TEST_F(Materials, TheShortListsOpenOnTheLastChoice) {
    office.expect_dialog("Form_kou", [&] { test::double_click_cell(office.grid("DBGrid1"), 2, "CD"); });
    EXPECT_EQ(pickers.work_type().pick()->CD, 301);
    office.expect_dialog("Form_kou", [&] { office.type("\n"); });
    EXPECT_EQ(pickers.work_type().pick()->NAME01, "構造材");
    office.expect_dialog("Form_kou", [&] { office.click("BitBtn3"); });
    EXPECT_EQ(pickers.work_type().pick_several().size(), 3);

    office.expect_dialog("Form_M_name", [&] { office.type("\n"); });
    EXPECT_EQ(pickers.middle_category().pick(3)->BM_KUBUN, 1);
    office.expect_dialog("Form_koumoku", [&] { office.type("\n"); });
    EXPECT_EQ(pickers.major_category().pick()->name, "木工事");

    office.expect_dialog("Form_tani_sel", [&] {
        office.press(Qt::Key_Down);
        office.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(pickers.unit().pick());
    office.expect_dialog("Form_tani_sel", [&] { office.type("\n"); });
    EXPECT_EQ(pickers.unit().pick(), "本");

    office.expect_dialog("Form_hasuu_sel", [&] {
        EXPECT_EQ(ui::front_window()->height(), 2 * 24 + 42);
        office.type("\n");
    });
    EXPECT_EQ(pickers.choice().pick(common::CodeTable{office.shared(), "LOOK_TANI"}.all())->code, 1);
}

TEST(ImportNames, ALaterRuleOverridesAnEarlierOne) {
    const std::pair<const char*, int> cases[] = {
        {"名称", 2},      {"単 価", 7},   {"原単価", 8}, {"発注先名", 12},
        {"部材ＣＤ", 11}, {"部材CD", 13}, {"数量", 5},   {"名　称", 0},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(common::suggested_target(name).value_or(0), code) << name;
}

TEST_F(Materials, ASpreadsheetsFileIsMappedAndImportedAndSkippedLinesAreNamed) {
    const QStringList file{"名 称,単価,メモ,発注先名", R"("㈱髙①ソ,表","1,200",備考です,)" + QString{20, u'業'},
                           "足りない", "", "釘,5,,"};
    EXPECT_TRUE(import(file, [&] {
        EXPECT_THAT(listed("対応コード", "DBGrid2"), ElementsAre("名称", "単価", "", "発注先名"));
        office.click("SpeedButton5");
        EXPECT_EQ(office.text("Label1"), "レコード№=2/4");
        EXPECT_THAT(listed("NAME02", "DBGrid2").first(2), ElementsAre("足りない", "1,200"));
        test::click_cell(office.grid("DBGrid2"), 3, "CD2");
        office.type("9");
        office.click("SpeedButton2");
        office.expect_message("1行を取り込めませんでした。\n3行目: 「単価」の列がありません。");
        office.click("SpeedButton1");
    }));
    EXPECT_THAT(picked("CNT, NAME01, KIN_02, NAME03, S_NAME"),
                ElementsAre("1|㈱髙①ソ,表|1200|備考です|" + QString{20, u'業'}, "2|釘|5|NULL|NULL"));
    const auto* progress = pickers.import().findChild<QProgressBar*>("ProgressBar1");
    EXPECT_EQ(progress->value(), 100);  // both lines that could be converted
    EXPECT_FALSE(progress->isVisible());

    EXPECT_TRUE(import({"a,1,b,c"}, [&] {
        office.click("SpeedButton3");
        office.click("CheckBox1");
        office.click("SpeedButton1");
    }));
    EXPECT_THAT(picked("NAME01, NAME03"), ElementsAre("a|b"));
}

// A number that cannot be read stays 0, as files have always been read, but the user is told which lines held one;
// one that no amount or code can hold refuses its line. Empty lines are no lines.
TEST_F(Materials, NumbersThatCannotBeReadAreNamedAndThoseThatCannotBeKeptRefused) {
    const QStringList file{"名称,見積数量,単価,科目",
                           "a,¥1000,1000円,1",
                           "b,(1000),12.5.3,2.5",
                           "",
                           "c,1000-,１，０００,３",
                           "d,1e3,▲5,",
                           "e,1," + QString{16, u'9'} + ",",
                           "f,1,1,40000",
                           "g,1,1,-5"};
    EXPECT_TRUE(import(file, [&] {
        office.expect_message(
            "3行を取り込めませんでした。\n"
            "7行目: 「単価」には-999999999999999から999999999999999までの数を入力してください。\n"
            "8行目: 「科目」には0から32767までの数を入力してください。\n"
            "9行目: 「科目」には0から32767までの数を入力してください。\n\n"
            "3行は数値として読めない値を0として取り込みました。\n"
            "2行目: 「見積数量」「単価」\n"
            "3行目: 「見積数量」「単価」「科目」\n"
            "5行目: 「見積数量」");
        office.click("SpeedButton1");
    }));
    EXPECT_THAT(picked("NAME01, M_KAZU, KIN_02, KAMOKU"),
                ElementsAre("a|0|0|1", "b|0|0|0", "c|0|1000|3", "d|1000|-5|0"));
}

// A text that its box shows whole but that its column cannot hold refuses its line by the caption, as typing it
// would be, rather than being cut short.
TEST_F(Materials, ATextLongerThanItsColumnRefusesItsLine) {
    const std::vector<int> targets{2, 4, 12};  // 名称, 単位, 発注先名
    const QStringList lines{"名称,単位,発注先名", QString{40, u'A'} + ",本,業者", QString{41, u'A'} + ",本,業者",
                            "釘,ABCDEFGHIJKLM,業者", "釘,本," + QString{21, u'業'}};
    common::clear_pick_list(local);
    const common::ImportOutcome outcome = common::import_into_pick_list(local, records_of(lines), 1, targets);
    EXPECT_EQ(outcome.message(),
              "3行を取り込めませんでした。\n"
              "3行目: 「名称」は40文字以内にしてください。\n"
              "4行目: 「単位」は12文字以内にしてください。\n"
              "5行目: 「発注先名」は20文字以内にしてください。");
    EXPECT_THAT(picked("NAME01, TAN, S_NAME"), ElementsAre(QString{40, u'A'} + "|本|業者"));
}

// The values that users get wrong in fields, each in each column of a file: a line is refused in the closing message
// by its number and the column's caption, or the value is kept as the file has it (a text as far as its box shows it)
// and makes sense, or, where it cannot be read as a number, as 0 with its line named.
TEST_F(Materials, EachValueThatUsersGetWrongInEachColumnIsRefusedByItsCaptionOrKeptAsItMeans) {
    using TargetKind = common::ImportTarget::Kind;
    // The sweep's values, as a cell of twenty characters holds them, and besides them figures past what any
    // number column holds and a text past any column.
    const QStringList swept = test::file_values(20) + QStringList{QString{20, u'9'}, QString{101, u'あ'}};
    std::vector<int> targets;
    for (const common::ImportTarget& target : common::import_targets()) {
        if (target.kind != TargetKind::ignored) targets.push_back(target.code);
    }
    QStringList lines{"heading"};
    std::vector<std::pair<const common::ImportTarget*, QString>> tried;
    for (size_t column = 0; column < targets.size(); ++column) {
        for (const QString& value : swept) {
            QStringList fields(qsizetype(targets.size()), "1");
            fields[qsizetype(column)] = value;
            lines << text::join_fields(fields, u',', text::Quoting::when_needed);
            tried.emplace_back(common::import_target(targets[column]), value);
        }
    }
    common::clear_pick_list(local);
    const common::ImportOutcome outcome = common::import_into_pick_list(local, records_of(lines), 1, targets);
    const db::Rows kept = common::read_pick_list(local);

    size_t row = 0;
    for (size_t i = 0; i < tried.size(); ++i) {
        const auto& [target, value] = tried[i];
        const int line = int(i) + 2;
        const std::string where = QString{"%1 %2"}.arg(target->label, value).toStdString();
        const auto refused = std::ranges::find(outcome.refused, line, &common::RefusedLine::line);
        if (refused != outcome.refused.end()) {
            EXPECT_TRUE(refused->why.contains(QString{"「%1」"}.arg(target->label))) << where;
            continue;
        }
        ASSERT_LT(row, kept.size()) << where;
        const db::Value stored = kept[row++][target->column];
        const auto zero = std::ranges::find(outcome.read_as_zero, line, &std::pair<int, QStringList>::first);
        const QStringList named = zero == outcome.read_as_zero.end() ? QStringList{} : zero->second;
        if (target->kind == TargetKind::text) {
            EXPECT_TRUE(text::one_line(value).startsWith(stored.text()) && stored.text().isEmpty() == value.isEmpty())
                << where;
            continue;
        }
        const std::optional<double> number = text::read_amount(value);
        const bool whole = target->kind != TargetKind::amount;
        const double largest = whole ? 2147483647 : common::largest_imported_amount;
        EXPECT_LE(std::abs(stored.number()), largest) << where;
        if (whole) {
            EXPECT_GE(stored.number(), 0) << where;
        }
        if (number && (!whole || *number == std::trunc(*number))) {
            EXPECT_EQ(stored.number(), *number) << where;
            EXPECT_TRUE(named.isEmpty()) << where;
        } else {
            EXPECT_EQ(stored.number(), 0) << where;
            EXPECT_EQ(named, value.isEmpty() ? QStringList{} : QStringList{target->label}) << where;
        }
    }
    EXPECT_EQ(row, kept.size());
}

TEST_F(Materials, OddCharactersAndLongTextsDoNotStopAnImport) {
    const QString wide = QString{18, u'杉'} + " 105x105x3000";
    const QString file = "名称,é" + QString{70, u'長'} + "\n" + wide + ",a\vb\ncafé,\n";
    sys::write_bytes("utf8.csv", "\xEF\xBB\xBF" + file.toUtf8());
    office.expect_dialog("BZAI_CMV", [&] {
        EXPECT_THAT(listed("NAME01", "DBGrid2"), ElementsAre("名称", "?" + QString(59, u'長')));
        EXPECT_EQ(listed("NAME02", "DBGrid2").last(), "a");
        office.expect_message("3行目: 「名称」に使用できない文字があります。");
        office.click("SpeedButton1");
    });
    EXPECT_TRUE(pickers.import().import_file("utf8.csv"));
    EXPECT_THAT(picked("NAME01"), ElementsAre(QString(18, u'杉') + " "));
}

TEST_F(Materials, AFileWithoutColumnsDoesNotEraseTheSavedMapping) {
    for (const QStringList& file : {QStringList{"メモ,名称"}, QStringList{"", "釘"}}) {
        EXPECT_FALSE(import(file, [&] {
            office.click("SpeedButton2");
            office.press(Qt::Key_Escape);
        }));
        EXPECT_THAT(office.rows("select CD, CD2 from CMV_M order by CD"), ElementsAre("1|0", "2|2"));
    }
}

TEST_F(Materials, TheMappingIsSavedWhollyOrNotAtAll) {
    const auto saved = [&] { return office.rows("select CD, CD2 from CMV_M order by CD"); };
    EXPECT_TRUE(import({"名称,単価", "釘,5"}, [&] {
        office.click("SpeedButton2");
        test::click_cell(office.grid("DBGrid2"), 2, "CD2");
        office.type("9");
        const QStringList before = saved();
        EXPECT_GT(office.fail_each_write(
                      office.shared(), [&] { office.click("SpeedButton2"); },
                      [&] {
                          EXPECT_EQ(saved(), before);
                          EXPECT_EQ(listed("CD2", "DBGrid2").value(1), "9");
                      }),
                  2);
        EXPECT_THAT(saved(), ElementsAre("1|2", "2|9"));
        office.click("SpeedButton1");
    }));
}

TEST_F(Materials, AnEmptyOrBinaryFileImportsNothing) {
    for (const QByteArray& bytes : {QByteArray{}, QByteArray{"PK\0\0", 4}, QByteArray{"a\1\2\3"}}) {
        sys::write_bytes("bad.csv", bytes);
        EXPECT_THROW(pickers.import().import_file("bad.csv"), Failure);
        EXPECT_THAT(picked("CNT"), IsEmpty());
    }
}

}  // namespace
