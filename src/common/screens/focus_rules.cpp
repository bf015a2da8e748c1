#include "common/screens/focus_rules.h"

#include <QPointer>
#include <algorithm>
#include <memory>

#include "platform/system/clock.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace common {
namespace {

using Tidy = std::function<QString(const QString&)>;

NameRule amount_rule(bool caret_after) {
    NameRule rule = number_rule("KIN_");
    if (caret_after) {
        rule.on_enter = [enter = rule.on_enter](ui::Edit& edit) {
            enter(edit);
            edit.end(false);
        };
    }
    return rule;
}

NameRule date_rule(const QString& name_part, bool digits_only, const Tidy& tidy) {
    const auto leave = [tidy](ui::Edit& edit) { edit.set_text(tidy(edit.text())); };
    const auto enter = [leave, digits_only](ui::Edit& edit) {
        leave(edit);
        edit.limits.digits_only |= digits_only;
        edit.selectAll();
    };
    return {name_part, enter, leave};
}

void enter_code(ui::Edit& edit) {
    edit.set_align(ui::Align::right);
    edit.limits.digits_only = true;
}

std::vector<NameRule> name_rules(const FocusRules& options) {
    std::vector<NameRule> rules = options.own;
    if (options.amounts) rules.push_back(amount_rule(options.caret_after_amounts));
    if (options.dates) {
        const Eras eras = options.eras;
        rules.push_back(date_rule("NEN", false, [eras](const QString& year) { return full_year(year, eras); }));
        rules.push_back(date_rule("TUKI", true, [](const QString& month) { return tidy_month(month, sys::today()); }));
        rules.push_back(date_rule("HI", true, tidy_day));
    }
    for (const QString& name_part : options.codes) rules.push_back({.name_part = name_part, .on_enter = enter_code});
    return rules;
}

class FocusFollower {
public:
    FocusFollower(ui::Focus& focus, FocusRules options)
        : focus_{focus}, options_{std::move(options)}, rules_{name_rules(options_)} {}

    void focus_move(QWidget* left, QWidget* entered) {
        if (auto* edit = dynamic_cast<ui::Edit*>(left)) edit->set_tinted(false);
        if (options_.suspended && options_.suspended()) return;

        auto* edit = dynamic_cast<ui::Edit*>(entered);
        if (edit) edit->set_tinted(true);
        if (edit == open_edit_) return;

        apply(&NameRule::on_leave, std::exchange(open_edit_, nullptr));
        // A change handler may have sent the focus on.
        if (!edit || focus_.current() != edit) return;
        open_edit_ = edit;
        if (options_.show_hint) options_.show_hint(edit->toolTip());
        apply(&NameRule::on_enter, edit);
    }

private:
    void apply(std::function<void(ui::Edit&)> NameRule::*step, ui::Edit* edit) const {
        // The text of a bound edit is its dataset's business.
        if (!edit || dynamic_cast<ui::BoundEdit*>(edit)) return;
        const auto applies = [&](const NameRule& rule) { return edit->objectName().contains(rule.name_part); };
        const auto rule = std::ranges::find_if(rules_, applies);
        if (rule != rules_.end() && (*rule).*step) ((*rule).*step)(*edit);
    }

    ui::Focus& focus_;
    FocusRules options_;
    std::vector<NameRule> rules_;
    QPointer<ui::Edit> open_edit_;  ///< Has had its entering rule, and is owed its leaving rule.
};

}  // namespace

NameRule number_rule(const QString& name_part, const QString& editing, const QString& shown) {
    const auto enter = [editing](ui::Edit& edit) {
        edit.reformat(editing);
        edit.set_align(ui::Align::right);
        edit.selectAll();
    };
    return {name_part, enter, [shown](ui::Edit& edit) { edit.reformat(shown); }};
}

void install_focus_rules(ui::Window& window, FocusRules rules) {
    const auto follower = std::make_shared<FocusFollower>(window.focus(), std::move(rules));
    window.focus().on_move += [follower](QWidget* left, QWidget* entered) { follower->focus_move(left, entered); };
}

}  // namespace common
