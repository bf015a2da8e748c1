#pragma once

#include <QColor>
#include <functional>

#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "salesassist/rules/funding/sheet.h"

namespace salesassist::funding {

using Action = std::function<void()>;

inline constexpr QColor light_yellow{255, 255, 128};

// A control and the sheet's field of the same name keep one text. `on_entry` runs when the change comes from the
// control's side, and not when a calculation or a load writes the field.
ui::Edit* tie_to(Sheet& sheet, ui::Edit* edit, const Action& on_entry = {});
ui::CheckBox* tie_to(Sheet& sheet, ui::CheckBox* box, const Action& on_entry = {});
ui::ComboBox* tie_to(Sheet& sheet, ui::ComboBox* combo);
ui::Label* tie_to(Sheet& sheet, ui::Label* label);

/// A text cut at its gaps, which are blanks at least two full-width characters wide.
QStringList split_at_gaps(const QString& text);

/// A line like that of a paper form, with controls in its gaps. Those that are left over follow it.
ui::layout::Item fill_in(const QString& text, const std::vector<QWidget*>& controls);

/// A control with its unit behind it.
ui::layout::Item with_unit(QWidget* control, const QString& unit);

ui::layout::Item centred(const QString& caption);

}  // namespace salesassist::funding
