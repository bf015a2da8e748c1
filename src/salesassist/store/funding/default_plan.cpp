#include "salesassist/store/funding/default_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/rows_version.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/text/formula.h"
#include "platform/text/rounding.h"
#include "salesassist/rules/funding/taxes.h"
#include "salesassist/store/funding/columns.h"
#include "salesassist/store/funding/default_lines.h"

namespace salesassist::funding {
namespace {

bool is_in_default_row(const Field& field) {
    return !field.column.isEmpty() && field.in_defaults != Field::Default::none;
}

void ensure_local_lines(db::Connection& local) {
    const QStringList columns{
        "T_CD_1 integer, SOVAN_CNT integer",
        column_series("KOUMOKU", 5, "varchar(100)"),
        column_series("KIN_", 10, "double precision"),
        column_series("KARIIRE", loan_count, "double precision"),
        "KARIIRE01_2 double precision, KARIIRE02_2 double precision, KARIIRE03_2 double precision",
    };
    db::ensure_table(local, "SOVAN_S2", columns.join(", "));
}

const db::RowSet default_tables[] = {{"MAS_SOVAN_S2", "1 = 1", {}}, {"MAS_SOVAN_S3", "1 = 1", {}}};

/// A default below 0 would never be shown again, as `show_default` passes over it, so it is refused as typed; and so
/// is one of more than fifteen digits, which would come back otherwise than it was typed. A tax's reduction is a part
/// of it, written as a fraction such as 1/2 or as a number, and refused otherwise.
db::Value stored_default(const Plan& plan, const Field& field) {
    Field as_default = field;
    as_default.range.min = std::max(field.range.min, 0.0);
    constexpr double largest = 999999999999999;
    if (field.kind == Field::Kind::text) {
        const QString& typed = plan.text(field.name);
        if (field.name.startsWith("E_zei_ritu") && !typed.isEmpty() && !tax_fraction(typed)) {
            throw text::Refusal{
                Failure{"「" + field.caption_in(plan) + "」には1/2のような分数か、0から1までの数を入力してください。"},
                field.name};
        }
        return stored_value(plan, field);
    }
    const db::Value value = stored_value(plan, as_default);
    if (value.number() <= largest) return value;
    as_default.range.max = largest;
    return stored_value(plan, as_default);
}

void replace_lines(db::Transaction& tx, const QString& table, const Plan& plan) {
    tx.run("delete from " + table);
    for (const auto& [number, line] : default_lines()) {
        db::Values row{{"SOVAN_CNT", number}};
        for (const auto& [column, field] : line.saved) row.push_back({column, stored_default(plan, plan_field(field))});
        tx.insert(table, row);
    }
}

void replace_default_row(db::Transaction& tx, const Plan& plan) {
    db::Values row;
    for (const Field& field : plan_fields()) {
        if (is_in_default_row(field)) row.push_back({field.column, stored_default(plan, field)});
    }
    tx.run("delete from MAS_SOVAN_S3");
    tx.insert("MAS_SOVAN_S3", row);
}

/// A default of 0 comes back as leaving its field showed it: through the format of a field that customers keep too,
/// else empty. One that is not kept is cleared, and a negative one is passed over.
void show_default(Plan& plan, const Field& field, const db::Value& value) {
    if (field.kind == Field::Kind::text) return plan.set_text(field.name, value.text());
    if (value.is_null() || (value.number() == 0 && field.column.isEmpty())) return plan.clear(field.name);
    if (value.number() >= 0) plan.set_text(field.name, field.shown(value.number(), default_decimals));
}

/// The lines drop the decimals of an amount that its format has no room for, where the single row rounds them.
db::Value cut_to_format(const Field& field, const db::Value& value) {
    if (field.kind != Field::Kind::amount) return value;
    const int decimals = int(field.format.section(u'.', 1).size());
    return text::round_value(value.number(), text::Rounding::cut, -int(std::pow(10, decimals)));
}

void show_line(Plan& plan, const DefaultLine& line, const db::Row& row) {
    for (const auto& [column, name] : line.saved) {
        const Field& field = plan_field(name);
        show_default(plan, field, cut_to_format(field, row[column]));
    }
    for (const auto& [column, name] : line.load_only) {
        if (row[column].number() <= 0) continue;
        const Field& field = plan_field(name);
        if (cut_to_format(field, row[column]).number() > 0) show_default(plan, field, row[column]);
    }
}

}  // namespace

db::Value default_plan_version(db::Connection& shared) {
    return db::version_of(shared, default_tables);
}

db::Value save_default_plan(db::Connection& shared, db::Connection& local, const Plan& plan, const db::Value* version) {
    check_shares(plan);
    ensure_local_lines(local);
    db::Transaction company{shared};
    if (version) {
        db::expect_version(
            shared, default_tables, *version,
            "計算初期値は他のパソコンで登録されています。\n画面を初期化するか、お客様を呼び出し直してから"
            "登録してください。");
    }
    db::Transaction copy{local};
    replace_default_row(company, plan);
    replace_lines(copy, "SOVAN_S2", plan);
    replace_lines(company, "MAS_SOVAN_S2", plan);
    // The commit that counts comes last, so that a failure of either leaves the company's defaults as they were.
    copy.commit();
    return company.commit(default_tables);
}

bool load_default_plan(db::Connection& shared, Plan& plan) {
    const db::Rows rows = shared.rows("select * from MAS_SOVAN_S2");
    const auto default_row = shared.first("select * from MAS_SOVAN_S3");

    for (const db::Row& row : rows) {
        const auto line = default_lines().find(row["SOVAN_CNT"].integer());
        if (line != default_lines().end() && line->second.is_loaded) show_line(plan, line->second, row);
    }
    if (!default_row) return false;
    for (const Field& field : plan_fields()) {
        if (!is_in_default_row(field)) continue;
        show_default(plan, field, field.in_defaults == Field::Default::kept ? (*default_row)[field.column] : db::null);
    }
    return true;
}

}  // namespace salesassist::funding
