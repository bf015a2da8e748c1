#pragma once

#include "ordering/rules/order_line.h"
#include "platform/db/connection.h"

// The pick list doubles as the clipboard of lines, so picking materials replaces what was copied.
namespace ordering {

/// Texts, figures and trader; not the kind, the design budget or the order. A line that does not fit is a `Failure`.
void copy_to_clipboard(db::Connection& local, const OrderLines& lines);

/// What was picked or copied, as unordered lines. Nameless ones are left out.
OrderLines picked_lines(db::Connection& local);

}  // namespace ordering
