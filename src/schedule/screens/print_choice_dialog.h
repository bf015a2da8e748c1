#pragma once

#include "platform/ui/dialog.h"

namespace schedule {

enum class PrintChoice { shown_section, all_sections };

/// 印刷: asks which sections to print.
class PrintChoiceDialog : public ui::Dialog {
public:
    PrintChoiceDialog();

    std::optional<PrintChoice> ask();

private:
    PrintChoice choice_ = PrintChoice::shown_section;
};

}  // namespace schedule
