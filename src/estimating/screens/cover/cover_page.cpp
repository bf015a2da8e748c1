#include "estimating/screens/cover/cover_page.h"

#include "common/store/jobs.h"
#include "estimating/screens/page_keys.h"
#include "estimating/store/start_up.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"
#include "platform/ui/window.h"

namespace estimating {
namespace {

using namespace ui::keys;
using namespace ui::layout;

/// The memos of the right column from top to bottom, each block under its caption.
struct MemoBlock {
    const char* label;
    const char* caption;
    std::vector<int> memos;
    bool on_short_cover = false;
};

const MemoBlock memo_blocks[] = {
    {"Label13", "工事概要", {5, 6, 7, 8, 17, 18, 19, 20, 21, 22}},
    {"Label6", "備    考", {1, 2}, true},
    {"Label20", "そ の 他", {9, 10, 11, 12, 13, 14, 15, 16, 23, 24, 25, 26}},
};

}  // namespace

CoverPage::CoverPage(Desk& desk) : Page{"TabSheet1", "　表　題　"}, desk_{desk} {
    Row{make_left_column(), Space{14}, make_right_column(), stretch, make_side_buttons()}.fill(panel_, 6);
    Scroll{panel_}.fill(this, 0);
    no_explanations_->set_tab_stop(false);

    no_explanations_->on_change += [this] { apply_explanations(); };
    amounts_->on_discount_entered += [this] { texts_.customer->set_focus(); };
    head_.number->on_exit += [this] {
        if (texts_.job->is_empty()) on_number_entered(head_.number->integer());
    };
    head_.job_number->on_exit += [this] { look_up_job(); };
    desk.on_edition += [this] { apply_edition(); };
    desk.on_start += [this] { read_explanations_choice(); };
    desk.views.on_change += [this] { show_keys_again(); };
}

std::vector<ui::PageKey> CoverPage::keys() {
    const Edition& edition = desk_.edition;
    const bool has_list = !edition.by_job_number && sys::file_exists(companion_file(Companion::estimate_list, edition));
    const auto start_new = [this] {
        if (desk_.edition.by_job_number) head_.number->setReadOnly(false);
        on_start_new();
    };
    return {
        page_key(
            F2, "見積呼出", [this] { on_recall(); }, "見積一覧表から見積を呼び出します。"),
        page_key(
            F3, "登 録", [this] { on_register(); }, "編集中の見積を登録します。"),
        page_key(F4, "新規作成", start_new, "編集中の見積を消して新規入力状態にします。"),
        page_key(
            F5, has_list ? "見積一覧" : "", [this] { on_companion(Companion::estimate_list); },
            companion_hint(Companion::estimate_list)),
        page_key(
            F6, "集計表↓", [this] { desk_.go_to_level(Level::summary); }, "見積集計表へページを切り替えます。"),
        {.key = F7, .enabled = desk_.views.costs_allowed()},  // as it is on the level pages
        page_key(
            F8, edition.read_only ? "" : "過去単価", {},
            "単価マスターの切り替えで単価が変わった場合、直近に出した見積書の単価から単価を上書きする事が出来ます。"),
        page_key(F10),
        page_key(
            F12, "終　了", [this] { window()->close(); }, "見積システムを終了します。"),
        page_key(Shift + F1, "復 旧"),
        page_key(Shift + F2),
        page_key(Shift + F4),
        page_key(Shift + F5),
        page_key(Shift + F6),
        page_key(Shift + F7),
        page_key(Shift + F8),
        page_key(
            Shift + F9, "掛率変更", [this] { on_change_rates(); }, rate_hint),
        page_key(
            Shift + F10, "確認解除", [this] { on_clear_confirmation_dates(); }, "確認日付を全てクリアーします。"),
        page_key(
            Shift + F11, "変更解除", [this] { on_clear_change_dates(); }, "変更日付を全てクリアーします。"),
    };
}

Item CoverPage::make_left_column() {
    auto* period_label = new ui::Label{"Label8", "工　　期"};
    auto* payment_label = new ui::Label{"Label9", "支払条件"};
    long_cover_fields_ = {period_label, texts_.memo(3), payment_label, texts_.memo(4)};
    return Column{
        Table{
            {"見積日付", Row{head_.date, stretch, "見積区分", head_.status, head_.lock}},
            {"見積番号", Row{head_.number, stretch, "工事番号", head_.job_number}},
            {"得意先名", texts_.customer},
            {"工事名称", texts_.job},
            {"工事場所", texts_.site},
            {"有効期限", texts_.validity},
            {"営業担当", texts_.salesperson},
            {"見積担当", texts_.estimator},
            {head_.office_label, Row{head_.office, stretch}},
            {period_label, texts_.memo(3)},
            {payment_label, texts_.memo(4)},
        },
        Space{24},
        amounts_,
        stretch,
        no_explanations_,
    };
}

Item CoverPage::make_right_column() {
    std::vector<Item> blocks;
    for (const MemoBlock& block : memo_blocks) {
        auto* label = new ui::Label{block.label, block.caption};
        label->setFixedHeight(texts_.memo(1)->height());
        std::vector<Item> lines;
        for (const int number : block.memos) {
            lines.push_back(texts_.memo(number));
            if (!block.on_short_cover) long_cover_fields_.push_back(texts_.memo(number));
        }
        if (!block.on_short_cover) long_cover_fields_.push_back(label);
        blocks.push_back(Row{Aligned{Qt::AlignTop, label}, Column{lines}.spacing(1)});
    }
    blocks.push_back(stretch);
    return Column{blocks};
}

Item CoverPage::make_side_buttons() {
    std::vector<Item> buttons;
    const auto add = [&](ui::Button* button, std::function<bool(const Edition&)> is_shown) {
        buttons.push_back(button);
        button->setFixedSize(150, 32);
        desk_.on_edition += [this, button, is_shown] { button->setVisible(is_shown(desk_.edition)); };
        return button;
    };
    const auto master_button = [this](const char* name, const char* caption, Companion master) {
        return new ui::ToolButton{name, caption, [this, master] { on_companion(master); }, companion_hint(master)};
    };

    const QString product = sys::setting("takeoff_product_name", "CAD");
    auto* takeoff =
        add(new ui::ToolButton{"SpeedButton19", product + " 取込", [this] { on_takeoff(); }, takeoff_hint()},
            &Edition::takeoff_button);
    desk_.on_edition += [this, takeoff] {
        if (desk_.edition.imports_only) takeoff->setText(sys::setting("import_edition_caption", takeoff->text()));
    };
    add(master_button("SpeedButton20", "顧客マスター", Companion::customers), &Edition::master_buttons);
    add(master_button("SpeedButton21", "仕入先マスター", Companion::traders), &Edition::master_buttons);
    add(master_button("SpeedButton22", "工種・部材マスター", Companion::materials), &Edition::master_buttons);
    add(master_button("SpeedButton26", "社員マスター", Companion::staff),
        [](const Edition& edition) { return edition.master_buttons && edition.upkeep_buttons; });
    add(new ui::ToolButton{"SpeedButton24", "メンテナンス"}, &Edition::upkeep_buttons)->setEnabled(false);
    add(new ui::ToolButton{"SpeedButton25", "税率マスター", [this] { on_tax_rates(); }, tax_rates_hint},
        &Edition::upkeep_buttons);
    buttons.push_back(stretch);
    return Column{buttons};
}

std::vector<QWidget*> CoverPage::tab_order() const {
    std::vector<QWidget*> order;
    for (const MemoBlock& block : memo_blocks) {
        for (const int number : block.memos) order.push_back(texts_.memo(number));
    }
    order.insert(order.end(), {amounts_->discount, amounts_->total});
    return order;
}

void CoverPage::apply_edition() {
    const Edition& edition = desk_.edition;
    for (QWidget* field : long_cover_fields_) field->setHidden(edition.short_cover);
    head_.lock->setHidden(edition.by_job_number);
    if (edition.product_colors) ui::set_background(panel_, ui::colors::inactive_border);

    no_explanations_->setHidden(never_explains());
}

bool CoverPage::never_explains() const {
    return desk_.edition.imports_only || desk_.edition.by_job_number;
}

void CoverPage::read_explanations_choice() {
    no_explanations_->set_checked(never_explains() || explanations_are_off(desk_.local));
    apply_explanations();
}

void CoverPage::apply_explanations() {
    desk_.explanations_off = no_explanations_->checked();
    texts_.show_hints(!desk_.explanations_off);
}

void CoverPage::look_up_job() {
    if (!desk_.edition.by_job_number || head_.job_number->is_empty() || !texts_.job->is_empty()) return;
    const auto jobs = common::jobs_numbered(desk_.shared, head_.job_number->text());
    if (!jobs.empty() && !jobs.front().K_NAME1.isEmpty()) {
        texts_.show_job(jobs.front().K_NAME1, jobs.front().T_NAME01, jobs.front().T_CD_1);
    }
    on_number_entered(head_.number->integer());
}

Cover CoverPage::read() {
    Cover cover;
    head_.read_into(cover);
    texts_.read_into(cover);
    cover.terms = amounts_->terms();
    return cover;
}

Cover CoverPage::stored() {
    Cover cover;
    head_.store_into(cover);
    texts_.read_into(cover);
    cover.terms = amounts_->stored_terms();
    return cover;
}

void CoverPage::show_cover(const Cover& cover) {
    head_.show(cover);
    texts_.show(cover);
    amounts_->show_terms(cover.terms);
    head_.show_lock();
}

void CoverPage::show_blank(TaxMode tax_mode, QDate date) {
    show_cover({.date = date, .terms = {.tax_mode = tax_mode}});
    amounts_->show_rate_in_force();
}

void CoverPage::focus_date() {
    // By way of the month, so that a year that has the focus is tidied too.
    head_.date->month->set_focus();
    head_.date->set_focus();
}

}  // namespace estimating
