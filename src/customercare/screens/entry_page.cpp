#include "customercare/screens/entry_page.h"

#include "customercare/screens/history_list.h"
#include "customercare/store/contact_log.h"
#include "platform/system/clock.h"
#include "platform/text/failure.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/bound_input.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/messages.h"

namespace customercare {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const ui::GridColumn job_columns[] = {
    {.field = "K_NO", .title = "工事番号", .width = 100},
    {.field = "K_NAME1", .title = "工事名称", .width = 240, .stretch = true},
    {.field = "X_DATE01", .title = "契約日", .width = 92, .align = ui::Align::center},
    {.field = "X_DATE07", .title = "完成日", .width = 92, .align = ui::Align::center},
    {.field = "KIN_05", .title = "請負金額", .width = 108, .format = "#,###"},
    {.field = "営業", .title = "営業担当", .width = 108},
    {.field = "工務", .title = "工事担当", .width = 108},
};

/// Of `BIKOU1` and `BIKOU2`.
constexpr int contents_length = 60;

QString numbered(const QString& name, int number) {
    return name + QString::number(number);
}

}  // namespace

EntryPage::EntryPage(Desk& desk, int page, const QString& caption, const QString& change)
    : Page{numbered("TabSheet", page), caption},
      desk_{desk},
      date_{new common::DateField{
          numbered("0", page),
          {.limits = common::DateLimits::known_month_end, .end_key = common::EndKey::moves_caret, .calendar = false}}},
      customer_{new CustomerFields{desk, page}},
      number_{new ui::Edit{numbered("E_U_NO_", page), {.width = 72, .align = ui::Align::right, .read_only = true}}},
      contents_{
          new ui::Edit{numbered("E_BIKOU_", page), {.max_length = contents_length, .input = ui::InputMode::hiragana}}},
      memo_{new ui::Memo{numbered("Memo", page), {.lines = 3, .max_length = 255}}},
      page_{page},
      change_{change} {
    declare_job_fields(jobs_, desk.shared);
    declare_contact_fields(history_, desk.categories);
    customer_->on_change += [this] { reload_customer(); };
    customer_->on_clear += [this] {
        called_up_ = {};
        number_->clear();
    };
    on_show += [this] { reload_customer(); };
}

void EntryPage::lay_out(const QString& date_caption, const Item& staff, const Item& before_contents) {
    date_caption_ = date_caption;
    auto* jobs = new ui::Grid{numbered("DBGrid", 2 * page_), jobs_, job_columns, ui::Grid::Kind::list};
    jobs->setMinimumHeight(72);
    Column{
        Row{date_caption, date_, Space{8}, staff, stretch, "受付番号", number_},
        customer_,
        Row{before_contents, Grow{contents_}},
        memo_,
        Grow{jobs},
        ui::heading("受付対応履歴"),
        history_part(),
    }
        .spacing(4)
        .fill(this, 6);
}

Item EntryPage::history_part() {
    auto* list = new HistoryList{numbered("DBCtrlGrid", page_), history_};
    list->on_open += [this] {
        if (!may_replace_with(history_["T_NO"].integer())) return;
        // The history may be older than another PC's registration of the contact.
        const db::Row contact = call_up(history_["T_NO"].integer());
        customer_->restore_key();
        show_contact(contact);
    };

    const auto half = [this](int side) {
        auto* memo =
            new ui::BoundInput<ui::Memo>{numbered("DBMemo", 2 * (page_ - 1) + side), history_, numbered("MEMO", side),
                                         ui::MemoOptions{.lines = 2, .read_only = true, .tab_stop = false}};
        auto* line = new ui::BoundEdit{numbered("DBEdit", 8 * page_ - 2 + side), history_, numbered("BIKOU", side)};
        // The halves of the contact that is chosen in the history, which has no captions of its own.
        line->setPlaceholderText(side == 1 ? "受付内容" : "処理内容");
        memo->setPlaceholderText(side == 1 ? "受付メモ" : "処理メモ");
        return Grow{Column{line, memo}.spacing(2)};
    };
    return Column{list, Row{half(1), half(2)}}.spacing(4);
}

