#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "sitesetup/site.h"

namespace sitesetup {

/// The bar of `upgrade_site` on standard output: a line for each step, with the rows that a new index reads. On a
/// terminal the line of the step under way counts its seconds, since one index over many rows can take minutes.
class UpgradeBar {
public:
    UpgradeBar();
    ~UpgradeBar();
    UpgradeBar(const UpgradeBar&) = delete;
    UpgradeBar& operator=(const UpgradeBar&) = delete;

    void show(const UpgradeStep& step);
    /// After the last step: the bar full, so that it does not end where the last step began.
    void finish();

private:
    void end_line();

    const bool on_terminal_;
    std::mutex writing_;
    std::condition_variable_any second_;
    QString line_;
    std::optional<UpgradeStep> last_;
    int seconds_ = 0;
    std::jthread clock_;
};

}  // namespace sitesetup
