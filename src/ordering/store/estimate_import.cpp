#include "ordering/store/estimate_import.h"

#include <map>

#include "ordering/rules/budget.h"
#include "ordering/store/budget_rows.h"
#include "ordering/store/masters.h"
#include "ordering/store/work_tables.h"
#include "platform/text/number.h"

namespace ordering {
namespace {

/// Neither subtotals nor the rows that only add up those below them.
QString priced_lines(const ImportOptions& options, const QString& narrowed = {}) {
    const QString source = R"( from DAT_MITUMORI_M
        where M_NO = :M_NO and E_DATE04 is null and (KU_S_KETA >= 0 or KU_S_KETA is null)
          and (KAMOKU < 998 or KAMOKU is null) and KIN_03 <> 0 )" +
                           narrowed;
    const QString alike = "BL_KUBUN, BM_KUBUN, NAME01, NAME02, TAN, KIN_01, S_CD";
    if (!options.merges_lines) return "select " + alike + ", NAME03, J_KAZU" + source + " order by 1, 2, CNT";
    return "select " + alike + ", '' as NAME03, sum(J_KAZU) as J_KAZU" + source + " group by " + alike +
           " order by 1, 2, min(CNT)";
}

OrderLine estimate_line(const db::Row& row, int place) {
    return without_empty_texts({.work_type = {row["BL_KUBUN"].integer(), row["BM_KUBUN"].integer()},
                                .place = place,
                                .name = row["NAME01"].text(),
                                .description = row["NAME02"].text(),
                                .unit = row["TAN"].text(),
                                .quantity = row["J_KAZU"].number(),
                                .price = row["KIN_01"].number(),
                                .order = {.trader = text::int_or(row["S_CD"].text())}});
}

OrderLine priced_line(const db::Row& row, int place) {
    OrderLine line = estimate_line(row, place);
    line.remarks = row["NAME03"].text();
    line.amount = line.design_budget = amount_of(*line.quantity, *line.price);
    return without_empty_texts(line);
}

OrderLines lines_by_code(db::Connection& shared, db::Connection& local, int estimate, const ImportOptions& options) {
    const QHash<int, QString> listed = work_type_names(local);
    OrderLines lines;
    for (int place = 0; const db::Row& row : shared.rows(priced_lines(options), {{"M_NO", estimate}})) {
        OrderLine& line = lines.emplace_back(priced_line(row, ++place));
        if (!listed.contains(line.work_type.code())) line.work_type = {};
    }
    return lines;
}

OrderLines lines_by_name(db::Connection& shared, int estimate, const ImportOptions& options) {
    const db::Rows matches = shared.rows(R"(
        select breakdown.M_NO, breakdown.L_KUBUN, breakdown.M_KUBUN, middle.BL_KUBUN, middle.BM_KUBUN
        from DAT_MITUMORI_M summary
        join MAS_KOUSYU_01 major on major.NAME01 = summary.NAME01
        join DAT_MITUMORI_M breakdown on breakdown.M_NO = summary.M_NO and breakdown.L_KUBUN = summary.L_KUBUN
        join MAS_KOUSYU_02 middle on middle.NAME01 = breakdown.NAME01 and middle.BL_KUBUN = major.BL_KUBUN
        where summary.M_NO = :M_NO and summary.E_DATE04 is null and coalesce(summary.M_KUBUN, 0) = 0
          and summary.KIN_03 <> 0
          and breakdown.E_DATE04 is null and breakdown.M_KUBUN > 0 and coalesce(breakdown.S_KUBUN, 0) = 0
          and breakdown.KIN_03 <> 0
        order by middle.BL_KUBUN, breakdown.L_KUBUN, middle.BM_KUBUN, breakdown.M_KUBUN)",
                                         {{"M_NO", estimate}});
    const QString lines_below = priced_lines(options, "and L_KUBUN = :L_KUBUN and M_KUBUN = :M_KUBUN");
    OrderLines lines;
    for (const db::Row& match : matches) {
        for (int place = 0; const db::Row& row : shared.rows(lines_below, match.values())) {
            lines.push_back(priced_line(row, ++place));
            lines.back().work_type = {match["BL_KUBUN"].integer(), match["BM_KUBUN"].integer()};
        }
    }
    return lines;
}

/// An estimate's notes of areas, and the subtotals that were not marked as such.
bool is_only_a_note(const OrderLine& line) {
    if (line.name.isEmpty() && line.description.endsWith("面積") && line.amount == 0) return true;
    return line.description == "***　小　　計　***" && line.price == 0;
}

}  // namespace

void replace_by_estimate(db::Connection& shared, WorkDatabase& local, int estimate, const ImportOptions& options,
                         const RowProgress& progress) {
    JobWrite write{local};
    copy_work_types(shared, local);
    OrderLines lines = options.matches_names ? lines_by_name(shared, estimate, options)
                                             : lines_by_code(shared, local, estimate, options);
    std::erase_if(lines, is_only_a_note);

    for (const char* table : {"DAT_JIKKOU_MEISAI", "DAT_JIKKOU_MEISAI2", "DAT_JIKKOU", "DAT_JIKKOU2", "DAT_JIKKOU3"}) {
        write.run(QString{"delete from "} + table);
    }
    QHash<int, QString> traders;
    std::map<std::pair<int, int>, double> sums;
    RowCount written{progress, std::ssize(lines)};
    for (OrderLine& line : lines) {
        const int trader = line.order.trader;
        if (!traders.contains(trader)) traders[trader] = short_trader_name(listed_trader_name(local, trader));
        line.trader_name = traders[trader];
        insert_line(write, "DAT_JIKKOU_MEISAI", line, line.place);
        sums[{line.work_type.code(), trader}] += line.amount;
        written.count();
    }

    const QHash<int, QString> names = work_type_names(local);
    for (const auto& [key, amount] : sums) {
        const QString name = names.value(key.first);
        write.insert("DAT_JIKKOU", {{"KOUSYU", name.isEmpty() ? 0 : key.first},
                                    {"KOUSYUMEI", db::null_if_empty(name)},
                                    {"T_CD_2", key.second},
                                    {"S_NAME", db::null_if_empty(traders[key.second])},
                                    {"HT_NO", 0},
                                    {"KIN_03", amount},
                                    {"KIN_04", amount},
                                    {"KIN_05", amount}});
    }
    tidy_budget(write);
    write.commit();
}

void append_estimate(db::Connection& shared, WorkDatabase& local, int estimate, const RowProgress& progress) {
    const db::Rows rows = shared.rows(R"(
        select * from DAT_MITUMORI_M
        where M_NO = :M_NO and E_DATE04 is null and BL_KUBUN > 0 and (KAMOKU is null or KAMOKU < 1000)
        order by BL_KUBUN, BM_KUBUN, CNT, BS_KUBUN)",
                                      {{"M_NO", estimate}});
    JobWrite write{local};
    RowCount written{progress, std::ssize(rows)};
    for (int place = 0; const db::Row& row : rows) {
        OrderLine line = estimate_line(row, ++place);
        line.kind = row["KAMOKU"].integer();
        line.material_code = row["B_CD"].text();
        line.amount = line.design_budget = row["KIN_03"].number();
        insert_line(write, "DAT_JIKKOU_MEISAI", line, place);
        written.count();
    }
    write.commit();
}

}  // namespace ordering
