// The cell editor: when it opens, and how its text reaches the row.

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <utility>

#include "platform/text/number.h"
#include "platform/text/stored_text.h"
#include "platform/ui/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_editor.h"

namespace ui {
namespace {

/// Whether the key begins an entry in a cell whose editor is closed.
bool starts_typing(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut)) return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
    return !key.text().isEmpty() && key.text().front().category() != QChar::Other_Control;
}

/// The number that a cell shows for the value. One that shows as nothing, as 0 does, is 0; one that shows as a word
/// is kept as it is.
db::Value as_shown(const db::Value& value, const QString& format) {
    if (!value.is_number() || format.isEmpty()) return value;
    const QString shown = text::format_number(value.number(), format);
    if (const auto number = text::read_amount(shown)) return *number;
    if (shown.isEmpty() && text::format_number(0, format).isEmpty()) return 0.0;
    return value;
}

}  // namespace

void Grid::set_read_only(bool read_only) {
    if (std::exchange(read_only_, read_only) != read_only) enter_cell();
}

void Grid::set_locked_cells(std::function<bool(const db::Record&, const GridColumn&)> is_locked) {
    is_locked_ = std::move(is_locked);
    enter_cell();
}

void Grid::set_always_editing(bool always) {
    if (std::exchange(always_editing_, always) == always) return;
    if (!always) close_editor();
    enter_cell();
}

bool Grid::is_editor_open() const {
    return editor_->is_open();
}

void Grid::watch_editor() {
    connect(editor_, &QLineEdit::textEdited, this, [this] {
        guarded([this] {
            start_editing();
            on_typing();
        });
    });
    editor_->on_double_click += [this] {
        hand_over_typing();
        on_double_click();
    };
    // In a dialog Escape would otherwise cancel the whole dialog.
    on_key += [this](Key& key) {
        if (key.is(Qt::Key_Escape) && editor_->has_typing()) key.leave_to_control();
    };
    on_enter += [this] { enter_cell(); };
    // Being the first handler, this lets the screen's own see what was typed.
    on_exit += [this] {
        guarded([this] {
            close_editor();
            if (kind_ == Kind::cells && dataset().is_blank_new_row()) dataset().cancel();
        });
    };
}

bool Grid::can_change_rows() const {
    return can_change_cells() && !rows_fixed_;
}

bool Grid::can_change_cells() const {
    return kind_ == Kind::cells && !read_only_ && dataset().is_editable();
}

bool Grid::can_type() const {
    const GridColumn& column = selected_column();
    if (rows_fixed_ && dataset().is_empty()) return false;
    if (!can_change_cells() || column.read_only || !dataset().editable_column(column.field)) return false;
    return !is_locked_ || !is_locked_(dataset().current(), column);
}

bool Grid::open_editor() {
    // Before the editor opens: the handler of a new row may reload the dataset, or select another column.
    if (can_type() && dataset().is_empty()) dataset().append();
    if (!can_type() || dataset().is_empty()) return false;
    if (editor_->is_open()) return true;

    const GridColumn& column = selected_column();
    const db::Column& stored = *dataset().editable_column(column.field);
    const bool is_number = stored.type == db::Type::integer || stored.type == db::Type::number;
    editor_->setFont(column_font(column));
    editor_->set_align(is_number ? Align::right : Align::left);
    editor_->limit(column);
    editor_->open(stored, dataset()[column.field], dataset().edit_format(column.field));
    update_editor();
    return true;
}

void Grid::close_editor() {
    hand_over_typing();
    editor_->dismiss();
}

void Grid::hand_over_typing() {
    editor_->end_composition();
    if (!editor_->has_typing()) return;
    db::Value typed = editor_->take_typing();
    if (selected_column().kept_as_shown) typed = as_shown(typed, format_of(selected_column()));
    dataset().set(selected_field(), std::move(typed));
}

/// Repaints, and keeps an open editor on its cell and up with its field.
void Grid::update_editor() {
    viewport()->update();
    if (!editor_->is_open()) return;
    QRect box = cell_rect(dataset().record_number(), selected_);
    if (box.top() < title_height()) box.moveBottom(-1);  // Scrolled away: it must not lie over the titles.
    editor_->setGeometry(box);
    editor_->follow(dataset()[selected_field()]);
}

/// Readies the current cell for what may be typed into it. A change to its row may have locked or unlocked it.
void Grid::ready_cell() {
    const bool typable = can_type();
    apply_input_mode(this, typable ? selected_column().input : InputMode::disabled);
    if (!typable && !editor_->has_typing()) editor_->dismiss();
    update_editor();
}

void Grid::enter_cell() {
    ready_cell();
    if (always_editing_ && has_focus() && !dataset().is_empty()) open_editor();
}

bool Grid::type_key(QKeyEvent& key) {
    if (!(editor_->is_open() || starts_typing(key)) || !open_editor()) return false;
    reveal_row();
    reveal_column();
    editor_->pass(key);
    return key.isAccepted();
}

void Grid::inputMethodEvent(QInputMethodEvent* event) {
    const bool has_text = !event->preeditString().isEmpty() || !event->commitString().isEmpty();
    guarded([&] {
        if ((editor_->is_open() || has_text) && open_editor()) editor_->pass(*event);
    });
}

// The candidate window is to appear at the cell, even before the editor has opened.
QVariant Grid::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled || query == Qt::ImHints || columns_.empty()) {
        return QAbstractScrollArea::inputMethodQuery(query);
    }
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
        const QRect caret = editor_->is_open() ? editor_->inputMethodQuery(query).toRect().translated(editor_->pos())
                                               : cell_rect(std::max(dataset().record_number(), 1), selected_);
        return caret.translated(viewport()->pos());
    }
    return editor_->is_open() ? editor_->inputMethodQuery(query) : QAbstractScrollArea::inputMethodQuery(query);
}

void Grid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (editor_->is_open()) {
        QFocusEvent caret_on{QEvent::FocusIn};
        editor_->pass(caret_on);
    }
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    pressed_ = {};
    viewport()->update();
}

}  // namespace ui
