#include "salesassist/screens/sales_commands.h"

#include "common/screens/pickers/customer_picker.h"
#include "common/screens/program.h"
#include "common/store/company_settings.h"
#include "platform/db/transaction.h"
#include "platform/report/output.h"
#include "platform/system/programs.h"
#include "platform/system/settings.h"
#include "platform/text/date.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"
#include "salesassist/reports/contract.h"
#include "salesassist/reports/plan_sheets.h"
#include "salesassist/screens/basics_page.h"
#include "salesassist/screens/funding/schedule_page.h"
#include "salesassist/screens/import_dialog.h"
#include "salesassist/store/customer_record.h"
#include "salesassist/store/sales_files.h"
#include "salesassist/store/stored_steps.h"

namespace salesassist {
namespace {

struct SheetMaking {
    PlanSheet sheet;
    void (funding::Calculator::*calculate)();
    report::Document (*make)(const funding::Plan&, const QString& name_line);
};

const SheetMaking plan_sheets[] = {
    {PlanSheet::basics, &funding::Calculator::calculate_loans, basics_sheet},
    {PlanSheet::calculation, nullptr, calculation_sheet},
    {PlanSheet::taxes, &funding::Calculator::calculate_taxes, tax_sheet},
    {PlanSheet::schedule, nullptr, schedule_sheet},
};

QString with_honorific(const QString& name) {
    return name.contains(" 様") ? name : name + " 様";
}

/// The computer that the setting names shows papers before they are printed.
bool wants_preview() {
    const QString computer = sys::setting("preview_computer_name");
    return !computer.isEmpty() && sys::computer_name().contains(computer);
}

void send(const report::Document& document) {
    report::preview_or_print(document, wants_preview(), report::Zoom::whole_page);
}

report::Document make_sheet(Desk& desk, const SheetMaking& sheet, const QString& name_line) {
    if (sheet.calculate) (desk.funding.calculator().*sheet.calculate)();
    return sheet.make(desk.sheet, name_line);
}

Contractor contractor(db::Connection& shared) {
    using enum common::CompanySetting;
    const auto read = [&](common::CompanySetting code) { return common::company_setting(shared, code); };
    return {read(name), read(representative), read(address), read(building)};
}

}  // namespace

SalesCommands::SalesCommands(Desk& desk, ui::Window& window, ui::Pages& pages, BasicsPage& basics)
    : desk_{desk}, window_{window}, pages_{pages}, basics_{basics} {}

SalesCommands::~SalesCommands() = default;

void SalesCommands::reset() {
    if (ui::confirm("入力画面を初期化しますか？")) {
        basics_.activate();
        desk_.clear();
    }
    if (basics_.is_active()) basics_.focus_name();
}

void SalesCommands::search_customer() {
    common::CustomerPicker& picker = desk_.pickers.customer();
    picker.place_at(ui::front_window()->pos() + QPoint{30, 100});
    if (const auto chosen = picker.pick()) {
        desk_.call_up(chosen->T_CD);
    } else if (!desk_.customer() && desk_.customer_name().isEmpty()) {
        desk_.load_master_steps();
    }
}

void SalesCommands::register_customer() {
    finish_entry();
    if (desk_.customer_name().isEmpty()) {
        ui::inform("お客様名を入力してください。");
        basics_.activate();
        return basics_.focus_name();
    }
    const Steps entered = desk_.steps.read();
    const bool with_steps = has_dates(entered) && !desk_.steps_are_unread && !Desk::keeps_only_records();
    funding::Plan& sheet = desk_.sheet;
    const int rank = with_steps ? promoted(sheet.integer(rank_code), entered) : sheet.integer(rank_code);

    // The new customer whose registration's answer was lost is this one, if it is stored after all.
    if (!desk_.customer() && desk_.new_customer_unsettled) {
        if (const auto own = db::own_new_record(desk_.shared, "MAS_TOKUI")) {
            desk_.opened = read_customer(desk_.shared, own->integer());
            show_identity(*desk_.opened, sheet);
        }
        desk_.new_customer_unsettled = false;
    }
    const bool is_new = !desk_.customer();
    db::Transaction tx{desk_.shared};
    const StoredCustomer stored =
        write_customer(desk_.shared, desk_.customer(), sheet, rank, desk_.opened ? &*desk_.opened : nullptr);
    desk_.funding.save_plan_of(stored.code);
    if (with_steps) save_customer_steps(desk_.shared, stored.code, entered);
    desk_.family.save(stored.code);
    const std::vector<db::RowSet> written = customer_rows(stored.code);
    try {
        tx.commit(written, is_new ? db::Value{stored.code} : db::null);
    } catch (const db::Error& error) {
        if (error.kind() == db::Error::Kind::unsettled && is_new) desk_.new_customer_unsettled = true;
        throw;
    }
    desk_.opened = stored;
    desk_.has_typed_change = false;

    show_identity(stored, sheet);
    sheet.set_integer(rank_code, rank);
    ui::inform(desk_.steps_are_unread
                   ? "営業タスク以外を登録しました。\n営業タスクは読み込めなかったため登録していません。"
                   : "登録しました。");
}

void SalesCommands::delete_customer() {
    if (!desk_.customer()) return ui::inform("お客様を呼び出してください。");
    if (!ui::confirm("顧客データーを削除しますか？")) return;
    salesassist::delete_customer(desk_.shared, *desk_.customer(), desk_.opened ? &*desk_.opened : nullptr);
    desk_.clear();
    ui::inform("削除しました。");
}

void SalesCommands::open_archive() {
    const QString archive = "docarchive.exe";
    if (desk_.customer() <= 0 || desk_.customer_name().isEmpty())
        return ui::inform("お客様を登録するか、呼び出してください。");
    // Without the archive the login file keeps the customer it named before.
    common::require_companion(archive);
    common::write_hand_over(desk_.login, *desk_.customer(), desk_.customer_name());
    write_sales_files(desk_.sheet);
    common::start_companion(archive);
}

void SalesCommands::register_plan_defaults() {
    finish_entry();
    desk_.funding.register_defaults();
}

void SalesCommands::print_page(const Papers& papers) {
    print_plan(papers, [this, &papers] {
        if (!report::choose_printer()) return;
        const QString room_for_the_pen(20, u' ');
        const QString name_line =
            with_honorific(desk_.customer_name().isEmpty() ? room_for_the_pen : desk_.customer_name());
        for (const SheetMaking& sheet : plan_sheets) {
            if (sheet.sheet == papers.sheet) send(make_sheet(desk_, sheet, name_line));
        }
    });
}

void SalesCommands::print_whole_plan(const Papers& papers) {
    print_plan(papers, [this] {
        if (!report::choose_printer()) return;
        std::vector<report::Document> documents;
        for (const SheetMaking& sheet : plan_sheets)
            documents.push_back(make_sheet(desk_, sheet, with_honorific(desk_.customer_name())));
        if (!wants_preview()) {
            report::print_all("資金計画", documents);
            return;
        }
        for (const report::Document& paper : documents) report::preview(paper, report::Zoom::whole_page);
    });
}

void SalesCommands::print_contract() {
    funding::SchedulePage& schedule = desk_.funding.schedule();
    desk_.funding.calculator().calculate_loans();
    schedule.activate();
    schedule.settle_dates();
    desk_.funding.calculator().calculate_payments();
    if (report::choose_printer()) send(contract(desk_.sheet, contractor(desk_.shared)));
}

void SalesCommands::import_customers() {
    const auto path = ui::choose_file_to_open("CSV (*.CSV *.csv)");
    if (!path) return;
    if (!import_) import_ = std::make_unique<ImportDialog>(desk_.shared, desk_.local);
    import_->offer(*path);
}

void SalesCommands::finish_entry() {
    desk_.finish_editing();
    outside_the_field([] {});
}

void SalesCommands::outside_the_field(const std::function<void()>& action) {
    QWidget* const field = window_.focus().current();
    pages_.set_focus();
    ui::guarded(action);
    if (field) window_.focus().move_to(field);
}

void SalesCommands::print_plan(const Papers& papers, const std::function<void()>& print) {
    papers.as_they_stand ? print() : outside_the_field(print);
}

}  // namespace salesassist
