#pragma once

#include "common/screens/code_field.h"
#include "salesassist/screens/desk.h"
#include "salesassist/store/code_lists.h"

// The pairs of a code and a name combo, on the record and among the filters of the lists.
namespace salesassist {

inline constexpr int code_name_width = 170;

enum class Picking {
    by_double_click,
    also_by_enter,
    /// Enter gives an empty table its defaults, and a double click does not.
    mainly_by_enter,
};

common::CodeField* category_field(Desk& desk, const QString& code_name, const QString& combo_name, CodeList list,
                                  Picking picking);

common::CodeField* salesperson_field(Desk& desk, const QString& code_name, const QString& combo_name,
                                     QString (*name_of)(db::Connection&, int) = salesperson_name);

/// The code that a filter of a list holds, 0 where it is empty; one that is no code, such as abc or -5, is refused by
/// the caption, since the list would show every code's rows under it.
int filter_code(const common::CodeField& field, const QString& caption);
/// While a filter's code is typed the list follows it quietly; once it is left, one that is no code is refused.
void refuse_no_code_when_left(common::CodeField& field, const QString& caption);

}  // namespace salesassist
