#include "ordering/screens/order_list.h"

#include <QCursor>

#include "common/screens/calculator_dialog.h"
#include "common/screens/calendar_dialog.h"
#include "common/screens/pickers/trader_picker.h"
#include "ordering/screens/order_grids.h"
#include "ordering/store/masters.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

constexpr auto center = ui::Align::center;
constexpr int trader_name_length = 80;
/// Fifteen digits, which a double keeps to the yen.
constexpr double largest_amount = 999999999999999;

const ui::GridColumn order_columns[] = {
    {.field = "T_CD_2", .title = "業者CD", .width = 56},
    {.field = "S_NAME", .title = "業者名", .width = 141, .stretch = true},
    {.field = "KIN_05", .title = "設計予算", .width = 109},
    {.field = "KIN_03", .title = "実行予算", .width = 109},
    {.field = "KIN_04", .title = "発注金額", .width = 109},
    {.field = "H_DATE", .title = "発注日付", .width = 72, .align = center},
    {.field = "S_DATE_0", .title = "開始", .width = 72, .align = center},
    {.field = "E_DATE_0", .title = "完了", .width = 72, .align = center},
    {.field = "HT_NO", .title = "注番", .width = 44},
};

}  // namespace

std::optional<common::Trader> pick_trader_for(Desk& desk, WorkType work_type) {
    common::TraderPicker& picker = desk.pickers.trader();
    picker.set_search_text({});
    picker.set_work_type(work_type.code());
    auto trader = picker.pick();
    if (!trader) return std::nullopt;
    copy_trader(desk.shared, desk.local, trader->T_CD);
    trader->T_NAME03.truncate(trader_name_length);
    return trader;
}

OrderList::OrderList(Desk& desk, WorkTypeEdit& edit)
    : Grid{"DBGrid4", edit.orders, order_columns}, desk_{desk}, edit_{edit} {
    set_row_colors(budget_row_colors);
    on_double_click += [this] { edit_cell(); };
    on_key += [this](const ui::Key& key) {
        const OrderKey order = edit_.current_order();
        if (key.is(Qt::Key_Delete) && is_on_trader() && order.trader != 0 && !order.is_ordered()) edit_.clear_trader();
    };
}

bool OrderList::is_on_trader() const {
    return selected_field() == "T_CD_2" || selected_field() == "S_NAME";
}

bool OrderList::takes_amount() const {
    return !edit_.current_order().is_ordered() && edit_.current_order().trader > 0;
}

void OrderList::edit_cell() {
    if (edit_.orders.is_empty()) return;
    if (is_on_work_period(*this)) return edit_work_period();
    if (edit_.current_order().is_ordered()) return;
    if (is_on_trader()) return pick_trader();
    if (selected_field() == "H_DATE") return pick_date();
    if (selected_field() == "KIN_04" && takes_amount()) enter_amount();
}

void OrderList::discount_order() {
    ui::inform("値引後の発注金額をセットします。");
    edit_.lines.finish_editing();
    if (takes_amount()) enter_amount();
}

void OrderList::cancel_order() {
    if (desk_.is_administrator && edit_.current_order().number > 0) edit_.cancel_order();
}

void OrderList::enter_amount() {
    common::CalculatorDialog& calculator = desk_.pickers.calculator();
    calculator.place_at(QCursor::pos() - QPoint{350, 40});
    // An order is a sum to be paid: below 0 its discount would be larger than the work.
    // It starts from the amount as the cell shows it: the calculator's own 0 shows as nothing.
    const QString shown = text::general(shown_yen(edit_.orders["KIN_04"].number()));
    const auto amount = calculator.calculate(shown, {{"発注金額", {0, largest_amount}}});
    if (!amount) return;
    // The order keeps the whole yen that its cell shows; what shows as nothing stays the calculator's own 0.
    const double kept = shown_yen(amount->value);
    edit_.set_order_amount(kept == 0 ? common::Calculation::zero : kept);
}

void OrderList::pick_trader() {
    desk_.pickers.trader().place_at({QCursor::pos().x(), desk_.window.at(0, 150).y()});
    if (const auto trader = pick_trader_for(desk_, edit_.work_type())) {
        edit_.assign_trader(trader->T_CD, trader->T_NAME03);
    }
}

void OrderList::pick_date() {
    if (const auto date = common::calendar_of(this).pick()) return edit_.set_order_date(*date);
    if (edit_.current_order().date.isValid() && ui::confirm("発注日を空白にしますか？")) edit_.set_order_date({});
}

void OrderList::edit_work_period() {
    if (edit_.current_order().trader < 1) return;
    edit_.remember_stages();
    desk_.edit_work_period(db::Row{edit_.orders.row()}, WorkPeriodDialog::Opener::breakdown);
    edit_.write_back();
}

}  // namespace ordering
