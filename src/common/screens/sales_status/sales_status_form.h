#pragma once

#include <optional>

#include "common/rules/sales_period.h"
#include "platform/db/dataset.h"
#include "platform/ui/edit.h"
#include "platform/ui/function_keys.h"
#include "platform/ui/grid.h"
#include "platform/ui/pages.h"

namespace common {

/// A month's sales results by staff member and by category, under the edits that choose the month.
class SalesStatusForm : public QWidget {
public:
    /// The viewer also shows the first day of the cumulation, and keeps that from lying after the month.
    enum class Host { dialog, viewer };

    /// Takes F10 and F11.
    SalesStatusForm(db::Connection& shared, db::Connection& local, ui::FunctionKeys& keys, Host host);

    /// Back to the month that is due, with empty lists.
    void reset();
    void load();

    void show_staff_results() { staff_page_->activate(); }
    void switch_page() { (staff_page_->is_active() ? analysis_page_ : staff_page_)->activate(); }

private:
    void lay_out();
    void limit_typed_dates();
    void show_cumulative_start(QDate start);
    SalesPeriod chosen_period();
    void close_lists();
    /// The texts of the period's edits, by which a list is known to be of the period shown.
    QStringList shown_period() const;
    void export_list();
    void print_list();

    db::Connection& shared_;
    db::Connection& local_;
    const Host host_;
    Closing closing_;
    std::optional<SalesPeriod> loaded_period_;
    QStringList loaded_edits_;
    db::Dataset staff_results_{local_};
    db::Dataset analysis_{local_};

    ui::Edit* year_;
    ui::Edit* month_;
    ui::Edit* start_year_;
    ui::Edit* start_month_;
    ui::Edit* start_day_;
    ui::Page* staff_page_ = new ui::Page{"TabSheet1", "担当者別営業実績"};
    ui::Page* analysis_page_ = new ui::Page{"TabSheet2", "営業実績分析表"};
    ui::Grid* staff_grid_;
    ui::Grid* analysis_grid_;
};

}  // namespace common
