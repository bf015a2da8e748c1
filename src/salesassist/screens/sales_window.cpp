#include "salesassist/screens/sales_window.h"

#include "common/screens/focus_rules.h"
#include "common/screens/program.h"
#include "common/store/login_file.h"
#include "platform/ui/buttons.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"
#include "salesassist/screens/basics_page.h"
#include "salesassist/screens/details_page.h"
#include "salesassist/screens/import_dialog.h"
#include "salesassist/screens/lists/lists_page.h"
#include "salesassist/screens/login_dialog.h"
#include "salesassist/screens/print_commands.h"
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
    : MainWindow{"営業支援システム " + common::product_title("HOLVENTA Ver 2021")}, basics_{new BasicsPage{desk_}} {
    for (ui::Page* page : std::initializer_list<ui::Page*>{basics_, new DetailsPage{desk_}, &desk_.funding.loans_page(),
                                                           &desk_.funding.taxes_page(), &desk_.funding.schedule_page(),
                                                           new TasksPage{desk_}, new ListsPage{desk_}}) {
        pages_->add(page);
    }
    set_contents(pages_, 4);
    common::install_focus_rules(*this, focus_rules());
    set_program_keys();
    route_customer_keys();
    pages_->show_keys_on(keys_);

    desk_.on_opened += [this] { basics_->activate(); };
    on_show += [this] {
        if (!ui::guarded([this] { start(); })) close_unasked();
    };
}

SalesWindow::~SalesWindow() = default;

void SalesWindow::set_program_keys() {
    set_help_and_exit_keys();
    keys_.set(Shift + F6, "面談区分", start_meeting_master, "面談区分マスターを開きます。");
    keys_.set(Shift + F9, "CSV取込", [this] { import_customers(); });
}

void SalesWindow::route_customer_keys() {
    CustomerKeys& keys = desk_.keys;
    keys.on_reset += [this] { reset(); };
    keys.on_register += [this] { register_customer(); };
    keys.on_search += [this] { desk_.search_customer(); };
    keys.on_archive += [this] { desk_.open_archive(); };
    keys.on_master_steps += [this] { desk_.load_master_steps(); };
    keys.on_delete += [this] { desk_.delete_customer(); };
    keys.on_register_plan_defaults += [this] {
        finish_entry();
        desk_.funding.register_defaults();
    };
    keys.on_print_page +=
        [this](const Papers& papers) { print_plan(papers, [this, &papers] { print_page(desk_, papers.sheet); }); };
    keys.on_print_plan += [this](const Papers& papers) { print_plan(papers, [this] { print_whole_plan(desk_); }); };
    keys.on_print_contract += [this] { print_contract(desk_); };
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

void SalesWindow::finish_entry() {
    desk_.finish_editing();
    outside_the_field([] {});
}

void SalesWindow::outside_the_field(const std::function<void()>& action) {
    QWidget* const field = focus().current();
    pages_->set_focus();
    ui::guarded(action);
    if (field) focus().move_to(field);
}

void SalesWindow::print_plan(const Papers& papers, const std::function<void()>& print) {
    papers.as_they_stand ? print() : outside_the_field(print);
}

void SalesWindow::reset() {
    if (ui::confirm("入力画面を初期化しますか？")) {
        basics_->activate();
        desk_.reset();
    }
    if (basics_->is_active()) basics_->focus_name();
}

void SalesWindow::import_customers() {
    const auto path = ui::choose_file_to_open("CSV (*.CSV *.csv)");
    if (!path) return;
    if (!import_) import_ = std::make_unique<ImportDialog>(shared(), desk_.local);
    import_->offer(*path);
}

void SalesWindow::register_customer() {
    finish_entry();
    if (desk_.customer_name().isEmpty()) {
        ui::inform("お客様名を入力してください。");
        basics_->activate();
        return basics_->focus_name();
    }
    desk_.register_customer();
}

}  // namespace salesassist
