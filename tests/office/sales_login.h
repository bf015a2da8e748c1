#pragma once

#include "support/desktop.h"
#include "support/site.h"

namespace test {

/// Logs the site's administrator in through the started sales program, and answers the question of its first start.
inline void log_in_through_sales(Desktop& desktop) {
    desktop.work_in("^ログイン$");
    desktop.type(Site::administrator.id + '\n' + Site::administrator.password + '\n');
    desktop.work_in("^確認$");  // The first start registers the default plan.
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    desktop.work_in("^営業支援システム");
}

}  // namespace test
