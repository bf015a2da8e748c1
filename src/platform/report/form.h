#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/report/band.h"

namespace report {

struct PageNumber {
    int number = 1;
    int total = 1;

    bool first() const { return number == 1; }
    bool last() const { return number == total; }
};

/// A band for every page: always the same one, or a function that makes it for a `PageNumber`. Its height may depend
/// on the number of the page, but not on the total.
class PerPage {
public:
    PerPage(Band band = {}) : make_{[band = std::move(band)](PageNumber) { return band; }} {}
    template <std::invocable<PageNumber> Make>
    PerPage(Make make) : make_{std::move(make)} {}

    Band operator()(PageNumber page) const { return make_(page); }

private:
    std::function<Band(PageNumber)> make_;
};

struct Margins {
    double top = 15, bottom = 12, left = 15, right = 15;
};

/// The most rows that a page takes even if more would fit; 0 is no limit.
struct RowsPerPage {
    int first = 0;
    int later = 0;
};

/// What a printed form is made of. Bands start at the left margin.
struct Form {
    QString name;
    Paper paper = a4_portrait;
    Margins margins_mm;
    std::optional<Pen> frame;  ///< along the margins of every page
    Band title;                ///< at the top of the first page; a form of one sheet needs nothing else
    PerPage header;            ///< at the top of every page, below the title on the first
    std::vector<Band> rows;    ///< flow over the pages and are never split; without any there is still one page
    RowsPerPage rows_per_page;
    PerPage footer;   ///< stands on the bottom margin
    PerPage overlay;  ///< outside the bands: placed from the corner of the paper, drawn last

    /// The room inside the margins.
    QRectF area() const;
    double width() const { return area().width(); }
};

/// Takes the form apart: pass it with `std::move` unless it is needed again.
Document lay_out(Form form);
/// With rows that other papers share, which stay as they are; those of the form are not laid out.
Document lay_out(Form form, std::span<const Band> rows);

/// Makes the rows of a page as it is composed, for a paper of very many rows of one height: only one page's rows are
/// held beside the pages, and the pages are those of `lay_out` of all the rows. The form's own rows are not laid out.
using PageRows = std::function<std::vector<Band>(size_t first, size_t count)>;
Document lay_out(Form form, size_t row_count, double row_height, const PageRows& page_rows);

/// Takes the rows one by one until it is given none, for a paper of very many rows of several heights: each goes
/// onto its page as it is made, and each page to the paper as it is full, so that neither rows nor pages are held
/// beside the paper's, and the pages are those of `lay_out` of all the rows. The form's own rows are not laid out.
using NextRow = std::function<std::optional<Band>()>;
Document lay_out(Form form, const NextRow& next_row);

}  // namespace report
