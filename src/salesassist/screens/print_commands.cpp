#include "salesassist/screens/print_commands.h"

#include "common/store/company_settings.h"
#include "platform/report/output.h"
#include "platform/system/programs.h"
#include "platform/system/settings.h"
#include "salesassist/reports/contract.h"
#include "salesassist/reports/plan_sheets.h"
#include "salesassist/screens/funding/schedule_page.h"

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

void print_page(Desk& desk, std::optional<PlanSheet> sheet_of_page) {
    if (!report::choose_printer()) return;
    const QString room_for_the_pen(20, u' ');
    const QString name_line = with_honorific(desk.customer_name().isEmpty() ? room_for_the_pen : desk.customer_name());
    for (const SheetMaking& sheet : plan_sheets) {
        if (sheet.sheet == sheet_of_page) send(make_sheet(desk, sheet, name_line));
    }
}

void print_whole_plan(Desk& desk) {
    if (!report::choose_printer()) return;
    std::vector<report::Document> papers;
    for (const SheetMaking& sheet : plan_sheets)
        papers.push_back(make_sheet(desk, sheet, with_honorific(desk.customer_name())));
    if (!wants_preview()) {
        report::print_all("資金計画", papers);
        return;
    }
    for (const report::Document& paper : papers) report::preview(paper, report::Zoom::whole_page);
}

void print_contract(Desk& desk) {
    funding::SchedulePage& schedule = desk.funding.schedule();
    desk.funding.calculator().calculate_loans();
    schedule.activate();
    schedule.settle_dates();
    desk.funding.calculator().calculate_payments();
    if (report::choose_printer()) send(contract(desk.sheet, contractor(desk.shared)));
}

}  // namespace salesassist
