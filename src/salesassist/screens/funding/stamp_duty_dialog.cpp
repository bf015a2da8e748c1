#include "salesassist/screens/funding/stamp_duty_dialog.h"

#include "common/screens/focus_rules.h"
#include "platform/ui/buttons.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid.h"
#include "salesassist/screens/funding/sheet_controls.h"
#include "salesassist/store/funding/tariffs.h"

namespace salesassist::funding {
namespace {

const ui::GridColumn columns[] = {
    {.field = "KIN_01", .title = "以上", .width = 130, .format = "#,###"},
    {.field = "KIN_02", .title = "未満", .width = 130, .format = "#,###"},
    {.field = "KIN_TAX", .title = "税額", .width = 88, .format = "#,###"},
};

ui::Edit* amount_edit(const QString& name, int width) {
    return new ui::Edit{name, {.width = width, .align = ui::Align::right, .input = ui::InputMode::closed}};
}

}  // namespace

StampDutyDialog::StampDutyDialog(db::Connection& shared, db::Connection& local)
    : Dialog{"Form6", "契約印紙税"},
      shared_{shared},
      local_{local},
      from_{amount_edit("E_KIN_01", 124)},
      below_{amount_edit("E_KIN_02", 124)},
      duty_{amount_edit("E_KIN_TAX", 88)} {
    setFont(ui::font(ui::mincho, 16));
    resize(383, 438);

    auto* register_button = new ui::Button{"BitBtn1", "登　録", [this] { register_bracket(); }};
    ui::set_text_color(register_button, ui::colors::blue);
    ui::Button* close_button = cancel_button("BitBtn2", "閉じる(&C)");
    auto* grid = new ui::Grid{"DBGrid1", brackets_, columns, ui::Grid::Kind::list};
    grid->setFont(font());
    for (ui::Control* control : std::initializer_list<ui::Control*>{register_button, close_button, grid})
        control->set_tab_stop(false);

    using namespace ui::layout;
    Column{
        Table{{Span{3, centred("請負金額")}, centred("税　額")}, {from_, "～", below_, duty_}}.spacing(3),
        Row{stretch, register_button, close_button},
        Grow{grid},
    }
        .spacing(4)
        .fill(this, 4);

    common::install_focus_rules(*this, {.dates = false});
    grid->on_double_click += [this] { take_row(); };
    on_show += [this] {
        open_stamp_brackets(shared_, local_, brackets_);
        from_->set_focus();
    };
}

void StampDutyDialog::register_bracket() {
    // Whole yen, of no more than fifteen digits: beyond them a double no longer keeps every yen.
    const text::NumberRange yen_amounts{.min = 0, .max = 999999999999999, .whole = true};
    const auto amount = [&](ui::Edit* edit, const QString& caption) {
        return edit->stored_number(caption, yen_amounts).value_or(0);
    };
    const StampBracket bracket{amount(from_, "請負金額(から)"), amount(below_, "請負金額(まで)"),
                               amount(duty_, "税額")};
    // A bracket that ends where it starts, or before, holds no amount; 0 leaves it open above.
    if (bracket.duty > 0 && bracket.below > 0 && bracket.below <= bracket.from) {
        throw text::Refusal{Failure{"「請負金額(まで)」には「請負金額(から)」より大きい金額を入力してください。"},
                            below_->objectName()};
    }
    register_stamp_bracket(shared_, local_, bracket);
    open_stamp_brackets(shared_, local_, brackets_);
}

void StampDutyDialog::take_row() {
    from_->set_number(brackets_["KIN_01"].number(), yen);
    below_->set_number(brackets_["KIN_02"].number(), yen);
    duty_->set_number(brackets_["KIN_TAX"].number(), yen);
}

}  // namespace salesassist::funding
