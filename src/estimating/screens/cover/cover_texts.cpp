#include "estimating/screens/cover/cover_texts.h"

#include "common/screens/pickers/customer_picker.h"
#include "common/screens/pickers/phrase_picker.h"
#include "common/screens/pickers/staff_picker.h"
#include "estimating/screens/cover/cover_edit.h"
#include "platform/text/cp932.h"

namespace estimating {
namespace {

constexpr int wide = 500;
constexpr int narrow = 400;

/// Categories of `LOOK_MEMO`.
namespace phrases {
constexpr int job_names = 101, sites = 201, remarks = 202, periods = 203, payment = 204, outline = 205,
              conditions = 206;
}

enum class DoubleClick { always, when_empty };
enum class Afterwards { stay, move_on };

struct MemoRange {
    int first;
    int last;
    const char* subject;
    int category;
    bool first_has_tool_tip = false;
    DoubleClick double_click = DoubleClick::always;
    Afterwards afterwards = Afterwards::move_on;
};

constexpr MemoRange memo_ranges[] = {
    {1, 2, "備考", phrases::remarks, true, DoubleClick::always, Afterwards::stay},
    {3, 3, "工期", phrases::periods, false, DoubleClick::when_empty},
    {4, 4, "支払条件", phrases::payment, false, DoubleClick::when_empty},
    {5, 8, "工事概要", phrases::outline, true},
    {9, 16, "その他見積条件", phrases::conditions, true},
    {17, 22, "工事概要", phrases::outline},
    {23, 26, "その他見積条件", phrases::conditions},
};

QString hint_for(const QString& subject, const QString& source = "メモ参照画面") {
    return QString{"%1を入力します。空白でEnter又はダブルクリックで%2から選択できます。"}.arg(subject, source);
}

void offer_picker(ui::Edit* edit, const std::function<void()>& pick, DoubleClick double_click = DoubleClick::always,
                  Afterwards afterwards = Afterwards::stay) {
    edit->on_return += [edit, pick] {
        if (edit->is_empty()) pick();
        edit->focus_next();
    };
    edit->on_double_click += [=] {
        if (double_click == DoubleClick::when_empty && !edit->is_empty()) return;
        pick();
        if (afterwards == Afterwards::move_on) edit->focus_next();
    };
}

}  // namespace

CoverTexts::CoverTexts(Desk& desk) : desk_{desk} {
    customer = add("E_TOKUISAKI_NAME", wide, hint_for("請負先名", "マスター"));
    job = add("E_KOUJI_NAME", wide, hint_for("工事名"));
    site = add("E_KOUJI_BASYO", wide, hint_for("工事場所"));
    validity = add("E_YUKOUKIGEN", narrow, hint_for("有効期限"));
    salesperson = add("E_EIGYOU", narrow, hint_for("営業担当", "担当者選択ウィンドウ"));
    estimator = add("E_SEKISAN", narrow, hint_for("見積担当", "担当者選択ウィンドウ"));
    add_memos();

    offer_picker(customer, [this] { pick_customer(); });
    offer_picker(
        job, [this] { pick_job_name(); }, DoubleClick::when_empty);
    offer_picker(site, [this] { pick_phrase(site, phrases::sites, site); });
    offer_picker(
        validity, [this] { pick_phrase(validity, phrases::periods, validity); }, DoubleClick::when_empty);
    watch_staff(salesperson, salesperson_code_, common::Role::sales);
    watch_staff(estimator, estimator_code_, common::Role::estimator);
    for (ui::Edit* name : {customer, job})
        name->on_change += [this] { desk_.on_names_change(customer->text(), job->text()); };
}

ui::Edit* CoverTexts::add(const QString& name, int pixels, const QString& hint, bool has_tool_tip) {
    constexpr int frame = 12;
    ui::Edit* edit = cover_edit(name, {.width = pixels + frame, .input = ui::InputMode::hiragana});
    edit->on_exit += [this] { cut_texts(); };
    fields_.push_back({edit, pixels, hint, has_tool_tip});
    return edit;
}

void CoverTexts::add_memos() {
    for (const MemoRange& range : memo_ranges) {
        for (int number = range.first; number <= range.last; ++number) {
            ui::Edit* edit = add("E_BIKOU" + QString::number(number), narrow, hint_for(range.subject),
                                 range.first_has_tool_tip && number == range.first);
            memos_[number - 1] = edit;
            // Except for the remarks, the list opens over the left column and leaves the lines in sight.
            const auto pick = [this, edit, category = range.category] {
                pick_phrase(edit, category, category == phrases::remarks ? edit : memo(3));
            };
            offer_picker(edit, pick, range.double_click, range.afterwards);
        }
    }
}

void CoverTexts::show_hints(bool shown) {
    for (const Field& field : fields_) {
        field.edit->set_hint(shown && field.has_tool_tip ? field.hint : QString{});
        field.edit->setStatusTip(shown ? field.hint : QString{});
    }
}

void CoverTexts::cut_texts() {
    for (const Field& field : fields_) {
        field.edit->set_text(text::cut_pixels(field.edit->text().remove('\n').remove('\r'), field.pixels));
    }
}

void CoverTexts::show(const Cover& cover) {
    show_job(cover.job, cover.customer, cover.customer_code);
    site->set_text(cover.site);
    validity->set_text(cover.validity);
    salesperson->set_text(cover.salesperson);
    estimator->set_text(cover.estimator);
    salesperson_code_ = cover.salesperson_code;
    estimator_code_ = cover.estimator_code;
    for (int index = 0; index < Cover::memo_count; ++index) memos_[index]->set_text(cover.memos[index]);
}

void CoverTexts::show_job(const QString& job_name, const QString& customer_name, int customer_code) {
    job->set_text(job_name);
    customer->set_text(customer_name);
    customer_code_ = customer_code;
}

void CoverTexts::read_into(Cover& cover) {
    cut_texts();
    cover.customer = customer->text();
    cover.job = job->text();
    cover.site = site->text();
    cover.validity = validity->text();
    cover.salesperson = salesperson->text();
    cover.estimator = estimator->text();
    cover.customer_code = customer_code_;
    cover.salesperson_code = salesperson_code_;
    cover.estimator_code = estimator_code_;
    for (int index = 0; index < Cover::memo_count; ++index) cover.memos[index] = memos_[index]->text();
}

void CoverTexts::pick_customer() {
    if (!common::has_customers(desk_.shared)) return;
    desk_.pickers.customer().place_at(customer->host()->at(100, 100));
    const auto picked = desk_.pickers.customer().pick();
    if (!picked) return;
    customer->set_text(picked->T_NAME02.isEmpty() ? picked->T_NAME01 : picked->T_NAME01 + " " + picked->T_NAME02);
    customer_code_ = picked->T_CD;
}

void CoverTexts::pick_job_name() {
    desk_.pickers.phrase().place_at(customer->mapToGlobal(QPoint{10, 0}));
    if (const auto phrase = desk_.pickers.phrase().pick(phrases::job_names))
        job->set_text(job_name(customer->text(), *phrase));
    job->setCursorPosition(0);
}

void CoverTexts::pick_phrase(ui::Edit* edit, int category, const QWidget* anchor) {
    desk_.pickers.phrase().place_at(anchor->mapToGlobal(QPoint{}));
    if (const auto phrase = desk_.pickers.phrase().pick(category)) edit->set_text(*phrase);
}

void CoverTexts::watch_staff(ui::Edit* name, int& code, common::Role role) {
    name->on_change += [name, &code] {
        if (name->is_empty()) code = 0;
    };
    const auto pick = [this, name, &code](common::Role listed) {
        if (!common::has_staff(desk_.shared, listed)) return;
        common::StaffPicker& picker = desk_.pickers.staff();
        picker.place_at(name->host()->at(picker.width() + 72, 267));
        if (const auto staff = picker.pick(listed)) {
            name->set_text(staff->NAME);
            code = staff->CD;
        }
    };
    name->on_double_click += [pick, role] { pick(role); };
    name->on_return += [name, pick, role] {
        if (name->is_empty()) pick(role == common::Role::estimator ? common::Role::estimator_even_if_left : role);
        name->focus_next();
    };
}

}  // namespace estimating
