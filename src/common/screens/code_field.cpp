#include "common/screens/code_field.h"

#include "platform/ui/layout.h"

namespace common {

CodeField::CodeField(const QString& code_name, const QString& name_name, CodeOptions options)
    : Panel{"field_" + code_name},
      code_edit{new ui::Edit{code_name,
                             {.width = options.code_width,
                              .max_length = options.max_length,
                              .align = ui::Align::right,
                              .input = ui::InputMode::closed,
                              .hint = options.hint}}},
      name_edit{options.names ? nullptr : new ui::Edit{name_name, {.width = options.name_width, .read_only = true}}},
      name_combo{options.names ? new ui::ComboBox{name_name, {.width = options.name_width}} : nullptr},
      options_{std::move(options)} {
    using namespace ui::layout;
    Row{code_edit, name_combo ? name_combo->widget() : name_edit}.spacing(2).fill(this, 0);
    setSizePolicy(options_.name_width > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);

    code_edit->on_change += [this] { follow_code(); };
    code_edit->on_double_click += [this] { on_double_click(); };
    if (options_.pick) on_double_click += [this] { take(options_.pick()); };
    if (options_.pick_on_enter) code_edit->on_return += [this] { complete(); };
    code_edit->on_key += [this](ui::Key& key) {
        if (!options_.delete_clears || !key.is(Qt::Key_Delete)) return;
        key.consume();
        clear();
    };

    if (!name_combo) return;
    name_combo->on_drop_down += [this] { name_combo->set_items(options_.names()); };
    Event<>& on_name = options_.takes_typed_names ? name_combo->on_change : name_combo->on_select;
    if (options_.code_of) on_name += [this] { follow_name(); };
}

QString CodeField::name() const {
    return name_combo ? name_combo->text() : name_edit->text();
}

void CodeField::set_code(std::optional<int> code) {
    code ? code_edit->set_integer(*code) : code_edit->clear();
}

void CodeField::set_name(const QString& name) {
    name_combo ? name_combo->set_text(name) : name_edit->set_text(name);
}

void CodeField::write(const QString& code, const QString& name) {
    const bool is_new = code != code_edit->text();
    {
        const auto quiet = writing_.hold();
        code_edit->set_text(code);
        set_name(name);
    }
    if (is_new) on_change();
}

void CodeField::take(const std::optional<CodeWithName>& choice) {
    if (!choice) return;
    set(*choice);
    on_pick();
}

void CodeField::follow_code() {
    if (writing_) return;
    if (is_empty()) {
        // A name being typed that names no code yet stays as it is typed.
        if (!following_name_) set_name({});
    } else if (options_.name_of && !following_name_ && (!options_.keeps_name || name().isEmpty())) {
        if (const auto found = options_.name_of(code())) set_name(*found);
    }
    on_change();
}

void CodeField::follow_name() {
    const auto keep_the_name = following_name_.hold();
    set_code(name().isEmpty() ? std::nullopt : options_.code_of(name()));
}

void CodeField::complete() {
    if (options_.find && !is_empty()) {
        const auto found = options_.find(code());
        take(found ? found : options_.pick_on_enter());
    } else if (is_empty() || name().isEmpty()) {
        take(options_.pick_on_enter());
    }
    code_edit->focus_next();
}

}  // namespace common
