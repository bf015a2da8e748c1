#include "ordering/screens/desk.h"

#include "common/screens/form_state.h"
#include "ordering/store/budget_rows.h"

namespace ordering {

Desk::Desk(common::MainWindow& main_window) : window{main_window}, local{&main_window.making()} {
    format_budget_rows(budget_rows);
    budget_rows.calculate("№", [](const db::Record& row) { return row.number(); });
}

void Desk::with_progress(const std::function<void(const RowProgress&)>& action) {
    const ui::ShownProgress shown{*progress_bar};
    action([this](qsizetype done, qsizetype total) { progress_bar->set_progress(done, total); });
}

void Desk::edit_work_period(const db::Row& budget_row, WorkPeriodDialog::Opener opener) {
    if (!work_period_) work_period_.emplace(local);
    work_period_->edit(budget_row, opener);
}

void Desk::prepare_printing() {
    window.setWindowState(Qt::WindowMaximized);
    common::save_form_state(form_state_file, window);
}

}  // namespace ordering
