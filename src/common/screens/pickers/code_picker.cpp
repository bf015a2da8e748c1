#include "common/screens/pickers/code_picker.h"

#include <algorithm>

#include "platform/ui/colors.h"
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
    if (look == Look::reference) {
        grid_->setFont(ui::font(ui::mincho, 16));
        grid_->set_titles_visible(false);
    } else {
        grid_->set_title_colors({.background = ui::colors::navy, .text = Qt::white});
    }
    grid_->set_indicator_visible(false);
    grid_->setMinimumHeight(height_of(1));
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
    const int room = owner.bottom() + 1 - corner.y();
    const int rows = list_.count();
    // At the window's lower edge it still shows a row, rather than shrinking to nothing.
    resize(width(), room < height_of(rows + 1) ? std::max(room, height_of(1)) : height_of(rows));

    if (look_ == Look::reference) {
        const int top = std::min(corner.y() < 1 ? owner.top() + 50 : corner.y(), owner.bottom() + 1 - height());
        corner = {corner.x() < 1 ? owner.left() + 50 : corner.x(), top < 0 ? 10 : top};
    }
    place_at(corner);
}

}  // namespace common
