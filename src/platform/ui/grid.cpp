// Columns, marks and following the dataset. grid.h says which file holds the rest.

#include "platform/ui/grid.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

#include "platform/db/field_text.h"
#include "platform/ui/errors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid_editor.h"

namespace ui {
namespace {

bool shows(const GridColumn& column, QAnyStringView field) {
    return QAnyStringView::compare(column.field, field, Qt::CaseInsensitive) == 0;
}

}  // namespace

Grid::Grid(const QString& name, db::Dataset& dataset, std::span<const GridColumn> columns, Kind kind)
    : Control{this, name}, DatasetView{dataset}, kind_{kind}, editor_{new GridEditor{*this}} {
    keeps_enter = true;
    keeps_arrows = true;
    setFocusPolicy(Qt::StrongFocus);
    setFont(data_font());
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(row_height());

    // Dragging makes sense only over the true number of rows.
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] {
        guarded([&] { this->dataset().count(); });
        arrange_rows();
    });
    watch_editor();
    set_columns(columns);
    arrange_rows();
}

Grid::Grid(const QString& name, db::Dataset& dataset, std::initializer_list<GridColumn> columns, Kind kind)
    : Grid{name, dataset, std::span{columns.begin(), columns.size()}, kind} {}

void Grid::set_columns(std::span<const GridColumn> columns) {
    close_editor();
    columns_ = GridColumns{columns.begin(), columns.end()};
    const int at_or_after = visible_column(selected_, +1);
    selected_ = at_or_after >= 0 ? at_or_after : std::max(0, visible_column(column_count() - 1, -1));
    pressed_ = {};
    first_click_.reset();
    arrange_columns();
    enter_cell();
}

void Grid::change_column(QAnyStringView field, const std::function<void(GridColumn&)>& change) {
    GridColumns changed = columns_;
    for (GridColumn& column : changed) {
        if (shows(column, field)) change(column);
    }
    set_columns(changed);
}

int Grid::find_column(QAnyStringView field) const {
    const auto found = std::ranges::find_if(columns_, [&](const GridColumn& column) { return shows(column, field); });
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

const GridColumn& Grid::selected_column() const {
    static const GridColumn none;
    return columns_.empty() ? none : columns_[selected_];
}

// Handlers get a copy of the column, since they may load other columns.
void Grid::select_column(int index) {
    const auto target = [&] {
        const int at_or_after = visible_column(std::max(index, 0), +1);
        return at_or_after >= 0 ? at_or_after : visible_column(column_count() - 1, -1);
    };
    if (target() < 0 || target() == selected_) return;
    close_editor();
    if (!leaving_column_) {
        const QScopedValueRollback leaving{leaving_column_, true};
        on_column_exit(GridColumn{selected_column()});
        close_editor();
    }
    selected_ = std::max(target(), 0);
    reveal_column();
    viewport()->update();
    on_column_enter(GridColumn{selected_column()});
    enter_cell();
}

void Grid::select_field(QAnyStringView field) {
    if (const int index = find_column(field); index >= 0) select_column(index);
}

/// The first visible column from `from` on, in the direction of `step`; -1 when there is none.
int Grid::visible_column(int from, int step) const {
    for (int index = from; index >= 0 && index < column_count(); index += step) {
        if (columns_[index].visible) return index;
    }
    return -1;
}

void Grid::set_multi_select(bool allowed) {
    multi_select_ = allowed;
    if (!allowed) clear_marks();
}

void Grid::set_marked(int record, bool marked) {
    if (!marked) {
        marks_.erase(record);
    } else if (record >= 1 && record <= dataset().fetch_to(record)) {
        marks_.insert(record);
        anchor_ = record;
    }
    viewport()->update();
}

void Grid::mark_all() {
    for (const db::Record record : dataset().records()) marks_.insert(marks_.end(), record.number());
    viewport()->update();
}

void Grid::clear_marks() {
    marks_.clear();
    anchor_ = 0;
    viewport()->update();
}

std::vector<int> Grid::chosen_records() const {
    if (marks_.size() > 1) return marked_records();
    return dataset().is_empty() ? std::vector<int>{} : std::vector{dataset().record_number()};
}

void Grid::shift_marks(int from, int step) {
    std::set<int> shifted;
    for (const int record : marks_) shifted.insert(record >= from ? record + step : record);
    marks_ = std::move(shifted);
    anchor_ = 0;
}

void Grid::mark_from_anchor() {
    const int current = dataset().record_number();
    if (current == 0) return;
    if (anchor_ == 0) anchor_ = current;
    marks_.clear();
    for (int record = std::min(anchor_, current); record <= std::max(anchor_, current); ++record) marks_.insert(record);
    viewport()->update();
}

void Grid::set_titles_visible(bool visible) {
    titles_visible_ = visible;
    arrange_rows();
}

void Grid::set_indicator_visible(bool visible) {
    indicator_visible_ = visible;
    arrange_columns();
}

void Grid::set_cell_colors(std::function<CellColors(const db::Record&, const GridColumn&)> colors) {
    cell_colors_ = std::move(colors);
    viewport()->update();
}

void Grid::set_row_colors(std::function<CellColors(const db::Record&)> colors) {
    set_cell_colors(
        [colors = std::move(colors)](const db::Record& record, const GridColumn&) { return colors(record); });
}

QString Grid::cell_text(int record, int column) const {
    const GridColumn& shown = columns_.at(column);
    return db::format_value(dataset().record(record)[shown.field], format_of(shown));
}

QString Grid::format_of(const GridColumn& column) const {
    return column.format.isEmpty() ? dataset().display_format(column.field) : column.format;
}

void Grid::dataset_changed(const db::DatasetChange& change) {
    using Change = db::DatasetChange::Kind;
    if (change.kind == Change::values) return ready_cell();

    editor_->dismiss();
    if (change.kind == Change::reset) clear_marks();
    if (change.kind == Change::inserted) shift_marks(change.number, +1);
    if (change.kind == Change::removed) {
        marks_.erase(change.number);
        shift_marks(change.number, -1);
    }
    reveal_row();
    enter_cell();
}

void grid_next_column(Grid& grid, bool skip_read_only) {
    if (db::Dataset& dataset = grid.dataset(); dataset.is_editable()) {
        dataset.edit();
        dataset.post();
        dataset.edit();
    }
    if (grid.is_last_column_selected()) return grid.select_column(0);

    const GridColumns& columns = grid.columns();
    const auto next = std::find_if(columns.begin() + grid.selected_index() + 1, columns.end(), [&](const auto& column) {
        return column.visible && !(skip_read_only && column.read_only);
    });
    grid.select_column(static_cast<int>(next - columns.begin()));
}

}  // namespace ui
