#pragma once

#include <vector>

#include "ordering/screens/slips/slip_run.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"

namespace ordering {

/// 発注先選択: marks the orders to print, and chooses their papers.
class RecipientDialog : public ui::Dialog {
public:
    explicit RecipientDialog(SlipRun& run);

    /// Only after OK do the marks stay, and the choice of the completion report go to the header.
    bool ask();
    std::vector<SlipPaper> papers() const;

private:
    void mark_all(bool marked);

    SlipRun& run_;
    ui::Grid* grid_;
    std::array<ui::CheckBox*, 3> papers_{new ui::CheckBox{"CheckBox1", "発注書"},
                                         new ui::CheckBox{"CheckBox2", "発注請書"},
                                         new ui::CheckBox{"CheckBox3", "請求書"}};
    ui::CheckBox* completion_report_ = new ui::CheckBox{"CheckBox4", "完了報告書", true};
};

}  // namespace ordering
