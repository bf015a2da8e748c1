#include "estimating/screens/dialogs/past_price_dialog.h"

#include <QScopeGuard>

#include "estimating/store/lookups.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/busy.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace estimating {
namespace {

const ui::GridColumn columns[] = {
    {.field = "T_NAME01", .title = "名　称", .width = 314},
    {.field = "T_NAME02", .title = "摘　要", .width = 280, .stretch = true},
    {.field = "J_KAZU", .title = "数  量", .width = 100, .format = "#,##0.00;-#,##0.00;#"},
    {.field = "TAN", .title = "単位", .width = 62, .align = ui::Align::center},
    {.field = "KIN_01", .title = "発注単価", .width = 130, .format = "#,###"},
};

void move_on_key(ui::Control* from, Qt::Key code, ui::Control* to) {
    from->on_key += [code, to](ui::Key& key) {
        if (!key.is(code)) return;
        key.consume();
        to->set_focus();
    };
}

}  // namespace

PastPriceDialog::PastPriceDialog(db::Connection& shared)
    : ListDialog{"Form_kako_tanka", "過去単価参照", {975, 552}, shared, columns} {
    using namespace ui::layout;
    write_past_price_definition();
    grid_->setObjectName("DBGrid2");
    Column{
        Row{ui::note("検索キー 名称・摘要の文字列の一部を検索で絞り込みます。"), stretch, progress_},
        Row{Grow{name_}, "＆", Grow{description_}, new ui::Button{"Button1", "検索絞込", [this] { search(); }},
            Space{12}, orders_, purchases_},
        Grow{grid_},
        Row{"工事名称", Grow{new ui::BoundEdit{"DBEdit1", list_, "CUSTOMER"}}, "業者名",
            Grow{new ui::BoundEdit{"DBEdit2", list_, "TRADER"}}, "日付",
            new ui::BoundEdit{"DBEdit3", list_, "H_DATE", {.width = 90}}, Space{24}, ok_button("BitBtn1"),
            cancel_button("BitBtn2")},
    }
        .fill(this);
    orders_->on_change += [this] { purchases_->set_checked(!orders_->checked()); };
    purchases_->on_change += [this] {
        orders_->set_checked(!purchases_->checked());
        search();
    };
    // It stands in the room beside the note.
    progress_->setFixedWidth(240);
    watch_keys();
}

void PastPriceDialog::watch_keys() {
    name_->on_return += [this] {
        if (has_key()) description_->set_focus();
        search();
    };
    description_->on_return += [this] {
        search();
        if (!list_.is_empty()) grid_->set_focus();
    };
    move_on_key(name_, Qt::Key_Down, description_);
    move_on_key(description_, Qt::Key_Up, name_);
    leave_upwards_to(description_);
}

void PastPriceDialog::search() {
    search([this](qsizetype done, qsizetype total) {
        progress_->show();
        progress_->set_progress(done, total);
    });
}

void PastPriceDialog::search(const Progress& progress) {
    if (!has_key()) return;
    // A search that finds few lines compares every line's name.
    const ui::Busy busy;
    const auto hide_progress = qScopeGuard([this] { progress_->hide(); });
    open_past_prices(shared_, list_, {name_->text(), description_->text(), orders_->checked()}, progress);
}

void PastPriceDialog::search_for(const QString& name, const QString& description, const Progress& progress) {
    name_->set_text(name);
    description_->set_text(description);
    list_.close();
    search(progress);
}

std::optional<PastPrice> PastPriceDialog::pick() {
    name_->set_focus();
    if (!run()) return std::nullopt;
    return PastPrice{list_["T_NAME01"].text(), list_["T_NAME02"].text(), list_["TAN"].text(), list_["KIN_01"].number(),
                     list_["KIN_02"].number()};
}

}  // namespace estimating
