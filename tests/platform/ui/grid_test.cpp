#include "platform/ui/grid.h"

#include "platform/ui/bound_edit.h"
#include "platform/ui/dialog.h"
#include "platform/ui/layout.h"
#include "platform/ui/navigator.h"
#include "support/driver.h"
#include "support/grid_driver.h"

namespace ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Answer = test::Driver::Answer;

const GridColumn columns[] = {
    {.field = "№", .title = "№", .width = 36, .read_only = true},
    {.field = "NAME", .title = "名　称", .width = 167, .stretch = true},
    {.field = "KAZU", .title = "数量", .width = 74},
    {.field = "KIN", .title = "金　額", .width = 106, .format = "#,###", .read_only = true},
    {.field = "DAY", .title = "日付", .width = 72, .format = "yy/mm/dd"},
};

void fill_lines(db::Dataset& lines, int count) {
    std::vector<std::vector<db::Value>> rows;
    for (int number = 1; number <= count; ++number) rows.push_back({QString{"行%1"}.arg(number), number + 0.125});
    lines.fill({{"NAME", db::Type::text, 6}, {"KAZU", db::Type::number}, {"DAY", db::Type::date}}, rows);
}

struct LinesWindow : Window {
    explicit LinesWindow(Grid::Kind kind = Grid::Kind::cells, std::span<const GridColumn> shown = columns)
        : Window{"Form1", "明細"} {
        lines.calculate("№", [](const db::Record& line) { return line.number(); });
        lines.calculate("KIN", [](const db::Record& line) { return line["KAZU"].number() * 8000; });
        lines.set_format("KAZU", "#,##0.00", "#.##");
        fill_lines(lines, 4);
        grid = new Grid{"DBGrid1", lines, shown, kind};
        grid->select_field("NAME");
        layout::Column{grid, layout::Row{new Edit{"E_MEMO"}, name, navigator}}.fill(this);
    }

    db::Dataset lines;
    Grid* grid = nullptr;
    BoundEdit* name = new BoundEdit{"DBEdit1", lines, "NAME"};
    Navigator* navigator = new Navigator{"DBNavigator1", lines};
};

class Grids : public testing::Test {
protected:
    void compose(const QString& preedit, const QString& commit = {}) {
        QInputMethodEvent event{preedit, {}};
        event.setCommitString(commit);
        QApplication::sendEvent(window.focusWidget(), &event);
    }

    test::Driver user;
    LinesWindow& window = user.start<LinesWindow>();
    db::Dataset& lines = window.lines;
    Grid& grid = *window.grid;
};

TEST_F(Grids, TypingReplacesTheCellAndTabPassesReadOnlyColumns) {
    user.type("abc\t12.5\t2021/3/5\t");
    EXPECT_EQ(test::row_texts(grid).front(), "1|abc|12.50|100,000|21/03/05");
    EXPECT_EQ(lines.record_number(), 2);
    EXPECT_EQ(grid.selected_field(), "NAME");

    user.press(Qt::Key_Delete);
    user.press(Qt::Key_Down);
    EXPECT_TRUE(lines.record(2)["NAME"].is_null());
    user.type("123456789\t");
    EXPECT_EQ(lines["NAME"].text(), "123456");
}

TEST_F(Grids, ACellTakesAPastedTextAsOneLine) {
    user.paste("杉\t板\r\n");
    user.type("\t");
    grid.select_field("NAME");
    user.press(Qt::Key_Down);
    user.paste("a\r\nb");
    user.type("\t");
    EXPECT_EQ(lines.record(1)["NAME"].text(), "杉 板");
    EXPECT_EQ(lines.record(2)["NAME"].text(), "a b");
}

TEST_F(Grids, ACompositionThatOpensTheEditorIsKeptWhole) {
    compose("ｋ");
    EXPECT_TRUE(grid.is_editor_open());
    EXPECT_EQ(window.focusWidget(), &grid);
    compose("きそ");
    compose({}, "基礎");
    user.press(Qt::Key_Down);
    EXPECT_EQ(lines.record(1)["NAME"].text(), "基礎");
}

