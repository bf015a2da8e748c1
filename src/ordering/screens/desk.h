#pragma once

#include "common/screens/main_window.h"
#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "common/store/jobs.h"
#include "ordering/screens/work_period_dialog.h"
#include "ordering/store/job_orders.h"
#include "ordering/store/start_up.h"
#include "ordering/store/work_tables.h"
#include "platform/db/dataset.h"
#include "platform/system/event.h"
#include "platform/text/date_edits.h"
#include "platform/ui/busy.h"
#include "platform/ui/function_keys.h"
#include "platform/ui/pages.h"

namespace ordering {

inline const QString form_state_file = QStringLiteral("ODRi.DAT");

/// What the header and the pages share: the databases, the job that is being worked on, and what happens to it.
struct Desk {
    explicit Desk(common::MainWindow& main_window);

    common::MainWindow& window;
    ui::FunctionKeys& keys = window.keys();
    db::Connection& shared = window.shared();
    WorkDatabase local;
    common::Pickers pickers{shared, &local};

    CompanyTerms terms;
    bool is_administrator = false;
    /// An administrator has switched them on with Shift+F1.
    bool administrator_functions = false;

    /// A page that changes the job's dates or staff keeps it up to date.
    common::Job job;
    bool has_job() const { return !job.K_NO.isEmpty() && !job.K_NAME1.isEmpty(); }
    /// The job's budget rows, which the budget and the schedule both list.
    db::Dataset budget_rows{local};
    /// Of the job's orders as loaded from the shared database, or as this PC last registered or stamped them. None
    /// after a load from elsewhere, which is meant to replace them.
    std::optional<db::Value> orders_version;
    /// The slips are headed by a branch office. The job's row notes that at its registration.
    bool by_branch_office = false;

    // The header's fields and switches.
    text::DateEdits budget_date;
    bool wants_preview = true;
    bool hides_personal_data = false;
    bool lists_all_work_types = true;
    bool import_matches_names = false;
    bool import_merges_lines = true;

    enum class CallUp { by_search, by_number };

    /// The login is accepted, the form state is restored and every edit is empty.
    Event<> on_start;
    /// The job's work tables have been rewritten as a whole, by a load, an import, a merge or fresh work types: each
    /// page that shows them reads them again.
    Event<> on_orders_replaced;

    /// Under the job's header: a load, registration or clean-up of many lines counts them on it.
    ui::ProgressBar* progress_bar = new ui::ProgressBar{"ProgressBar1"};
    void with_progress(const std::function<void(const RowProgress&)>& action);

    /// The work-period dialog of a budget row. Whoever opens it reads its rows again afterwards.
    void edit_work_period(const db::Row& budget_row, WorkPeriodDialog::Opener opener);
    /// What F11 begins with on every page.
    void prepare_printing();

private:
    std::optional<WorkPeriodDialog> work_period_;
};

/// A page of the main window.
class DeskPage : public ui::Page {
protected:
    DeskPage(Desk& desk, const QString& name, const QString& caption) : Page{name, caption}, desk_{desk} {}

    Desk& desk_;
};

}  // namespace ordering
