#pragma once

#include <optional>
#include "materialsmaster/screens/list_page.h"
#include "materialsmaster/screens/unit_dialog.h"
#include "platform/ui/buttons.h"

namespace materialsmaster {

/// 単位
class UnitsPage : public ListPage {
public:
    explicit UnitsPage(Desk& desk);

    /// The button that takes the units from the materials is offered only while Shift is held.
    void set_shift_held(bool held);

private:
    void register_list() override;
    std::vector<ui::PageKey> own_keys() override;
    void replace_current_unit();

    ui::Button* from_materials_ = new ui::ToolButton{"SpeedButton9", "部材から単位取込"};
    std::optional<UnitDialog> dialog_;
};

}  // namespace materialsmaster