TEST_F(Grids, AnUntouchedCellIsNotRoundedByItsEditFormat) {
    grid.set_always_editing(true);
    user.press(Qt::Key_Right);
    EXPECT_EQ(user.text("DBGrid1_editor"), "1.13");
    user.press(Qt::Key_Down);
    EXPECT_EQ(user.text("DBGrid1_editor"), "2.13");
    EXPECT_EQ(lines.record(1)["KAZU"].number(), 1.125);
}

TEST_F(Grids, AColumnKeptAsShownTakesTheNumberThatItsCellShows) {
    const struct {
        const char* format;
        const char* typed;
        const char* shown;
        double kept;
    } cases[] = {
        {"#,###", "1234.5", "1,235", 1235},
        {"#,###", "-0.5", "-1", -1},
        {"#,###", "0.4", "", 0},
        {"#,##0.00", "12.345", "12.35", 12.35},
        // Up to two decimals, and nothing for 0.
        {"#,##0.##;-#,##0.##;#", "-1234.565", "-1,234.57", -1234.57},
        {"#,##0.##;-#,##0.##;#", "0.004", "", 0},
        {"#%;-#%;#", "12.5", "13%", 12.5},  // a word beside the figure is not read back
    };
    for (const auto& [format, typed, shown, kept] : cases) {
        SCOPED_TRACE(format + std::string{" "} + typed);
        const GridColumn kazu{.field = "KAZU", .title = "数量", .format = format, .kept_as_shown = true};
        grid.set_columns(std::span{&kazu, 1});
        grid.select_field("KAZU");
        user.type(QString{typed} + "\t");
        EXPECT_EQ(grid.cell_text(1, 0), shown);
        EXPECT_DOUBLE_EQ(lines.record(1)["KAZU"].number(), kept);
        lines.first();
    }
    // Without it the column keeps what was typed, whatever it shows.
    grid.set_columns(columns);
    grid.select_field("KAZU");
    user.type("2.125\t");
    EXPECT_DOUBLE_EQ(lines.record(1)["KAZU"].number(), 2.125);
}

TEST_F(Grids, ABadTextStaysInItsCellUntilEscapeTakesItBack) {
    grid.select_field("DAY");
    user.type("2021/13/5");
    user.expect_error("「日付」の日付が不正です。");
    user.press(Qt::Key_Down);
    EXPECT_EQ(user.text("DBGrid1_editor"), "2021/13/5");
    user.press(Qt::Key_Escape);

    grid.select_field("NAME");
    user.type("新\t1x");
    user.expect_error("「数量」には数値を入力してください。");
    user.press(Qt::Key_Down);
    EXPECT_EQ(lines.record_number(), 1);
    EXPECT_EQ(user.text("DBGrid1_editor"), "1x");
    EXPECT_THROW(lines.post(), Failure);

    user.press(Qt::Key_Escape);
    EXPECT_EQ(grid.cell_text(1, 2), "1.13");
    EXPECT_EQ(lines["NAME"].text(), "新");
    user.press(Qt::Key_Escape);
    EXPECT_EQ(lines["NAME"].text(), "行1");
}

// A column may take fewer bytes than its field holds, and refuse a value that its meaning does not admit.
TEST_F(Grids, AColumnLimitsWhatIsTypedBeyondItsField) {
    const GridColumn limited[] = {
        {.field = "NAME", .title = "単位", .max_bytes = 4},
        {.field = "KAZU",
         .title = "数量",
         .check =
             [](const db::Value& value) {
                 if (value.number() == 9) throw Failure{"「数量」の9は使えません。"};
             }},
    };
    LinesWindow& units = user.start<LinesWindow>(Grid::Kind::cells, limited);
    units.grid->select_field("NAME");
    user.type("いろは\t");
    EXPECT_EQ(units.lines["NAME"].text(), "いろ");
    user.type("9");
    user.expect_error("「数量」の9は使えません。");
    user.press(Qt::Key_Down);
    EXPECT_EQ(units.lines.record_number(), 1);
    user.press(Qt::Key_Backspace);
    user.type("8\n");
    EXPECT_EQ(units.lines["KAZU"].number(), 8);
}

