#include "ordering/screens/slips/slip_run.h"

#include "common/store/traders.h"
#include "ordering/store/budget_rows.h"
#include "ordering/store/slips/orders.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/ui/messages.h"

namespace ordering {

using db::Type;

SlipRun::SlipRun(Desk& desk, SlipHeader& header) : desk{desk}, header{header} {
    format_budget_rows(rows);
    rows.calculate("CD_SITEN", [this](const db::Record& row) { return is_marked(row.number()) ? "●" : ""; });
    rows.after_scroll += [this] { show_lines(); };
    lines.set_format("J_KAZU", quantity_format);
    lines.set_format("KIN_01", amount_format);
    lines.set_format("KIN_03", amount_format);
}

void SlipRun::read() {
    if (desk.local.is_unregistered()) return ui::inform("登録して下さい。");
    if (header.format() == SlipFormat::statutory) header.set_totalling(Totalling::by_work_type);
    close();
    OrderSelection selection{.issued = header.reissues(), .per_work_type = header.orders_per_work_type()};
    if (!header.order_date().is_filled()) header.order_date().set_date(sys::today());
    if (header.takes_same_day_only()) {
        selection.of_date = header.checked_order_date();
        if (!selection.of_date->isValid()) return;
    }
    orders_ = read_orders(desk.local, selection);
    totalling_ = header.totalling();

    std::vector<std::vector<db::Value>> values;
    for (const Order& order : orders_) {
        values.push_back({order.key.trader, order.trader_name, order.design_budget, order.execution_budget,
                          order.amount, order.start, order.end, order.key.number, order.key.date});
    }
    rows.fill({{"T_CD_2", Type::integer},
               {"S_NAME"},
               {"KIN_05", Type::number},
               {"KIN_03", Type::number},
               {"KIN_04", Type::number},
               {"S_DATE_0", Type::date},
               {"E_DATE_0", Type::date},
               {"HT_NO", Type::integer},
               {"H_DATE", Type::date}},
              std::move(values));
}

void SlipRun::close() {
    rows.close();
    lines.close();
    orders_.clear();
    marks_.clear();
}

void SlipRun::mark(int record, bool marked) {
    if (marked) {
        marks_.insert(record);
    } else {
        marks_.erase(record);
    }
}

void SlipRun::show_lines() {
    if (rows.is_empty()) return lines.close();
    std::vector<std::vector<db::Value>> values;
    for (const SlipLine& line : slip_lines(current(), totalling_)) {
        values.push_back({line.name, line.description, line.quantity, line.unit, line.price, line.amount});
    }
    lines.fill({{"T_NAME01"},
                {"T_NAME02"},
                {"J_KAZU", Type::number},
                {"TAN"},
                {"KIN_01", Type::number},
                {"KIN_03", Type::number}},
               std::move(values));
}

Slip SlipRun::slip_of(const Order& order) const {
    Slip slip = header.blank_slip();
    slip.order = order;
    slip.lines = slip_lines(order, totalling_);
    slip.trader = common::find_trader(desk.shared, order.key.trader).value_or(db::Row{});
    if (order.key.is_ordered()) {
        slip.number = order.key.number;
        slip.date = text::date_to_edits(order.key.date);
    } else if (!slip.provisional) {
        slip.number = next_order_number(desk.shared, desk.local, desk.job.K_NO);
    }
    return slip;
}

bool SlipRun::put_out(const report::Document& document) const {
    return report::preview_or_print(document, desk.wants_preview);
}

bool SlipRun::put_out(const QString& name, std::span<const report::Document> papers) const {
    return papers.empty() || report::preview_or_print_all(name, papers, desk.wants_preview);
}

void SlipRun::stamp(std::span<const std::pair<Order*, Slip>> slips) {
    OrderStamps stamps{desk.shared, desk.local, desk.job.K_NO, desk.orders_version};
    // The stamps given so far are this PC's own changes of the job, whether the print goes on or stops. Should the
    // server not answer a further read, the version stays the one called up, and the job's next registration or print
    // tells the stamps from another PC's change.
    const auto unread = [&] { desk.local.report_unread_stamps(stamps.own()); };
    const auto keep_version = [&] {
        try {
            std::optional<db::Value> version = stamps.version_after();
            if (desk.orders_version) desk.orders_version = std::move(version);
        } catch (const db::Error&) {
            unread();  // the stamps are stored all the same
        }
    };
    try {
        int last_stored = 0;
        for (const auto& [order, slip] : slips) {
            if (slip.provisional || order->key.is_ordered()) continue;
            const QDate date = text::edits_to_date(slip.date, sys::today()).date;
            const auto stamped = [&] {
                order->key.number = slip.number;
                order->key.date = date;
            };
            try {
                stamps.stamp(*order, slip.number, date);
            } catch (const db::Error& error) {
                // The work tables keep a stamp whose answer was lost: printed again, the slip has the same number.
                if (error.kind() == db::Error::Kind::unsettled) stamped();
                // Each stamp commits by itself, and those before stand; the slips take their numbers in turn.
                if (error.kind() == db::Error::Kind::unsettled || last_stored == 0) throw;
                throw db::with_part_registered(
                    error, QString{"発注番号 %1 までの発注は登録されています。残りの発注は登録されていません。"}.arg(
                               last_stored));
            }
            stamped();
            last_stored = slip.number;
        }
    } catch (const db::Error&) {
        unread();
        throw;
    } catch (...) {
        keep_version();
        throw;
    }
    keep_version();
}

ui::GridColumns order_columns(bool with_mark) {
    constexpr auto center = ui::Align::center;
    return {
        {.field = "CD_SITEN", .title = "選", .width = 24, .align = center, .visible = with_mark},
        {.field = "T_CD_2", .title = "業者CD", .width = 56},
        {.field = "S_NAME", .title = "業者名", .width = 141, .stretch = true},
        {.field = "KIN_05", .title = "設計予算", .width = 109},
        {.field = "KIN_03", .title = "実行予算", .width = 109},
        {.field = "KIN_04", .title = "発注金額", .width = 109},
        {.field = "S_DATE_0", .title = "開始", .width = 74, .align = center},
        {.field = "E_DATE_0", .title = "完了", .width = 74, .align = center},
        {.field = "HT_NO", .title = "注番", .width = 44},
        {.field = "H_DATE", .title = "発注日", .width = 74, .align = center},
    };
}

}  // namespace ordering
