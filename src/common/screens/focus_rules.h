#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "common/rules/date_entry.h"

namespace ui {
class Edit;
class Window;
}  // namespace ui

// What an edit does when the focus enters or leaves it goes by its name:
//
//     any name   is pink while it has the focus, unless it has a colour of its own
//     "KIN_"     an amount: "1234.5" and right-aligned on entering, "1,234.5" on leaving; 0 is no text
//     "NEN"      a year: see `full_year`
//     "TUKI"     a month: digits only, see `tidy_month`
//     "HI"       a day: digits only, see `tidy_day`
//     "_KUBUN"   a code: digits only and right-aligned
//
// The first rule whose text is in the name is the one that applies, so that KIN_TOCHI is an amount and not a day too.
namespace common {

/// The rule for the edits whose name contains `name_part`. Either step may be left out.
struct NameRule {
    QString name_part;
    std::function<void(ui::Edit&)> on_enter;
    std::function<void(ui::Edit&)> on_leave;
};

/// A number that is shown in one pattern while it is edited, and in another otherwise.
NameRule number_rule(const QString& name_part, const QString& editing = "###.##", const QString& shown = "#,###.##");

struct FocusRules {
    /// The window's own rules, which go before the others: `{number_rule("KIN_RITU", "###.##", "#,##0.00")}`.
    std::vector<NameRule> own;
    bool amounts = true;
    bool dates = true;
    Eras eras = Eras::showa_and_heisei;
    /// The name parts of code edits; some windows add "_CD".
    QStringList codes = {"_KUBUN"};
    /// Entering an amount puts the caret behind it, instead of selecting it.
    bool caret_after_amounts = false;
    /// Gets the hint of each edit that is entered, for a status bar.
    std::function<void(const QString&)> show_hint;
    /// While this says yes, no rule applies. The edit that was entered last gets its leaving rule at the next move.
    std::function<bool()> suspended;

    /// For a window whose edits only turn pink.
    static FocusRules tint_only() { return {.amounts = false, .dates = false, .codes = {}}; }
};

/// Once per window. The rules run after the `on_exit` and `on_enter` handlers of a move.
void install_focus_rules(ui::Window& window, FocusRules rules = {});

}  // namespace common
