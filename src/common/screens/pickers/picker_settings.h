#pragma once

#include <QString>

namespace common {

/// What the shared dialogs need to know of the program that shows them.
struct PickerSettings {
    /// Whether work is kept by major and middle category, which can then be picked as a whole.
    bool uses_work_categories = true;
    QString company_name;
    int closing_month = 3;
    /// Keeps customers whose code is 0 or less out of the unfiltered list too.
    bool only_customers_with_code = false;
};

}  // namespace common
