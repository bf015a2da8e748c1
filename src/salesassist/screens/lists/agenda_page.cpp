#include "salesassist/screens/lists/agenda_page.h"

#include "platform/system/clock.h"
#include "platform/ui/bound_input.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/memo.h"

namespace salesassist {
namespace {

using namespace ui::layout;

const ui::GridColumn customer_columns[] = {
    {.field = "T_NAME01", .title = "お客様名", .width = 470},
    {.field = "NAME", .title = "担当者", .width = 160, .stretch = true},
};

const ui::GridColumn step_columns[] = {
    {.field = "S_DATE1", .title = "予定日", .width = 84, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "E_DATE1", .title = "実施日", .width = 84, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "E_KOUTEI_1", .title = "内容", .width = 302},
    {.field = "E_KOUTEI_3", .title = "備考", .width = 300, .stretch = true},
};

/// An incomplete date leaves its end of the period open. A complete one that is no date is refused at the field.
QDate read_end(common::DateField& field) {
    if (!field.is_filled()) return {};
    const text::TypedDate typed = text::edits_to_date(field.texts(), sys::today());
    field.set_texts(typed.edits);
    if (!typed.date.isValid()) throw text::Refusal{Failure{"「期間」の日付が不正です。"}, field.year->objectName()};
    return typed.date;
}

}  // namespace

AgendaPage::AgendaPage(Desk& desk) : Page{"Tab_K03", "個別日程表"}, desk_{desk} {
    Column{
        Row{"期間", from_, to_, Space{10}, "営業担当", salesperson_, Space{10},
            ui::note("期間と担当者をセットして読込ボタンを押します。"), stretch},
        Grow{new ui::Grid{"DBGrid7", customers_, customer_columns, ui::Grid::Kind::list}},
        Grow{new ui::Grid{"DBGrid6", steps_, step_columns, ui::Grid::Kind::list}},
        new ui::BoundInput<ui::Memo>{"DBMemo5", steps_, "E_KOUTEI_3",
                                     ui::MemoOptions{.lines = 4, .read_only = true, .tab_stop = false}},
    }
        .fill(this, 6);

    on_show += [this] { propose_period(); };
    salesperson_->on_change += [this] {
        try {
            load();
        } catch (const text::Refusal&) {
            // Said once the field is left.
        }
    };
    refuse_no_code_when_left(*salesperson_, "営業担当");
    customers_.after_scroll += [this] {
        if (!customers_.is_empty()) scheduled_steps(period_, customers_["T_CD2"].integer()).open(steps_);
    };
}

void AgendaPage::propose_period() {
    const QDate today = sys::today();
    from_->set_date({today.year(), today.month(), 1});
    to_->set_date({today.year(), today.month(), today.daysInMonth()});
}

void AgendaPage::load() {
    customers_.close();
    steps_.close();
    period_ = {.from = read_end(*from_), .to = read_end(*to_)};
    scheduled_customers(period_, filter_code(*salesperson_, "営業担当")).open(customers_);
}

}  // namespace salesassist
