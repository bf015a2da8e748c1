#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"
#include "estimating/store/progress.h"
#include "platform/ui/busy.h"
#include "platform/ui/edit.h"

namespace estimating {

struct PastPrice {
    QString T_NAME01;
    QString T_NAME02;
    QString TAN;
    double KIN_01 = 0;
    double KIN_02 = 0;
};

/// 過去単価参照: how a line was priced in earlier orders or purchases.
class PastPriceDialog : public common::ListDialog {
public:
    explicit PastPriceDialog(db::Connection& shared);

    /// Searches for the keys before the dialog appears.
    void search_for(const QString& name, const QString& description, const Progress& progress);
    /// OK on an empty list gives a price without a name.
    std::optional<PastPrice> pick();

private:
    void watch_keys();
    bool has_key() const { return !name_->is_empty() || !description_->is_empty(); }
    /// On the dialog's own bar.
    void search();
    void search(const Progress& progress);

    ui::Edit* name_ = common::name_filter("E_name1");
    ui::Edit* description_ = common::name_filter("E_name2");
    ui::CheckBox* orders_ = new ui::CheckBox{"CheckBox1", "発注", true};
    ui::CheckBox* purchases_ = new ui::CheckBox{"CheckBox2", "仕入"};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
};

}  // namespace estimating
