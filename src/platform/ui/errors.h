#pragma once

#include <QString>
#include <functional>

namespace ui {

/// Runs an action and shows its exception, if any. Returns whether it ran to its end.
/// Every call from Qt into a program goes through here, so that no exception crosses the event loop.
bool guarded(const std::function<void()>& action);

}  // namespace ui
