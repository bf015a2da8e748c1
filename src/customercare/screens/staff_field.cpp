#include "customercare/screens/staff_field.h"

#include "common/screens/pickers/staff_picker.h"
#include "customercare/store/customer_details.h"

namespace customercare {
namespace {

std::optional<common::CodeWithName> with_name(const std::optional<common::Staff>& staff) {
    if (!staff) return std::nullopt;
    return common::CodeWithName{staff->CD, staff->NAME};
}

std::optional<common::CodeWithName> pick_under(const StaffField& field, Desk& desk, common::Role role) {
    desk.pickers.staff().place_at(field.mapToGlobal(field.rect().bottomLeft()));
    return with_name(desk.pickers.staff().pick(role));
}

common::CodeOptions options_of(const StaffField* field, Desk& desk, StaffField::Use use, common::Role role) {
    common::CodeOptions options{
        .code_width = 44,
        .name_width = 124,
        .pick = [=, &desk] { return pick_under(*field, desk, role); },
        .pick_on_enter = [=, &desk] { return pick_under(*field, desk, field->is_empty() ? role : common::Role::any); },
        .find = [=, &desk](int code) { return with_name(find_staff(desk.shared, code, role)); },
        .delete_clears = true};
    if (use == StaffField::Use::entry) {
        options.name_of = [&desk](int code) { return common::staff_name(desk.shared, code); };
    }
    return options;
}

}  // namespace

StaffField::StaffField(const QString& code_name, const QString& name_name, Desk& desk, Use use, common::Role role)
    : CodeField{code_name, name_name, options_of(this, desk, use, role)}, desk_{desk} {
    // Full-width digits are the code they spell, and the field shows them so.
    code_edit->limits.half_width = true;
}

void StaffField::load(const db::Value& code) {
    if (code.integer() <= 0) return set_code(code.optional_integer());
    const auto recorded = recorded_staff_name(desk_.shared, code.integer());
    set({recorded ? code.integer() : 0, recorded.value_or("")});
}

std::optional<int> StaffField::stored_code(const QString& caption) {
    const auto code = code_edit->stored_integer(caption, text::small_code_column);
    // The 0 of a contact whose staff member has since gone stores no one in particular, as it did.
    if (!code || *code == 0 || !name().isEmpty()) return code;
    throw text::Refusal{Failure{"担当者が選択されていません。\n" + caption + "で担当者を選んでください。"},
                        code_edit->objectName()};
}

}  // namespace customercare
