#pragma once

#include <utility>

#include "platform/text/failure.h"
#include "platform/ui/control.h"

namespace ui {

/// Reads what a field is to store. When its text cannot be stored as typed, the field takes the focus, and the
/// refusal goes on to be shown: the user is taken to what to mend.
template <typename Read>
auto read_at(Control& field, Read&& read) {
    try {
        return std::forward<Read>(read)();
    } catch (const Failure&) {
        field.set_focus();
        throw;
    }
}

}  // namespace ui
