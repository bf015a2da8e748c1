#include "materialsmaster/screens/rename_dialog.h"

#include "platform/text/stored_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace materialsmaster {
namespace {

using namespace ui::layout;

constexpr int name_width = 336;
constexpr int unit_width = 60;

ui::Edit* shown(const QString& name, const QString& text, int width) {
    return new ui::Edit{name, {.width = width, .read_only = true, .text = text}};
}

/// Takes no more than the master keeps of the text, as the cells of the list do.
ui::Edit* typed(const QString& name, const QString& text, int width, int bytes) {
    return new ui::Edit{
        name,
        {.width = width, .max_length = bytes, .max_bytes = bytes, .input = ui::InputMode::hiragana, .text = text}};
}

}  // namespace

RenameDialog::RenameDialog(const MaterialName& before, std::function<void(const MaterialName&)> rename)
    : Dialog{"Form3", "部材名称修正"} {
    setFont(ui::font(ui::mincho, 16));
    ui::Edit* name = typed("Edit2", before.name, name_width, 40);
    ui::Edit* description = typed("Edit4", before.description, name_width, 40);
    ui::Edit* unit = typed("Edit8", before.unit, unit_width, 6);
    auto* ok =
        new ui::Button{"BitBtn1", "OK", [=, this] {
                           // A unit is stored without its blanks, as a registration stores it. A material of no
                           // name, description or unit is dropped by the next registration.
                           const QString unit_stored = stored_unit(unit->text());
                           if ((name->text() + description->text() + unit_stored).isEmpty()) {
                               throw text::Refusal{Failure{"修正後の名称・摘要・単位のいずれかを入力してください。"},
                                                   name->objectName()};
                           }
                           rename({name->text(), description->text(), unit_stored});
                           accept();
                       }};
    Column{
        Table{
            {none, "修正前", "修正後"},
            {"名称", shown("Edit1", before.name, name_width), name},
            {"摘要", shown("Edit3", before.description, name_width), description},
            {"単位", shown("Edit7", before.unit, unit_width), unit},
        },
        Space{8},
        Row{stretch, ok, cancel_button("BitBtn2")},
    }
        .fill(this, 16);
    name->set_focus();
}

}  // namespace materialsmaster
