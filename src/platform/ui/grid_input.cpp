// Keys, mouse and wheel. A key arrives here once the window and the grid's own handlers have let it pass.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/ui/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_editor.h"
#include "platform/ui/messages.h"

namespace ui {
namespace {

constexpr int narrowest_column = 8;

}  // namespace

// Qt would move the focus on Tab before any key handler is asked.
bool Grid::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && kind_ == Kind::cells) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool is_tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
        if (is_tab && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
            bool stays = true;
            guarded([&] { stays = tab(back ? -1 : +1); });
            if (stays) return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void Grid::keyPressEvent(QKeyEvent* event) {
    bool handled = true;
    guarded([&] { handled = handle_key(*event); });
    event->setAccepted(handled);
}

bool Grid::handle_key(QKeyEvent& key) {
    if (command_with_key(key)) return true;

    const int before = dataset().record_number();
    if (!move_with_key(key)) return type_key(key);
    if (!multi_select_ || dataset().record_number() == before) return true;
    if (key.modifiers() & Qt::ShiftModifier) {
        if (anchor_ == 0) anchor_ = std::min(before, dataset().fetch_to(0));
        mark_from_anchor();
    } else {
        clear_marks();
    }
    return true;
}

bool Grid::move_with_key(const QKeyEvent& key) {
    db::Dataset& rows = dataset();
    const bool control = key.modifiers() & Qt::ControlModifier;
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const bool by_rows = control || kind_ == Kind::list;
    switch (key.key()) {
        case Qt::Key_Up: rows.previous(); return true;
        case Qt::Key_Down:
            if (shift) {
                rows.next();
            } else {
                step_down();
            }
            return true;
        case Qt::Key_PageUp: rows.go_to(rows.record_number() - rows_in_sight()); return true;
        case Qt::Key_PageDown: rows.go_to(rows.record_number() + rows_in_sight()); return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int step = key.key() == Qt::Key_Left ? -1 : +1;
            if (editor_->is_open() && (shift || !editor_->is_at_edge(step))) return false;
            step_sideways(step);
            return true;
        }
        case Qt::Key_Home:
            if (editor_->is_open() && !by_rows) return false;
            by_rows ? rows.first() : select_column(0);
            return true;
        case Qt::Key_End:
            if (editor_->is_open() && !by_rows) return false;
            by_rows ? rows.last() : select_column(column_count() - 1);
            return true;
        default: return false;
    }
}

bool Grid::command_with_key(const QKeyEvent& key) {
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
        case Qt::Key_Escape: return escape();
        case Qt::Key_F2:
            if (!open_editor()) return false;
            editor_->end(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!editor_->is_open()) return !dataset().is_empty() && open_editor();
            close_editor();
            enter_cell();
            return true;
        case Qt::Key_Insert:
            if (modifiers != Qt::NoModifier) return false;
            if (can_change_rows()) dataset().insert();
            return true;
        case Qt::Key_Delete:
            if (modifiers != Qt::ControlModifier) return false;
            if (can_change_rows() && !dataset().is_empty() && confirm("この行を削除しますか？")) dataset().remove();
            return true;
        default: return false;
    }
}

void Grid::step_down() {
    hand_over_typing();
    db::Dataset& rows = dataset();
    if (rows.is_blank_new_row() && rows.at_end()) return;
    const bool was_blank = rows.is_blank_new_row();
    if (!rows.next() && !was_blank && can_change_rows()) rows.append();
}

void Grid::step_sideways(int step) {
    if (kind_ == Kind::list) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step * GridColumn{}.width);
    } else if (const int column = visible_column(selected_ + step, step); column >= 0) {
        select_column(column);
    }
}

