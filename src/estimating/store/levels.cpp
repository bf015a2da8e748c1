// The pages and their take-in. The way back is in levels_register.cpp.
#include "estimating/store/levels.h"

#include <algorithm>
#include <cmath>

#include "estimating/rules/roll_up.h"
#include "estimating/rules/row_operations.h"
#include "estimating/store/line_tables.h"

namespace estimating {
namespace {

QString code_column(Level level) {
    constexpr const char* columns[] = {"L_KUBUN", "M_KUBUN", "S_KUBUN"};
    return columns[static_cast<int>(level)];
}

db::Value account_text(const Line& line, Level level) {
    if (line.is_parent()) return level == Level::summary ? "集計" : level == Level::breakdown ? "内訳" : "";
    if (line.is_composite() && level != Level::detail) return "複合";
    return line.KAMOKU > 0 ? QString::number(line.KAMOKU) : QString{};
}

db::Value shown_margin(const Amounts& amounts) {
    const auto counts = [](double amount) { return amount > 0 && amount == std::floor(amount); };
    return counts(amounts.estimate) && counts(amounts.cost) ? amounts.margin() : db::null;
}

/// Lines that share a code, as older estimates may have them, become one with the largest value of each column.
Lines merged_lines(db::Connection& local, const Place& place) {
    QStringList columns;
    for (const QString& name : line_column_names())
        columns << (name == u"CNT" ? "min(%1)" : QString{"max(%1)"}).arg(name);
    const Selection page = page_lines(place);
    const QString sql = QString{"select %1 from M_2W where %2 group by %3 order by 1"}.arg(
        columns.join(", "), page.condition, code_column(place.level));
    Lines lines;
    for (const db::Row& row : local.rows(sql, page.values)) lines.push_back(line_of(row));
    return lines;
}

}  // namespace

QString price_format(PriceUnit unit) {
    return unit == PriceUnit::tenth ? "#,##0.0;-#,##0.0;#" : "#,###";
}

Levels::Levels(db::Connection& local, const Edition& edition)
    : local_{local}, edition_{edition}, rows_{db::Dataset{local}, db::Dataset{local}, db::Dataset{local}} {
    for (const Level level : all_levels) declare_fields(level);
}

void Levels::declare_fields(Level level) {
    db::Dataset& page = rows(level);
    const auto amounts = [this, level](const db::Record& row) {
        return shown_amounts(line_of(row.row()), level, price_unit());
    };
    page.calculate("№", [](const db::Record& row) { return row.number(); });
    page.calculate("見積金額", [amounts](const db::Record& row) { return amounts(row).estimate; });
    page.calculate("実行金額", [amounts](const db::Record& row) { return amounts(row).cost; });
    page.calculate("粗利益", [amounts](const db::Record& row) { return amounts(row).profit(); });
    page.calculate("利益率", [amounts](const db::Record& row) { return shown_margin(amounts(row)); });
    page.calculate("科目", [level](const db::Record& row) { return account_text(line_of(row.row()), level); });

    for (const char* amount : {"見積金額", "実行金額", "粗利益"}) page.set_format(amount, "#,###");
    page.set_format("利益率", "#,##0.00%;-#,##0.00%;#");
    page.set_format("S_CD", "#;'自社';#");
    page.set_format("KU_TAX", "'非課税';#;#");
    for (const char* date : {"E_DATE02", "E_DATE03"}) page.set_format(date, "mm/dd");
}

void Levels::set_formats(Level level) {
    const bool fine = level != Level::summary && place(level).parent().is_composite();
    for (const char* quantity : {"J_KAZU", "M_KAZU"}) {
        rows(level).set_format(quantity, fine ? "#,##0.0000;-#,##0.0000;#" : "#,##0.00;-#,##0.00;#", "#.####");
    }
    for (const char* price : {"KIN_01", "KIN_02"}) {
        rows(level).set_format(price, price_format(price_unit()), "#.#");
    }
}

Line Levels::current(Level level) const {
    return line_of(rows(level).row());
}

Lines Levels::page(Level level) const {
    Lines lines;
    for (const db::Record row : rows(level).records()) lines.push_back(line_of(row.row()));
    return lines;
}

Place Levels::place(Level level) const {
    Place place{level};
    if (level != Level::summary) place.summary = current(Level::summary);
    if (level == Level::detail) place.breakdown = current(Level::breakdown);
    return place;
}

int Levels::free_code(Level level) {
    int largest = 0;
    for (const Line& line : page(level)) largest = std::max(largest, line.code(level));
    if (level == Level::detail) return largest + 1;

    const Selection family = level == Level::summary ? Selection{} : branch_of(current(Level::summary));
    for (const char* table : {"M_2W", "M_2X2"}) {
        const QString sql = QString{"select max(%1) from %2 where %3"}.arg(code_column(level), table, family.condition);
        largest = std::max(largest, local_.value(sql, family.values).integer());
    }
    return largest + 1;
}

void Levels::take_in(Level level) {
    const Place here = place(level);
    Lines lines = level == Level::detail ? read_lines(local_, all_lines, page_lines(here)) : merged_lines(local_, here);
    if (level == Level::summary) std::ranges::transform(lines, lines.begin(), taken_into_summary);
    renumber(lines);

    db::Transaction tx{local_};
    delete_lines(local_, page_table(level));
    insert_lines(local_, page_table(level), lines);
    tx.commit();

    db::Dataset& page = rows(level);
    const int code = current(level).code(level);
    const bool was_open = page.is_open();
    set_formats(level);
    was_open ? page.reload() : page.open_table(page_table(level));
    // Blank lines above it may have gone, and a parent has to stay the same line.
    if (was_open && level != Level::detail && current(level).code(level) != code)
        page.locate({{code_column(level), code}});
}

void Levels::close_from(Level level) {
    for (const Level lower : all_levels) {
        if (lower >= level) rows(lower).close();
    }
}

void Levels::append_line(Level level) {
    db::Dataset& page_rows = rows(level);
    page_rows.finish_editing();
    insert_lines(local_, page_table(level), {appended_line(page(level), place(level), free_code(level))});
    page_rows.reload();
    page_rows.last();
}

void Levels::store_current(Level level, const Line& line) {
    db::Dataset& page = rows(level);
    for (const auto& [column, value] : changed_values(current(level), line)) page.set(column, value);
    page.post();
}

void Levels::change(const std::function<void()>& write) {
    for (db::Dataset& page : rows_) page.finish_editing();
    db::Transaction tx{local_};
    write();
    tx.commit();
    for (db::Dataset& page : rows_) {
        if (page.is_open()) page.reload();
    }
}

}  // namespace estimating
