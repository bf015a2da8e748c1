#include "obcustomers/screens/list_keys.h"

namespace obcustomers {

using namespace ui::keys;

std::vector<ui::PageKey> list_keys(const ListActions& actions) {
    return {
        {F2, "読　込", actions.load},        {F5, "検　索", actions.find_job}, {F8, "全選択", actions.mark_all},
        {F9, "全解除", actions.clear_marks}, {F11, "印　刷", actions.print},
    };
}

}  // namespace obcustomers
