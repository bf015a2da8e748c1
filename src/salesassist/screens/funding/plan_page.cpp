#include "salesassist/screens/funding/plan_page.h"

#include <cmath>

#include "platform/text/stored_text.h"
#include "salesassist/rules/funding/fields.h"

namespace salesassist::funding {

std::vector<ui::PageKey> PlanPage::keys() {
    return keys_.offer({
        .papers = {.sheet = sheet_, .as_they_stand = true},
        .names_search = false,
        .registers_plan_defaults = true,
    });
}

QString shown_as_kept(const QString& typed, const Field& field) {
    if (field.kind == Field::Kind::text || field.read_only) return typed;
    // An emptied field of a customer's plan is kept as 0.
    const bool is_default_only = field.column.isEmpty();
    const auto number = typed.isEmpty() && !is_default_only ? std::optional{0.0} : text::read_amount(typed);
    if (!number) return typed;
    const text::NumberRange range = field.typed_range();
    if (*number < range.min || *number > range.max || (range.whole && *number != std::trunc(*number))) return typed;
    // The company's defaults come back empty for 0, a customer's plan through the field's format.
    if (is_default_only && *number < 0) return typed;
    return is_default_only && *number == 0
               ? QString{}
               : field.shown(*number, is_default_only ? default_decimals : customer_decimals);
}

ui::Edit* PlanPage::edit(const QString& name, int width, const Action& on_entry) {
    const Field& field = plan_field(name);
    // The fractions of the taxes are figures, though they are kept as text, and of no customer.
    const bool holds_words = field.kind == Field::Kind::text && field.max_length > 0 && !field.column.isEmpty();
    auto* made = new ui::Edit{name,
                              {.width = width,
                               .max_length = field.max_length,
                               .align = holds_words ? ui::Align::left : ui::Align::right,
                               .input = holds_words ? ui::InputMode::hiragana : ui::InputMode::closed,
                               .read_only = field.read_only}};
    made->setFixedHeight(line_height);
    made->on_exit += [made, &field] { made->set_text(shown_as_kept(made->text(), field)); };
    return tie_to(plan_, made, on_entry);
}

ui::Edit* PlanPage::input(const QString& name, int width, const Action& on_exit) {
    ui::Edit* made = edit(name, width);
    made->on_exit += on_exit;
    return made;
}

ui::Edit* PlanPage::as_result(ui::Edit* edit) {
    edit->set_color(ui::colors::button_face);
    edit->set_tab_stop(false);
    return edit;
}

}  // namespace salesassist::funding
