#include "salesassist/screens/desk.h"

#include "common/screens/pickers/customer_picker.h"
#include "common/screens/program.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/text/date.h"
#include "platform/text/failure.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"
#include "salesassist/store/customer_record.h"
#include "salesassist/store/sales_files.h"
#include "salesassist/store/stored_steps.h"

namespace salesassist {
namespace {

const QString no_customer_message = "お客様を呼び出してください。";

/// Under this name the program only keeps the records, and leaves the customers' steps alone.
bool is_customer_master() {
    return sys::program_name().contains("customercard", Qt::CaseInsensitive);
}

}  // namespace

Desk::Desk(db::Connection& shared_database, ui::FunctionKeys& bar) : shared{shared_database}, keys{login, bar} {
    pickers.settings.only_customers_with_code = true;
    add_record(sheet, sys::today);
    for (const char* field : {"E_T_CD", "E_T_NAME01"}) {
        sheet.on_change(field) +=
            [this] { keys.follow_customer(customer().value_or(0) > 0 && !customer_name().isEmpty()); };
    }
}

std::optional<int> Desk::customer() const {
    return sheet.is_empty("E_T_CD") ? std::nullopt : std::optional{sheet.integer("E_T_CD")};
}

int Desk::sales_category() const {
    return sheet.is_empty("E_KU_EIGYOU") ? -1 : sheet.integer("E_KU_EIGYOU");
}

void Desk::start() {
    ensure_record_columns(shared);
    funding.ensure_tables();
    family.ensure_table();
    steps.ensure_tables();
    reset();
}

void Desk::reset() {
    opened_.reset();
    clear_record(sheet);
    family.clear();
    steps.clear();
    steps_are_unread_ = false;
    funding.show_plan_of({});
}

void Desk::open_customer(int code) {
    if (code <= 0) return;
    show_customer(code);
    load_steps([this] { load_own_steps(); });
    on_opened();
}

void Desk::search_customer() {
    common::CustomerPicker& picker = pickers.customer();
    picker.place_at(ui::front_window()->pos() + QPoint{30, 100});
    if (const auto chosen = picker.pick()) {
        show_customer(chosen->T_CD);
        load_steps([&] { has_stored_steps(shared, chosen->T_CD) ? load_own_steps() : load_master_steps(); });
    } else if (!customer() && customer_name().isEmpty()) {
        load_master_steps();
    }
}

void Desk::show_customer(int code) {
    const StoredCustomer stored = read_customer(shared, code);
    clear_record(sheet);
    try {
        steps.clear();
        family.load(code);
        show_record(stored, sheet);
        opened_ = stored;
    } catch (const Failure&) {
        // The former customer's family and plan would otherwise be registered for whoever is typed in next.
        reset();
        throw;
    }
    funding.show_plan_of(code);
}

void Desk::load_steps(const std::function<void()>& load) {
    steps_are_unread_ = !ui::guarded(load);
}

void Desk::load_own_steps() {
    if (!is_customer_master()) steps.fill(customer_steps(shared, *customer(), sales_category()));
}

void Desk::load_master_steps() {
    steps.fill(master_steps(shared, sales_category()), StepTables::EmptyClass::gets_built_in_steps);
    steps_are_unread_ = false;
}

void Desk::follow_sales_category() {
    if (!customer() || !has_stored_steps(shared, *customer())) load_master_steps();
}

void Desk::finish_editing() {
    family.members().finish_editing();
    for (int step_class = 0; step_class < step_class_count; ++step_class) steps.list(step_class).finish_editing();
}

void Desk::register_customer() {
    if (customer_name().isEmpty()) return;
    finish_editing();
    const Steps entered = steps.read();
    const bool with_steps = has_dates(entered) && !steps_are_unread_ && !is_customer_master();
    const int rank = with_steps ? promoted(sheet.integer(rank_code), entered) : sheet.integer(rank_code);

    db::Transaction tx{shared};
    const StoredCustomer stored = write_customer(shared, customer(), sheet, rank, opened_ ? &*opened_ : nullptr);
    const bool has_sound_dates = funding.save_plan_of(stored.code);
    if (with_steps) save_customer_steps(shared, stored.code, entered);
    family.save(stored.code);
    tx.commit();
    opened_ = stored;

    show_identity(stored, sheet);
    sheet.set_integer(rank_code, rank);
    if (!has_sound_dates) ui::inform(text::invalid_date_message);
    ui::inform(steps_are_unread_ ? "営業タスク以外を登録しました。\n営業タスクは読み込めなかったため登録していません。"
                                 : "登録しました。");
}

void Desk::open_archive() {
    const QString archive = "docarchive.exe";
    if (customer() <= 0 || customer_name().isEmpty()) return ui::inform("お客様を登録するか、呼び出してください。");
    // Without the archive the login file keeps the customer it named before.
    common::require_companion(archive);
    common::write_hand_over(login, *customer(), customer_name());
    write_sales_files(sheet);
    common::start_companion(archive);
}

void Desk::delete_customer() {
    if (!customer()) return ui::inform(no_customer_message);
    if (!ui::confirm("顧客データーを削除しますか？")) return;
    salesassist::delete_customer(shared, *customer());
    reset();
    ui::inform("削除しました。");
}

}  // namespace salesassist
