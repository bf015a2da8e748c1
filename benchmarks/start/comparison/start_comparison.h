#pragma once

#include <QStringList>
#include <functional>

#include "harness.h"

namespace bench {

/// Times a program of the current site from its start to its first window painted on the display, against an empty
/// window that attaches to the same databases. The program has run once before, so its work database exists, unless
/// `before_start` removes it before each start.
void compare_start(Comparison& comparison, const QString& program, const QStringList& databases,
                   const std::function<void()>& before_start = {});

}  // namespace bench