void EntryPage::start_today() {
    date_->set_date(sys::today());
    date_->set_focus();
    mark_unchanged();
}

std::vector<ui::PageKey> EntryPage::keys() {
    return {
        {F2, "初期化", [this] { reset(); }},
        {F3, "登　録", [this] { register_entry(); }},
    };
}

void EntryPage::reset() {
    if (!ui::confirm("入力中の画面をしてよろしいですか？")) return;
    clear_own_fields();
    contents_->clear();
    memo_->clear();
    customer_->clear();
    start_today();
}

void EntryPage::open_listed(const db::Row& listed) {
    if (may_replace_with(listed["T_NO"].integer())) take_listed(listed);
}

void EntryPage::take_listed(const db::Row& listed) {
    // The list may be older than another PC's registration of the contact.
    const db::Row contact = call_up(listed["T_NO"].integer());
    const int code = contact["T_CD"].integer();
    common::Customer customer = common::find_customer(desk_.shared, code).value_or(common::Customer{.T_CD = code});
    customer.T_NAME01 = contact["T_NAME01"].text();  // empty for one who has been deleted
    customer_->show_customer(customer);
    show_contact(contact);
    activate();
}

db::Row EntryPage::call_up(int number) {
    db::Value version;
    auto contact = read_contact(desk_.shared, number, version);
    if (!contact) throw Failure{"受付番号" + QString::number(number) + "の受付は、他のパソコンで削除されています。"};
    called_up_ = {number, version};
    return std::move(*contact);
}

void EntryPage::show_contact(const db::Row& contact) {
    number_->set_integer(called_up_.number);
    load(contact);
    mark_unchanged();
}

void EntryPage::registered(const CalledUp& registration) {
    const CalledUp before = called_up_;
    called_up_ = registration;
    number_->set_integer(registration.number);
    mark_unchanged();
    if (sibling_) sibling_->follow(before, registration);
}

void EntryPage::follow(const CalledUp& before, const CalledUp& after) {
    if (before.number != 0 && called_up_.number == before.number && called_up_.version == before.version)
        called_up_.version = after.version;
}

QStringList EntryPage::entered() const {
    const text::DateEdits date = date_->texts();
    // A customer looked up for a new entry is not yet anything to keep; moving a contact to another customer is.
    const int customer = called_up_.number != 0 ? customer_->code() : 0;
    return {date.year, date.month, date.day, QString::number(customer), contents_->text(), memo_->text()};
}

bool EntryPage::may_replace_with(int number) const {
    const QString change = unregistered_change();
    return change.isEmpty() || ui::confirm(change + "の変更が登録されていません。\n受付番号" + QString::number(number) +
                                               "の受付を呼び出すと、この変更は失われます。\n\n呼び出しますか？",
                                           ui::Default::no);
}

QString EntryPage::unregistered_change() const {
    return entered() == unchanged_ ? QString{} : change_;
}

QDate EntryPage::entered_date() {
    // An edit left empty takes its part of today, and the field shows it, so that the screen holds what is stored.
    // Letters, and a year that nobody means, are refused rather than taken for today.
    const text::TypedDate typed = text::edits_to_date(date_->texts(), sys::today());
    date_->set_texts(typed.edits);
    if (!typed.date.isValid() || typed.date.year() < 1900 || typed.date.year() > 2100) {
        date_->set_focus();
        throw Failure{"「" + date_caption_ + "」の日付が不正です。"};
    }
    return typed.date;
}

void EntryPage::reload_customer() {
    if (customer_->code() == 0) {
        jobs_.close();
        history_.close();
        return;
    }
    open_jobs(jobs_, customer_->code());
    open_history(history_, customer_->code());
}

}  // namespace customercare
