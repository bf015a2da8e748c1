#pragma once

#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/memo.h"

namespace ordering {

/// 注文書要領: edits the terms that the slips carry, in a box of about the shape in which they print.
class TermsDialog : public ui::Dialog {
public:
    TermsDialog();

    void edit(bool for_landscape);

private:
    void take_shape();

    ui::Memo* terms_ = new ui::Memo{"Memo1"};
    ui::RadioGroup* shape_ = new ui::RadioGroup{"RadioGroup1", {}, {"Ａ４横", "Ａ４縦"}};
};

}  // namespace ordering
