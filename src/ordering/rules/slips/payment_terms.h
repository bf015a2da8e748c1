#pragma once

#include <QString>

namespace ordering {

// The wording of the statutory form's payment terms.

/// From the shares in percent, and the days until a bill falls due.
QString payment_means(int cash, int bill, int days);
/// Empty for a day that no month has.
QString payment_day_text(const QString& typed_day, int months_after_closing);

}  // namespace ordering
