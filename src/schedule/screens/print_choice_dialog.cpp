#include "schedule/screens/print_choice_dialog.h"

#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"

namespace schedule {

PrintChoiceDialog::PrintChoiceDialog() : Dialog{"Form4", "印　刷"} {
    const auto button = [this](const QString& name, const QString& caption, PrintChoice choice) {
        return new ui::Button{name, caption, [this, choice] {
                                  choice_ = choice;
                                  accept();
                              }};
    };
    ui::layout::Column{button("BitBtn1", "表示工程印刷", PrintChoice::shown_section),
                       button("BitBtn2", "全 工 程 印刷", PrintChoice::all_sections), cancel_button("BitBtn3")}
        .fill(this, 6);
    resize(186, 109);
    arrows_move_focus = true;
}

std::optional<PrintChoice> PrintChoiceDialog::ask() {
    place_at({660, 468});
    return run() ? std::optional{choice_} : std::nullopt;
}

}  // namespace schedule
