#include "obcustomers/store/targets.h"

#include "common/rules/contact_kinds.h"
#include "common/rules/land_codes.h"
#include "platform/db/query.h"
#include "platform/db/rows_version.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"

namespace obcustomers {
namespace {

const QString table = "DISP_OB";

QStringList part_code_columns() {
    QStringList columns;
    for (int i = 0; i < 12; ++i) columns << QString{"BUI_CD%1"}.arg(i, 2, 10, QChar{'0'});
    return columns;
}

void ensure_targets(db::Connection& local) {
    db::ensure_table(local, table,
                     R"(
        K_NO varchar(20), T_CD_1 integer, T_KEY varchar(20), T_NAME01 varchar(80), K_NAME1 varchar(80),
        T_TEL varchar(20), ZIP_CD varchar(20), K_BASYO1 varchar(80), K_BASYO2 varchar(80),
        X_date03 date, X_date06 date, X_date07 date,
        KIN_02 double precision, KIN_03 double precision, KIN_04 double precision, KIN_05 double precision,
        TANTOU_CD1 smallint, TANTOU_CD3 smallint, TEKIYOU varchar(40), EIGYOU varchar(40), KOUMU varchar(40),
        KU_UKEOI smallint, KUBUN_07 smallint, KUBUN_02 smallint, KUBUN_03 smallint, KUBUN_08 smallint, KUBUN_04 smallint,
        KU_RANK smallint, CD_TIKU smallint, BIKOU_02 varchar(60), BIKOU_03 varchar(60), BIKOU_04 varchar(60),
        TEKIYOU_YOUTO varchar(60), TEKIYOU_KOUZOU varchar(60), CD_YOUTO smallint, CD_BOUKA smallint, CD_DOURO smallint,
        YOUSEKI_RITU double precision, KENPEI_RITU double precision, DOURO_HABA double precision,
        MENSEKI double precision, MEN_TOTI double precision, MEN_1F double precision, MEN_2F double precision,
        MEN_3F double precision, MEN_4F double precision, MEN_5F double precision, TENKEN_KUBUN smallint, )" +
                         part_code_columns().join(" smallint, ") + " smallint, SENTAKU smallint");
    // A job is marked by its number, among thousands of targets.
    db::ensure_index(local, "DISP_OB_K_NO", table, "K_NO");
}

const QString jobs_with_customers = " from DAT_KOUJI a join MAS_TOKUI b on b.T_CD = a.T_CD_1";

db::Query jobs_due(const Inspection& inspection, const QString& select) {
    db::Query query{select + jobs_with_customers};
    query.where("a.E_DATE04 is null and a.K_NO is not null");
    if (!inspection.completed) return query.where("a.X_date07 is not null");

    const QString in_range = " between :FIRST_DAY and :LAST_DAY";
    return query.where("a.X_date07" + in_range + (inspection.or_planned ? " or a.X_date06" + in_range : ""),
                       {{"FIRST_DAY", inspection.completed->first}, {"LAST_DAY", inspection.completed->last}});
}

db::Query jobs_due(const Inspection& inspection) {
    return jobs_due(inspection, R"(
        select a.K_NO, a.T_CD_1, b.T_KEY, b.T_NAME01, a.K_NAME1, b.T_TEL, a.ZIP_CD, a.K_BASYO1, a.K_BASYO2,
            a.X_date03, a.X_date06, a.X_date07, a.KIN_02, a.KIN_03, a.KIN_04, a.KIN_05, a.TANTOU_CD1, a.TANTOU_CD3,
            (select first 1 NAME from MAS_SYAIN where CD = a.TANTOU_CD1) as EIGYOU,
            (select first 1 NAME from MAS_SYAIN where CD = a.TANTOU_CD3) as KOUMU,
            b.KU_UKEOI, a.KUBUN_07, a.KUBUN_02, a.KUBUN_03, a.KUBUN_08, a.KUBUN_04, b.KU_RANK, b.CD_TIKU,
            b.BIKOU_02, b.BIKOU_03, b.BIKOU_04, a.TEKIYOU_YOUTO, a.TEKIYOU_KOUZOU, a.CD_YOUTO, a.CD_BOUKA, a.CD_DOURO,
            a.YOUSEKI_RITU, a.KENPEI_RITU, a.DOURO_HABA, a.MENSEKI, a.MEN_TOTI, a.MEN_1F, a.MEN_2F, a.MEN_3F, a.)" +
                                    part_code_columns().join(", a."));
}

/// A text is cut to its column, and a missing number is 0.
db::Value fitted(const db::Value& value, const db::Column& column) {
    if (column.type == db::Type::text) return db::null_if_empty(value.text().left(column.length));
    return value.is_null() && column.type != db::Type::date ? 0 : value;
}

db::Query filtered_targets(const QString& select, const db::Values& filter) {
    db::Query query{select + " from " + table};
    for (const db::NamedValue& wanted : filter) query.where(wanted.name + " = :" + wanted.name, {wanted});
    return query;
}

}  // namespace

void clear_targets(db::Connection& local) {
    ensure_targets(local);
    local.run("delete from " + table);
}

