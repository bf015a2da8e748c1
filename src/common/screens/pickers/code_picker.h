#pragma once

#include <optional>

#include "common/screens/code_field.h"
#include "common/screens/pickers/list_dialog.h"

namespace common {

/// The names of a code table, as a short list beside the field that asks. It is as high as its rows.
class CodePicker : public ListDialog {
public:
    enum class Look { reference, choice };

    CodePicker(db::Connection& shared, Look look);

    /// From rows with a `CD` and a `NAME`. A width of 0 keeps the last one.
    std::optional<CodeWithName> pick(db::Rows codes, int width = 0);

private:
    void fit_into(const QRect& owner);

    Look look_;
};

}  // namespace common
