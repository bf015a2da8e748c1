#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "platform/report/geometry.h"
#include "platform/ui/fonts.h"

namespace report {

// Colours made at compile time: one made from a `Qt::GlobalColor` looks it up in a table, which a paper of many cells
// would do for each of them.
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor white{255, 255, 255};
inline constexpr QColor transparent{0, 0, 0, 0};

/// A colour as its four channels of 8 bits, which is all that a paper's colours have: a text holds two, and a page
/// hundreds of texts.
class Rgba {
public:
    Rgba() = default;
    Rgba(const QColor& color) : rgba_{color.rgba()} {}
    operator QColor() const { return QColor::fromRgba(rgba_); }

    bool operator==(const Rgba&) const = default;
    bool operator==(const QColor& color) const { return QColor{*this} == color; }

private:
    QRgb rgba_ = QColor{}.rgba();
};

struct Font {
    QString family = ui::data_family;
    double points = 10;
    bool bold = false;

    /// The height of a line, which is also the width of a full-width character.
    double height() const { return points * pixels_per_inch / 72; }

    bool operator==(const Font&) const = default;
};

inline Font mincho(double points) {
    return {ui::mincho, points};
}

inline Font p_mincho(double points) {
    return {ui::p_mincho, points};
}

inline Font gothic(double points) {
    return {ui::gothic, points};
}

inline Font p_gothic(double points) {
    return {ui::p_gothic, points};
}

inline Font bold(Font font) {
    font.bold = true;
    return font;
}

/// The points of a font that is so many pixels high: `gothic(high(16))` is `gothic(12)`.
constexpr double high(double pixels) {
    return pixels * 72 / pixels_per_inch;
}

enum class Align { left, centre, right };
enum class VAlign { top, middle, bottom };

/// A text too long for its place is cut after the last whole character or line that fits. Figures and right-aligned
/// texts are never cut: they shrink.
struct TextStyle {
    std::optional<Font> font;  ///< the band's, unless given
    Align align = Align::left;
    std::optional<VAlign> valign;  ///< at the top of a text's place and in the middle of a cell, unless given
    QColor color = black;
    QColor fill = transparent;
    bool wrap = false;
    bool shrink = false;    ///< a smaller font instead of a cut
    bool vertical = false;  ///< one character a line; a line break leaves an empty line
    bool underline = false;
    double leading = 0;  ///< extra room between two lines
};

struct Pen {
    QColor color = black;
    double width = 1;
    Qt::PenStyle style = Qt::SolidLine;
};

inline const Pen no_pen{.style = Qt::NoPen};

struct BoxStyle {
    QColor fill = white;     ///< covers what was drawn before, unless `Qt::transparent`
    std::optional<Pen> pen;  ///< the band's, unless given
};

/// The ground of column titles and labels: light enough to survive a fax.
inline constexpr QColor shade{0xE8, 0xE8, 0xE8};

}  // namespace report
