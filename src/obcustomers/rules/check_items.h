#pragma once

#include <QString>
#include <vector>

namespace obcustomers {

/// A line of a check sheet. The part and the method stand only on the first line of their group.
struct CheckItem {
    QString part;
    QString method;
    QString point;

    bool operator==(const CheckItem&) const = default;
};

/// `KIKAN` of the inspection at handover. The periodic ones are 1 to 7.
inline constexpr int completion_period = 0;

std::vector<CheckItem> built_in_check_items(int period);

}  // namespace obcustomers
