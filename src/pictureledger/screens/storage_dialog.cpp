#include "pictureledger/screens/storage_dialog.h"

#include "pictureledger/store/photo_folder.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"

namespace pictureledger {

using namespace ui::layout;

StorageDialog::StorageDialog() : Dialog{"Form5", "写真保管場所"} {
    auto* place = new ui::RadioGroup{"RadioGroup1", {}, {"サーバー", "クライアント"}, {.columns = 1}};
    auto* cancel = cancel_button("BitBtn2");
    auto* ok = new ui::Button{"BitBtn1", "OK", [this, place] {
                                  choose_storage(static_cast<Storage>(place->index()));
                                  accept();
                              }};
    for (ui::Button* button : {cancel, ok}) button->setFixedSize(128, 33);
    Row{Grow{place}, Column{cancel, ok}}.fill(this);
    focus().set_order({ok, cancel});
    resize(284, 112);
}

}  // namespace pictureledger
