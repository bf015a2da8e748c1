#include "common/screens/pickers/customer_picker.h"

#include "common/rules/short_names.h"
#include "common/screens/pickers/staff_picker.h"
#include "platform/ui/busy.h"
#include "platform/ui/errors.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;

constexpr auto staff_caption = "営業担当";

const ui::GridColumn columns[] = {
    {.field = "T_CD", .title = "顧客CD", .width = 70, .format = "#;'';''"},
    {.field = "T_KEY", .title = "キー", .width = 100},
    {.field = "顧客名", .title = "名称", .width = 192},
    {.field = "T_ADD_1", .title = "住所", .width = 200, .stretch = true},
    {.field = "T_TEL", .title = "電話番号", .width = 125},
};

/// The column and then those tie-breaks that are not the column itself: "T_KEY, T_KEY, T_CD" lists what "T_KEY, T_CD"
/// lists, but only the latter is served by the customers' index, which a list of a hundred thousand needs.
QString order_then(const db::SortOrder& order, const QStringList& tie_breaks) {
    QStringList columns{order.sql()};
    for (const QString& column : tie_breaks) {
        if (column != order.column) columns << column;
    }
    return columns.join(", ");
}

}  // namespace

CustomerPicker::CustomerPicker(db::Connection& shared, Pickers& pickers)
    : ListDialog{"KYAKU_SEL", "顧客検索", {772, 582}, shared, columns}, pickers_{pickers} {
    ensure_customer_order(shared);
    Column{
        Table{
            {none, none, none, Span{3, ui::note("↓　Deleteキーで初期化します。")}},
            {"検索キー", Grow{text_}, from_start_, "営業担当", staff_code_, staff_name_},
            {none, Span{2, ui::note("↑ 検索キー・名前・電話番号の下4桁で検索できます。")},
             Span{3, Row{stretch, ok_button("BitBtn2"), cancel_button("BitBtn1")}}},
        },
        Grow{grid_},
    }
        .fill(this);
    list_.calculate("顧客名", [](const db::Record& customer) {
        return listed_customer_name(customer["T_NAME01"].text(), customer["T_NAME03"].text());
    });

    connect_staff_filter();
    text_->on_return += [this] { search_and_move_on(); };
    from_start_->on_change += [this] {
        if (isVisible()) search();
    };
    grid_->on_title_click += [this](const ui::GridColumn& column) { sort_by(column); };
    on_show += [this] {
        text_->set_focus();
        text_->selectAll();
        ui::guarded([this] { search(); });
    };
    on_close += [this] { order_.descending = false; };
}

void CustomerPicker::connect_staff_filter() {
    staff_code_->on_change += [this] {
        staff_name_->set_text(staff_code_->is_empty() ? QString{} : staff_name(shared_, staff_code_->integer()));
        search();
    };
    // While it is typed the list follows it quietly; once it is done with, a code that is none is refused.
    const auto refuse_no_code = [this] {
        ui::guarded([this] { staff_code_->stored_integer(staff_caption, text::small_code_column); });
    };
    staff_code_->on_return += refuse_no_code;
    staff_code_->on_exit += refuse_no_code;
    staff_code_->on_double_click += [this] {
        if (const auto staff = pickers_.staff().pick()) staff_code_->set_integer(staff->CD);
    };
    staff_name_->on_drop_down += [this] {
        staff_name_->set_items(sales_staff_names(shared_));
        staff_name_->setMaxVisibleItems(staff_name_->count());
    };
    staff_name_->on_select += [this] {
        if (const auto code = staff_code(shared_, staff_name_->text())) staff_code_->set_integer(*code);
        staff_code_->set_focus();
    };
}

std::optional<Customer> CustomerPicker::pick() {
    return run() ? current() : std::nullopt;
}

std::optional<Customer> CustomerPicker::pick(const QString& text) {
    text_->set_text(text);
    return pick();
}

std::optional<Customer> CustomerPicker::find_or_pick(const QString& text) {
    text_->set_text(text);
    search();
    return list_.fetch_to(2) == 1 ? current() : pick();
}

std::optional<Customer> CustomerPicker::current() const {
    return list_["T_CD"].integer() != 0 ? std::optional{customer_of(list_.row())} : std::nullopt;
}

db::Query CustomerPicker::query() const {
    return customer_query({.text = text_->text(),
                           .from_start = from_start_->checked(),
                           .staff_code = staff_filter().value_or(0),
                           .only_with_code = pickers_.settings.only_customers_with_code});
}

std::optional<int> CustomerPicker::staff_filter() const {
    try {
        return int(text::stored_integer(staff_code_->text(), staff_caption, text::small_code_column).value_or(0));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

void CustomerPicker::search() {
    const ui::Busy busy;
    // A salesperson's code that is none, such as abc or -5, cannot filter: the list shows no one, rather than every
    // salesperson's customers under it.
    list_.close();
    if (!staff_filter()) return;
    QString order = order_then(order_, {"T_KEY", "T_CD"});
    // Every customer comes at once through the index in this order. A search reads the whole table, or a few rows by
    // their code, and sorting its matches is quicker than walking the index to each of them: "|| ''" keeps it out.
    if (order == "T_KEY, T_CD" && !text_->is_empty()) order = "T_KEY || '', T_CD";
    query().order_by(order).open(list_);
}

void CustomerPicker::sort_by(const ui::GridColumn& column) {
    if (!list_.is_open()) return;
    const ui::Busy busy;
    order_.column = column.field == "顧客名" ? "T_NAME01" : column.field;
    const QString order = order_then(order_, {"T_KEY"});
    order_.descending = !order_.descending;
    query().order_by(order).open(list_);
}

void CustomerPicker::search_and_move_on() {
    search();
    if (!list_.is_empty()) {
        grid_->set_focus();
    } else if (text_->is_empty() && staff_filter() == 0) {
        reject();
    }
}

}  // namespace common
