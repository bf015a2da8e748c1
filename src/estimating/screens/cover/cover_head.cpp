#include "estimating/screens/cover/cover_head.h"

#include <QCursor>
#include <utility>

#include "common/rules/date_entry.h"
#include "common/screens/pickers/code_picker.h"
#include "common/screens/pickers/office_master.h"
#include "common/store/offices.h"
#include "estimating/screens/cover/cover_edit.h"
#include "estimating/screens/typed_date.h"
#include "estimating/store/registered_estimates.h"
#include "platform/text/stored_text.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace estimating {
namespace {

enum LockItem { being_edited, locked };
constexpr int office_list_width = 300;

}  // namespace

CoverHead::CoverHead(Desk& desk)
    : date{new common::DateField{
          "01",
          {.limits = common::DateLimits::todays_day,
           .hint =
               "Endキーを押すと本日の日付がセットされます。　ダブルクリックでカレンダーから日付をセットできます。"}}},
      number{cover_edit("E_MITU_NO", {.width = 96,
                                      .max_length = 9,
                                      .digits_only = true,
                                      .align = ui::Align::right,
                                      .read_only = true,
                                      .color = ui::colors::inactive_border})},
      job_number{cover_edit("E_K_NO", {.width = 172,
                                       .max_length = 20,
                                       .input = ui::InputMode::disabled,
                                       .tab_stop = false,
                                       .hint = "受注工事番号を入力します。"})},
      status{new ui::ComboBox{"ComboBox1",
                              {.width = 96,
                               .items = common::estimate_status_names(),
                               .text = "営業中",
                               .tab_stop = false,
                               .hint = "営業中・受注・無効・請求書の区分を登録します。"}}},
      lock{new ui::ComboBox{
          "ComboBox2",
          {.width = 96, .items = {"編集中", "ロック"}, .text = "編集中", .list_only = true, .tab_stop = false}}},
      office{new common::CodeField{"E_KUBUN11", "E_KU_NAME11", office_options()}},
      desk_{desk} {
    date->year->set_hint(
        "西暦の下2桁を入力してEnterキーを押します。　Endキーを押すと本日の日付がセットされます。 "
        "ダブルクリックでカレンダーから日付をセットできます。");
    color_lock();
    complete_when_left(*date);
    lock->on_select += [this] { choose_lock(); };
    status->on_select += [this] { choose_status(); };
    job_number->on_change += [this] {
        if (desk_.edition.by_job_number) number->set_text(job_number->text());
    };
    office_label->on_double_click += [this] {
        office->set_focus();
        desk_.pickers.office_master().run();
    };
    office->code_edit->on_return += [this] { enter_office(); };
}

common::CodeOptions CoverHead::office_options() {
    return {.code_width = 84, .name_width = 322, .max_length = 9, .pick = [this] {
                return pick_office(QCursor::pos() - QPoint{office_list_width, 40});
            }};
}

std::optional<common::CodeWithName> CoverHead::pick_office(QPoint corner) {
    db::Rows offices = common::offices(desk_.shared).all();
    if (offices.empty()) return std::nullopt;
    desk_.pickers.reference().place_at(corner);
    return desk_.pickers.reference().pick(std::move(offices), office_list_width);
}

void CoverHead::enter_office() {
    const common::CodeTable offices = common::offices(desk_.shared);
    std::optional<db::Row> known;
    if (!office->is_empty()) {
        known = offices.find(office->code());
        if (const db::Rows all = offices.all(); !known && all.size() == 1) known = all.front();
    }
    const auto chosen = known ? common::CodeWithName{(*known)["CD"].integer(), (*known)["NAME"].text()}
                              : pick_office(office->mapToGlobal(QPoint{}));
    if (chosen) office->set(*chosen);
    office->focus_next();
}

void CoverHead::show(const Cover& cover) {
    date->set_date(cover.date);
    job_number->set_text(cover.job_number);
    show_number(cover.number);
    if (const QString name = cover.status ? common::name_of(*cover.status) : QString{}; !name.isEmpty())
        status->set_text(name);
    cover.office ? office->set({*cover.office, common::offices(desk_.shared).name_of(*cover.office)}) : office->clear();
}

void CoverHead::read_into(Cover& cover) {
    date->year->set_text(common::full_year(date->year->text(), common::Eras::showa_and_heisei));
    // The work tables keep what is a date, without a word; a registration refuses the rest by its caption.
    cover.date = completes_to_date(*date) ? completed_date(*date, "見積日付") : QDate{};
    cover.number = number->integer();
    cover.job_number = job_number->text();
    cover.status = common::estimate_status_named(status->text());
    // The name stays while the code is typed over, and a code too large for its column must not cost the whole cover.
    if (!office->name().isEmpty() && std::in_range<qint16>(office->code())) cover.office = office->code();
}

void CoverHead::store_into(Cover& cover) {
    // A year of letters or a day 0 is no date to drop without a word.
    date->year->set_text(common::full_year(date->year->text(), common::Eras::showa_and_heisei));
    completed_date(*date, "見積日付");
    read_into(cover);
    // No code would be stored for it, and the estimate would come back as 営業中.
    if (!cover.status) {
        throw text::Refusal{Failure{"見積区分は、営業中・受注・無効・請求書から選んでください。"},
                            status->objectName()};
    }

    cover.office.reset();
    if (office->is_empty()) return;
    const common::CodeTable offices = common::offices(desk_.shared);
    const int code = office->code();
    const auto known = std::in_range<qint16>(code) ? offices.find(code) : std::nullopt;
    if (!known) {
        throw text::Refusal{Failure{"「支店ＣＤ」には登録されている支店のコードを入力してください。"},
                            office->code_edit->objectName()};
    }
    office->set({code, (*known)["NAME"].text()});
    cover.office = code;
}

void CoverHead::show_lock() {
    if (number->integer() <= 0 || desk_.edition.by_job_number) return;
    const auto stored = find_estimate(desk_.shared, number->integer());
    lock->set_index(stored && stored->is_locked ? locked : being_edited);
    color_lock();
}

void CoverHead::color_lock() {
    ui::set_text_color(lock, lock->index() == being_edited ? ui::colors::blue : ui::colors::red);
}

/// Locking is left to the next registration.
void CoverHead::choose_lock() {
    color_lock();
    if (lock->index() == locked || number->integer() <= 0) return;
    ui::guarded([this] {
        if (ui::confirm("ロックを解除してよろしいですか？")) unlock_estimate(desk_.shared, number->integer());
    });
    show_lock();
}

/// A registration stores the status, but cannot overwrite an ordered or invoiced estimate: its status changes here.
void CoverHead::choose_status() {
    const auto chosen = common::estimate_status_named(status->text());
    const auto stored = find_estimate(desk_.shared, number->integer());
    if (!chosen || !stored || !stored->is_settled() || chosen == stored->cover.status) return;
    status->set_text(common::name_of(*stored->cover.status));
    if (!ui::confirm("見積区分を変更しますか？")) return;
    set_estimate_status(desk_.shared, number->integer(), *chosen);
    status->set_text(common::name_of(*chosen));
}

}  // namespace estimating
