#pragma once

#include <span>

#include "platform/db/dataset.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/grid.h"

namespace common {

/// A dialog around one list, in which Enter or a double click takes the current row.
class ListDialog : public ui::Dialog {
protected:
    ListDialog(const QString& name, const QString& title, QSize size, db::Connection& shared,
               std::span<const ui::GridColumn> columns, ui::Grid::Kind kind = ui::Grid::Kind::list);

    /// What OK does.
    virtual void take() { accept(); }
    ui::Button* ok_button(const QString& name);

    /// Goes to the first row whose field is at least `code`, or else to the last row.
    void go_to_code(const QString& field, int code);
    /// Up in a list that stands at its beginning leads to this control.
    void leave_upwards_to(ui::Control* control);
    /// For a list in which only a double click takes the row.
    void ignore_enter_in_list();

    db::Connection& shared_;
    db::Dataset list_;
    ui::Grid* grid_;
};

/// The place of the main window, also while a dialog covers it. The short lists keep within it.
QRect owner_geometry();

ui::Edit* name_filter(const QString& name);
ui::Edit* number_filter(const QString& name);
/// What reads as a whole number; nothing for an empty text. Anything else is refused by the caption, rather than
/// taken for no bound.
std::optional<int> typed_bound(ui::Edit* edit, const QString& caption);

}  // namespace common
