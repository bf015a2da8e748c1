#include "platform/report/form.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <utility>

namespace report {
namespace {

using Rows = std::span<const Band>;

/// What a page has left for rows as they are put on it.
class PageRoom {
public:
    PageRoom(const Form& form, PageNumber page)
        : below_title_{page.first() && form.title.height > 0},
          limit_{static_cast<size_t>(page.first() ? form.rows_per_page.first : form.rows_per_page.later)},
          room_{form.area().height() - form.header(page).height - form.footer(page).height} {
        if (below_title_) room_ -= form.title.height;
    }

    /// Whether the row goes on the page after those it has taken.
    bool takes(const Band& row) const {
        // An empty page takes a row of any height: the next one would have no more room.
        const bool page_is_empty = count_ == 0 && !below_title_;
        if (!page_is_empty && row.height > room_ + tolerance) return false;
        return count_ == 0 || (!row.starts_page && count_ != limit_);
    }
    void take(const Band& row) {
        room_ -= row.height;
        ++count_;
    }
    size_t count() const { return count_; }

private:
    bool below_title_;
    size_t limit_;
    double room_;
    size_t count_ = 0;
};

/// How many of the rows go on the page.
size_t rows_that_fit(const Form& form, PageNumber page, Rows rows) {
    PageRoom room{form, page};
    for (const Band& row : rows) {
        if (!room.takes(row)) break;
        room.take(row);
    }
    return room.count();
}

/// How many of so many rows of one height go on the page.
size_t rows_that_fit(const Form& form, PageNumber page, const Band& outline, size_t left) {
    PageRoom room{form, page};
    while (room.count() < left && room.takes(outline)) room.take(outline);
    return room.count();
}

/// Where the first row of a page goes, below the title and the header.
double top_of_rows(const Form& form, PageNumber page) {
    return (page.first() ? form.title.height : 0.0) + form.header(page).height;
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

/// The bands of a page around its rows. The bands of the form are given up to the page: a paper is laid out once.
class PageBands {
public:
    PageBands(Form& form, PageNumber page)
        : form_{form},
          title_{page.first() ? std::move(form.title) : Band{}},
          header_{form.header(page)},
          footer_{form.footer(page)},
          overlay_{form.overlay(page)} {}

    size_t items_before() const { return title_.items().size() + header_.items().size(); }
    size_t items_after() const { return footer_.items().size() + overlay_.items().size() + 1; }
    /// Where the rows begin.
    double rows_top() const { return title_.height + header_.height; }

    /// The title and the header, in their places.
    void put_before(std::vector<Item>& items) {
        const QPointF body = form_.area().topLeft();
        const double title_height = title_.height;
        put(items, std::move(title_), body);
        put(items, std::move(header_), {0, title_height}, body);
    }
    /// The footer, the frame and the overlay.
    void put_after(std::vector<Item>& items) {
        const QRectF area = form_.area();
        const double footer_height = footer_.height;
        put(items, std::move(footer_), {area.left(), area.bottom() - footer_height});
        if (form_.frame) {
            Band frame;
            frame.box({area.x(), area.y(), area.width(), area.height()}, {.fill = transparent, .pen = form_.frame});
            for (Item& item : std::move(frame).take_items()) items.push_back(std::move(item));
        }
        put(items, std::move(overlay_), {0, 0});
    }

private:
    const Form& form_;
    Band title_, header_, footer_, overlay_;
};

/// Each item is moved or copied once, onto the page, into room for all of them. `put_rows` puts the page's
/// `row_items` below the header, from the height that it is given.
template <class PutRows>
Page compose(Form& form, PageNumber page, size_t row_items, const PutRows& put_rows) {
    PageBands bands{form, page};
    std::vector<Item> items;
    items.reserve(bands.items_before() + row_items + bands.items_after());
    bands.put_before(items);
    put_rows(items, bands.rows_top());
    bands.put_after(items);
    return {std::move(items)};
}

template <class Row>
Page compose(Form& form, PageNumber page, std::span<Row> rows) {
    size_t row_items = 0;
    for (const Band& row : rows) row_items += row.items().size();
    const QPointF body = form.area().topLeft();
    return compose(form, page, row_items, [&](std::vector<Item>& items, double height) {
        for (Row& row : rows) {
            const double row_height = row.height;
            if constexpr (std::is_const_v<Row>) {
                put(items, row, {0, height}, body);
            } else {
                put(items, std::move(row), {0, height}, body);
            }
            height += row_height;
        }
    });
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
    // The pages break as they would for rows of that height that hold nothing. They are counted first, for the
    // bands that show the total, and then made one by one.
    const Band outline{row_height};
    int total = 0;
    for (size_t placed = 0; total == 0 || placed < row_count;) {
        ++total;
        placed += rows_that_fit(form, {total, total}, outline, row_count - placed);
    }
    Document document{form.name, form.paper};
    document.pages.reserve(static_cast<size_t>(total));
    size_t first = 0;
    for (PageNumber page{.total = total}; page.number <= total; ++page.number) {
        const size_t count = rows_that_fit(form, {page.number, page.number}, outline, row_count - first);
        std::vector<Band> rows = page_rows(first, count);
        document.pages.push_back(compose(form, page, std::span<Band>{rows}));
        first += count;
    }
    return document;
}

Document lay_out(Form form, const NextRow& next_row) {
    // Each row goes onto its page as it comes, and each page to the paper once its last row is on it; the bands
    // around the rows, which may show the number of pages, are put around them once that is known. The rows' places
    // are those that `compose` gives them: the same steps, in the same order.
    const QPointF body = form.area().topLeft();
    Document document{form.name, form.paper};
    std::vector<Item> placed;
    int number = 1;
    PageRoom room{form, {number, number}};
    double height = top_of_rows(form, {number, number});
    while (std::optional<Band> row = next_row()) {
        while (!room.takes(*row)) {
            placed.shrink_to_fit();
            document.pages.push_back({Items{std::move(placed)}});
            placed = {};
            ++number;
            room = PageRoom{form, {number, number}};
            height = top_of_rows(form, {number, number});
        }
        room.take(*row);
        const double row_height = row->height;
        put(placed, std::move(*row), {0, height}, body);
        height += row_height;
    }
    document.pages.push_back({Items{std::move(placed)}});

    for (PageNumber page{.total = number}; page.number <= number; ++page.number) {
        PageBands bands{form, page};
        std::vector<Item> before, after;
        before.reserve(bands.items_before());
        after.reserve(bands.items_after());
        bands.put_before(before);
        bands.put_after(after);
        document.pages.surround(static_cast<size_t>(page.number - 1), std::move(before), std::move(after));
    }
    return document;
}

}  // namespace report
