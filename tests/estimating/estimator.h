#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "estimating/screens/estimating_window.h"
#include "estimating/store/line_tables.h"
#include "estimating/store/work_estimate.h"
#include "support/grid_driver.h"
#include "support/office.h"

namespace estimating {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace ui::keys;

/// A line of one unit at twice its cost, unless more is said.
inline Line priced(int summary, int breakdown, int detail, const QString& name, double price, double quantity = 1) {
    Line line{.CNT = detail      ? detail
                     : breakdown ? breakdown
                                 : summary,
              .L_KUBUN = summary,
              .M_KUBUN = breakdown,
              .S_KUBUN = detail};
    line.NAME01 = name;
    line.TAN = "式";
    line.M_KAZU = line.J_KAZU = quantity;
    line.KIN_02 = price;
    line.KIN_01 = price / 2;
    compute_amounts(line);
    return line;
}

inline Line parent(int summary, int breakdown, const QString& name, double price) {
    Line line = priced(summary, breakdown, 0, name, price);
    line.KAMOKU = breakdown ? marker::has_details : marker::has_breakdown;
    return line;
}

inline Lines small_house() {
    return {
        parent(1, 0, "基礎", 3600),    parent(1, 1, "掘削", 3000),      priced(1, 1, 1, "根切", 1000),
        priced(1, 1, 2, "残土", 2000), priced(1, 2, 0, "砕石", 600),    parent(2, 0, "木工", 40'000),
        parent(2, 1, "構造", 40'000),  priced(2, 1, 1, "柱", 4000, 10), priced(3, 0, 0, "諸経費", 500),
    };
}

/// Somebody at the estimating program of a fresh site.
class Estimator : public test::Office {
public:
    explicit Estimator(Contents contents = Contents::empty) : Office{contents} { restart(); }
    explicit Estimator(const Lines& lines, Contents contents = Contents::empty) : Estimator{contents} {
        replace_lines(local(), lines);
        restart();
    }

    void restart() { window = &start<EstimatingWindow>(); }
    db::Connection& local() { return window->desk().local; }
    QStringList work_rows(const QString& sql) { return test::rows_as_text(local(), sql); }
    /// Every line of the estimate under its parent, with these columns.
    QStringList outline(const QString& columns = "NAME01, KIN_04") {
        return work_rows("select " + columns + " from M_2W order by L_KUBUN, M_KUBUN, S_KUBUN");
    }
    QStringList texts(const QStringList& names) {
        QStringList found;
        for (const QString& name : names) found << text(name);
        return found;
    }

    void open_page(const QString& caption) { choose("PageControl1", "　" + caption + "　"); }
    void open_cover() { open_page("表　題"); }
    void go_down(int levels) {
        for (int step = 0; step < levels; ++step) press(F6);
    }
    void show_all_columns() {
        while (text("SB09") != u"→見積" || page().find_column("粗利益") < 0) press(F9);
    }

    /// The grid that has the focus.
    ui::Grid& page() { return grid(focused()); }
    QStringList column(const QString& field) { return test::column_texts(page(), field); }
    void click_cell(int record, const QString& field, Qt::KeyboardModifiers modifiers = {}) {
        test::click_cell(page(), record, field, modifiers);
    }
    void double_click_cell(int record, const QString& field) { test::double_click_cell(page(), record, field); }
    void control(Qt::Key key) { press(key, Qt::ControlModifier); }
    /// From the name to the next row of the estimate view.
    void type_line(const QString& name, const QString& quantity, const QString& unit, const QString& price) {
        type(name + "\n\n" + quantity + "\n" + unit + "\n" + price + "\n\n");
    }

    void cut() {
        expect_question("行を切り取りますか？", Answer::yes);
        expect_message("同じ階層にして下さい。");
        control(Qt::Key_X);
    }
    void copy() {
        expect_message("同じ階層にして下さい。");
        control(Qt::Key_C);
    }
    void delete_rows() {
        expect_question("行を削除しますか？", Answer::yes);
        press(Shift + F4);
    }
    void register_new() {
        expect_message("登録しました。");
        press(F3);
    }

    EstimatingWindow* window = nullptr;
};

}  // namespace estimating
