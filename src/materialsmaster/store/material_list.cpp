#include "materialsmaster/store/material_list.h"

#include <algorithm>
#include <ranges>
#include <set>
#include "common/store/pick_list.h"
#include "materialsmaster/store/material_registration.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace materialsmaster {
namespace {

const QString definition = R"(
    CNT integer not null, BL_KUBUN smallint, BM_KUBUN smallint, BS_KUBUN integer, KU_KAMOKU smallint,
    NAME01 varchar(40), NAME02 varchar(40), TANI varchar(6), KIN_02 double precision, KIN_04 double precision,
    KIN_05 double precision, KIN_01 double precision, KIN_06 double precision, G_RITU integer, T_RITU integer,
    K_RITU double precision, NAME03 varchar(20), TAX_KU smallint, B_CD varchar(20), S_CD integer, E_DATE01 date,
    KETA smallint, primary key (CNT))";

const QStringList code_columns{"BL_KUBUN", "BM_KUBUN", "BS_KUBUN", "KU_KAMOKU", "S_CD"};
const QStringList price_columns{"KIN_01", "KIN_02", "KIN_06"};
const QStringList text_columns{"NAME01", "NAME02", "NAME03", "TANI"};

void zero_if_empty(db::Row& row, const QStringList& columns) {
    for (const QString& column : columns) {
        if (row[column].is_null()) row.set(column, 0);
    }
}

void zero_empty_numbers(db::Row& row) {
    static const QStringList numbers = code_columns + price_columns + QStringList{"KETA"};
    zero_if_empty(row, numbers);
}

/// Gives a row the form in which the master is loaded.
void tidy(db::Row& row) {
    const auto cut = [&](const char* column, QString (*line_of)(const QString&)) {
        row.set(column, db::null_if_empty(line_of(row[column].text())));
    };
    cut("NAME01", name_line);
    cut("NAME02", name_line);
    cut("NAME03", remark_line);
    cut("B_CD", remark_line);
    cut("TANI", stored_unit);
    zero_empty_numbers(row);
}

/// Whole yen show as "#,###" shows them, 0 as nothing; a fraction shows where the price has one, up to `decimals`.
void show_price(db::Dataset& view, const QString& column, int decimals) {
    if (decimals == 0) return view.set_format(column, "#,###", "#");
    const QString fraction = "." + QString{decimals, u'#'};
    view.set_format(column, QString{"#,##0%1;-#,##0%1;#"}.arg(fraction), QString{"0%1;-0%1;#"}.arg(fraction));
}

QStringList identity_of(const db::Row& row) {
    return {row["NAME01"].text(), row["NAME02"].text(), row["TANI"].text()};
}

QString sort_order(const QString& field, bool ascending) {
    const QString column = field == "利益率" ? "KIN_02" : field;
    const QString first = ascending ? column : column + " desc";
    return first + (column == "NAME02" && !ascending ? ", B_CD" : "") + ", NAME01, NAME02, TANI, CNT";
}

}  // namespace

MaterialList::MaterialList(db::Connection& local)
    : WorkList{local,
               {.table = "BUZAI_S",
                .definition = definition,
                .names = {"NAME01", "NAME02", "NAME03"},
                .byte_limits = {{"NAME01", 40}, {"NAME02", 40}, {"NAME03", 20}, {"TANI", 6}}}} {
    view_.calculate("利益率",
                    [](const db::Record& row) { return profit_rate(row["KIN_01"].number(), row["KIN_02"].number()); });
    view_.set_format("利益率", "0.00;-0.00;#");
    show_prices(0);
    for (const QString& column : code_columns) view_.set_format(column, "#");
    view_.before_post += [this] { number_pending_row(); };
}

void MaterialList::show_prices(int unit_price_decimals) {
    for (const QString& column : price_columns) show_price(view_, column, price_decimals(column, unit_price_decimals));
}

