#include "ordering/store/clipboard.h"

#include "common/store/pick_list.h"
#include "platform/db/schema.h"
#include "platform/text/failure.h"

namespace ordering {

void copy_to_clipboard(db::Connection& local, const OrderLines& lines) {
    const db::Columns columns{db::columns_of(local, "BUSAI_SEL")};
    std::vector<db::Values> copies;
    for (const OrderLine& line : lines) {
        db::Values& copy = copies.emplace_back(db::Values{
            {"J_KAZU", line.quantity}, {"KIN_01", line.price}, {"KIN_03", line.amount}, {"S_CD", line.order.trader}});
        const std::pair<const char*, QString> texts[] = {{"NAME01", line.name},
                                                         {"NAME02", line.description},
                                                         {"NAME03", line.remarks},
                                                         {"TAN", line.unit},
                                                         {"S_NAME", line.trader_name}};
        for (const auto& [column, text] : texts) {
            if (const int length = columns.all()[columns.find(column)].length; text.size() > length) {
                throw Failure{QString{"%1行目の「%3」は%2文字を超えるため、コピーできません。"}
                                  .arg(line.place)
                                  .arg(length)
                                  .arg(text)};
            }
            copy.push_back({column, db::null_if_empty(text)});
        }
    }
    common::fill_pick_list(local, std::move(copies));
}

OrderLines picked_lines(db::Connection& local) {
    OrderLines lines;
    for (const db::Row& row : common::read_pick_list(local)) {
        if (row["NAME01"].is_null() && row["NAME02"].is_null()) continue;
        lines.push_back({.kind = row["KAMOKU"].integer(),
                         .name = row["NAME01"].text(),
                         .description = row["NAME02"].text(),
                         .remarks = row["NAME03"].text(),
                         .unit = row["TAN"].text(),
                         .quantity = row["J_KAZU"].number(),
                         .price = row["KIN_01"].number(),
                         .amount = row["KIN_03"].number(),
                         .order = {.trader = row["S_CD"].integer()},
                         .trader_name = row["S_NAME"].text()});
    }
    return lines;
}

}  // namespace ordering
