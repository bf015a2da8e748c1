#include "obcustomers/rules/check_items.h"
#include "obcustomers/screens/inspection_window.h"
#include "platform/db/schema.h"
#include "support/office.h"

namespace {

using namespace ui::keys;
using obcustomers::CheckItem;
using testing::ElementsAreArray;
using Answer = test::Office::Answer;

QString joined(const CheckItem& item) {
    return item.part + "|" + item.method + "|" + item.point;
}

TEST(BuiltInCheckItems, ReadAsThePrintedSheets) {
    const auto completion = obcustomers::built_in_check_items(obcustomers::completion_period);
    const auto periodic = obcustomers::built_in_check_items(1);
    ASSERT_EQ(completion.size(), 120);
    ASSERT_EQ(periodic.size(), 200);
    for (int period = 2; period <= 7; ++period) {
        const auto items = obcustomers::built_in_check_items(period);
        EXPECT_TRUE(std::ranges::equal(items, periodic, {}, joined, joined)) << period;
    }

    const struct {
        const std::vector<CheckItem>& list;
        int row;
        QString item;
    } rows[] = {
        {periodic, 1, "基礎|目視・クラックスケール|"},
        {periodic, 11, "|　　モルタル|ひび割れ"},
        {periodic, 40, "||"},
        {periodic, 121, "【　　　　】各部屋|目視・ヒヤリング|"},
        {periodic, 139, "||小屋筋交の状況 間隔等"},
        {periodic, 200, "||断熱材の状況"},
        {completion, 1, "基礎|目視確認|モルタル欠損･浮き･剥れ"},
        {completion, 3, "||シーリング 破断・欠損"},
        {completion, 66, "|シャワー･水栓|取り付け･揺れ･浮き"},
        {completion, 81, "【　　　　】|部屋名を記載|必要枚数をコピーして使用"},
        {completion, 91, "【　　　　】||"},
        {completion, 120, "||"},
    };
    for (const auto& [list, row, item] : rows) EXPECT_EQ(joined(list.at(row - 1)), item) << row;

    // The room blocks of the periodic sheet repeat whole.
    for (int block = 1; block < 4; ++block) {
        for (int row = 120; row < 140; ++row) EXPECT_EQ(joined(periodic[row + 20 * block]), joined(periodic[row]));
    }
}

struct CheckItems : testing::Test {
    CheckItems() {
        db::run_script(office.shared(), R"(
            insert into MAS_TENKEN (CD, KIKAN, BUI) values (1, 0, '旧');
            insert into MAS_TENKEN (CD, KIKAN, BUI, KOUMOKU) values (7, 3, '六ヶ月', '残る');)");
        window = &office.start<obcustomers::InspectionWindow>();
        office.choose("PageControl1", "点検初期値");
    }

    QStringList registered(int period) {
        return office.rows("select CD, KIKAN, BUI, TENKEN, KOUMOKU from MAS_TENKEN where KIKAN = :KIKAN order by CD",
                           {{"KIKAN", period}});
    }

    /// The rows that registering the built-in list of `list` for `period` must leave, as `Office::rows` gives them.
    static QStringList stored_built_in(int list, int period) {
        const auto or_null = [](const QString& text) { return text.isEmpty() ? QString{"NULL"} : text; };
        QStringList rows;
        for (const CheckItem& item : obcustomers::built_in_check_items(list)) {
            rows << QString{"%1|%2|%3|%4|%5"}
                        .arg(rows.size() + 1)
                        .arg(period)
                        .arg(or_null(item.part), or_null(item.method), or_null(item.point));
        }
        return rows;
    }

    void register_items() {
        office.expect_question("点検初期値を登録しますか？", Answer::yes);
        office.press(F3);
    }

