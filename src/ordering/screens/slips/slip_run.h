#pragma once

#include <set>
#include <span>
#include <utility>
#include <vector>

#include "ordering/screens/desk.h"
#include "ordering/screens/slip_header.h"
#include "platform/ui/grid.h"

namespace ordering {

/// The orders that the issue page lists, and the steps by which each of them goes out.
class SlipRun {
public:
    SlipRun(Desk& desk, SlipHeader& header);

    Desk& desk;
    SlipHeader& header;
    /// A row for each order, with its mark as `CD_SITEN`; and the lines of the current one.
    db::Dataset rows;
    db::Dataset lines;

    void read();
    void close();

    Order& order(int record) { return orders_.at(record - 1); }
    Order& current() { return order(rows.record_number()); }
    bool is_marked(int record) const { return marks_.contains(record); }
    void mark(int record, bool marked);
    const std::set<int>& marks() const { return marks_; }

    /// With the number and the date that it has, or that stamping will give it.
    Slip slip_of(const Order& order) const;
    /// Prints or previews. False when the user calls it off.
    bool put_out(const report::Document& document) const;
    /// The papers of one request, at one choice: one preview, or one PDF file named `name`.
    bool put_out(const QString& name, std::span<const report::Document> papers) const;
    /// The orders of one print, each as its slip printed it. Passes over a trial print, and an order that has its
    /// number.
    void stamp(std::span<const std::pair<Order*, Slip>> slips);

private:
    void show_lines();

    std::vector<Order> orders_;
    Totalling totalling_ = Totalling::by_line;
    std::set<int> marks_;
};

/// The columns of `SlipRun::rows`, after that of the mark.
ui::GridColumns order_columns(bool with_mark);

}  // namespace ordering
