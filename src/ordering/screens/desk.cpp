#include "ordering/screens/desk.h"

#include "common/screens/form_state.h"
#include "ordering/store/budget_rows.h"

namespace ordering {

using namespace ui::keys;

Desk::Desk(common::MainWindow& main_window) : window{main_window} {
    format_budget_rows(budget_rows);
    budget_rows.calculate("№", [](const db::Record& row) { return row.number(); });
}

void Desk::prepare_printing() {
    window.setWindowState(Qt::WindowMaximized);
    common::save_form_state(form_state_file, window);
}

DeskPage::DeskPage(Desk& desk, const QString& name, const QString& caption) : Page{name, caption}, desk_{desk} {
    on_show += [this] {
        for (const auto key : {F4, F6, F7, F8, F9, F10, Shift + F2, Shift + F3, Shift + F4, Shift + F5, Shift + F6,
                               Shift + F9, Shift + F11, Shift + F12}) {
            desk_.keys.clear(key);
        }
        desk_.keys.set(F5, {}, [this] { desk_.on_back_to_job_number(); });
        desk_.keys.set(F11, {}, [this] { desk_.prepare_printing(); });
        desk_.keys.set_enabled(Shift + F12, false);
    };
}

}  // namespace ordering
