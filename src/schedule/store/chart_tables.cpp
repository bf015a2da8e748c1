#include "schedule/store/chart_tables.h"

#include "platform/db/schema.h"
#include "schedule/store/calendars.h"

namespace schedule {
namespace {

constexpr int day_number_row = -1;
constexpr int weekday_row = 0;

QString chart_table(int section) {
    return "K_HYOU_" + QString::number(section);
}

QStringList day_columns() {
    QStringList columns;
    for (int day = 0; day < Chart::most_days; ++day) columns << day_column(day);
    return columns;
}

/// One statement for every row: the columns that a row gives no value stay NULL.
QString insert_statement(int section) {
    static const QStringList columns =
        QStringList{"CNT", "KOUJI_NAME", "S_DATE1", "E_DATE1", "S_DATE2", "E_DATE2", "GYOUSYA_NAME"} + day_columns();
    return db::insert_statement(chart_table(section), columns);
}

void insert_chart(db::Transaction& tx, int section, const Steps& steps, const Chart& chart) {
    const QString statement = insert_statement(section);
    const auto insert = [&](db::Values values, const QStringList& days) {
        for (int day = 0; day < days.size(); ++day) {
            if (!days[day].isEmpty()) values.push_back({day_column(day), days[day]});
        }
        tx.run(statement, values);
    };

    QStringList numbers;
    QStringList weekdays;
    for (const CalendarDay& day : chart.days) {
        numbers << QString::number(day.date.day());
        weekdays << weekday_letter(day.date);
    }
    insert({{"CNT", day_number_row}, {"KOUJI_NAME", ""}}, numbers);
    insert({{"CNT", weekday_row}, {"KOUJI_NAME", "---工事工程---"}}, weekdays);
    for (int row = 0; row < std::ssize(steps); ++row) {
        const Step& step = steps[row];
        insert({{"CNT", row + 1},
                {"KOUJI_NAME", step.name},
                {"GYOUSYA_NAME", step.trader},
                {"S_DATE1", step.planned.start},
                {"E_DATE1", step.planned.end},
                {"S_DATE2", step.actual.start},
                {"E_DATE2", step.actual.end}},
               chart.marks[row]);
    }
}

}  // namespace

void ensure_chart_tables(db::Connection& local) {
    const QString definition =
        "CNT integer, KOUJI_NAME varchar(60), S_DATE1 date, E_DATE1 date, S_DATE2 date, E_DATE2 date, " +
        day_columns().join(" varchar(2), ") + " varchar(2), GYOUSYA_NAME varchar(60)";
    for (const int section : building_sections) db::ensure_table(local, chart_table(section), definition);
}

void clear_charts(db::Transaction& tx) {
    for (const int section : building_sections) tx.run("delete from " + chart_table(section));
}

Charts replace_charts(db::Transaction& tx, const Schedule& steps, const Calendar& calendar) {
    clear_charts(tx);
    Charts charts;
    Calendar last_days;
    for (const int section : building_sections) {
        charts[section] = chart_of(section, steps[section], calendar);
        insert_chart(tx, section, steps[section], charts[section]);
        if (!charts[section].days.empty()) last_days = charts[section].days;
    }
    replace_chart_days(tx, last_days);
    return charts;
}

void open_chart(db::Dataset& rows, int section) {
    rows.open("select * from " + chart_table(section) + " order by CNT");
}

}  // namespace schedule
