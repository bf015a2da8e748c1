#pragma once

#include <array>
#include <functional>

#include "estimating/rules/edition.h"
#include "estimating/rules/line.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace estimating {

/// The pattern that costs and unit prices are shown in.
QString price_format(PriceUnit unit);

/// The three levels of the estimate being edited.
///
/// `M_2W` holds every line. A page is *taken in* from it into the level's own table, edited there, and *registered*
/// back, which rolls its sums up. The current rows of the levels above are a page's parents, so a page has to be
/// registered before they move.
class Levels {
public:
    /// The edition is read whenever it is needed, so it may be filled in later.
    Levels(db::Connection& local, const Edition& edition);

    db::Connection& local() { return local_; }
    PriceUnit price_unit() const { return edition_.price_unit(); }

    /// With the calculated fields №, 見積金額, 実行金額, 粗利益, 利益率 and 科目.
    db::Dataset& rows(Level level) { return rows_[static_cast<int>(level)]; }
    const db::Dataset& rows(Level level) const { return rows_[static_cast<int>(level)]; }
    /// An empty line where there is none.
    Line current(Level level) const;
    Lines page(Level level) const;
    Place place(Level level) const;

    /// A code that no line of this page has or had, nor one that waits on the clipboard.
    int free_code(Level level);

    /// Drops what the page held. An open page stays on its line; a closed one starts on the first.
    void take_in(Level level);
    /// Does nothing for a closed page.
    void register_page(Level level);
    /// Closes this level and those below it.
    void close_from(Level level);

    /// Stores an empty line at the end of the page and goes there.
    void append_line(Level level);
    /// Writes the columns in which `line` differs from the current row.
    void store_current(Level level, const Line& line);
    /// Runs statements on the work tables as one action, and shows their result on the open pages.
    void change(const std::function<void()>& write);

private:
    void declare_fields(Level level);
    void set_formats(Level level);
    void write_summary();
    void write_lower_page(Level level);
    void roll_up_parents(const Place& place, const Lines& stored);
    void show_parents(const Place& place);

    db::Connection& local_;
    const Edition& edition_;
    std::array<db::Dataset, 3> rows_;
};

}  // namespace estimating
