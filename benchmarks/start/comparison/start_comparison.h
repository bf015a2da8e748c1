#pragma once

#include <QStringList>

#include "harness.h"

namespace bench {

/// Times a program of the current site from its start to its first window, against an empty window that attaches to
/// the same databases. The program has run once before, so its work database exists.
void compare_start(Comparison& comparison, const QString& program, const QStringList& databases);

}  // namespace bench
