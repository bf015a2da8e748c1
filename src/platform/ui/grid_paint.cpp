#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/db/field_text.h"
#include "platform/ui/colors.h"
#include "platform/ui/grid.h"

namespace ui {
namespace {

constexpr QColor line_color{0xD8, 0xDC, 0xE2};
constexpr QColor title_color{0xEC, 0xEF, 0xF3};
constexpr QColor title_line_color{0xBC, 0xC2, 0xCB};
constexpr QColor accent_color{0x2A, 0x6C, 0xC4};
constexpr int text_margin = 3;

/// The selection is laid over a cell like a coloured film, so that the cell's own colour still shows.
QColor tinted(const QColor& color, float strength) {
    const auto mix = [&](float own, float accent) { return own + (accent - own) * strength; };
    return QColor::fromRgbF(mix(color.redF(), accent_color.redF()), mix(color.greenF(), accent_color.greenF()),
                            mix(color.blueF(), accent_color.blueF()));
}

void paint_box(QPainter& painter, const QRect& box, const QColor& fill, const QColor& line) {
    painter.fillRect(box, line);
    painter.fillRect(box.adjusted(0, 0, -1, -1), fill);
}

enum class Overflow { elide, squeeze };

/// The margins give way first. A text then ends in "…", so that nobody takes what is left for all of it; an amount is
/// squeezed: with digits cut off it would read as another amount.
void paint_text(QPainter& painter, const QRect& box, const QString& text, Align align, Overflow overflow) {
    if (text.isEmpty()) return;
    QRect inner = box.adjusted(0, 0, -1, -1);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    const int spare = inner.width() - width;
    constexpr int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    if (spare >= 0) {
        const int margin = std::min(text_margin, spare / 2);
        const int offset = align == Align::right ? spare - margin : align == Align::center ? spare / 2 : margin;
        painter.drawText(inner.adjusted(offset, 0, 0, 0), flags, text);
    } else if (overflow == Overflow::elide) {
        const QRect room = inner.adjusted(text_margin, 0, 0, 0);
        painter.drawText(room, flags, painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
    } else {
        painter.save();
        painter.translate(inner.topLeft());
        painter.scale(static_cast<double>(inner.width()) / width, 1);
        painter.drawText(QRect{0, 0, width, inner.height()}, flags, text);
        painter.restore();
    }
}

}  // namespace

void Grid::paintEvent(QPaintEvent* event) {
    QPainter painter{viewport()};
    painter.fillRect(event->rect(), palette().base());

    const int last = std::min(top_record() + rows_in_sight(), std::max(dataset().fetch_to(0), 1));
    for (int column = 0; column < column_count(); ++column) {
        const QRect title = title_rect(column);
        if (title.width() == 0 || title.right() < event->rect().left() || title.left() > event->rect().right())
            continue;
        painter.setFont(column_font(columns_[column]));
        for (int record = top_record(); record <= last; ++record) {
            if (row_rect(record).intersects(event->rect())) paint_cell(painter, record, column);
        }
    }
    if (indicator_visible_) {
        for (int record = top_record(); record <= last; ++record) paint_indicator(painter, record);
    }
    if (titles_visible_ && event->rect().top() < title_height()) paint_titles(painter);
}

QFont Grid::column_font(const GridColumn& column) const {
    QFont cells = font();
    if (!column.font_family.isEmpty()) cells.setFamily(column.font_family);
    if (column.font_points > 0) cells.setPixelSize(qRound(column.font_points * 96.0 / 72));
    return cells;
}

void Grid::set_title_colors(const CellColors& colors) {
    title_colors_ = colors;
    viewport()->update();
}

void Grid::paint_titles(QPainter& painter) const {
    const QColor ground = title_colors_.background.isValid() ? title_colors_.background : title_color;
    painter.setFont(font());
    painter.setPen(title_colors_.text.isValid() ? title_colors_.text : palette().windowText().color());
    paint_box(painter, {0, 0, viewport()->width() + 1, title_height()}, ground, title_line_color);
    for (int column = 0; column < column_count(); ++column) {
        const QRect box = title_rect(column);
        // A hidden column has no width: squeezed into none, its title would draw as a broken line.
        if (box.width() == 0 || !box.intersects(viewport()->rect())) continue;
        paint_box(painter, box, ground, title_line_color);
        paint_text(painter, box, columns_[column].title, columns_[column].title_align, Overflow::squeeze);
    }
    if (indicator_visible_) paint_box(painter, {0, 0, indicator_width(), title_height()}, ground, title_line_color);
}

void Grid::paint_indicator(QPainter& painter, int record) const {
    QRect box = row_rect(record);
    box.setWidth(indicator_width());
    paint_box(painter, box, is_marked(record) ? tinted(title_color, 0.45f) : title_color, title_line_color);
    if (record != dataset().record_number()) return;

    const QPointF middle = QRectF{box}.center() - QPointF{0.5, 0.5};
    const QPointF arrow[] = {middle + QPointF{-2.5, -4.5}, middle + QPointF{3, 0}, middle + QPointF{-2.5, 4.5}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hasFocus() ? accent_color : palette().windowText().color());
    painter.drawConvexPolygon(arrow, std::size(arrow));
    painter.restore();
}

void Grid::paint_cell(QPainter& painter, int record, int column) const {
    const GridColumn& shown = columns_[column];
    const QRect box = cell_rect(record, column);
    CellColors look{shown.color == GridColumn::no_color ? palette().base().color() : color(shown.color),
                    palette().text().color()};
    db::Value value;
    // No message can be shown while painting. A field that is missing, or cannot be worked out, leaves its cell blank.
    try {
        if (cell_colors_ && !dataset().is_empty()) {
            const CellColors own = cell_colors_(dataset().record(record), shown);
            if (own.background.isValid()) look.background = own.background;
            if (own.text.isValid()) look.text = own.text;
        }
        if (dataset().has_field(shown.field)) value = dataset().record(record)[shown.field];
    } catch (const std::exception&) {
        value = {};
    }

    const bool in_current_row = record == std::max(dataset().record_number(), 1);
    paint_box(painter, box, tinted(look.background, selection_strength(record)), line_color);
    if (kind_ == Kind::cells && in_current_row && column == selected_ && hasFocus()) {
        painter.setPen(QPen{accent_color, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin});
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }

    const bool is_number = std::holds_alternative<qint64>(value.data()) || std::holds_alternative<double>(value.data());
    const bool is_text = std::holds_alternative<QString>(value.data());
    painter.setPen(look.text);
    paint_text(painter, box, db::format_value(value, format_of(shown)),
               shown.align.value_or(is_number ? Align::right : Align::left),
               is_text ? Overflow::elide : Overflow::squeeze);
}

float Grid::selection_strength(int record) const {
    if (is_marked(record)) return 0.38f;
    if (record != dataset().record_number()) return 0;
    if (kind_ == Kind::cells) return hasFocus() ? 0.08f : 0;
    return hasFocus() ? 0.28f : 0.14f;
}

}  // namespace ui
