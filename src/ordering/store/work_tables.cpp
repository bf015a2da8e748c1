#include "ordering/store/work_tables.h"

#include <utility>

#include "common/store/pick_list.h"
#include "platform/db/schema.h"

namespace ordering {
namespace {

// Rows go from one table to another with "select *", so each kind has one layout.
const QStringList budget_tables{"DAT_JIKKOU", "DAT_JIKKOU2", "DAT_JIKKOU3"};
const QStringList line_tables{"DAT_JIKKOU_MEISAI", "DAT_JIKKOU_MEISAI2"};

const char* const budget_layout = R"(
    KOUSYU smallint, T_CD_2 integer, H_DATE date, HT_NO integer, KOUSYUMEI varchar(80), S_NAME varchar(80), Y_DATE date,
    KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
    KIN_05 double precision, KIN_06 double precision, TAX_KU smallint, S_DATE_0 date, E_DATE_0 date,
    S_DATE_01 date, E_DATE_01 date, KOUTEI_01 varchar(40), KIN_DEKI_01 double precision, KINSATEI_01 double precision,
    S_DATE_02 date, E_DATE_02 date, KOUTEI_02 varchar(40), KIN_DEKI_02 double precision, KINSATEI_02 double precision,
    S_DATE_03 date, E_DATE_03 date, KOUTEI_03 varchar(20), KIN_DEKI_03 double precision, KINSATEI_03 double precision,
    S_DATE_04 date, E_DATE_04 date, KOUTEI_04 varchar(20), KIN_DEKI_04 double precision, KINSATEI_04 double precision,
    S_DATE_05 date, E_DATE_05 date, KOUTEI_05 varchar(40), KIN_DEKI_05 double precision, KINSATEI_05 double precision,
    KOUKI_01 smallint, KOUKI_02 smallint, KOUKI_03 smallint, KOUKI_04 smallint, KOUKI_05 smallint,
    KAMOKU smallint, CNT integer, CD_SITEN smallint, K_NO varchar(20), L_KUBUN smallint, M_KUBUN smallint,
    H_DATE1 date, H_DATE2 date, TAX_RATE double precision, KU_TAX smallint, KU_TAX_K smallint)";

const char* const line_layout = R"(
    CNT integer, L_kubun smallint, M_kubun smallint, S_kubun integer, KAMOKU smallint,
    T_NAME01 varchar(80), T_NAME02 varchar(80), T_NAME03 varchar(80), J_KAZU double precision, M_KAZU double precision,
    KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
    KIN_05 double precision, KIN_06 double precision, TAX_KU smallint, TAN varchar(12), Y_DATE date, H_DATE date,
    G_MODE smallint, B_CD varchar(20), T_CD_2 integer, S_NAME varchar(80), K_NO varchar(20), KOUSYU smallint,
    e_date01 date, e_date02 date, H_DATE1 date, H_DATE2 date, HT_NO integer)";

const char* const trader_layout = R"(
    T_CD_2 integer, T_NAME01 varchar(80), T_NAME02 varchar(80), T_NAME03 varchar(80), T_ZIP_CD varchar(10),
    T_ADD_1 varchar(80), T_ADD_2 varchar(80), T_TEL varchar(20), T_FAX varchar(20), T_TANTOU varchar(80),
    KOUSYUNAME varchar(100), KOUSYU smallint, KU_TAX smallint, KU_TAX_K smallint, KU_UKEOI smallint)";

}  // namespace

void ensure_work_tables(db::Connection& local) {
    for (const QString& table : line_tables) db::ensure_table(local, table, line_layout);
    for (const QString& table : budget_tables) db::ensure_table(local, table, budget_layout);
    db::ensure_table(local, "H_KOUSYU", "CD smallint, KOUSYU_NAME varchar(80), KOUSYU integer");
    db::ensure_table(local, "GYOUSYA_LIST", trader_layout);
    db::ensure_index(local, "GYOUSYA_LIST_TRADER", "GYOUSYA_LIST", "T_CD_2");
    // The clean-up of repeated lines looks each stored line up by its name; without an index it read every line for
    // each, which took seconds on a job of a few thousand lines.
    db::ensure_index(local, "DAT_JIKKOU_MEISAI_NAME", "DAT_JIKKOU_MEISAI", "T_NAME01");
    common::clear_pick_list(local);
}

void empty_work_tables(JobWrite& write) {
    for (const QString& table : line_tables + budget_tables + QStringList{"BUSAI_SEL"}) {
        write.run("delete from " + table);
    }
}

const std::array<StageColumns, stages_per_order>& stage_columns() {
    static const auto stages = [] {
        std::array<StageColumns, stages_per_order> all;
        for (int stage = 0; stage < stages_per_order; ++stage) {
            const QString number = "_0" + QString::number(stage + 1);
            all[stage] = {"KOUTEI" + number,   "S_DATE" + number,   "E_DATE" + number,
                          "KIN_DEKI" + number, "KINSATEI" + number, "KOUKI" + number};
        }
        return all;
    }();
    return stages;
}

