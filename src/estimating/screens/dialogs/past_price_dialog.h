#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"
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

    /// OK on an empty list gives a price without a name.
    std::optional<PastPrice> pick(const QString& name, const QString& description);

private:
    void watch_keys();
    bool has_key() const { return !name_->is_empty() || !description_->is_empty(); }
    void search();

    ui::Edit* name_ = common::name_filter("E_name1");
    ui::Edit* description_ = common::name_filter("E_name2");
    ui::CheckBox* orders_ = new ui::CheckBox{"CheckBox1", "発注", true};
    ui::CheckBox* purchases_ = new ui::CheckBox{"CheckBox2", "仕入"};
};

}  // namespace estimating