TEST_F(Grids, CodeAndHandlersGetWhatIsBeingTyped) {
    grid.select_field("KAZU");
    user.type("3.");
    lines.post();
    EXPECT_EQ(lines["KAZU"].number(), 3);
    user.type("5");
    lines.edit();
    EXPECT_EQ(lines["KAZU"].number(), 3.5);
    lines.set("KAZU", 9);
    EXPECT_EQ(user.text("DBGrid1_editor"), "9");

    double seen = 0;
    grid.on_exit += [&] { seen = lines["KAZU"].number(); };
    user.type("7");
    user.focus("E_MEMO");
    EXPECT_EQ(seen, 7);
}

TEST_F(Grids, LockedCellsRefuseKeysAndCompositions) {
    grid.set_locked_cells([](const db::Record& line, const GridColumn&) { return line.number() == 1; });
    user.type("x名");
    user.press(Qt::Key_Down);
    grid.set_read_only(true);
    user.type("x名");
    user.press(Qt::Key_Insert);
    user.press(Qt::Key_Delete, Qt::ControlModifier);
    lines.last();
    user.press(Qt::Key_Down);
    EXPECT_EQ(test::column_texts(grid, "NAME"), (QStringList{"行1", "行2", "行3", "行4"}));
}

TEST_F(Grids, RowsAreAddedAndDeletedFromTheKeyboard) {
    lines.last();
    user.press(Qt::Key_Down);
    user.press(Qt::Key_Down);
    EXPECT_EQ(lines.count(), 5);
    user.type("末");
    user.press(Qt::Key_Down);
    user.focus("E_MEMO");  // The sixth row is still blank, and goes.
    user.focus("DBGrid1");

    lines.first();
    user.press(Qt::Key_Insert);
    user.type("頭");
    user.press(Qt::Key_Down);
    user.expect_question("削除しますか", Answer::no);
    user.press(Qt::Key_Delete, Qt::ControlModifier);
    user.expect_question("削除しますか", Answer::yes);
    user.press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(test::column_texts(grid, "NAME"), (QStringList{"頭", "行2", "行3", "行4", "末"}));

    fill_lines(lines, 0);
    user.type("ab\t");
    EXPECT_EQ(test::column_texts(grid, "NAME"), QStringList{"ab"});
}

TEST_F(Grids, NextColumnPostsAndStepsOverReadOnlyColumns) {
    QStringList trail;
    grid.on_column_exit += [&](const GridColumn& column) { trail << "-" + column.field; };
    grid.on_column_enter += [&](const GridColumn& column) { trail << "+" + column.field; };
    lines.after_post += [&] { trail << lines["NAME"].text(); };
    grid.on_return += [&] { grid_next_column(grid); };
    user.type("a\n\n\n");
    EXPECT_EQ(trail.join(' '), "a -NAME +KAZU a -KAZU +DAY a -DAY +№");
    EXPECT_EQ(lines.record_number(), 1);

    grid.select_field("KAZU");
    grid_next_column(grid, false);
    EXPECT_EQ(grid.selected_field(), "KIN");
    grid.change_column("DAY", [](GridColumn& column) { column.read_only = true; });
    grid.select_field("KAZU");
    grid_next_column(grid);
    EXPECT_EQ(grid.selected_field(), "DAY");
}

TEST_F(Grids, MarksAreInRowOrderAndStayWithTheirRows) {
    grid.set_multi_select(true);
    test::click_cell(grid, 4, "NAME");
    EXPECT_THAT(grid.chosen_records(), ElementsAre(4));
    test::click_cell(grid, 1, "NAME", Qt::ControlModifier);
    test::click_cell(grid, 3, "NAME", Qt::ControlModifier);
    EXPECT_THAT(grid.chosen_records(), ElementsAre(1, 3, 4));
    lines.remove();
    EXPECT_THAT(grid.marked_records(), ElementsAre(1, 3));

    test::click_cell(grid, 1, "NAME");
    user.press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_THAT(grid.marked_records(), ElementsAre(1, 2));
    test::click_cell(grid, 3, "NAME", Qt::ShiftModifier);
    EXPECT_THAT(grid.marked_records(), ElementsAre(1, 2, 3));
    fill_lines(lines, 4);
    EXPECT_THAT(grid.marked_records(), IsEmpty());
}

