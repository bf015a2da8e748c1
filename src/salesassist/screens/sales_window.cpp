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

constexpr ui::FunctionKey administrator_keys[] = {Shift + F2, Shift + F3, Shift + F4, F8};
constexpr ui::FunctionKey print_keys[] = {F9, F10, F11};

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
      tasks_{new TasksPage{desk_}},
      lists_{new ListsPage{desk_}} {
    add_page(basics_, Tab::basics, PlanSheet::basics);
    add_page(new DetailsPage{desk_}, Tab::details, PlanSheet::basics);
    add_page(&desk_.funding.loans_page(), Tab::funding, PlanSheet::calculation);
    add_page(&desk_.funding.taxes_page(), Tab::funding, PlanSheet::taxes);
    add_page(&desk_.funding.schedule_page(), Tab::funding, PlanSheet::schedule);
    add_page(tasks_, Tab::tasks, std::nullopt);
    add_page(lists_, Tab::lists, std::nullopt);
    set_contents(pages_, 4);
    common::install_focus_rules(*this, focus_rules());
    assign_keys();
    arrange_keys(Tab::basics);

    for (const char* field : {"E_T_CD", "E_T_NAME01"}) desk_.sheet.on_change(field) += [this] { offer_archive(); };
    desk_.on_opened += [this] { basics_->activate(); };
    on_show += [this] {
        if (!ui::guarded([this] { start(); })) close_unasked();
    };
}

SalesWindow::~SalesWindow() = default;

void SalesWindow::add_page(ui::Page* page, Tab tab, std::optional<PlanSheet> sheet) {
    pages_->add(page);
    page->on_show += [this, tab, sheet] {
        sheet_ = sheet;
        arrange_keys(tab);
    };
}

// A key keeps its action on the tabs that leave its button blank.
void SalesWindow::assign_keys() {
    set_help_and_exit_keys();
    keys_.set(F2, {}, [this] { reload_or_reset(); });
    keys_.set(F3, {}, [this] { register_customer(); });
    keys_.set(F5, {}, [this] { desk_.search_customer(); });
    keys_.set(F7, {}, [this] { desk_.open_archive(); });
    keys_.set(F8, {}, [this] {
        if (tab_ != Tab::funding) return;
        finish_entry();
        desk_.funding.register_defaults();
    });
    keys_.set(F9, "頁 印 刷", [this] { print_plan([this] { print_page(desk_, sheet_); }); });
    keys_.set(F10, "全 印 刷", [this] { print_plan([this] { print_whole_plan(desk_); }); });
    keys_.set(F11, "契約書", [this] { print_contract(desk_); });
    keys_.set(Shift + F2, {}, [this] { desk_.load_master_steps(); });
    keys_.set(Shift + F3, {}, [this] {
        if (tab_ == Tab::tasks) tasks_->register_master();
    });
    keys_.set(Shift + F4, {}, [this] { desk_.delete_customer(); });
    keys_.set(Shift + F6, "面談区分", start_meeting_master, "面談区分マスターを開きます。");
    keys_.set(Shift + F9, "CSV取込", [this] { import_customers(); });
}

void SalesWindow::arrange_keys(Tab tab) {
    tab_ = tab;
    const bool shows_plan = tab != Tab::tasks && tab != Tab::lists;
    const auto caption = [this](ui::FunctionKey key, const char* text, bool is_shown) {
        keys_.set_caption(key, is_shown ? text : "");
    };
    keys_.set_caption(F2, tab == Tab::lists ? "読　込" : "初期化");
    caption(F3, "登　録", tab != Tab::lists);
    caption(F5, "検　索", tab != Tab::funding);
    caption(F8, "初期登録", tab == Tab::funding);
    caption(Shift + F2, "MAS読込", tab == Tab::tasks);
    caption(Shift + F3, "MAS登録", tab == Tab::tasks);
    caption(Shift + F4, "削　除", shows_plan);
    keys_.button(F8)->set_hint(tab == Tab::funding ? "画面の設定項目と計算値を、会社の初期値として登録します。" : "");
    if (tab != Tab::details) {
        for (const ui::FunctionKey key : print_keys) keys_.set_enabled(key, shows_plan);
    }
    offer_archive();
}

void SalesWindow::offer_archive() {
    const bool has_customer = desk_.customer() > 0 && !desk_.customer_name().isEmpty();
    keys_.set_caption(F7, has_customer && tab_ != Tab::lists ? "書　庫" : "");
}

void SalesWindow::start() {
    if (!log_in()) return close_unasked();
    for (const ui::FunctionKey key : administrator_keys) keys_.set_enabled(key, desk_.login.is_administrator());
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

void SalesWindow::print_plan(const std::function<void()>& print) {
    // The plan's own tabs are printed as they stand: leaving one of their fields would recalculate them.
    tab_ == Tab::funding ? print() : outside_the_field(print);
}

void SalesWindow::reload_or_reset() {
    if (tab_ == Tab::lists) return lists_->load();
    if (ui::confirm("入力画面を初期化しますか？")) {
        basics_->activate();
        desk_.reset();
    }
    if (tab_ == Tab::basics) basics_->focus_name();
}

void SalesWindow::import_customers() {
    const auto path = ui::choose_file_to_open("CSV (*.CSV *.csv)");
    if (!path) return;
    if (!import_) import_ = std::make_unique<ImportDialog>(shared(), desk_.local);
    import_->offer(*path);
}

void SalesWindow::register_customer() {
    if (tab_ == Tab::lists) return;
    finish_entry();
    if (desk_.customer_name().isEmpty()) {
        ui::inform("お客様名を入力してください。");
        basics_->activate();
        return basics_->focus_name();
    }
    desk_.register_customer();
}

}  // namespace salesassist
