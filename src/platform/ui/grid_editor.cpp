#include "platform/ui/grid_editor.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <utility>

#include "platform/db/field_text.h"
#include "platform/text/failure.h"

namespace ui {

GridEditor::GridEditor(QAbstractScrollArea& grid) : Edit{grid.objectName() + "_editor"} {
    setParent(grid.viewport());
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(&grid);
    set_color(colors::window);
    hide();
}

void GridEditor::open(const db::Column& column, const db::Value& value, const QString& format) {
    column_ = column;
    format_ = format;
    limits.max_length = column.length;
    limits.max_bytes = column_limits_.max_bytes;
    load(value);
    open_ = true;
    show();
    QFocusEvent caret_on{QEvent::FocusIn};
    pass(caret_on);
}

void GridEditor::dismiss() {
    if (!std::exchange(open_, false)) return;
    if (std::exchange(composing_, false)) QGuiApplication::inputMethod()->reset();
    QFocusEvent caret_off{QEvent::FocusOut};
    pass(caret_off);
    hide();
}

void GridEditor::follow(const db::Value& value) {
    if (!has_typing() && !composing_ && value != value_) load(value);
}

void GridEditor::end_composition() {
    if (composing_) QGuiApplication::inputMethod()->commit();
}

db::Value GridEditor::take_typing() {
    const bool is_number = column_.type == db::Type::integer || column_.type == db::Type::number;
    db::Value value;
    try {
        value = db::parse_value(text(), column_);
    } catch (const Failure&) {
        // The column's title tells the user which cell to mend.
        const bool is_date = column_.type == db::Type::date || column_.type == db::Type::timestamp;
        const QString& title = column_limits_.title;
        if (title.isEmpty() || (!is_number && !is_date)) throw;
        if (is_date) throw Failure{"「" + title + "」の日付が不正です。"};
        throw Failure{"「" + title + "」には" + (column_.type == db::Type::integer ? "整数" : "数値") +
                      "を入力してください。"};
    }
    const auto& range = column_limits_.range;
    if (range && value.is_number()) text::check_number(value.number(), column_limits_.title, *range);
    if (column_limits_.check) column_limits_.check(value);
    value_ = std::move(value);
    settled_text_ = text();
    return value_;
}

bool GridEditor::is_at_edge(int step) const {
    if (hasSelectedText()) return selectionLength() == text().size();
    return cursorPosition() == (step < 0 ? 0 : text().size());
}

void GridEditor::inputMethodEvent(QInputMethodEvent* event) {
    composing_ = !event->preeditString().isEmpty();
    Edit::inputMethodEvent(event);
}

void GridEditor::load(const db::Value& value) {
    value_ = value;
    set_text(db::format_value(value, format_));
    settled_text_ = text();
    selectAll();
}

}  // namespace ui
