#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "platform/db/dataset_view.h"
#include "platform/system/event.h"
#include "platform/ui/control.h"
#include "platform/ui/grid_column.h"

namespace ui {

class GridEditor;

/// A dataset as a table. The dataset's cursor is the grid's current row, and only the rows in sight are ever read.
/// Columns count from 0; rows go by their record numbers, from 1.
class Grid : public QAbstractScrollArea, public Control, public db::DatasetView {
public:
    enum class Kind {
        list,  ///< Read-only; the whole row is selected.
        cells  ///< One cell is selected, and can be typed into when its dataset and its column allow it.
    };

    Grid(const QString& name, db::Dataset& dataset, std::span<const GridColumn> columns, Kind kind = Kind::cells);
    Grid(const QString& name, db::Dataset& dataset, std::initializer_list<GridColumn> columns, Kind kind = Kind::cells);

    const GridColumns& columns() const { return columns_; }
    void set_columns(std::span<const GridColumn> columns);
    /// Changes the columns that show a field: `change_column("KIN_01", [](auto& c) { c.visible = false; })`.
    void change_column(QAnyStringView field, const std::function<void(GridColumn&)>& change);
    /// -1 when no column shows the field.
    int find_column(QAnyStringView field) const;

    int selected_index() const { return selected_; }
    const GridColumn& selected_column() const;
    const QString& selected_field() const { return selected_column().field; }
    /// The nearest visible column at or after `index`, or else the last one. Typed text is taken in first.
    void select_column(int index);
    void select_field(QAnyStringView field);
    bool is_last_column_selected() const { return visible_column(selected_ + 1, +1) < 0; }

    bool is_read_only() const { return read_only_; }
    /// Stops the user from typing, and from adding and deleting rows. Code can still change the dataset.
    void set_read_only(bool read_only);
    /// Lets the user type, but neither add nor delete rows.
    void set_rows_fixed(bool fixed) { rows_fixed_ = fixed; }
    /// Names the cells that refuse typing. Unlike a switch in `on_key`, it also holds for an input method and the
    /// mouse.
    void set_locked_cells(std::function<bool(const db::Record&, const GridColumn&)> is_locked);
    /// Whether the editor opens by itself in the current cell, rather than at the first character or at F2.
    void set_always_editing(bool always);
    bool is_editor_open() const;

    /// Lets the user mark rows with Ctrl and Shift. Switching it off drops the marks, as reloading does.
    void set_multi_select(bool allowed);
    void set_marked(int record, bool marked = true);
    void mark_all();
    void clear_marks();
    bool is_marked(int record) const { return marks_.contains(record); }
    /// In the order of the rows.
    std::vector<int> marked_records() const { return {marks_.begin(), marks_.end()}; }
    /// What a command acts on: the marked rows when there are several, or else the current row.
    std::vector<int> chosen_records() const;

    void set_titles_visible(bool visible);
    void set_title_colors(const CellColors& colors);
    void set_indicator_visible(bool visible);
    /// Asked for each cell as it is drawn.
    void set_cell_colors(std::function<CellColors(const db::Record&, const GridColumn&)> colors);
    void set_row_colors(std::function<CellColors(const db::Record&)> colors);

    /// The text that a cell shows. Throws `db::Error` when the dataset lacks the column's field.
    QString cell_text(int record, int column) const;
    /// The column's own display format, or else its field's.
    QString format_of(const GridColumn& column) const;
    /// In the coordinates of `viewport()`.
    QRect cell_rect(int record, int column) const;
    QRect title_rect(int column) const;

    Event<const GridColumn&> on_column_exit;
    Event<const GridColumn&> on_column_enter;
    Event<const GridColumn&> on_cell_click;  ///< After the cursor has moved there.
    Event<const GridColumn&> on_title_click;
    Event<> on_typing;  ///< The user has changed the text in the cell editor.

    QSize sizeHint() const override;
    /// What it must be high to show this many rows under its titles, with its scroll bar where it has one.
    int height_for_rows(int rows) const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void dataset_changed(const db::DatasetChange& change) override;
    void hand_over_typing() override;

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// What lies under a point.
    struct Spot {
        enum class Part { nothing, title, title_edge, indicator, cell };
        Part part = Part::nothing;
        int column = -1;
        int record = 0;
        bool operator==(const Spot&) const = default;
    };
    struct Click {
        QPoint point;
        Spot spot;
    };

    // grid.cpp
    int column_count() const { return static_cast<int>(columns_.size()); }
    int visible_column(int from, int step) const;
    void shift_marks(int from, int step);
    void mark_from_anchor();

    // grid_geometry.cpp
    int row_height() const;
    int title_height() const;
    int indicator_width() const;
    int rows_in_sight() const;
    int top_record() const;
    int column_width(int column) const { return edges_[column + 1] - edges_[column]; }
    QRect row_rect(int record) const;
    Spot spot_at(QPoint point) const;
    void arrange_columns();
    void arrange_rows();
    void reveal_row();
    void reveal_column();

    // grid_paint.cpp
    QFont column_font(const GridColumn& column) const;
    void paint_titles(QPainter& painter) const;
    void paint_indicator(QPainter& painter, int record) const;
    void paint_cell(QPainter& painter, int record, int column) const;
    float selection_strength(int record) const;

    // grid_typing.cpp
    bool can_change_rows() const;
    bool can_change_cells() const;
    bool can_type() const;
    bool open_editor();
    void close_editor();
    void update_editor();
    void ready_cell();
    void enter_cell();
    void watch_editor();
    bool type_key(QKeyEvent& key);

    // grid_input.cpp
    bool handle_key(QKeyEvent& key);
    bool move_with_key(const QKeyEvent& key);
    bool command_with_key(const QKeyEvent& key);
    void step_down();
    void step_sideways(int step);
    bool tab(int step);
    int tab_column(int from, int step) const;
    bool escape();
    void press(const Spot& spot, const QMouseEvent& event);

    const Kind kind_;
    GridColumns columns_;
    std::vector<int> edges_{0};  ///< Where each column begins, and the last one ends.
    int selected_ = 0;
    bool leaving_column_ = false;

    GridEditor* const editor_;
    bool read_only_ = false;
    bool rows_fixed_ = false;
    std::function<bool(const db::Record&, const GridColumn&)> is_locked_;
    bool always_editing_ = false;

    bool multi_select_ = false;
    std::set<int> marks_;
    int anchor_ = 0;  ///< Where a range that is marked with Shift begins.

    bool titles_visible_ = true;
    CellColors title_colors_;
    bool indicator_visible_ = true;
    std::function<CellColors(const db::Record&, const GridColumn&)> cell_colors_;

    Spot pressed_;
    std::optional<Click> first_click_;  ///< Of what may become a double click.
    int wheel_turn_ = 0;
};

/// What Enter usually does: posts the row, goes on editing it, and selects the next column; after the last, the first.
/// The last column is selected even if it is read-only.
void grid_next_column(Grid& grid, bool skip_read_only = true);

}  // namespace ui
