#include "ordering/rules/slips/order.h"

#include "platform/text/date.h"

namespace ordering {
namespace {

using Kind = SlipLine::Kind;

SlipLine heading_of(const OrderedWork& work) {
    SlipLine heading{.kind = Kind::heading};
    if (!work.name.isEmpty()) heading.name = "【" + QString::number(work.work_type) + ":" + work.name + "】";
    if (work.start.isValid() && work.end.isValid()) {
        heading.description =
            "工期;" + text::format_date(work.start, "yyyy/m/d") + "～" + text::format_date(work.end, "yyyy/m/d") + "迄";
    }
    return heading;
}

SlipLine priced_heading_of(const OrderedWork& work, Totalling totalling) {
    SlipLine heading = heading_of(work);
    heading.quantity = 1;
    heading.unit = "式";
    heading.amount = totalling == Totalling::by_work_type ? work.amount.value_or(0) : work.execution_budget;
    return heading;
}

void add_details(SlipLines& lines, const OrderedWork& work, bool with_discounts = true) {
    for (const OrderLine& line : work.lines) {
        if (line.is_discount() && !with_discounts) continue;
        lines.push_back({Kind::detail, line.name, line.description, line.remarks, line.quantity.value_or(0), line.unit,
                         line.price.value_or(0), line.amount});
    }
    if (!work.has_budget_row) return;
    lines.push_back({.kind = Kind::total,
                     .description = "    〈合計金額〉",
                     .amount = work.amount.value_or(work.execution_budget)});
}

}  // namespace

SlipLines slip_lines(const Order& order, Totalling totalling) {
    SlipLines lines;
    for (const OrderedWork& work : order.works) {
        if (work.has_budget_row) lines.push_back(priced_heading_of(work, totalling));
        if (totalling == Totalling::by_line) add_details(lines, work);
    }
    return lines;
}

SlipLines breakdown_lines(const Order& order, bool with_discounts) {
    SlipLines lines;
    for (const OrderedWork& work : order.works) {
        if (work.has_budget_row) lines.push_back(heading_of(work));
        add_details(lines, work, with_discounts);
    }
    lines.resize(lines.size() + breakdown_rows - lines.size() % breakdown_rows);
    return lines;
}

int filler_count(int lines, PageRows rows) {
    return lines <= rows.first ? rows.first - lines : rows.later - (lines - rows.first) % rows.later;
}

SlipLines with_fillers(SlipLines lines, int fillers) {
    if (fillers == 0) return lines;
    lines.push_back({.name = " ------------以下余白---------------------"});
    lines.resize(lines.size() + fillers - 1);
    return lines;
}

}  // namespace ordering
