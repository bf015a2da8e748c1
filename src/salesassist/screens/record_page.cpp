#include "salesassist/screens/record_page.h"

#include "common/screens/pickers/phrase_picker.h"
#include "salesassist/screens/funding/sheet_controls.h"

namespace salesassist {

using funding::tie_to;

std::vector<ui::PageKey> RecordPage::keys() {
    return desk_.keys.offer({.papers = {.sheet = PlanSheet::basics}});
}

ui::Edit* RecordPage::edit(const QString& name, int width, ui::InputMode input) {
    const RecordField& field = record_field(name);
    return tie_to(desk_.sheet,
                  new ui::Edit{name,
                               {.width = width,
                                .max_length = field.max_length,
                                .align = field.kind == RecordField::Kind::text ? ui::Align::left : ui::Align::right,
                                .input = input,
                                .read_only = field.read_only}});
}

ui::layout::Item RecordPage::figure(const QString& name, const QString& unit, int width) {
    return funding::with_unit(latin(name, width), unit);
}

ui::Edit* RecordPage::phrase(const QString& name, int category) {
    ui::Edit* made = edit(name);
    const auto pick = [this, made, category] {
        common::PhrasePicker& picker = desk_.pickers.phrase();
        picker.place_at(made->mapToGlobal(made->rect().bottomLeft()));
        if (const auto chosen = picker.pick(category)) made->set_text(*chosen);
    };
    made->set_hint("ダブルクリックでメモから選択できます。");
    made->on_double_click += pick;
    made->on_return += [made, pick] {
        if (made->is_empty()) pick();
        made->focus_next();
    };
    return made;
}

ui::ComboBox* RecordPage::choice(const QString& name, int width) {
    const RecordField& field = record_field(name);
    QStringList items = field.choices.values();
    if (field.initial.isEmpty()) items << "";
    return tie_to(desk_.sheet, new ui::ComboBox{name, {.width = width, .items = items, .list_only = true}});
}

common::DateField* RecordPage::date(const QString& name, common::DateOptions options) {
    options.limits = common::DateLimits::known_month_end;
    auto* field = new common::DateField{name, options};
    for (ui::Edit* part : field->edits()) tie_to(desk_.sheet, part);
    return field;
}

common::CodeField* RecordPage::tied(common::CodeField* field) {
    tie_to(desk_.sheet, field->code_edit);
    tie_to(desk_.sheet, field->name_combo);
    field->on_change += [this, field] { desk_.sheet.set_text(field->name_combo->objectName(), field->name()); };
    field->on_pick += [field] { field->on_change(); };
    // A name that names no code is not registered, so it does not stay on the screen either.
    field->name_combo->on_exit += [field] {
        if (field->is_empty()) field->name_combo->set_text({});
    };
    return field;
}

}  // namespace salesassist