void MaterialList::show_whole_prices() {
    for (const QString& column : price_columns) show_price(view_, column, 0);
}

void MaterialList::load(db::Connection& shared, Category category) {
    // If the load fails, the rows of the former category must not pass for this one's.
    view_.close();
    set_whole_list(std::nullopt);
    category_ = category;

    db::Rows list;
    for (const db::Row& material :
         shared.rows("select BL_KUBUN, BM_KUBUN, BS_KUBUN, KU_KAMOKU, NAME01, NAME02, NAME03, TANI, B_CD, KIN_01, "
                     "KIN_02, KIN_06,"
                     " S_CD, KETA from MAS_BUZAI where BL_KUBUN = :MAJOR and BM_KUBUN = :MIDDLE order by BS_KUBUN",
                     {{"MAJOR", category.major}, {"MIDDLE", category.middle}})) {
        tidy(list.emplace_back(row_from(material)));
    }
    if (list.empty()) list.push_back(blank_row());
    rewrite(std::move(list));
    note_loaded(shared, material_rows(category));
}

bool MaterialList::is_changed() {
    if (!is_narrowed()) return WorkList::is_changed();
    return !is_as_loaded(merged_list());
}

void MaterialList::follow(db::Connection& shared, const std::function<void()>& change) {
    const bool was_unchanged = !is_changed();
    db::Transaction tx{shared};
    const bool was_as_known = is_as_known(shared);
    change();
    if (was_as_known) note_change_here(shared);
    tx.commit();
    if (was_unchanged) note_rows(is_narrowed() ? merged_list() : rows());
}

bool MaterialList::is_current_row_empty() const {
    return !has_any(view_.row(), text_columns) && view_["KIN_01"].number() == 0 && view_["KIN_02"].number() == 0;
}

void MaterialList::copy_previous_row() {
    if (!view_.is_open()) return;
    insert_row();
    int above = view_.record_number() - 1;
    if (above == 0) {
        view_.next();
        return;
    }
    if (above > 1 && !has_any(view_.record(above).row(), text_columns)) --above;
    const db::Row source = view_.record(above).row();
    for (const QString& column : text_columns + price_columns + QStringList{"B_CD", "S_CD", "KETA"}) {
        if (!source[column].text().isEmpty()) view_.set(column, source[column]);
    }
}

void MaterialList::insert_picked() {
    db::Rows picked;
    for (const db::Row& line : common::read_pick_list(local_)) {
        db::Row& row = picked.emplace_back(blank_row());
        for (const char* column : {"NAME01", "NAME02", "NAME03", "B_CD"})
            row.set(column, db::null_if_empty(line[column].text()));
        for (const QString& column : price_columns + QStringList{"S_CD"}) row.set(column, line[column]);
        row.set("TANI", db::null_if_empty(stored_unit(line["TAN"].text())));
        row.set("KU_KAMOKU", line["KAMOKU"]);
    }
    if (picked.empty()) return;
    db::Rows list = rows();
    list.insert(list.begin() + std::max(view_.record_number() - 1, 0), picked.begin(), picked.end());
    rewrite(std::move(list));
}

void MaterialList::sort_by(const QString& field) {
    if (!view_.is_open() || field == "№") return;
    view_.finish_editing();
    db::Rows list = local_.rows("select * from BUZAI_S order by " + sort_order(field, sorts_ascending_next_));
    for (db::Row& row : list) zero_empty_numbers(row);
    rewrite(std::move(list));
    sorts_ascending_next_ = !sorts_ascending_next_;
}

void MaterialList::narrow(const QStringList& words) {
    if (!view_.is_open() || words.join("").isEmpty()) return;
    db::Rows whole = rows();
    db::Query search{"select * from BUZAI_S"};
    for (const QString& word : words) search.where_contains({"NAME01", "NAME02"}, word);
    store(search.rows(local_));
    set_whole_list(std::move(whole));
}