TEST_F(Grids, AListAnswersTheMouseAndLetsTabLeave) {
    LinesWindow& picker = user.start<LinesWindow>(Grid::Kind::list);
    Grid& list = *picker.grid;
    fill_lines(picker.lines, 500);
    QStringList trail;
    list.on_title_click += [&](const GridColumn& column) { trail << "title " + column.field; };
    list.on_double_click += [&] { trail << "take " + picker.lines["NAME"].text(); };

    test::click_title(list, "KAZU");
    test::double_click_cell(list, 300, "KIN");
    QWheelEvent notch{{9, 9}, {9, 9}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false};
    QApplication::sendEvent(list.viewport(), &notch);
    EXPECT_EQ(picker.lines.record_number(), 301);
    EXPECT_TRUE(list.viewport()->rect().contains(list.cell_rect(301, 1)));

    const QPoint edge = list.title_rect(0).topRight() + QPoint{0, 5};
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(list.viewport(), edge + QPoint{20, 0});
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, edge + QPoint{20, 0});
    EXPECT_EQ(list.columns()[0].width, 56);
    EXPECT_EQ(trail.join(", "), "title KAZU, take 行300");

    user.type("x\t");
    EXPECT_EQ(picker.lines["NAME"].text(), "行301");
    EXPECT_EQ(user.focused(), "E_MEMO");
}

TEST_F(Grids, ADoubleClickTakesTheHalfHiddenRowThatItBeganOn) {
    fill_lines(lines, 100);
    grid.setFixedHeight(grid.cell_rect(5, 1).center().y());
    int taken = 0;
    grid.on_double_click += [&] { taken = lines.record_number(); };
    const QPoint point = grid.cell_rect(5, 1).topLeft() + QPoint{9, 2};
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, point);
    ASSERT_FALSE(grid.cell_rect(5, 1).contains(point));
    QMouseEvent second{QEvent::MouseButtonDblClick, point, point, Qt::LeftButton, Qt::LeftButton, {}};
    QApplication::sendEvent(grid.viewport(), &second);
    EXPECT_EQ(taken, 5);
}

TEST_F(Grids, AKeyReadsOnlyTheRowsInSight) {
    fill_lines(lines, 20'000);
    lines.go_to(10'000);
    std::set<int> read;
    grid.set_row_colors([&](const db::Record& line) {
        read.insert(line.number());
        return CellColors{.background = line.number() == 9'999 ? colors::yellow : QColor{}};
    });
    user.press(Qt::Key_Down);
    const QImage picture = grid.viewport()->grab().toImage();
    EXPECT_LT(read.size(), 40u);
    EXPECT_EQ(picture.pixelColor(grid.cell_rect(9'999, 4).center()), colors::yellow);
    EXPECT_EQ(grid.cell_rect(9'999, 4).height(), 21);
}

TEST_F(Grids, BoundEditsAndNavigatorsShareTheCursor) {
    QStringList trail;
    window.navigator->before_move += [&] { trail << "from " + user.text("DBEdit1"); };
    window.name->on_change += [&] { trail << user.text("DBEdit1"); };
    window.navigator->after_move += [&] { trail << "done"; };
    EXPECT_FALSE(user.find("DBNavigator1_previous").isEnabled());
    user.click("DBNavigator1_last");
    EXPECT_EQ(trail.join(", "), "from 行1, 行4, done");
    EXPECT_FALSE(user.find("DBNavigator1_next").isEnabled());
    EXPECT_EQ(user.focused(), "DBGrid1");
    lines.close();
    EXPECT_EQ(user.text("DBEdit1"), "");
}

TEST_F(Grids, EscapeInACellDoesNotCancelItsDialog) {
    Dialog dialog{"Dialog", "明細"};
    layout::Column{new Grid{"DBGrid2", lines, {{.field = "NAME"}}}}.fill(&dialog);
    user.expect_dialog("Dialog", [&] {
        user.type("x");
        user.press(Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        user.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.run());
    EXPECT_EQ(lines["NAME"].text(), "行1");
}

}  // namespace
}  // namespace ui