    test::Office office;
    obcustomers::InspectionWindow* window;
};

TEST_F(CheckItems, TheBuiltInListsAreRegisteredAndLoadedUnchanged) {
    office.press(Shift + F2);
    register_items();
    EXPECT_THAT(registered(0), ElementsAreArray(stored_built_in(0, 0)));
    EXPECT_THAT(registered(3), ElementsAreArray({"7|3|六ヶ月|NULL|残る"}));

    office.choose("RadioGroup2", "６ヶ月点検");
    office.press(Shift + F2);
    // Each of the 200 rows is written on its own, and any of them failing keeps the former list whole.
    const int failures = office.fail_each_write(
        window->shared(), [&] { register_items(); },
        [&] { EXPECT_THAT(registered(3), ElementsAreArray({"7|3|六ヶ月|NULL|残る"})); });
    EXPECT_GT(failures, 200);
    EXPECT_THAT(registered(3), ElementsAreArray(stored_built_in(3, 3)));

    // Leading full-width spaces and blank rows come back as they went in.
    office.press(F2);
    QStringList methods;
    for (const CheckItem& item : obcustomers::built_in_check_items(1)) methods << item.method;
    EXPECT_THAT(test::column_texts(office.grid("DBGrid4"), "TENKEN"), ElementsAreArray(methods));
}

// Another period's items are loaded when it is chosen, so that F3 never stores one period's list under another's name;
// a list changed and not registered is named first, and 'no' keeps it with its period.
TEST_F(CheckItems, ChoosingAPeriodLoadsItsItemsAfterAskingForAChangedList) {
    const QString question =
        "点検初期値の変更が登録されていません。\n６ヶ月点検の点検項目を読み込むと、この変更は失われます。\n\n"
        "読み込みますか？";
    EXPECT_THAT(test::column_texts(office.grid("DBGrid4"), "BUI"), ElementsAreArray({"旧"}));
    office.choose("RadioGroup2", "６ヶ月点検");
    EXPECT_THAT(test::column_texts(office.grid("DBGrid4"), "BUI"), ElementsAreArray({"六ヶ月"}));

    office.choose("RadioGroup2", "完了検査");
    office.press(Shift + F2);
    office.expect_question(question, Answer::no);
    office.choose("RadioGroup2", "６ヶ月点検");
    EXPECT_EQ(office.find<ui::RadioGroup>("RadioGroup2").index(), 0) << "the period goes back with its list";
    EXPECT_EQ(test::column_texts(office.grid("DBGrid4"), "BUI").size(), 120);

    // A page shown again keeps it.
    office.choose("PageControl1", "点検先一覧");
    office.choose("PageControl1", "点検初期値");
    EXPECT_EQ(test::column_texts(office.grid("DBGrid4"), "BUI").size(), 120);
    // So does a reset to the built-in items that is asked about and refused.
    test::click_cell(office.grid("DBGrid4"), 1, "BUI");
    office.type("変更\n");
    office.expect_question(
        "点検初期値の変更が登録されていません。\n完了検査の標準の点検項目に戻すと、この変更は失われます。\n\n戻しますか"
        "？",
        Answer::no);
    office.press(Shift + F2);
    EXPECT_EQ(test::column_texts(office.grid("DBGrid4"), "BUI").value(0), "変更");

    office.expect_question(question, Answer::yes);
    office.choose("RadioGroup2", "６ヶ月点検");
    EXPECT_THAT(test::column_texts(office.grid("DBGrid4"), "BUI"), ElementsAreArray({"六ヶ月"}));
    register_items();
    EXPECT_THAT(registered(0), ElementsAreArray({"1|0|旧|NULL|NULL"}));
    EXPECT_THAT(registered(3), ElementsAreArray({"1|3|六ヶ月|NULL|残る"}));
}

// This PC loads a period, another PC registers its items, this PC registers: the other PC's list stands, and this one
// is told why and keeps its own on the screen until it loads the period again.
TEST_F(CheckItems, AListThatAnotherPcRegisteredSinceItWasLoadedIsRefusedAndKeptAsThatPcLeftIt) {
    office.press(Shift + F2);
    office.shared().run("update MAS_TENKEN set BUI = '他のPC' where KIKAN = 0");
    office.expect_question("点検初期値を登録しますか？", Answer::yes);
    office.expect_error("この期間の点検項目は、他のパソコンで登録されています。\n読み込み直してから登録してください。");
    office.press(F3);
    EXPECT_THAT(registered(0), ElementsAreArray({"1|0|他のPC|NULL|NULL"}));
    EXPECT_EQ(test::column_texts(office.grid("DBGrid4"), "BUI").size(), 120);

    office.expect_question(
        "点検初期値の変更が登録されていません。\n完了検査の点検項目を読み込むと、この変更は失われます。"
        "\n\n読み込みますか？",
        Answer::yes);
    office.press(F2);
    EXPECT_THAT(test::column_texts(office.grid("DBGrid4"), "BUI"), ElementsAreArray({"他のPC"}));
    // Loaded again, it is registered, and again, as this PC's own registration is no other's.
    for (int time = 0; time < 2; ++time) {
        office.press(Shift + F2);
        register_items();
        EXPECT_THAT(registered(0), ElementsAreArray(stored_built_in(0, 0)));
    }
}

TEST_F(CheckItems, ClosingNamesAListThatIsNotRegistered) {
    office.press(Shift + F2);
    office.expect_question(
        "点検初期値の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？", Answer::no);
    office.press(F12);
    ASSERT_TRUE(window->isVisible());
    register_items();
    office.expect_question("終了しますか？", Answer::yes);
    office.press(F12);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CheckItems, AnEmptyListIsNotRegisteredAndSaysSo) {
    office.choose("RadioGroup2", "１ヶ月点検");
    office.press(F2);
    ASSERT_TRUE(test::column_texts(office.grid("DBGrid4"), "№").isEmpty());
    office.expect_message("登録する点検項目がありません。");
    office.press(F3);
    EXPECT_THAT(registered(0), ElementsAreArray({"1|0|旧|NULL|NULL"}));
}

}  // namespace
