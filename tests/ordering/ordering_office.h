#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ordering/screens/ordering_window.h"
#include "platform/ui/pages.h"
#include "support/grid_driver.h"
#include "support/office.h"

namespace test {

/// An office with the ordering program running.
class OrderingOffice : public Office {
public:
    explicit OrderingOffice(Contents contents = Contents::sample) : Office{contents} { restart(); }

    void restart() { window = &start<ordering::OrderingWindow>(); }
    ordering::Desk& desk() { return window->desk(); }

    void call_up(const QString& job_number) { fill("KOUJI_NO", job_number + '\n'); }
    void reset() {
        focus("KOUJI_NO");
        expect_question("初期化しますか？", Answer::yes);
        press(Qt::Key_Delete);
    }
    void show_page(const QString& caption) { choose("PageControl1", caption); }
    void register_orders() {
        expect_message("登録しました。");
        press(ui::keys::F3);
    }
    /// In the next list dialog of that name, the row with this value is taken.
    void expect_pick(const QString& dialog, const QString& field, const db::Value& value) {
        expect_dialog(dialog, [this, field, value] {
            EXPECT_TRUE(grid("DBGrid1").dataset().locate({{field, value}}));
            double_click("DBGrid1");
        });
    }
    /// Rows of the work database as text.
    QStringList work_rows(const QString& sql) { return rows_as_text(desk().local, sql); }

    ordering::OrderingWindow* window = nullptr;
};

}  // namespace test
