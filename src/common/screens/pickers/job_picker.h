#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"
#include "common/screens/pickers/pickers.h"
#include "common/store/customers.h"
#include "common/store/jobs.h"

namespace common {

/// 工事検索: finds a construction job. Leaving any field searches again.
class JobPicker : public ListDialog {
public:
    JobPicker(db::Connection& shared, Pickers& pickers);

    void set_completion(Completion completion) { completion_->set_index(static_cast<int>(completion)); }
    void set_payment(Payment payment) { payment_->set_index(static_cast<int>(payment)); }

    /// OK on an empty list gives a job without a number.
    std::optional<Job> pick();
    /// Without showing itself, when exactly one job has the number.
    std::optional<Job> find_or_pick(const QString& number);

private:
    void lay_out();
    void connect_keys();
    db::Query query() const;
    void search();
    void sort_by(const ui::GridColumn& column);
    void show_customer(const std::optional<Customer>& customer);

    Pickers& pickers_;
    bool sorts_descending_next_ = true;
    ui::Edit* year_ = new ui::Edit{
        "NEN01", {.width = 56, .max_length = 4, .align = ui::Align::center, .input = ui::InputMode::disabled}};
    ui::CheckBox* later_years_ = new ui::CheckBox{"CheckBox1", "指定年度以降含む", true};
    ui::Edit* number_ = new ui::Edit{"S_K_NO", {.width = 150, .input = ui::InputMode::disabled}};
    ui::CheckBox* numeric_ = new ui::CheckBox{"CheckBox2", "数字"};
    ui::Edit* customer_code_ = new ui::Edit{"E_T_CD", {.width = 80, .input = ui::InputMode::half_width_katakana}};
    ui::Edit* customer_name_ = new ui::Edit{"T_NAME", {.input = ui::InputMode::hiragana}};
    ui::Edit* name_ = new ui::Edit{"KOUJI_NAME", {.input = ui::InputMode::hiragana}};
    ui::RadioGroup* completion_ =
        new ui::RadioGroup{"RadioGroup1", "完成区分", {"全 工 事", "完成工事", "未成工事", "未入金"}};
    ui::RadioGroup* payment_ = new ui::RadioGroup{"RadioGroup3", "支払区分", {"全 工 事", "完了工事", "未完了工事"}};
    ui::RadioGroup* number_match_ = new ui::RadioGroup{"RadioGroup2", "工事番号", {"部分一致", "先頭一致"}};
    ui::RadioGroup* first_order_ = new ui::RadioGroup{"RadioGroup4", "並び順初期値", {"受注逆順", "工事逆順"}};
};

}  // namespace common
