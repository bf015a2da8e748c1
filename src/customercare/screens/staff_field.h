#pragma once

#include "common/screens/code_field.h"
#include "common/store/staff.h"
#include "customercare/screens/desk.h"

namespace customercare {

/// A staff code with the name beside it.
class StaffField : public common::CodeField {
public:
    /// In an entry the name follows the code as it is typed; in a filter it comes with Enter.
    enum class Use { entry, filter };

    StaffField(const QString& code_name, const QString& name_name, Desk& desk, Use use,
               common::Role role = common::Role::any);

    /// A code from the log, whose owner may have left since. One that nobody has becomes 0.
    void load(const db::Value& code);

    /// What the code is stored as: none when it is empty. A text that is no code, and a code that names nobody (one
    /// typed without a pick), are refused at the field by `caption`.
    std::optional<int> stored_code(const QString& caption);

private:
    Desk& desk_;
};

}  // namespace customercare
