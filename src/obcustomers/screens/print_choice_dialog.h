#pragma once

#include <optional>

#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace obcustomers {

/// 印　刷: the list, or check sheets.
class PrintChoiceDialog : public ui::Dialog {
public:
    enum class Choice { list, marked_sheets, all_sheets };

    PrintChoiceDialog() : Dialog{"Form5", "印　刷"} {
        using namespace ui::layout;
        Row{choice_, Column{new ui::Button{"BitBtn1", "OK", [this] { choose(); }}, cancel_button("BitBtn2"), stretch}}
            .fill(this);
    }

    /// Nothing is chosen as it opens; OK waits for a choice, and cancelling is no answer.
    std::optional<Choice> ask() {
        choice_->set_index(-1);
        if (!run() || choice_->index() < 0) return std::nullopt;
        return static_cast<Choice>(choice_->index());
    }

private:
    void choose() {
        if (choice_->index() >= 0) return accept();
        ui::inform("一覧表・選択されたシート・全てのシートのどれかを選んでください。");
        choice_->set_focus();
    }

    ui::RadioGroup* choice_ = new ui::RadioGroup{
        "RadioGroup1", {}, {"一覧表", "選択されたシート", "全てのシート"}, {.index = -1, .columns = 1}};
};

}  // namespace obcustomers
