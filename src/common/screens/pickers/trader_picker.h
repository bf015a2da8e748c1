#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"
#include "common/screens/pickers/pickers.h"
#include "common/store/traders.h"

namespace common {

/// 業者選択: finds a trader by reading, name, code, telephone number or work type. A chosen trader that lacks a short
/// name or a work type gets them on the way.
class TraderPicker : public ListDialog {
public:
    TraderPicker(db::Connection& shared, Pickers& pickers);

    // Both are kept from one showing to the next.
    void set_search_text(const QString& text) { text_->set_text(text); }
    /// Nothing for all work types.
    void set_work_type(std::optional<int> code) { code ? work_type_->set_integer(*code) : work_type_->clear(); }

    /// OK on an empty list gives code 0.
    std::optional<Trader> pick();

private:
    TraderSearch criteria() const { return {text_->text(), work_type_->text(), from_start_->checked()}; }
    void search();
    void pick_work_type();
    void take() override;

    Pickers& pickers_;
    Trader chosen_;
    bool sorts_descending_next_ = false;
    ui::Edit* text_ = new ui::Edit{
        "Edit1",
        {.input = ui::InputMode::half_width_katakana, .hint = "電話番号の下４桁、ﾌﾘｶﾞﾅ･名称の一部で検索できます。"}};
    ui::Edit* work_type_ =
        new ui::Edit{"Edit3", {.width = 64, .align = ui::Align::right, .input = ui::InputMode::closed}};
    ui::CheckBox* by_reading_ = new ui::CheckBox{"CheckBox1", "50音順", true};
    ui::CheckBox* from_start_ = new ui::CheckBox{"CheckBox2", "検索 先頭一致"};
};

}  // namespace common
