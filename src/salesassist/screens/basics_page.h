#pragma once

#include "salesassist/screens/record_page.h"

namespace salesassist {

/// 基本情報: the household, how the negotiation stands, and the house that is wished for.
class BasicsPage : public RecordPage {
public:
    explicit BasicsPage(Desk& desk);

    void focus_name() { name_->set_focus(); }

private:
    ui::layout::Item person();
    ui::layout::Item means();
    ui::layout::Item family();
    ui::layout::Item negotiation();
    ui::layout::Item house();
    ui::layout::Item areas();
    /// A number of things, which is typed as text.
    ui::Edit* count(const QString& name);
    ui::Edit* reading();
    ui::ComboBox* rank();

    ui::Edit* name_ = edit("E_T_NAME01");
};

}  // namespace salesassist
