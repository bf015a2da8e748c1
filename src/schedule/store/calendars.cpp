#include "schedule/store/calendars.h"

#include "platform/db/rows_version.h"
#include "platform/db/schema.h"

namespace schedule {
namespace {

const QString index_table = "LOOK_CALENDER";
const QString chart_days_table = "LOOK_CALENDER2";
const QString copy_table = "LOOK_CALENDER_EDIT";

db::Values values_of(const CalendarDay& day) {
    return {{"E_DATE01", day.date},
            {"K_WEEK", weekday_letter(day.date)},
            {"K_OFF", day.is_holiday ? db::Value{holiday_mark} : db::null}};
}

Calendar read_calendar(db::Connection& database, const QString& table) {
    Calendar calendar;
    for (const db::Row& row :
         database.rows("select E_DATE01, K_OFF from " + table + " where E_DATE01 is not null order by E_DATE01")) {
        calendar.push_back({row.at(0).date(), !row.at(1).is_null()});
    }
    return calendar;
}

void replace_days(db::Transaction& tx, const QString& table, const Calendar& days) {
    tx.run("delete from " + table);
    int counter = 0;
    for (const CalendarDay& day : days) {
        db::Values values = values_of(day);
        values.push_back({"CNT", counter++});
        tx.insert(table, values);
    }
}

db::RowSet copied_dates(db::Connection& local) {
    const auto range = local.first("select min(E_DATE01), max(E_DATE01) from " + copy_table);
    return {"LOOK_CALENDER", "E_DATE01 between :FIRST and :LAST", {{"FIRST", range->at(0)}, {"LAST", range->at(1)}}};
}

}  // namespace

void prepare_local_calendars(db::Connection& local) {
    const QStringList tables{index_table, chart_days_table, copy_table};
    for (const QString& table : tables) {
        db::ensure_table(local, table, "CNT integer, E_DATE01 date, K_WEEK varchar(10), K_OFF varchar(10)");
    }
    db::Transaction tx{local};
    for (const QString& table : tables) tx.run("delete from " + table);
    tx.commit();
}

Calendar company_calendar(db::Connection& shared) {
    return read_calendar(shared, "LOOK_CALENDER");
}

WorkingDays read_index(db::Connection& local) {
    const db::Rows rows = local.rows("select CNT, E_DATE01 from " + index_table + " order by CNT");
    std::vector<QDate> dates;
    for (const db::Row& row : rows) dates.push_back(row.at(1).date());
    return {rows.empty() ? 0 : rows.front().at(0).integer(), std::move(dates)};
}

void replace_index(db::Transaction& tx, const WorkingDays& days) {
    tx.run("delete from " + index_table);
    int number = days.first_number();
    for (const QDate date : days.dates()) tx.insert(index_table, {{"CNT", number++}, {"E_DATE01", date}});
}

void replace_chart_days(db::Transaction& tx, const Calendar& days) {
    replace_days(tx, chart_days_table, days);
}

void create_holiday_copy(db::Connection& local, const Period& range, const WeeklyHolidays& weekly) {
    Calendar days;
    for (QDate date = range.start; date <= range.end; date = date.addDays(1)) {
        days.push_back({date, weekly.contains(weekday_letter(date))});
    }
    db::Transaction tx{local};
    replace_days(tx, copy_table, days);
    tx.commit();
}

void reset_holiday_copy(db::Connection& local, const WeeklyHolidays& weekly) {
    db::Transaction tx{local};
    tx.run("update " + copy_table + " set K_OFF = null");
    for (const QString& weekday : weekly) tx.update(copy_table, {{"K_OFF", holiday_mark}}, {{"K_WEEK", weekday}});
    tx.commit();
}

void toggle_holiday(db::Connection& local, QDate date) {
    local.run("update " + copy_table + " set K_OFF = iif(K_OFF is null, :MARK, null) where E_DATE01 = :E_DATE01",
              {{"MARK", holiday_mark}, {"E_DATE01", date}});
}

void open_holiday_copy(db::Dataset& list) {
    list.open_table(copy_table, "CNT");
}

db::Value calendar_version(db::Connection& shared, db::Connection& local) {
    const db::RowSet dates = copied_dates(local);
    return db::version_of(shared, {&dates, 1});
}

db::Value register_holiday_copy(db::Connection& shared, db::Connection& local, const std::optional<db::Value>& seen) {
    db::Transaction tx{shared};
    if (seen) {
        const db::RowSet dates = copied_dates(local);
        db::expect_version(shared, {&dates, 1}, *seen,
                           "この期間のカレンダーは他のパソコンで登録されています。\n"
                           "カレンダー作成からやり直して登録してください。");
    }
    for (const CalendarDay& day : read_calendar(local, copy_table)) {
        tx.run("delete from LOOK_CALENDER where E_DATE01 = :E_DATE01", {{"E_DATE01", day.date}});
        tx.insert("LOOK_CALENDER", values_of(day));
    }
    const db::RowSet dates = copied_dates(local);
    return tx.commit({&dates, 1});
}

}  // namespace schedule
