#include "platform/report/band.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/report/picture.h"
#include "platform/report/typesetting.h"
#include "platform/system/files.h"

namespace report {
namespace {

constexpr double cell_padding_y = 1;

template <class Shape>
void add_shape(std::vector<Item>& items, const Rect& place, const Pen& pen, const QColor& fill) {
    if (place.width <= 0 || place.height <= 0) return;
    const double inset = pen.style == Qt::NoPen ? 0 : pen.width / 2;
    items.push_back(Shape{place.area().adjusted(inset, inset, -inset, -inset), pen, fill});
}

QSizeF fitted_picture(const Rect& place, const QByteArray& file) {
    return QSizeF{picture_size(file)}.scaled(place.width, place.height, Qt::KeepAspectRatio);
}

}  // namespace

Band::Band(double height, Font font, Pen pen) : height{height}, font{std::move(font)}, pen{pen} {}

void Band::text(const Rect& place, const QString& text, const TextStyle& style) {
    if (!text.isEmpty()) items_.push_back(typeset(place, text, style.font.value_or(font), style));
}

void Band::box(const Rect& place, const BoxStyle& style) {
    add_shape<Box>(items_, place, style.pen.value_or(pen), style.fill);
}

void Band::ellipse(const Rect& place, const BoxStyle& style) {
    add_shape<Ellipse>(items_, place, style.pen.value_or(pen), style.fill);
}

void Band::cell(const Rect& place, const QString& content, TextStyle style) {
    items_.push_back(Box{place.area(), pen, std::exchange(style.fill, transparent)});
    style.valign = style.valign.value_or(VAlign::middle);
    // A narrow column, such as one day of a month, needs its room for the text.
    const double padding = std::min(cell_padding, place.width / 12);
    text({place.x + padding, place.y + cell_padding_y, place.width - 2 * padding, place.height - 2 * cell_padding_y},
         content, style);
}

// A line of one pixel fills the pixel that it names, as the outline of a box does.
void Band::horizontal(double x, double y, double length, const std::optional<Pen>& own_pen) {
    items_.push_back(Rule{{x, y + 0.5, length, 0}, own_pen.value_or(pen)});
}

void Band::vertical(double x, double y, double length, const std::optional<Pen>& own_pen) {
    items_.push_back(Rule{{x + 0.5, y, 0, length}, own_pen.value_or(pen)});
}

void Band::picture(const Rect& place, const QByteArray& file) {
    if (file.isEmpty()) return;
    items_.push_back(Picture{{place.area().topLeft(), fitted_picture(place, file)}, file});
}

void Band::picture_file(const Rect& place, const QString& path) {
    const QByteArray file = sys::read_bytes(path).value_or(QByteArray{});
    if (file.isEmpty()) return;
    items_.push_back(Picture{{place.area().topLeft(), fitted_picture(place, file)}, {}, path});
}

void Band::place(double x, double y, const Band& part) {
    place(x, y, Band{part});
}

// A page is put together from rows, and rows from cells: moving their items costs nothing of the copies that each
// text's lines would need.
void Band::place(double x, double y, Band&& part) {
    for (Item& item : part.items_) std::visit([&](auto& one) { one.box.translate(x, y); }, item);
    if (items_.empty() && items_.capacity() < part.items_.size()) {
        items_ = std::move(part.items_);
    } else {
        items_.insert(items_.end(), std::make_move_iterator(part.items_.begin()),
                      std::make_move_iterator(part.items_.end()));
    }
}

void Band::move_items(size_t first, double x, double y) {
    for (size_t index = first; index < items_.size(); ++index)
        std::visit([&](auto& one) { one.box.translate(x, y); }, items_[index]);
}

void Band::append(const Band& part, double gap) {
    append(Band{part}, gap);
}

void Band::append(Band&& part, double gap) {
    const double part_height = part.height;
    place(0, height + gap, std::move(part));
    height += gap + part_height;
}

}  // namespace report
