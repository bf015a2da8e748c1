#include "common/screens/pickers/job_picker.h"

#include <QScreen>
#include <utility>

#include "common/screens/focus_rules.h"
#include "common/screens/pickers/customer_picker.h"
#include "platform/system/clock.h"
#include "platform/ui/errors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "K_NO", .title = "   工事番号   ", .width = 117},
    {.field = "T_NAME01", .title = "請負先名", .width = 163},
    {.field = "K_NAME1", .title = "工事名称", .width = 300},
    {.field = "X_DATE01", .title = "受注日", .width = 74, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "X_DATE06", .title = "完成予定", .width = 74, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "X_DATE07", .title = "完成日", .width = 74, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "K_BIKOU1", .title = "工事略称", .width = 169},
};

}  // namespace

JobPicker::JobPicker(db::Connection& shared, Pickers& pickers)
    : ListDialog{"work_sel", "工事検索", {1024, 611}, shared, columns}, pickers_{pickers} {
    setFont(ui::font(ui::mincho, 16));
    grid_->setFont(font());
    lay_out();
    connect_keys();
    install_focus_rules(*this);

    const auto search_if_shown = [this] {
        if (isVisible()) search();
    };
    year_->on_exit += [this] { year_->set_text(full_year(year_->text())); };
    for (ui::Edit* field : {year_, number_, customer_code_, customer_name_, name_}) field->on_exit += search_if_shown;
    completion_->on_change += search_if_shown;
    grid_->on_title_click += [this](const ui::GridColumn& column) { sort_by(column); };
    customer_code_->on_double_click += [this] { show_customer(pickers_.customer().pick(customer_code_->text())); };
}

void JobPicker::lay_out() {
    auto* search_button = new ui::Button{"Button1", "検　索　絞　込", [this] { search(); }};
    auto* cancel = cancel_button("BitBtn1");
    auto* ok = ok_button("BitBtn2");
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{later_years_, numeric_, search_button, cancel, ok}) {
        control->set_tab_stop(false);
    }
    Column{
        Row{
            Grow{Table{
                {Span{2, Row{year_, "年度工事", later_years_, stretch}}},
                {"工事番号", Row{number_, numeric_, stretch}},
                {"請負先名", Row{customer_code_, customer_name_}},
                {"工事名", name_},
            }},
            Space{12},
            Table{{completion_, number_match_}, {payment_, first_order_}},
        },
        Row{ui::note("↓　列名をマウスでクリックすると並び替えが出来ます。"), stretch, search_button, cancel, ok},
        Grow{grid_},
    }
        .fill(this);
}

void JobPicker::connect_keys() {
    arrows_move_focus = true;
    customer_code_->on_return += [this] {
        if (customer_name_->is_empty()) show_customer(pickers_.customer().find_or_pick(customer_code_->text()));
        customer_code_->focus_next();
    };
    name_->on_key += [this](ui::Key& key) {
        if (!key.is_enter() && !key.is(Qt::Key_Down)) return;
        key.consume();
        grid_->set_focus();
    };
    leave_upwards_to(name_);
}

std::optional<Job> JobPicker::pick() {
    upgrade_jobs(shared_);
    year_->set_integer(sys::today().year() - 1);
    year_->set_focus();
    year_->selectAll();
    ui::guarded([this] { search(); });
    if (!wanted_place()) place_at(screen()->availableGeometry().center() - rect().center());
    return run() ? std::optional{job_of(list_.row())} : std::nullopt;
}

std::optional<Job> JobPicker::find_or_pick(const QString& number) {
    number_->set_text(number);
    const std::vector<Job> found = jobs_numbered(shared_, number);
    return found.size() == 1 ? found.front() : pick();
}

db::Query JobPicker::query() const {
    // An empty year lists every year; one of letters is refused rather than taken for none.
    const auto year = year_->stored_integer("年度", {0, 9999, true});
    // A customer's code of letters cannot filter: it is refused, rather than listing every customer's jobs.
    const auto customer = customer_code_->stored_integer("請負先名", {0, 2'147'483'647, true});
    return job_query({.year = static_cast<int>(year.value_or(0)),
                      .closing_month = pickers_.settings.closing_month,
                      .later_years_too = later_years_->checked(),
                      .number = number_->text(),
                      .number_from_start = number_match_->index() == 1,
                      .customer_code = static_cast<int>(customer.value_or(0)),
                      .customer_name = customer_name_->text(),
                      .name = name_->text(),
                      .completion = static_cast<Completion>(completion_->index()),
                      .payment = static_cast<Payment>(payment_->index())});
}

void JobPicker::search() {
    const char* by_number = numeric_->checked() ? "K_NO2" : "K_NO";
    query().order_by(db::SortOrder{first_order_->index() == 1 ? by_number : "X_DATE01", true}.sql()).open(list_);
}

void JobPicker::sort_by(const ui::GridColumn& column) {
    if (!list_.is_open()) return;
    const db::SortOrder order{column.field == "K_NO" && numeric_->checked() ? "T_CD_4" : column.field,
                              std::exchange(sorts_descending_next_, !sorts_descending_next_)};
    query().order_by(order.sql()).open(list_);
}

void JobPicker::show_customer(const std::optional<Customer>& customer) {
    if (!customer) return;
    customer_code_->set_integer(customer->T_CD);
    customer_name_->set_text(customer->T_NAME01);
}

}  // namespace common
