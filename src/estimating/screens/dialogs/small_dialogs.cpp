#include "estimating/screens/dialogs/small_dialogs.h"

#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"

namespace estimating {
namespace {

using namespace ui::layout;

class OverwriteDialog : public ui::Dialog {
public:
    explicit OverwriteDialog(int number) : Dialog{"Form_kakunin", "登録確認"} {
        Column{
            QString{"見積番号 %1 は登録済みです。\n上書きしますか、新しい番号で登録しますか？"}.arg(number),
            Space{12},
            Row{answer_button("BitBtn1", "上書き登録 &U", Overwrite::existing),
                answer_button("BitBtn2", "新規登録 &N", Overwrite::as_new), cancel_button("BitBtn3")},
        }
            .fill(this, 20);
    }

    std::optional<Overwrite> answer;

private:
    ui::Button* answer_button(const QString& name, const QString& caption, Overwrite choice) {
        return new ui::Button{name, caption, [this, choice] {
                                  answer = choice;
                                  accept();
                              }};
    }
};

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

std::optional<Overwrite> ask_overwrite(int number) {
    OverwriteDialog dialog{number};
    dialog.run();
    return dialog.answer;
}

void choose_parent(db::Dataset& rows, Level level) {
    ParentList{rows, level == Level::summary}.run();
}

}  // namespace estimating
