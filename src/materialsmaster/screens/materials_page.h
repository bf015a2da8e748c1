#pragma once

#include <optional>
#include "materialsmaster/screens/list_page.h"
#include "materialsmaster/screens/material_entry.h"
#include "materialsmaster/screens/replace_dialog.h"
#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"

namespace materialsmaster {

/// 部材: those of the current middle category, with the search and the tools that change every row.
class MaterialsPage : public ListPage {
public:
    explicit MaterialsPage(Desk& desk);

private:
    ui::layout::Item search_and_bulk_tools();
    ui::layout::Item price_tool();

    void register_list() override;
    std::vector<ui::PageKey> own_keys() override;

    std::vector<int> mark_current_row();
    void copy_rows();
    void toggle_search();
    void show_search_state();
    void calculate_prices();
    void import_file();
    void export_materials();
    void rename_current_material();
    void offer_text_replacement();
    bool replace(const TextReplacement& replacement);

    MaterialList& materials_;
    MaterialEntry entry_{desk_, *grid_};
    std::optional<ReplaceDialog> replace_dialog_;

    ui::Edit* first_word_ = new ui::Edit{"Edit1", {.width = 130, .input = ui::InputMode::hiragana}};
    ui::Edit* second_word_ = new ui::Edit{"Edit2", {.width = 130, .input = ui::InputMode::hiragana}};
    ui::Button* search_ = new ui::ToolButton{"SpeedButton1", {}, [this] { toggle_search(); }};

    ui::ComboBox* target_ = new ui::ComboBox{
        "ComboBox1", {.width = 76, .items = {"原価", "単価", "定価"}, .text = "単価", .tab_stop = false}};
    ui::ComboBox* base_ = new ui::ComboBox{
        "ComboBox2", {.width = 90, .items = {"利益率", "原価", "単価", "定価"}, .text = "利益率", .tab_stop = false}};
    ui::Edit* rate_ = new ui::Edit{
        "KIN_01",
        {.width = 48, .align = ui::Align::right, .input = ui::InputMode::closed, .tab_stop = false, .text = "25"}};
    ui::RadioGroup* rounding_ = new ui::RadioGroup{"RadioGroup1",
                                                   "端数処理",
                                                   {"一円", "拾円", "百円", "千円", "自動"},
                                                   {.index = static_cast<int>(PriceRounding::by_band)}};
};

}  // namespace materialsmaster
