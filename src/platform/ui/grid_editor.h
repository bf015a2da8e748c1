#pragma once

#include <QAbstractScrollArea>

#include "platform/db/row.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid_column.h"

namespace ui {

/// The one edit box that a grid lays over its current cell.
///
/// It never takes the focus: the grid keeps it and passes on keys and input-method events. Moving the focus would end
/// a composition at its first character.
class GridEditor : public Edit {
public:
    explicit GridEditor(QAbstractScrollArea& grid);

    /// Opens with all of the text selected, so that typing replaces it.
    void open(const db::Column& column, const db::Value& value, const QString& format);
    /// A number that is typed is refused, by the title of its column, outside the column's range; a value that the
    /// column's check refuses, by the check's own words.
    void limit(const GridColumn& column) { column_limits_ = column; }
    /// Closes, and drops what was typed.
    void dismiss();
    bool is_open() const { return open_; }

    /// Shows a value that the field was given by others. Text that is being typed, or that gave this value, stays.
    void follow(const db::Value& value);
    bool has_typing() const { return open_ && text() != settled_text_; }
    /// Has the input method hand over what it is still converting.
    void end_composition();
    /// The value of what was typed, which then counts as untouched. Throws `Failure` when the column cannot hold it.
    db::Value take_typing();

    /// Whether an arrow key has nowhere to go in the text, and so belongs to the grid.
    bool is_at_edge(int step) const;
    void pass(QEvent& event) { this->event(&event); }

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void load(const db::Value& value);

    db::Column column_;
    QString format_;
    GridColumn column_limits_;
    db::Value value_;
    QString settled_text_;  ///< The text that stands for `value_`, however it is rounded.
    bool open_ = false;
    bool composing_ = false;
};

}  // namespace ui