const QStringList& work_period_columns() {
    static const QStringList columns = [] {
        QStringList all{"S_DATE_0", "E_DATE_0"};
        for (const StageColumns& stage : stage_columns()) {
            all << stage.start << stage.end << stage.name << stage.amount << stage.percent;
        }
        return all;
    }();
    return columns;
}

namespace {

/// A line's empty text is not its missing one: see `without_empty_texts`.
db::Value text_value(const QString& text) {
    return text.isNull() ? db::null : db::Value{text};
}

}  // namespace

OrderKey order_key_of(const db::Row& row) {
    return {row["T_CD_2"].integer(), row["HT_NO"].integer(), row["H_DATE"].date()};
}

db::Values key_values(const OrderKey& key) {
    return {{"T_CD_2", key.trader}, {"HT_NO", key.number}, {"H_DATE", key.date}};
}

OrderLine line_of(const db::Row& row) {
    return {.work_type = {row["L_KUBUN"].integer(), row["M_KUBUN"].integer()},
            .place = row["S_KUBUN"].integer(),
            .kind = row["KAMOKU"].optional_integer(),
            .name = row["T_NAME01"].text(),
            .description = row["T_NAME02"].text(),
            .remarks = row["T_NAME03"].text(),
            .material_code = row["B_CD"].text(),
            .unit = row["TAN"].text(),
            .quantity = row["J_KAZU"].optional_number(),
            .price = row["KIN_01"].optional_number(),
            .amount = row["KIN_03"].number(),
            .design_budget = row["KIN_05"].number(),
            .second_price = row["KIN_02"].optional_number(),
            .execution_budget = row["KIN_04"].optional_number(),
            .order = order_key_of(row),
            .trader_name = row.has("S_NAME") ? row["S_NAME"].text() : QString{}};
}

db::Values line_values(const OrderLine& line) {
    return {{"L_KUBUN", line.work_type.major},
            {"M_KUBUN", line.work_type.middle},
            {"KOUSYU", line.work_type.code()},
            {"S_KUBUN", line.place},
            {"KAMOKU", line.kind},
            {"T_NAME01", text_value(line.name)},
            {"T_NAME02", text_value(line.description)},
            {"T_NAME03", text_value(line.remarks)},
            {"B_CD", db::null_if_empty(line.material_code)},
            {"TAN", text_value(line.unit)},
            {"J_KAZU", line.quantity},
            {"KIN_01", line.price},
            {"KIN_02", line.second_price},
            {"KIN_03", line.amount},
            {"KIN_04", line.execution_budget},
            {"KIN_05", line.design_budget},
            {"T_CD_2", line.order.trader},
            {"HT_NO", line.order.number},
            {"H_DATE", line.order.date},
            {"H_DATE1", line.order.date},
            {"S_NAME", db::null_if_empty(line.trader_name)}};
}

JobWrite::JobWrite(WorkDatabase& local) : tx{local}, local_{local}, outer_{std::exchange(local.open_write_, this)} {}

JobWrite::~JobWrite() {
    local_.open_write_ = outer_;
}

int JobWrite::run(const QString& sql, const db::Values& parameters) {
    const int rows = tx.run(sql, parameters);
    changed_ += rows;
    return rows;
}

void JobWrite::insert(const QString& table, const db::Values& values) {
    tx.insert(table, values);
    ++changed_;
}

int JobWrite::update(const QString& table, const db::Values& values, const db::Values& key) {
    const int rows = tx.update(table, values, key);
    changed_ += rows;
    return rows;
}

// An inner write hands its changes on: they are the job's only once the outermost one is committed.
void JobWrite::commit() {
    tx.commit();
    if (outer_) {
        outer_->changed_ += changed_;
    } else if (changed_ > 0) {
        local_.unregistered_ = true;
    }
    changed_ = 0;
}

namespace {

db::Values line_row(const OrderLine& line, int counter) {
    db::Values values = line_values(line);
    values.push_back({"CNT", counter});
    return values;
}

}  // namespace

void insert_line(db::Transaction& tx, const QString& table, const OrderLine& line, int counter) {
    tx.insert(table, line_row(line, counter));
}

void insert_line(JobWrite& write, const QString& table, const OrderLine& line, int counter) {
    write.insert(table, line_row(line, counter));
}

void insert_registered_line(JobWrite& write, const OrderLine& line, QDate planned, int counter) {
    db::Values values = line_row(without_empty_texts(line), counter);
    values.push_back({"H_DATE2", planned});
    write.insert("DAT_JIKKOU_MEISAI", values);
}

}  // namespace ordering
