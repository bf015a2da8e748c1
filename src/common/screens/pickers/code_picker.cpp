#include "common/screens/pickers/code_picker.h"

#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

const ui::GridColumn columns[] = {{.field = "NAME", .title = "名称", .width = 60, .stretch = true}};

int height_of(int rows) {
    return 24 * rows + 42;
}

}  // namespace

CodePicker::CodePicker(db::Connection& shared, Look look)
    : ListDialog{look == Look::reference ? "Form_kouzou_sel" : "Form_hasuu_sel",
                 look == Look::reference ? "参照" : "選択",
                 {look == Look::reference ? 197 : 204, 272},
                 shared,
                 columns},
      look_{look} {
    ui::layout::Item{grid_}.fill(this, 0);
    grid_->setFont(ui::font(ui::mincho, 16));
    grid_->set_titles_visible(look == Look::choice);
    grid_->set_indicator_visible(false);
}

std::optional<CodeWithName> CodePicker::pick(db::Rows codes, int width) {
    list_.fill(std::move(codes));
    if (width > 0) resize(width, height());
    fit_into(owner_geometry());
    if (!run()) return std::nullopt;
    return CodeWithName{list_["CD"].integer(), list_["NAME"].text()};
}

void CodePicker::fit_into(const QRect& owner) {
    QPoint corner = wanted_place().value_or(QPoint{});
    if (look_ == Look::reference && corner.y() < 1) corner.setY(owner.top() + 50);
    if (look_ == Look::reference && corner.x() < 1) corner.setX(owner.left() + 50);

    const int room = owner.bottom() + 1 - corner.y();
    const int rows = list_.count();
    // Near the window's lower edge it moves up, rather than shrinking to nothing.
    const int height = room < height_of(rows + 1) ? std::max(room, height_of(std::min(rows, 4))) : height_of(rows);
    resize(width(), height);
    place_at({corner.x(), std::min(corner.y(), owner.bottom() + 1 - height)});
}

}  // namespace common
