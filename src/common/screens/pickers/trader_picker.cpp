#include "common/screens/pickers/trader_picker.h"

#include "common/rules/short_names.h"
#include "common/screens/ask_confirm.h"
#include "common/screens/form_state.h"
#include "common/screens/pickers/category_pickers.h"
#include "platform/text/cp932.h"
#include "platform/ui/errors.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;

constexpr int short_name_pixels = 172;

const ui::GridColumn columns[] = {
    {.field = "T_CD", .title = "仕入先CD", .width = 80},
    {.field = "T_KEY", .title = "キー", .width = 100},
    {.field = "T_NAME01", .title = "名称", .width = 160, .stretch = true},
    {.field = "T_TEL", .title = "TEL", .width = 130},
    {.field = "T_FAX", .title = "FAX", .width = 130},
    {.field = "KU_KOUSYU", .title = "工種CD", .width = 70},
};

}  // namespace

TraderPicker::TraderPicker(db::Connection& shared, Pickers& pickers)
    : ListDialog{"trad_sen2", "業者選択", {803, 592}, shared, columns}, pickers_{pickers} {
    Column{
        Table{
            {"検索キー", Span{2, Grow{text_}}, by_reading_, from_start_},
            {none, Span{4, ui::note("↑ 検索キー・名前・電話番号の下4桁で検索できます。")}},
            {"工種CD", work_type_, ui::note("検索ｷｰを指定した場合は、工種CDを無視して検索します。"),
             Span{2, Row{stretch, ok_button("BitBtn2"), cancel_button("BitBtn1")}}},
        },
        Grow{grid_},
    }
        .fill(this);

    text_->on_return += [this] {
        search();
        if (!list_.is_empty()) grid_->set_focus();
    };
    for (ui::CheckBox* option : {by_reading_, from_start_}) option->on_change += [this] { search(); };
    work_type_->on_double_click += [this] { pick_work_type(); };
    leave_upwards_to(text_);
    grid_->on_title_click += [this](const ui::GridColumn& column) {
        if (!list_.is_open()) return;
        sort_traders(list_, criteria(), {column.field, std::exchange(sorts_descending_next_, !sorts_descending_next_)});
    };
}

std::optional<Trader> TraderPicker::pick() {
    if (!pickers_.settings.uses_work_categories) work_type_->clear();
    ui::guarded([this] { search(); });
    text_->set_focus();
    text_->selectAll();
    const bool taken = run();
    ui::guarded([this] { save_form_state("TRAD_SEL.DAT", *this); });
    return taken ? std::optional{chosen_} : std::nullopt;
}

void TraderPicker::search() {
    // Without a search key the work type filters: one of letters is refused, rather than listing every trader.
    if (text_->is_empty()) work_type_->stored_integer("工種CD", text::small_code_column);
    search_traders(list_, criteria(), by_reading_->checked() ? "T_KEY" : "T_CD");
}

void TraderPicker::pick_work_type() {
    pickers_.work_type().place_at(QCursor::pos() - QPoint{0, 40});
    const auto work_type = pickers_.work_type().pick();
    if (!work_type) return;
    work_type_->set_integer(work_type->CD);
    search();
}

void TraderPicker::take() {
    const QString stored = list_["T_NAME03"].text();
    const QString name = stored.isEmpty() ? derived_trader_name(list_["T_NAME01"].text()) : stored;
    const QString first_line = name.section('\n', 0, 0).section('\r', 0, 0);
    chosen_ = {list_["T_CD"].integer(), text::cut_pixels(first_line, short_name_pixels), list_["KU_G_KETA"].integer()};

    const bool gets_work_type = !list_.is_empty() && list_["KU_KOUSYU"].is_null() && work_type_->integer() >= 1 &&
                                ask_confirm(list_["T_NAME01"].text() + "に工種をセットしますか？");
    complete_trader(shared_, chosen_.T_CD, stored.isEmpty() ? db::null_if_empty(chosen_.T_NAME03) : db::null,
                    gets_work_type ? work_type_->integer() : db::null);
    accept();
}

}  // namespace common
