#include "salesassist/store/open_board.h"

#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "salesassist/rules/steps.h"

namespace salesassist {
namespace {

const QString leads = R"(
    select coalesce(a.T_CD2, 0) as T_CD2, a.CD_TANTOU_1, nullif(b.NAME, '') as TANTOU_NAME,
           nullif(a.T_NAME01, '') as T_NAME01, a.KU_06, a.LAST_DATE,
           a.TASK_1 as MEN_RITU_1, a.TASK_2 as MEN_RITU_2, a.TASK_3 as MEN_RITU_3
    from DAT_SOVAN_S a left join MAS_SYAIN b on b.CD = a.CD_TANTOU_1
    where a.E_DATE04 is null and b.CD is not null and (a.KU_06 between 1 and 9 or a.KU_06 between 11 and 19))";

QStringList day_columns() {
    QStringList columns;
    for (int day = 1; day <= board_days; ++day) columns << done_column(day) << planned_column(day);
    return columns;
}

void ensure_board(db::Connection& local) {
    db::ensure_table(local, "OPENBORD",
                     "T_CD2 integer, CD_TANTOU_1 smallint, TANTOU_NAME varchar(40), T_NAME01 varchar(100), "
                     "E_KOUTEI_1 varchar(60), E_KOUTEI_2 varchar(100), E_KOUTEI_3 varchar(255), S_DATE1 date, "
                     "E_DATE1 date, LAST_DATE date, MENDAN integer, MEN_CD integer, MEN_KAZU integer, "
                     "MEN_RITU_1 double precision, MEN_RITU_2 double precision, MEN_RITU_3 double precision, "
                     "MEN_ALL1 integer, MEN_ALL2 integer, MEN_ALL3 integer, KU_06 smallint, " +
                         day_columns().join(" varchar(5), ") + " varchar(5), SUB_ID smallint");
}

}  // namespace

QString done_column(int day) {
    return "J_" + QString::number(day);
}

QString planned_column(int day) {
    return "Y_" + QString::number(day);
}

DayMarks day_marks(db::Connection& shared, QDate first_of_month) {
    DayMarks marks;
    const auto add = [&](const QString& date, QString (*column)(int)) {
        const QString sql =
            QString{
                "select T_CD2, %1, max(CD) from DAT_E_KOUTEI where %1 >= :FROM_DAY and %1 < :TO_DAY "
                "group by T_CD2, %1"}
                .arg(date);
        for (const db::Row& step :
             shared.rows(sql, {{"FROM_DAY", first_of_month}, {"TO_DAY", first_of_month.addMonths(1)}})) {
            const QString mark = day_mark(step.at(2).integer());
            if (!mark.isEmpty()) marks[step.at(0).integer()].push_back({column(step.at(1).date().day()), mark});
        }
    };
    add("E_DATE1", done_column);
    add("S_DATE1", planned_column);
    return marks;
}

void build_board(db::Connection& shared, db::Connection& local, const DayMarks& marks) {
    // One statement for all rows: the days without a mark get no value, and so stay NULL.
    const QStringList columns = QStringList{"T_CD2",     "CD_TANTOU_1", "TANTOU_NAME", "T_NAME01",  "KU_06",
                                            "LAST_DATE", "MEN_RITU_1",  "MEN_RITU_2",  "MEN_RITU_3"} +
                                day_columns();
    const QString insert = db::insert_statement("OPENBORD", columns);

    ensure_board(local);
    db::Transaction tx{local};
    tx.run("delete from OPENBORD");
    for (const db::Row& lead : shared.rows(leads)) {
        db::Values row = lead.values();
        if (const auto days = marks.find(lead["T_CD2"].integer()); days != marks.end()) {
            row.insert(row.end(), days->second.begin(), days->second.end());
        }
        tx.run(insert, row);
    }
    tx.commit();
}

void declare_board_fields(db::Dataset& board) {
    board.calculate("サイン",
                    [](const db::Record& lead) { return neglect_sign(lead["LAST_DATE"].date(), sys::today()); });
    board.set_format("LAST_DATE", "yy/mm/dd");
    for (const char* progress : {"MEN_RITU_1", "MEN_RITU_2", "MEN_RITU_3"}) board.set_format(progress, "#%;-#%;#");
}

void open_board(db::Dataset& board, int salesperson) {
    db::Query query{"select * from OPENBORD"};
    if (salesperson > 0) query.where("CD_TANTOU_1 = :CD_TANTOU_1", {{"CD_TANTOU_1", salesperson}});
    query.order_by("MEN_RITU_3 desc, MEN_RITU_2 desc, MEN_RITU_1 desc, T_CD2").open(board);
}

}  // namespace salesassist
