#include "salesassist/screens/desk.h"

#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/text/failure.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"
#include "salesassist/store/customer_record.h"
#include "salesassist/store/stored_steps.h"

namespace salesassist {

Desk::Desk(db::Connection& shared_database, db::MakingWatch* making)
    : shared{shared_database}, local{"SOVAN.fdb", making}, keys{login} {
    pickers.settings.only_customers_with_code = true;
    add_record(sheet, sys::today);
    for (const char* field : {"E_T_CD", "E_T_NAME01"}) {
        sheet.on_change(field) +=
            [this] { keys.follow_customer(customer().value_or(0) > 0 && !customer_name().isEmpty()); };
    }
}

bool Desk::keeps_only_records() {
    return sys::program_name().contains("customercard", Qt::CaseInsensitive);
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
    clear();
}

void Desk::clear() {
    opened.reset();
    new_customer_unsettled = false;
    clear_record(sheet);
    family.clear();
    steps.clear();
    steps_are_unread = false;
    funding.show_plan_of({});
    has_typed_change = false;
}

QString Desk::unregistered_change() const {
    QStringList changes;
    if (has_typed_change) changes << "顧客データー";
    if (funding.has_unregistered_defaults()) changes << "税金概算の計算初期値";
    return changes.join("と");
}

bool Desk::may_call_up() const {
    const QString change = unregistered_change();
    return change.isEmpty() ||
           ui::confirm(
               change + "の変更が登録されていません。\nお客様を呼び出すと、この変更は失われます。\n\n呼び出しますか？",
               ui::Default::no);
}

void Desk::open_customer(int code) {
    if (code <= 0 || !may_call_up()) return;
    show_customer(code);
    load_steps([this] { load_own_steps(); });
    has_typed_change = false;
    on_opened();
}

void Desk::call_up(int code) {
    if (!may_call_up()) return;
    show_customer(code);
    load_steps([this, code] { has_stored_steps(shared, code) ? load_own_steps() : load_master_steps(); });
    has_typed_change = false;
}

void Desk::show_customer(int code) {
    const StoredCustomer stored = read_customer(shared, code);
    new_customer_unsettled = false;
    clear_record(sheet);
    try {
        steps.clear();
        family.load(code);
        show_record(stored, sheet);
        opened = stored;
    } catch (const Failure&) {
        // The former customer's family and plan would otherwise be registered for whoever is typed in next.
        clear();
        throw;
    }
    funding.show_plan_of(code);
}

void Desk::load_steps(const std::function<void()>& load) {
    steps_are_unread = !ui::guarded(load);
}

void Desk::load_own_steps() {
    if (!keeps_only_records()) steps.fill(customer_steps(shared, *customer(), sales_category()));
}

void Desk::load_master_steps() {
    const int category = sales_category();
    // Before the steps: a registration in between is then seen as one.
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        master_versions[{category, step_class}] = master_steps_version(shared, category, step_class);
    }
    steps.fill(master_steps(shared, category), StepTables::EmptyClass::gets_built_in_steps);
    steps_are_unread = false;
}

void Desk::follow_sales_category() {
    if (!customer() || !has_stored_steps(shared, *customer())) load_master_steps();
}

void Desk::finish_editing() {
    family.members().finish_editing();
    for (int step_class = 0; step_class < step_class_count; ++step_class) steps.list(step_class).finish_editing();
}

}  // namespace salesassist
