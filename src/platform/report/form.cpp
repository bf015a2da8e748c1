#include "platform/report/form.h"

#include <span>
#include <type_traits>
#include <utility>

namespace report {
namespace {

using Rows = std::span<const Band>;

/// How many of the rows go on the page.
size_t rows_that_fit(const Form& form, PageNumber page, Rows rows) {
    const bool below_title = page.first() && form.title.height > 0;
    const size_t limit = page.first() ? form.rows_per_page.first : form.rows_per_page.later;
    double room = form.area().height() - form.header(page).height - form.footer(page).height;
    if (below_title) room -= form.title.height;

    size_t count = 0;
    for (const Band& row : rows) {
        // An empty page takes a row of any height: the next one would have no more room.
        const bool page_is_empty = count == 0 && !below_title;
        if (!page_is_empty && row.height > room + tolerance) break;
        if (count > 0 && (row.starts_page || count == limit)) break;
        room -= row.height;
        ++count;
    }
    return count;
}

/// Where each page's rows begin, and where the last one's end.
std::vector<size_t> paginate(const Form& form, Rows all_rows) {
    std::vector<size_t> starts{0};
    Rows rest = all_rows;
    do {
        const int number = static_cast<int>(starts.size());
        const size_t count = rows_that_fit(form, {number, number}, rest);
        starts.push_back(starts.back() + count);
        rest = rest.subspan(count);
    } while (!rest.empty());
    return starts;
}

void translate(Item& item, double x, double y) {
    std::visit([&](auto& one) { one.box.translate(x, y); }, item);
}

/// Puts a band's items on the page, moved where the band lies, and then where the page's body does: the same two
/// steps as placing the band on the body and the body on the page.
void put(std::vector<Item>& page, Band&& band, QPointF at, QPointF body) {
    for (Item& item : std::move(band).take_items()) {
        translate(item, at.x(), at.y());
        translate(item, body.x(), body.y());
        page.push_back(std::move(item));
    }
}

void put(std::vector<Item>& page, const Band& band, QPointF at, QPointF body) {
    for (const Item& given : band.items()) {
        Item& item = page.emplace_back(given);
        translate(item, at.x(), at.y());
        translate(item, body.x(), body.y());
    }
}

void put(std::vector<Item>& page, Band&& band, QPointF at) {
    for (Item& item : std::move(band).take_items()) {
        translate(item, at.x(), at.y());
        page.push_back(std::move(item));
    }
}

/// The bands of the form are given up to the page: a paper is laid out once. Each item is moved or copied once, onto
/// the page, into room for all of them.
template <class Row>
Page compose(Form& form, PageNumber page, std::span<Row> rows) {
    Band title = page.first() ? std::move(form.title) : Band{};
    Band header = form.header(page);
    Band footer = form.footer(page);
    Band overlay = form.overlay(page);
    size_t count = title.items().size() + header.items().size() + footer.items().size() + overlay.items().size() + 1;
    for (const Band& row : rows) count += row.items().size();
    std::vector<Item> items;
    items.reserve(count);

    const QRectF area = form.area();
    const QPointF body = area.topLeft();
    double height = title.height;
    put(items, std::move(title), body);
    const auto below = [&](auto&& band) {
        const double band_height = band.height;
        put(items, std::forward<decltype(band)>(band), {0, height}, body);
        height += band_height;
    };
    below(std::move(header));
    for (Row& row : rows) {
        if constexpr (std::is_const_v<Row>) {
            below(row);
        } else {
            below(std::move(row));
        }
    }
    put(items, std::move(footer), {area.left(), area.bottom() - footer.height});
    if (form.frame) {
        Band frame;
        frame.box({area.x(), area.y(), area.width(), area.height()}, {.fill = transparent, .pen = form.frame});
        for (Item& item : std::move(frame).take_items()) items.push_back(std::move(item));
    }
    put(items, std::move(overlay), {0, 0});
    return {std::move(items)};
}

template <class Row>
Document lay_out_rows(Form& form, std::span<Row> rows) {
    const std::vector<size_t> starts = paginate(form, rows);
    Document document{form.name, form.paper};
    document.pages.reserve(starts.size() - 1);
    PageNumber page{.total = static_cast<int>(starts.size() - 1)};
    for (size_t index = 0; index + 1 < starts.size(); ++index) {
        document.pages.push_back(compose(form, page, rows.subspan(starts[index], starts[index + 1] - starts[index])));
        ++page.number;
    }
    return document;
}

}  // namespace

QRectF Form::area() const {
    const QMarginsF margins{margins_mm.left, margins_mm.top, margins_mm.right, margins_mm.bottom};
    return QRectF{{0, 0}, paper.size()}.marginsRemoved(margins * mm(1));
}

Document lay_out(Form form) {
    return lay_out_rows(form, std::span<Band>{form.rows});
}

Document lay_out(Form form, std::span<const Band> rows) {
    return lay_out_rows(form, rows);
}

Document lay_out(Form form, size_t row_count, double row_height, const PageRows& page_rows) {
    // The pages break as they would for rows of that height that hold nothing.
    const std::vector<Band> outlines(row_count, Band{row_height});
    const std::vector<size_t> starts = paginate(form, outlines);
    Document document{form.name, form.paper};
    document.pages.reserve(starts.size() - 1);
    PageNumber page{.total = static_cast<int>(starts.size() - 1)};
    for (size_t index = 0; index + 1 < starts.size(); ++index) {
        std::vector<Band> rows = page_rows(starts[index], starts[index + 1] - starts[index]);
        document.pages.push_back(compose(form, page, std::span<Band>{rows}));
        ++page.number;
    }
    return document;
}

}  // namespace report
