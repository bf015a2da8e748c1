#pragma once

#include "platform/ui/pages.h"
#include "salesassist/screens/funding/talk_dialog.h"

namespace salesassist::funding {

enum class Topic { renting, condominium, used_house, cheap_house, saving_first, education_first, acquaintance, asset };

/// The answers to a customer's doubts, one page each. Whoever opens the dialog chooses the page.
class ComparisonDialog : public TalkDialog {
public:
    ComparisonDialog(db::Connection& shared, const Plan& plan);

    void show_topic(Topic topic);
    void forget_customer();

private:
    void add_page(const ui::layout::Item& contents);
    ui::layout::Item renting();
    ui::layout::Item condominium();
    ui::layout::Item cheap_house();
    ui::layout::Item waiting();
    static ui::layout::Item advice(const QString& name, const QString& heading, const QStringList& paragraphs);
    void word_waiting_page(bool for_education);
    double own_funds() const;
    /// Where the caret starts on the topic's page: none on a page of advice.
    ui::Edit* first_field_of(Topic topic) const;

    const Plan& plan_;
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    ui::Edit* first_field_ = nullptr;
    ui::Edit* rented_years_ = nullptr;
    ui::Edit* condominium_price_ = nullptr;
    ui::Edit* age_ = nullptr;
    ui::Edit* age_while_waiting_ = nullptr;
    ui::Label* waiting_title_ = title("Label26", {});
    ui::Label* waiting_purpose_ = new ui::Label{"Label118"};
    ui::Label* education_advice_ =
        new ui::Label{"Label145", "教育費にも国の教育資金ローンなどを上手に活用してください。", ui::colors::blue};
};

}  // namespace salesassist::funding
