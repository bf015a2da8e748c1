#pragma once

#include "platform/ui/pages.h"
#include "salesassist/rules/funding/calculator.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/screens/customer_keys.h"
#include "salesassist/screens/funding/sheet_controls.h"

namespace salesassist::funding {

/// A figure as it comes back once the plan is loaded again, as 1,500 for 1500 or 12 for １２; any other text as typed,
/// for the registration to refuse by its field.
QString shown_as_kept(const QString& typed, const Field& field);

/// A tab that shows fields of the plan. Their limits come from the table of fields, and their lines are low, so that a
/// whole tab fits on a small screen.
class PlanPage : public ui::Page {
public:
    /// The customer's keys, with F9 printing this tab's `sheet` and F8 registering the company's defaults.
    std::vector<ui::PageKey> keys() override;

protected:
    PlanPage(const QString& name, const QString& caption, Plan& plan, Calculator& calculator, CustomerKeys& keys,
             PlanSheet sheet)
        : Page{name, caption}, plan_{plan}, calculator_{calculator}, keys_{keys}, sheet_{sheet} {
        keys_.on_change += [this] { show_keys_again(); };
    }

    static constexpr int line_height = 21;
    static constexpr int line_gap = 1;
    static constexpr int amount_width = 96;

    /// A width of 0 takes the room there is.
    ui::Edit* edit(const QString& name, int width = amount_width, const Action& on_entry = {});
    /// An edit that starts a calculation when it is left.
    ui::Edit* input(const QString& name, int width, const Action& on_exit);
    /// A result that can be typed over, until the next calculation.
    static ui::Edit* as_result(ui::Edit* edit);

    Plan& plan_;
    Calculator& calculator_;

private:
    CustomerKeys& keys_;
    const PlanSheet sheet_;
};

}  // namespace salesassist::funding
