#include "estimating/screens/dialogs/parent_dialog.h"

#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"

namespace estimating {
namespace {

using namespace ui::layout;

class ParentList : public ui::Dialog {
public:
    ParentList(db::Dataset& rows, bool of_summary)
        : Dialog{of_summary ? "Form_L" : "Form_M", of_summary ? "大項目" : "中項目"} {
        const auto take = [this] { accept(); };
        auto* grid = new ui::Grid{"DBGrid1",
                                  rows,
                                  {{.field = "NAME01", .title = "名　称", .width = 280, .stretch = true}},
                                  ui::Grid::Kind::list};
        grid->setFont(ui::font(ui::mincho, 16));
        grid->on_return += take;
        grid->on_double_click += take;
        Column{Grow{grid}, Row{stretch, new ui::Button{"BitBtn1", "OK", take}, cancel_button("BitBtn2")}}.fill(this, 4);
        resize(356, of_summary ? 503 : 477);
    }
};

}  // namespace

void choose_parent(db::Dataset& rows, Level level) {
    ParentList{rows, level == Level::summary}.run();
}

}  // namespace estimating
