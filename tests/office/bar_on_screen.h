#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "support/desktop.h"

namespace test {

/// How much of the progress bar is filled, which shows in `with_bar` and not in `without`. The bar is the first band
/// of rows that differ across most of the window's width; its middle row is read inside its frame. Below 0 where no
/// bar shows.
inline double filled_share(const QImage& without, const QImage& with_bar, const QRect& window) {
    std::vector<int> band;
    for (int y = window.top(); y <= window.bottom() && (band.empty() || band.back() == y - 1); ++y) {
        if (changed_share(without, with_bar, {window.left(), y, window.width(), 1}) > 0.9) band.push_back(y);
    }
    if (band.empty()) return -1;
    const int y = band[band.size() / 2];
    const auto changed = [&](int x) { return without.pixel(x, y) != with_bar.pixel(x, y); };
    constexpr int frame = 3;
    int left = window.left();
    while (!changed(left)) ++left;
    int right = window.right();
    while (!changed(right)) --right;
    left += frame;
    right -= frame;
    const QRgb empty = with_bar.pixel(right, y);
    int filled = 0;
    for (int x = left; x <= right; ++x) filled += with_bar.pixel(x, y) != empty ? 1 : 0;
    return static_cast<double>(filled) / (right - left + 1);
}

}  // namespace test
