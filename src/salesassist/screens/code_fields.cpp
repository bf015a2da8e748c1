#include "salesassist/screens/code_fields.h"

#include <memory>

#include "common/screens/pickers/code_picker.h"
#include "common/screens/pickers/staff_picker.h"
#include "platform/ui/errors.h"

namespace salesassist {
namespace {

using Choice = std::optional<common::CodeWithName>;

constexpr int code_digits = 4;

/// A field is made after its pickers, which find it here.
using FieldCell = std::shared_ptr<common::CodeField*>;

/// Where a picker opens: at the code edit of its field.
QPoint place_of(const FieldCell& field) {
    return (*field)->code_edit->mapToGlobal(QPoint{});
}

}  // namespace

common::CodeField* category_field(Desk& desk, const QString& code_name, const QString& combo_name, CodeList codes,
                                  Picking picking) {
    const auto list = std::make_shared<CodeList>(std::move(codes));
    const auto field = std::make_shared<common::CodeField*>();
    const auto picker = [&](bool gives_defaults) -> common::CodeOptions::Picker {
        return [=, &desk]() -> Choice {
            db::Rows rows = gives_defaults ? list->offer() : list->all();
            if (rows.empty()) return std::nullopt;
            desk.pickers.choice().place_at(place_of(field));
            return desk.pickers.choice().pick(std::move(rows), code_name_width);
        };
    };
    return *field =
               new common::CodeField{code_name,
                                     combo_name,
                                     {.name_width = code_name_width,
                                      .max_length = code_digits,
                                      .name_of = [list](int code) { return list->name_of(code); },
                                      .pick = picker(picking != Picking::mainly_by_enter),
                                      .pick_on_enter = picking == Picking::by_double_click ? nullptr : picker(true),
                                      .names = [list] { return list->offer_names(); },
                                      .code_of = [list](const QString& name) -> std::optional<int> {
                                          // An unknown name is no code, not the code 0.
                                          const int code = list->code_of(name);
                                          return code != 0 ? std::optional{code} : std::nullopt;
                                      }}};
}

common::CodeField* salesperson_field(Desk& desk, const QString& code_name, const QString& combo_name,
                                     QString (*name_of)(db::Connection&, int)) {
    const auto field = std::make_shared<common::CodeField*>();
    const auto pick = [&desk, field]() -> Choice {
        desk.pickers.staff().place_at(place_of(field));
        const auto staff = desk.pickers.staff().pick(common::Role::salesperson);
        return staff ? Choice{{staff->CD, staff->NAME}} : std::nullopt;
    };
    return *field = new common::CodeField{
               code_name,
               combo_name,
               {.name_width = code_name_width,
                .max_length = code_digits,
                .name_of = [&desk, name_of](int code) { return name_of(desk.shared, code); },
                .pick = pick,
                .names = [&desk] { return common::sales_staff_names(desk.shared); },
                .code_of = [&desk](const QString& name) { return any_staff_code(desk.shared, name); }}};
}

int filter_code(const common::CodeField& field, const QString& caption) {
    return int(field.code_edit->stored_integer(caption, text::small_code_column).value_or(0));
}

void refuse_no_code_when_left(common::CodeField& field, const QString& caption) {
    const auto refuse = [&field, caption] { ui::guarded([&] { filter_code(field, caption); }); };
    field.code_edit->on_return += refuse;
    field.code_edit->on_exit += refuse;
}

}  // namespace salesassist
