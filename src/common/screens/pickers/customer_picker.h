#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"
#include "common/screens/pickers/pickers.h"
#include "common/store/customers.h"
#include "platform/ui/combo_box.h"

namespace common {

/// 顧客検索: finds a customer by reading, name, code, telephone number or salesperson.
class CustomerPicker : public ListDialog {
public:
    CustomerPicker(db::Connection& shared, Pickers& pickers);

    /// Opens on the last search.
    std::optional<Customer> pick();
    std::optional<Customer> pick(const QString& text);
    /// Without showing itself, when the text finds exactly one customer.
    std::optional<Customer> find_or_pick(const QString& text);

    void match_from_start(bool from_start) { from_start_->set_checked(from_start); }
    bool matches_from_start() const { return from_start_->checked(); }

private:
    /// The salesperson whose customers are listed, 0 for all; none for a code that is none.
    std::optional<int> staff_filter() const;
    db::Query query() const;
    void search();
    void sort_by(const ui::GridColumn& column);
    void search_and_move_on();
    void connect_staff_filter();
    std::optional<Customer> current() const;

    Pickers& pickers_;
    db::SortOrder order_{"T_KEY"};
    ui::Edit* text_ = new ui::Edit{
        "T_NAME",
        {.input = ui::InputMode::half_width_katakana, .hint = "電話番号の下４桁、ﾌﾘｶﾞﾅ･名称の一部で検索できます。"}};
    ui::CheckBox* from_start_ = new ui::CheckBox{"CheckBox2", "検索 先頭一致"};
    ui::Edit* staff_code_ = new ui::Edit{"E_TAN_CD",
                                         {.width = 48,
                                          .align = ui::Align::right,
                                          .input = ui::InputMode::disabled,
                                          .tab_stop = false,
                                          .hint = "ダブルクリックで担当者を選択できます。"}};
    ui::ComboBox* staff_name_ =
        new ui::ComboBox{"ComboBox1", {.width = 150, .tab_stop = false, .hint = "プルダウンで担当者を選択できます。"}};
};

}  // namespace common
