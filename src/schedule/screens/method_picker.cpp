#include "schedule/screens/method_picker.h"

#include "platform/ui/colors.h"
#include "platform/ui/layout.h"

namespace schedule {
namespace {

const ui::GridColumn columns[] = {
    {.field = "CD", .title = "CD", .width = 39},
    {.field = "KOUJI_NAME", .title = "名称", .width = 324, .stretch = true},
};

}  // namespace

MethodPicker::MethodPicker(db::Connection& shared) : ListDialog{"Form3", "工法種別", {416, 425}, shared, columns} {
    using namespace ui::layout;
    Column{Row{delete_, stretch, ok_button("BitBtn1"), cancel_button("BitBtn2")}, Grow{grid_}}.fill(this);
    ui::set_text_color(delete_, ui::colors::red);
    ui::set_background(grid_, ui::colors::sky_blue);

    on_key += [this](ui::Key& key) {
        if (key.is(Qt::Key_Shift)) delete_->show();
    };
    on_key_release += [this] { delete_->hide(); };
}

std::optional<Method> MethodPicker::pick() {
    open_list();
    delete_->hide();
    grid_->set_focus();
    if (!run()) return std::nullopt;
    return Method{list_["CD"].integer(), list_["KOUJI_NAME"].text()};
}

void MethodPicker::open_list() {
    open_methods(list_, shared_);
    listed_.clear();
    for (const auto& method : list_.records()) {
        const int code = method["CD"].integer();
        listed_[code] = listed_version(shared_, code);
    }
}

void MethodPicker::delete_current() {
    delete_->hide();
    const int code = list_["CD"].integer();
    try {
        delete_method(shared_, code, listed_.value(code));
    } catch (const db::Error& error) {
        // The list is read again, so that the next deletion goes by what the other PC made of the method.
        if (error.kind() == db::Error::Kind::conflict) {
            open_list();
            list_.locate({{"CD", code}});
        }
        throw;
    }
    open_list();
}

}  // namespace schedule
