#include "platform/report/form.h"

#include <span>

namespace report {
namespace {

using Rows = std::span<const Band>;

/// Three rows of 90 mm fill 270 mm, whatever the rounding.
constexpr double tolerance = 0.01;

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
std::vector<size_t> paginate(const Form& form) {
    std::vector<size_t> starts{0};
    Rows rest = form.rows;
    do {
        const int number = static_cast<int>(starts.size());
        const size_t count = rows_that_fit(form, {number, number}, rest);
        starts.push_back(starts.back() + count);
        rest = rest.subspan(count);
    } while (!rest.empty());
    return starts;
}

/// The bands of the form are given up to the page: a paper is laid out once.
Page compose(Form& form, PageNumber page, std::span<Band> rows) {
    Band body = page.first() ? std::move(form.title) : Band{};
    Band header = form.header(page);
    Band footer = form.footer(page);
    Band overlay = form.overlay(page);
    // The page's items are moved once, into room for all of them.
    size_t items = body.items().size() + header.items().size() + footer.items().size() + overlay.items().size() + 1;
    for (const Band& row : rows) items += row.items().size();
    body.reserve(items);
    body.append(std::move(header));
    for (Band& row : rows) body.append(std::move(row));

    const QRectF area = form.area();
    Band paper;
    paper.place(area.left(), area.top(), std::move(body));
    paper.place(area.left(), area.bottom() - footer.height, std::move(footer));
    if (form.frame) {
        paper.box({area.x(), area.y(), area.width(), area.height()}, {.fill = transparent, .pen = form.frame});
    }
    paper.place(0, 0, std::move(overlay));
    return {std::move(paper).take_items()};
}

}  // namespace

QRectF Form::area() const {
    const QMarginsF margins{margins_mm.left, margins_mm.top, margins_mm.right, margins_mm.bottom};
    return QRectF{{0, 0}, paper.size()}.marginsRemoved(margins * mm(1));
}

Document lay_out(Form form) {
    const std::vector<size_t> starts = paginate(form);
    Document document{form.name, form.paper};
    document.pages.reserve(starts.size() - 1);
    PageNumber page{.total = static_cast<int>(starts.size() - 1)};
    for (size_t index = 0; index + 1 < starts.size(); ++index) {
        const std::span<Band> rows{form.rows.begin() + starts[index], form.rows.begin() + starts[index + 1]};
        document.pages.push_back(compose(form, page, rows));
        ++page.number;
    }
    return document;
}

}  // namespace report
