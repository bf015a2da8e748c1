#include "estimating/screens/dialogs/recall_dialog.h"

#include "common/screens/focus_rules.h"
#include "estimating/screens/typed_date.h"
#include "estimating/store/registered_estimates.h"
#include "platform/system/clock.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace estimating {
namespace {

constexpr int days_listed = 360;

const ui::GridColumn columns[] = {
    {.field = "M_NO", .title = "見積番号", .width = 76},
    {.field = "E_DATE03", .title = "見積日付", .width = 96, .align = ui::Align::center},
    {.field = "NAME01", .title = "得意先名", .width = 210},
    {.field = "NAME02", .title = "工事名称", .width = 260, .stretch = true},
    {.field = "NAME08", .title = "見積担当", .width = 110},
    {.field = "KIN_04", .title = "合計金額", .width = 116, .format = "#,###"},
    {.field = "区分", .title = "区分", .width = 64, .align = ui::Align::center},
};

}  // namespace

RecallDialog::RecallDialog(db::Connection& shared, db::Connection& local)
    : ListDialog{"Form_MITU_IN", "見積呼出", {1060, 600}, shared, columns}, local_{local} {
    using namespace ui::layout;
    list_.calculate("区分", [](const db::Record& estimate) {
        return common::name_of(static_cast<common::EstimateStatus>(estimate["MITU_KU"].integer()));
    });
    const auto narrow = [this] {
        search();
        if (!list_.is_empty()) grid_->set_focus();
    };
    load_->setFixedWidth(140);
    Column{
        Row{"見積日付", since_, Space{12}, "得意先名", Grow{customer_}, "工事名称", Grow{job_},
            new ui::ToolButton{"SpeedButton1", "検索絞込", narrow}},
        Grow{grid_},
        Row{new ui::ToolButton{"SpeedButton12", "テンプレートとして読込", [this] { load(true); },
                               "明細だけを読み込んで、新しい見積にします。"},
            stretch, load_, cancel_button("BitBtn2")},
    }
        .fill(this);
    common::install_focus_rules(*this);

    list_from_first_days();
    for (ui::Edit* filter : {since_->day, customer_, job_}) filter->on_return += narrow;
    leave_upwards_to(customer_);
    on_key += [this](ui::Key& key) { set_deleting(key.is(Qt::Key_Shift) || (deleting_ && key.shift())); };
    on_key_release += [this] { set_deleting(false); };
}

void RecallDialog::list_from_first_days() {
    const QDate earliest = sys::today().addDays(-days_listed);
    since_->set_date({earliest.year(), earliest.month(), 1});
}

std::optional<Recall> RecallDialog::pick() {
    set_deleting(false);
    // A date that was refused when the list was last narrowed must not keep the list from opening.
    if (!since_->year->is_empty() && !completes_to_date(*since_)) list_from_first_days();
    search();
    grid_->set_focus();
    if (!run()) return std::nullopt;
    return Recall{list_["M_NO"].integer(), as_template_};
}

void RecallDialog::search() {
    const QDate since = since_->year->is_empty() ? QDate{} : completed_date(*since_, "見積日付");
    open_estimates(list_, {since, customer_->text(), job_->text()});
}

void RecallDialog::set_deleting(bool deleting) {
    deleting_ = deleting;
    load_->setText(deleting ? "見積削除" : " 読　　込 &V");
}

void RecallDialog::take() {
    deleting_ ? delete_current() : load(false);
}

void RecallDialog::load(bool as_template) {
    as_template_ = as_template;
    if (!list_.is_empty()) accept();
}

void RecallDialog::delete_current() {
    set_deleting(false);
    if (list_.is_empty()) return;
    const int number = list_["M_NO"].integer();
    if (!ui::confirm(QString{"見積番号 %1 「%2」を削除しますか？"}.arg(number).arg(list_["NAME02"].text()))) return;
    try {
        delete_estimate(shared_, local_, number, list_["LISTED_VERSION"]);
    } catch (const db::Error& error) {
        // Read again, the list shows what the other PC made of it, and the next deletion goes by that.
        if (error.kind() == db::Error::Kind::conflict) {
            list_.reload();
            list_.locate({{"M_NO", number}});
        }
        throw;
    }
    list_.reload();
}

}  // namespace estimating
