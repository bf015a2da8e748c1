#pragma once

#include <memory>

#include "platform/ui/pages.h"
#include "salesassist/screens/code_fields.h"

namespace salesassist {

/// 営業進捗一覧: the open board.
class BoardPage : public ui::Page {
public:
    explicit BoardPage(Desk& desk);

    /// An empty year or month becomes today's.
    void propose_month();
    void load();

private:
    void preview();
    void show_sales_status();

    Desk& desk_;
    db::Dataset board_{desk_.local};
    QDate first_day_;  ///< Of the board on screen.
    std::unique_ptr<ui::Dialog> sales_status_;
    ui::Edit* year_ = new ui::Edit{
        "NEN00", {.width = 48, .max_length = 4, .align = ui::Align::right, .input = ui::InputMode::closed}};
    ui::Edit* month_ = new ui::Edit{
        "TUKI00", {.width = 32, .max_length = 2, .align = ui::Align::right, .input = ui::InputMode::closed}};
    common::CodeField* salesperson_ = salesperson_field(desk_, "E_TANTOU_CD", "ComboBox10");
};

}  // namespace salesassist
