#include "estimating/screens/dialogs/overwrite_dialog.h"

#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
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

}  // namespace

std::optional<Overwrite> ask_overwrite(int number) {
    OverwriteDialog dialog{number};
    dialog.run();
    return dialog.answer;
}

}  // namespace estimating
