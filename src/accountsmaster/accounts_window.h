#pragma once

#include "accountsmaster/account_items.h"
#include "common/screens/code_master_window.h"
#include "platform/ui/pages.h"

namespace accountsmaster {

/// The account items (科目), with one page for each kind of cost.
class AccountsWindow : public common::CodeMasterWindow {
public:
    AccountsWindow();

private:
    void open_list() override;
    void show_row(const db::Row& row) override;
    db::Values further_values() override;
    void registered() override;
    text::NumberRange registered_codes() const override;
    QStringList entered() const override {
        return CodeMasterWindow::entered() << tax_free_->text() << ledger_code_->text();
    }

    void add_pages();
    void export_list();

    ui::Edit* tax_free_ = number_edit("E_KAZEI");
    ui::Edit* ledger_code_ = number_edit("E_KEIRI");
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    std::vector<ui::Grid*> grids_;
    CodeRange listed_codes_;
};

}  // namespace accountsmaster
