#pragma once

#include <functional>

namespace test {

/// How long to wait for what usually takes `usual_ms` at most: longer while other work keeps the machine's cores
/// busy. Tests wait on a state, never for a time; this is only where they give up.
int patience_ms(int usual_ms = 30'000);

/// Waits for what another process is about to do. False when it has not happened within the patience.
bool eventually(const std::function<bool()>& happened, int usual_ms = 30'000);

}  // namespace test
