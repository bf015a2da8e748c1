#include "salesresults/results_window.h"

#include "common/screens/focus_rules.h"
#include "common/store/company_settings.h"
#include "platform/system/programs.h"
#include "platform/ui/messages.h"

namespace salesresults {

using namespace ui::keys;
using common::SalesStatusForm;

ResultsWindow::ResultsWindow()
    : MainWindow{"月度営業実績", Keys::below},
      local_{"..\\LOCAL\\" + sys::program_name() + ".fdb", &making()},
      form_{new SalesStatusForm{shared(), local_, keys_, SalesStatusForm::Host::viewer}} {
    set_contents(form_, 0);  // the form has its own margin, as in the dialog
    common::install_focus_rules(*this);
    set_help_and_exit_keys();
    keys_.set(F2, "読　込", [this] { reload(); });

    on_show += [this] { connect(1) ? form_->reset() : close_unasked(); };
}

bool ResultsWindow::connect(int attempts) {
    for (;;) {
        try {
            common::closing_month(shared());  // a read, since a dropped connection only shows when it is used
            local_.connect();
            return true;
        } catch (const db::Error& error) {
            if (--attempts > 0) continue;
            ui::show_failure("データーベースにアクセスできません。\n" + error.message(), error.details());
            return false;
        }
    }
}

void ResultsWindow::reload() {
    if (!connect(4)) return;
    form_->show_staff_results();
    form_->load();
}

}  // namespace salesresults
