#pragma once

#include "common/screens/code_field.h"
#include "common/screens/date_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/desk.h"

namespace salesassist {

/// A tab that shows fields of the customer's record. Their limits come from the table of fields.
class RecordPage : public ui::Page {
public:
    /// The customer's keys, with F9 printing the basics of the plan.
    std::vector<ui::PageKey> keys() override;

protected:
    RecordPage(const QString& name, const QString& caption, Desk& desk) : Page{name, caption}, desk_{desk} {
        desk_.keys.on_change += [this] { show_keys_again(); };
    }

    static constexpr int figure_width = 80;

    /// A width of 0 takes the room there is.
    ui::Edit* edit(const QString& name, int width = 0, ui::InputMode input = ui::InputMode::hiragana);
    ui::Edit* latin(const QString& name, int width = 0) { return edit(name, width, ui::InputMode::closed); }
    ui::layout::Item figure(const QString& name, const QString& unit, int width = figure_width);
    /// Offers the ready-made phrases of a category on a double click, and on Enter while it is empty.
    ui::Edit* phrase(const QString& name, int category);
    ui::ComboBox* choice(const QString& name, int width = 0);
    common::DateField* date(const QString& name, common::DateOptions options = {});
    common::CodeField* tied(common::CodeField* field);

    Desk& desk_;
};

}  // namespace salesassist
