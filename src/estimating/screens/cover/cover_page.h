#pragma once

#include <vector>

#include "estimating/screens/companions.h"
#include "estimating/screens/cover/cover_amounts.h"
#include "estimating/screens/cover/cover_head.h"
#include "estimating/screens/cover/cover_texts.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/pages.h"

namespace estimating {

/// 表題: whom the estimate is for, on what terms, and what it comes to.
class CoverPage : public ui::Page {
public:
    explicit CoverPage(Desk& desk);

    std::vector<ui::PageKey> keys() override;

    /// What was typed is tidied first. Kept in the work tables as it stands.
    Cover read();
    /// The same, to be registered or printed: a figure that cannot be stored as typed is refused at its field.
    Cover stored();
    void show_cover(const Cover& cover);
    /// A cover with nothing on it but the tax in force.
    void show_blank(TaxMode tax_mode, QDate date);
    void sum_lines() { amounts_->sum_lines(); }

    CoverHead& head() { return head_; }
    /// The field where every command on the cover leaves the focus.
    void focus_date();
    void focus_job() { texts_.job->set_focus(); }
    std::vector<QWidget*> tab_order() const;

    /// The user has asked for an estimate by its number.
    Event<int> on_number_entered;
    Event<Companion> on_companion;
    Event<> on_tax_rates;
    Event<> on_takeoff;
    // Its keys for the commands on the whole estimate, which work on this page and are the window's to give.
    Event<> on_recall;
    Event<> on_register;
    Event<> on_start_new;
    Event<> on_change_rates;
    Event<> on_clear_confirmation_dates;
    Event<> on_clear_change_dates;

private:
    ui::layout::Item make_left_column();
    ui::layout::Item make_right_column();
    ui::layout::Item make_side_buttons();
    void apply_edition();
    bool never_explains() const;
    /// This PC's choice, kept in its work database.
    void read_explanations_choice();
    void apply_explanations();
    void look_up_job();

    Desk& desk_;
    CoverHead head_{desk_};
    CoverTexts texts_{desk_};
    CoverAmounts* amounts_ = new CoverAmounts{desk_};
    ui::Panel* panel_ = new ui::Panel{"Pane_01"};
    ui::CheckBox* no_explanations_ = new ui::CheckBox{"CheckBox1", "解説ウィンドウを表示しない。"};
    /// What a short cover does without.
    std::vector<QWidget*> long_cover_fields_;
};

}  // namespace estimating