void MaterialList::widen() {
    rewrite(merged_list());
    set_whole_list(std::nullopt);
}

void MaterialList::take_rename(const MaterialName& before, const MaterialName& after) {
    if (!whole_list_) return;
    const QStringList old_identity{before.name, before.description, before.unit};
    for (db::Row& row : *whole_list_) {
        if (identity_of(row) != old_identity) continue;
        row.set("NAME01", db::null_if_empty(after.name));
        row.set("NAME02", db::null_if_empty(after.description));
        row.set("TANI", db::null_if_empty(after.unit));
    }
}

db::Rows MaterialList::merged_list() {
    db::Rows merged = *whole_list_;
    std::set<QStringList> shown;
    const db::Rows edited = rows();
    for (const db::Row& row : edited) shown.insert(identity_of(row));
    std::erase_if(merged, [&](const db::Row& row) { return shown.contains(identity_of(row)); });
    merged.insert(merged.end(), edited.begin(), edited.end());
    std::ranges::stable_sort(merged, {}, [](const db::Row& row) { return row["CNT"].integer(); });

    // Of equal materials the last one stays.
    db::Rows list;
    std::set<QStringList> kept;
    for (db::Row& row : merged | std::views::reverse) {
        tidy(row);
        if (has_any(row, {"NAME01", "NAME02"}) && kept.insert(identity_of(row)).second) list.push_back(row);
    }
    std::ranges::reverse(list);
    return list;
}

void MaterialList::calculate_prices(const PriceCalculation& calculation) {
    if (!view_.is_open()) return;
    db::Rows list = rows();
    for (db::Row& row : list) {
        if (const auto price = calculation.price_from(row[calculation.base_column].number())) {
            check_calculated_price(calculation, *price,
                                   named({row["NAME01"].text(), row["NAME02"].text(), row["TANI"].text()}));
            row.set(calculation.target_column, *price);
        }
    }
    store(list);
}

void MaterialList::clear_generated_codes() {
    update_all("update BUZAI_S set B_CD = null where B_CD starting with :PREFIX",
               {{"PREFIX", generated_code_prefix(category_.major)}});
}

void MaterialList::set_all(const QString& column, int code) {
    update_all("update BUZAI_S set " + column + " = :CODE", {{"CODE", code}});
}

db::Row MaterialList::new_row() {
    db::Row row = blank_row();
    row.set("BL_KUBUN", category_.major);
    row.set("BM_KUBUN", category_.middle);
    return row;
}

// Entry goes on below the only row of a list.
int MaterialList::place_for_new_row(const db::Rows& rows, int wanted) const {
    return rows.size() == 1 && rows.front()["CNT"].integer() == 1 ? 2 : wanted;
}

void MaterialList::settle(db::Row& row) const {
    zero_if_empty(row, code_columns);
    zero_if_empty(row, {"KETA"});
}

void MaterialList::settle_moved(db::Row& row) const {
    zero_if_empty(row, code_columns);
}

bool MaterialList::is_filled(const db::Row& row) const {
    return has_any(row, text_columns) || has_any(row, {"KIN_01", "KIN_02", "B_CD"});
}

void MaterialList::number_pending_row() {
    if (view_.state() != db::Dataset::State::insert) return;
    view_.set("CNT", local_.value("select max(CNT) from BUZAI_S").integer() + 1);
    view_.set("BL_KUBUN", category_.major);
    view_.set("BM_KUBUN", category_.middle);
}

void MaterialList::update_all(const QString& sql, const db::Values& values) {
    if (!view_.is_open()) return;
    view_.finish_editing();
    local_.run(sql, values);
    view_.reload();
    view_.first();
}

void MaterialList::set_whole_list(std::optional<db::Rows> rows) {
    const bool changes = rows.has_value() != is_narrowed();
    whole_list_ = std::move(rows);
    if (changes) on_search_change();
}

}  // namespace materialsmaster
