#include "ordering/screens/slips/statutory_dialog.h"

#include "common/rules/date_entry.h"
#include "platform/system/clock.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/ui/colors.h"

namespace ordering {
namespace {

using namespace ui::layout;

const ui::GridColumn line_columns[] = {
    {.field = "T_NAME01", .title = "工種名", .width = 264, .stretch = true},
    {.field = "T_NAME02", .title = "工期", .width = 226},
};

text::DateEdits tidied(const common::DateField& date, int digits) {
    const QString year = common::full_year(date.year->text());
    const QString month = common::tidy_month(date.month->text(), sys::today());
    const int day = std::min(date.day->integer(), text::days_in_month(text::int_or(year), text::int_or(month)));
    const auto padded = [&](int number) {
        return number > 0 ? QString::number(number).rightJustified(digits, '0') : "";
    };
    return {year, padded(text::int_or(month)), padded(day)};
}

}  // namespace

ui::Edit* StatutoryDialog::amount(const QString& name) {
    return new ui::Edit{name, {.width = 110, .align = ui::Align::right, .read_only = true}};
}

std::array<ui::Edit*, 10> StatutoryDialog::make_figures() {
    const std::pair<int, const char*> lengths_and_texts[] = {{2, "80"},   {3, "100"},  {3, "100"}, {3, "100"},
                                                             {4, "3.60"}, {4, "3.60"}, {4, ""},    {2, ""},
                                                             {2, "20"},   {2, "20"}};
    std::array<ui::Edit*, 10> edits;
    for (int i = 0; i < std::ssize(edits); ++i) {
        const auto [length, text] = lengths_and_texts[i];
        edits[i] = new ui::Edit{"SaNumEdit" + QString::number(i + 1),
                                {.width = 44,
                                 .max_length = length,
                                 .align = ui::Align::right,
                                 .input = ui::InputMode::closed,
                                 .text = text}};
    }
    return edits;
}

Item StatutoryDialog::terms_part() {
    return Column{
        Row{"〆日　毎月", figures_[closing_day], "日", "支払日", payment_month_, figures_[payment_day], "日", stretch},
        Row{"部分払いがある場合は出来高の", figures_[partial_percent], "％", stretch},
        Row{"現金", figures_[cash_percent], "％", "手形", figures_[bill_percent], "％（", "サイト", figures_[bill_days],
            "日）", stretch},
        Row{"履行遅滞の遅延利息年", figures_[late_interest], "％", stretch},
        Row{"過払いの返還利息　年", figures_[refund_interest], "％", stretch},
        Row{"瑕疵担保期間", figures_[warranty_year], "年", figures_[warranty_month], "月まで", stretch},
    }
        .spacing(4);
}

void StatutoryDialog::lay_out() {
    auto* lines = new ui::Grid{"DBGrid1", run_.lines, line_columns, ui::Grid::Kind::list};
    lines->set_tab_stop(false);
    auto* print_button = new ui::ToolButton{"SpeedButton1", "印刷 &P", [this] { print(); }};
    ui::set_text_color(print_button, ui::colors::blue);
    ui::set_text_color(tax_mode_, ui::colors::red);

    const Item trader =
        Column{Row{trader_code_, stretch, number_}, addressee_, representative_, postal_code_, address1_, address2_,
               Row{telephone_, fax_, stretch}}
            .spacing(2);
    const Item job =
        Column{job_name_, site1_, site2_, Row{"工事担当", site_manager_, "積算担当", estimator_}}.spacing(4);
    const Item amounts = Table{
        {"消費税率", Row{tax_rate_, "％", stretch}},
        {"発注金額", order_amount_},
        {"税込金額", with_tax_},
        {"税抜金額", without_tax_},
        {"消費税", tax_}}.spacing(4);
    Column{
        Row{"発注日付", date_, stretch, recycling_law_},
        Row{Grow{Group{"発注先", trader}}, Grow{Group{"工事情報", job}}},
        Row{Grow{Group{"支払条件", terms_part()}}, Table{{transport_, payment_}, {insurance_, tax_mode_}},
            Column{stretch, amounts}},
        Grow{lines},
        Row{prints_order_, prints_copy_, prints_acceptance_, prints_breakdown_, hides_prices_, stretch,
            new ui::Button{"Button6", "発注先検索 &K", [this] { find_trader(); }},
            new ui::Button{"Button5", "＜－前へ &B", [this] { step(-1); }},
            new ui::Button{"Button7", "次へ－＞ &N", [this] { step(+1); }}, print_button,
            cancel_button("BitBtn1", "閉じる")},
    }
        .fill(this);
    resize(1000, 640);
}

void StatutoryDialog::connect_fields() {
    arrows_move_focus = true;
    connect_date();
    for (ui::Edit* name : {site_manager_, estimator_}) {
        name->set_tab_stop(true);
        name->on_double_click += [=, this] { pick_staff(*name); };
        name->on_return += [=, this] {
            pick_staff(*name);
            name->focus_next();
        };
    }
    for (const auto& boxes : {std::pair{prints_breakdown_, hides_prices_}, {hides_prices_, prints_breakdown_}}) {
        boxes.first->on_change += [boxes] {
            if (boxes.first->checked()) boxes.second->set_checked(false);
        };
    }
    tax_mode_->on_change += [this] { show_amounts(); };
    tax_rate_->on_change += [this] {
        if (!loading_) run_.header.tax_rate().set_text(tax_rate_->text());
        show_amounts();
    };
}

// Enter goes round within the date.
void StatutoryDialog::connect_date() {
    const auto edits = date_->edits();
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i]->on_return += [this, next = edits[(i + 1) % edits.size()]] {
            next->set_focus();
            date_->set_texts(tidied(*date_, 2));
        };
    }
    focus().on_move += [this](QWidget* left, QWidget* entered) {
        if (left && date_->isAncestorOf(left) && date_->isAncestorOf(entered)) date_->set_texts(tidied(*date_, 1));
    };
}

}  // namespace ordering