/// Goes to the next column that is not read-only, and from the end of a row to the next row. False at the grid's end.
bool Grid::tab(int step) {
    if (const int column = tab_column(selected_ + step, step); column >= 0) {
        select_column(column);
        return true;
    }
    const int wrapped = tab_column(step > 0 ? 0 : column_count() - 1, step);
    if (wrapped < 0) return false;
    const int before = dataset().record_number();
    if (step > 0) {
        step_down();
    } else {
        dataset().previous();
    }
    if (dataset().record_number() == before) return false;
    select_column(wrapped);
    return true;
}

int Grid::tab_column(int from, int step) const {
    int column = visible_column(from, step);
    while (column >= 0 && columns_[column].read_only) column = visible_column(column + step, step);
    return column;
}

/// Takes back the typing in the cell; pressed again, the changes to the row.
bool Grid::escape() {
    if (editor_->has_typing()) {
        editor_->dismiss();
        enter_cell();
        return true;
    }
    if (kind_ == Kind::list || !dataset().is_editing()) return false;
    dataset().cancel();
    return true;
}

void Grid::mousePressEvent(QMouseEvent* event) {
    const Spot spot = spot_at(event->pos());
    first_click_.reset();
    if (!guarded([&] { press(spot, *event); }) || event->button() != Qt::LeftButton) return;
    pressed_ = spot;
    first_click_ = {event->pos(), spot};
}

void Grid::press(const Spot& spot, const QMouseEvent& event) {
    pressed_ = {};
    if (spot.record == 0) return;
    const int before = dataset().record_number();
    if (spot.record != before && !dataset().is_empty()) dataset().go_to(spot.record);
    if (spot.part == Spot::Part::cell) select_column(spot.column);

    const int current = dataset().record_number();
    if (!multi_select_ || (event.button() == Qt::RightButton && is_marked(current))) return;
    if (event.modifiers() & Qt::ShiftModifier) {
        if (anchor_ == 0) anchor_ = std::min(before, dataset().fetch_to(0));
        mark_from_anchor();
    } else if (event.modifiers() & Qt::ControlModifier) {
        set_marked(current, !is_marked(current));
    } else {
        clear_marks();
        set_marked(current);
    }
}

void Grid::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_.part == Spot::Part::title_edge) {
        GridColumn& column = columns_[pressed_.column];
        column.width = std::max(narrowest_column, event->pos().x() - title_rect(pressed_.column).left());
        column.stretch = false;
        return arrange_columns();
    }
    if (spot_at(event->pos()).part == Spot::Part::title_edge) {
        viewport()->setCursor(Qt::SplitHCursor);
    } else {
        viewport()->unsetCursor();
    }
}

// The press may have scrolled its cell into view, so a cell counts as clicked wherever the button is let go.
void Grid::mouseReleaseEvent(QMouseEvent* event) {
    const Spot pressed = std::exchange(pressed_, {});
    if (pressed.column < 0 || pressed.column >= column_count()) return;
    const GridColumn column = columns_[pressed.column];
    guarded([&] {
        if (pressed.part == Spot::Part::cell) on_cell_click(column);
        if (pressed.part == Spot::Part::title && spot_at(event->pos()) == pressed) on_title_click(column);
    });
}

// The first click on a row half in sight scrolls it in, and another row then lies under the mouse.
void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto first = std::exchange(first_click_, std::nullopt);
    if (first && (event->pos() - first->point).manhattanLength() < QApplication::startDragDistance()) {
        pressed_ = first->spot;
    } else {
        mousePressEvent(event);
    }
    if (pressed_.record == 0) return;
    guarded([&] { on_double_click(); });
}

// One record for a notch. A touch pad sends fractions of one, which add up.
void Grid::wheelEvent(QWheelEvent* event) {
    if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y())) {
        return QAbstractScrollArea::wheelEvent(event);
    }
    wheel_turn_ += event->angleDelta().y();
    if (std::abs(wheel_turn_) < QWheelEvent::DefaultDeltasPerStep) return;
    const int step = std::exchange(wheel_turn_, 0) > 0 ? -1 : +1;
    guarded([&] { dataset().go_to(dataset().record_number() + step); });
}

}  // namespace ui
