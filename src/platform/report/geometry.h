#pragma once

#include <QPageSize>
#include <QRectF>
#include <QSizeF>

/// Printed forms. Every length is in pixels of 1/96 inch, whatever the screen or the printer resolves.
namespace report {

inline constexpr double pixels_per_inch = 96;

/// What a sum of lengths may be off by: three rows of 90 mm fill 270 mm, whatever the rounding.
inline constexpr double tolerance = 0.01;

/// A place on a band. Without a width or a height, a text takes the room it needs.
struct Rect {
    double x, y, width, height;

    // A template, so that a form can mix whole numbers and fractions inside the braces.
    template <class X, class Y, class Width = double, class Height = double>
    constexpr Rect(X x, Y y, Width width = 0, Height height = 0) : x(x), y(y), width(width), height(height) {}

    QRectF area() const { return {x, y, width, height}; }
};

constexpr double mm(double length) {
    return length * pixels_per_inch / 25.4;
}

constexpr Rect mm(double x, double y, double width = 0, double height = 0) {
    return {mm(x), mm(y), mm(width), mm(height)};
}

struct Paper {
    QPageSize::PageSizeId format = QPageSize::A4;
    bool landscape = false;

    QSizeF size() const {
        const QSizeF upright = QPageSize::size(format, QPageSize::Millimeter) * mm(1);
        return landscape ? upright.transposed() : upright;
    }

    bool operator==(const Paper&) const = default;
};

inline constexpr Paper a4_portrait{QPageSize::A4, false};
inline constexpr Paper a4_landscape{QPageSize::A4, true};
inline constexpr Paper a3_portrait{QPageSize::A3, false};

}  // namespace report
