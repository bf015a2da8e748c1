#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/report/document.h"

namespace report {

/// Between the sides of a cell and its text.
inline constexpr double cell_padding = 3;

/// A strip of a page: a heading, one row, or a whole sheet. Items are placed from its top left corner, later ones
/// over earlier ones, and may reach beyond it.
class Band {
public:
    Band() = default;
    explicit Band(double height, Font font = {}, Pen pen = {});

    /// `{x, y}` lets the text take the room it needs, with x as its left edge, centre or right edge as it is aligned.
    /// `{x, y, width}` and `{x, y, width, height}` hold it inside. An empty text draws nothing.
    void text(const Rect& place, const QString& text, const TextStyle& style = {});

    /// The outline lies inside the place: neighbours share a line when they overlap by one pixel. A box without
    /// width or height draws nothing.
    void box(const Rect& place, const BoxStyle& style = {});
    void ellipse(const Rect& place, const BoxStyle& style = {});

    /// A framed text, kept a little off the frame. The frame lies on the edge of the place: neighbours share a line
    /// when they touch.
    void cell(const Rect& place, const QString& text, TextStyle style = {});

    void horizontal(double x, double y, double length, const std::optional<Pen>& pen = {});
    void vertical(double x, double y, double length, const std::optional<Pen>& pen = {});

    /// The contents of an image file, as large as fits the place with its proportions kept, at the top left. No
    /// bytes draw nothing; bytes that are no image are a `Failure`.
    void picture(const Rect& place, const QByteArray& file);
    /// The same from a file, which is read now for its size and again only when the picture is painted. A file
    /// that cannot be read, or is empty, draws nothing.
    void picture_file(const Rect& place, const QString& path);

    /// Draws another band with its corner at the given point.
    void place(double x, double y, const Band& part);
    void place(double x, double y, Band&& part);
    /// Draws another band below this one, which grows by it.
    void append(const Band& part, double gap = 0);
    void append(Band&& part, double gap = 0);

    /// Moves the items from the given one on, as placing them as a band of their own would.
    void move_items(size_t first, double x, double y);

    /// Finished items as they are, such as those of a frame that many papers copy.
    void add(std::span<const Item> items) { items_.insert(items_.end(), items.begin(), items.end()); }

    const std::vector<Item>& items() const { return items_; }
    /// Room for so many items in all, so that adding them moves none of those before.
    void reserve(size_t items) { items_.reserve(items); }
    std::vector<Item> take_items() && { return std::move(items_); }

    double height = 0;
    Font font;  ///< of the texts that follow and name none
    Pen pen;    ///< of the shapes that follow and name none
    bool starts_page = false;

private:
    std::vector<Item> items_;
};

}  // namespace report
