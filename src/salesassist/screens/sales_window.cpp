#include "salesassist/screens/sales_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/screens/focus_rules.h"
#include "common/screens/program.h"
#include "common/store/login_file.h"
#include "platform/ui/buttons.h"
#include "platform/ui/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "salesassist/screens/basics_page.h"
#include "salesassist/screens/details_page.h"
#include "salesassist/screens/lists/lists_page.h"
#include "salesassist/screens/login_dialog.h"
#include "salesassist/screens/tasks_page.h"

namespace salesassist {
namespace {

using namespace ui::keys;

common::FocusRules focus_rules() {
    common::FocusRules rules{.eras = common::Eras::reiwa_too};
    for (const RecordField& field : record_fields()) {
        const bool is_figure = !field.format.isEmpty() && !field.name.contains("KIN_");
        if (is_figure) rules.own.push_back(common::number_rule(field.name, "0.##;-0.##;#", field.format));
    }
    return rules;
}

void start_meeting_master() {
    common::start_companion("meetingmaster");
}

}  // namespace

SalesWindow::SalesWindow()
    : MainWindow{"営業支援システム " + common::product_title("HOLVENTA Ver 2021")},
      basics_{new BasicsPage{desk_}},
      commands_{desk_, *this, *pages_, *basics_} {
    for (ui::Page* page : std::initializer_list<ui::Page*>{basics_, new DetailsPage{desk_}, &desk_.funding.loans_page(),
                                                           &desk_.funding.taxes_page(), &desk_.funding.schedule_page(),
                                                           new TasksPage{desk_}}) {
        pages_->add(page);
        watch_typing(*page);
    }
    pages_->add(new ListsPage{desk_});
    set_contents(pages_, 4);
    common::install_focus_rules(*this, focus_rules());
    set_program_keys();
    route_customer_keys();
    pages_->show_keys_on(keys_);

    desk_.on_opened += [this] { basics_->activate(); };
    // A customer's registration leaves the tax estimate's parameters as they were typed: only 初期登録 stores them.
    unregistered_change = [this] { return desk_.unregistered_change(); };
    on_show += [this] {
        if (!ui::guarded([this] { start(); })) close_unasked();
    };
}

void SalesWindow::watch_typing(QWidget& page) {
    // What the program writes into the fields itself, as its calculations do, is no change of the user's.
    const auto typed = [this] { desk_.has_typed_change = true; };
    for (auto* edit : page.findChildren<QLineEdit*>()) connect(edit, &QLineEdit::textEdited, this, typed);
    for (auto* memo : page.findChildren<QPlainTextEdit*>()) {
        connect(memo, &QPlainTextEdit::textChanged, this, [memo, typed] {
            if (memo->hasFocus() && !memo->isReadOnly()) typed();
        });
    }
    for (auto* combo : page.findChildren<QComboBox*>()) connect(combo, &QComboBox::activated, this, typed);
    for (auto* button : page.findChildren<QAbstractButton*>()) {
        if (button->isCheckable()) connect(button, &QAbstractButton::clicked, this, typed);
    }
    for (auto* area : page.findChildren<QAbstractScrollArea*>()) {
        auto* grid = dynamic_cast<ui::Grid*>(area);
        if (!grid) continue;
        grid->on_typing += typed;
        grid->dataset().after_delete += [grid, typed] {
            if (grid->hasFocus()) typed();
        };
    }
}

void SalesWindow::set_program_keys() {
    set_help_and_exit_keys();
    keys_.set(Shift + F6, "面談区分", start_meeting_master, "面談区分マスターを開きます。");
    keys_.set(Shift + F9, "CSV取込", [this] { commands_.import_customers(); });
}

void SalesWindow::route_customer_keys() {
    CustomerKeys& keys = desk_.keys;
    keys.on_reset += [this] { commands_.reset(); };
    keys.on_register += [this] { commands_.register_customer(); };
    keys.on_search += [this] { commands_.search_customer(); };
    keys.on_archive += [this] { commands_.open_archive(); };
    keys.on_master_steps += [this] { desk_.load_master_steps(); };
    keys.on_delete += [this] { commands_.delete_customer(); };
    keys.on_register_plan_defaults += [this] { commands_.register_plan_defaults(); };
    keys.on_print_page += [this](const Papers& papers) { commands_.print_page(papers); };
    keys.on_print_plan += [this](const Papers& papers) { commands_.print_whole_plan(papers); };
    keys.on_print_contract += [this] { commands_.print_contract(); };
}

void SalesWindow::start() {
    if (!log_in()) return close_unasked();
    // Those that need the right follow the login.
    pages_->show_keys_on(keys_);
    desk_.start();
    basics_->focus_name();
}

bool SalesWindow::log_in() {
    shared().connect();
    auto login = common::login_in_force(shared());
    if (!login) login = LoginDialog{shared()}.ask();
    if (login) desk_.login = *login;
    return login.has_value();
}

}  // namespace salesassist