void load_targets(db::Connection& shared, db::Connection& local, std::span<const Inspection> inspections,
                  const std::function<void(qsizetype copied, qsizetype total)>& on_target) {
    ensure_targets(local);
    qsizetype total = 0;
    if (on_target) {
        for (const Inspection& inspection : inspections) {
            const db::Query count = jobs_due(inspection, "select count(*)");
            total += shared.value(count.sql(), count.parameters()).integer();
        }
    }
    qsizetype copied = 0;
    const db::Columns columns{db::columns_of(local, table)};
    db::Transaction tx{local};
    tx.run("delete from " + table);
    for (const Inspection& inspection : inspections) {
        const db::Query query = jobs_due(inspection);
        db::Cursor jobs = shared.open(query.sql(), query.parameters());
        while (const auto job = jobs.next()) {
            db::Values target = job->values();
            for (auto& [name, value] : target) value = fitted(value, columns.all()[columns.find(name)]);
            target.insert(target.end(), {{"TEKIYOU", inspection.label}, {"TENKEN_KUBUN", inspection.period}});
            tx.insert(table, target);
            if (on_target) on_target(++copied, total);
        }
    }
    tx.commit();
}

void open_targets(db::Dataset& list, const db::Values& filter) {
    filtered_targets("select *", filter).open(list);
}

int count_targets(db::Connection& local, const db::Values& filter) {
    const db::Query query = filtered_targets("select count(*)", filter);
    return local.value(query.sql(), query.parameters()).integer();
}

int count_sheets(db::Connection& local, const db::Values& filter, bool only_marked) {
    db::Query query = filtered_targets("select count(*)", filter);
    query.where("char_length(K_NO) > 0");
    if (only_marked) query.where("SENTAKU > 0");
    return local.value(query.sql(), query.parameters()).integer();
}

void declare_target_fields(db::Dataset& list) {
    const auto format = [&](std::initializer_list<const char*> fields, const QString& pattern) {
        for (const char* field : fields) list.set_format(field, pattern);
    };
    format({"SENTAKU"}, "●;#;#");
    format({"X_DATE03", "X_DATE06", "X_DATE07"}, "yy/mm/dd");
    format({"KIN_02", "KIN_03", "KIN_04", "KIN_05"}, "#,###");
    format({"YOUSEKI_RITU", "KENPEI_RITU", "DOURO_HABA"}, "#,###.##;#;#");
    format({"MEN_TOTI", "MEN_1F", "MEN_2F", "MEN_3F", "MENSEKI"}, "#,##0.00;-#,##0.00;#");

    list.calculate("youtotiiki",
                   [](const db::Record& job) { return common::zonings.value(job["CD_YOUTO"].integer()); });
    list.calculate("boukasitei",
                   [](const db::Record& job) { return common::fire_zones.value(job["CD_BOUKA"].integer()); });
    list.calculate("dourosyubetu",
                   [](const db::Record& job) { return common::road_kinds.value(job["CD_DOURO"].integer()); });
}

void mark_all_targets(db::Connection& local, bool marked) {
    // Rows that already hold the mark are left alone.
    local.run("update " + table + " set SENTAKU = :MARK where SENTAKU is distinct from :MARK",
              {{"MARK", marked ? 1 : db::null}});
}

void mark_job(db::Connection& local, const QString& job, bool marked) {
    local.run("update " + table + " set SENTAKU = :MARK where K_NO = :K_NO",
              {{"MARK", marked ? 1 : db::null}, {"K_NO", job}});
}

bool is_marked(const db::Record& target) {
    return target["SENTAKU"].integer() > 0;
}

void transfer_to_contact_log(db::Connection& shared, const db::Dataset& targets, QDate day,
                             const std::function<void(qsizetype sent, qsizetype total)>& on_target) {
    qsizetype total = 0;
    if (on_target) {
        for (const db::Record target : targets.records()) total += is_marked(target) ? 1 : 0;
    }
    // The day's visits that nobody has handled: those that a transfer replaces, and so what tells whether one whose
    // answer was lost is stored. Another transfer replaces them again, and stores none twice.
    const db::RowSet visits{"DAT_OB_U",
                            "U_CD = :U_CD and S_DATE1 = :S_DATE1 and E_DATE1 is null",
                            {{"U_CD", common::inspection_contact}, {"S_DATE1", day}}};
    db::Transaction tx{shared};
    tx.run("delete from DAT_OB_U where " + visits.condition, visits.values);
    // Each visit takes its number as it is written, in the order of the list.
    const QString visit =
        "insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_TANTOU, S_TANTOU, U_CD, BIKOU1, E_DATE01) "
        "values (gen_id(DAT_OB_U_ID, 1), :S_DATE1, :T_CD, :U_TANTOU, :S_TANTOU, :U_CD, :BIKOU1, "
        ":E_DATE01)";
    const QDate written = sys::today();
    qsizetype sent = 0;
    for (const db::Record target : targets.records()) {
        if (!is_marked(target)) continue;
        tx.run(visit, {{"S_DATE1", day},
                       {"T_CD", target["T_CD_1"]},
                       {"U_TANTOU", target["TANTOU_CD3"].integer()},
                       {"S_TANTOU", target["TANTOU_CD1"].integer()},
                       {"U_CD", common::inspection_contact},
                       {"BIKOU1", target["TEKIYOU"]},
                       {"E_DATE01", written}});
        if (on_target) on_target(++sent, total);
    }
    tx.commit({&visits, 1});
}

}  // namespace obcustomers
