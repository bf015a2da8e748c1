#pragma once

#include <QCalendarWidget>

#include "platform/db/schema.h"
#include "platform/system/clock.h"
#include "schedule/screens/schedule_window.h"
#include "support/office.h"

/// The program on a site with two jobs, and a calendar whose holidays are the weekends, the New Year and early May.
struct SiteOffice : testing::Test {
    using Answer = test::Office::Answer;

    SiteOffice() {
        db::run_script(office.shared(), R"(
            delete from LOOK_CALENDER;
            insert into DAT_KOUJI (K_NO, K_NAME1, X_DATE02, X_DATE06) values ('2601', '山田邸', '2026-06-01', '2026-11-30');
            insert into DAT_KOUJI (K_NO, K_NAME1) values ('2602', '佐藤邸');
            insert into MAS_SIIRE (T_CD, T_NAME01, T_NAME03) values (101, '株式会社大和', 'O''大和');)");
        db::Transaction tx{office.shared()};
        for (QDate date{2026, 1, 1}; date.year() < 2028; date = date.addDays(1)) {
            tx.insert("LOOK_CALENDER", {{"E_DATE01", date}, {"K_OFF", is_off(date) ? db::Value{"休"} : db::null}});
        }
        tx.commit();
        window = &office.start<schedule::ScheduleWindow>();
    }

    static bool is_off(QDate date) {
        const int day = date.month() * 100 + date.day();
        return date.dayOfWeek() > 5 || day >= 1229 || day <= 104 || (day >= 503 && day <= 505);
    }

    QStringList local(const QString& sql) { return test::rows_as_text(window->local(), sql); }

    void choose_job(const QString& number) {
        office.fill("E_KOUJI_NO", number);
        office.type("\n");
    }

    void enter_date(const QString& number, QDate date) {
        office.fill("NEN" + number, QString::number(date.year()));
        office.fill("TUKI" + number, QString::number(date.month()));
        office.fill("HI" + number, QString::number(date.day()));
    }

    QDate shown_date(const QString& number) { return office.find<common::DateField>("date" + number).date(); }

    void expect_method(int row = 1) {
        office.expect_dialog("Form3", [this, row] {
            for (int i = 1; i < row; ++i) office.press(Qt::Key_Down);
            office.click("BitBtn1");
        });
    }

    void run_scheduling(int method_row = 1) {
        expect_method(method_row);
        office.expect_question("自動工程を組みますか？", Answer::yes);
        office.press(ui::keys::F2);
    }

    /// From the template, starting on Monday 1 June.
    void schedule_first_job() {
        choose_job("2601");
        enter_date("01", {2026, 6, 1});
        run_scheduling();
    }

    void register_schedule() {
        office.expect_message("登録しました。");
        office.press(ui::keys::F3);
    }

    void pick_date(const QString& grid, int record, const QString& field, QDate date) {
        office.expect_dialog("Form_calen", [this, date] {
            office.find<QCalendarWidget>("MonthCalendar1").setSelectedDate(date);
            office.click("BitBtn1");
        });
        test::double_click_cell(office.grid(grid), record, field);
    }

    sys::FixedClock clock{QDate{2026, 4, 15}};
    test::Office office;
    schedule::ScheduleWindow* window;
};
