#include "schedule/screens/schedule_window.h"

#include <QScopeGuard>

#include "common/screens/focus_rules.h"
#include "common/screens/pickers/job_picker.h"
#include "common/screens/program.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/text/failure.h"
#include "platform/ui/fonts.h"
#include "platform/ui/messages.h"
#include "schedule/store/calendars.h"
#include "schedule/store/hand_over.h"

namespace schedule {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const QString guidance =
    "着工予定・建方開始・完成予定をセットしF・２工程設定ボタンを押すと工程表が自動で作成されます。";

const SectionNames first_captions{"事前準備",     "基礎工事",        "建方工事",       "設備断熱/外部1",
                                  "PB造作/外部2", "内装･電気/外構1", "仕上造作/外構2", "最終仕上"};

struct AnchorTexts {
    QString missing;
    QString question;
};

const std::map<Anchor, AnchorTexts> anchor_texts = {
    {Anchor::start, {"着工予定日をセットして下さい。", "着工日から自動工程を組みますか？"}},
    {Anchor::framing, {"建方開始日をセットして下さい。", "建方工期開始から自動工程を組みますか？"}},
    {Anchor::completion, {"完成予定日をセットして下さい。", "完了予定日から自動工程を組みますか？"}},
};

}  // namespace

ScheduleWindow::ScheduleWindow()
    : MainWindow{"工事工程管理 " + common::product_title("HOLVENTA Ver2021"), {1172, 750}} {
    setFont(ui::font(ui::mincho, 16));
    set_contents(Column{header_, hint_, progress_, Grow{pages_}}.spacing(3), 4);
    hint_->set_text(' ' + guidance);
    hint_->setMinimumHeight(20);
    ui::set_background(hint_, ui::colors::window);
    progress_->setFixedHeight(6);
    progress_->hide();
    common::install_focus_rules(*this);
    add_sections();
    set_keys();
    add_menus();

    header_->number->on_double_click += [this] { search_job(); };
    header_->number->on_return += [this] { look_up_job(); };
    on_show += [this] { start(); };
}

void ScheduleWindow::add_sections() {
    for (const int section : building_sections) {
        auto* added = new SectionPage{desk_, section, first_captions[section]};
        pages_->add(added);
        added->set_tab_order();
        added->on_hint += [this](const QString& hint) { hint_->set_text(hint); };
        added->on_grid_exit += [this] { hint_->set_text(guidance); };
    }
    pages_->may_change = [this] {
        shown().store_changes();
        return true;
    };
}

void ScheduleWindow::set_keys() {
    keys_.set(F1, "Ｈｅｌｐ", open_help);
    keys_.set(
        F2, "工程設定", [this] { schedule_job(); }, "工期マスターから工程表を作成します。");
    keys_.set(
        F3, "登　録", [this] { register_job(); }, "工程表を登録します。");
    keys_.set(
        F5, "工事検索", [this] { search_job(); }, "工事を検索して呼び出します。");
    keys_.set(
        F8, "工程修正", [this] { revise_from_row(); }, "任意の行以降の工程を工期マスターの工期で修正します。");
    keys_.set(
        F9, "工期MAS", [this] { (editor_ ? *editor_ : editor_.emplace(desk_)).run(); },
        "工期のマスターとカレンダーを作成します。");
    keys_.set(
        F10, "写真台帳", [this] { hand_over(); }, "工事写真台帳を開きます。");
    keys_.set(
        F11, "工程印刷", [this] { print(); }, "工程表を印刷します。");
    keys_.set(
        F12, "終　了", [this] { close(); }, "システムを終了します。");
    keys_.set(Shift + F3, "挿　入", [this] { shown().run(RowCommand::insert); });
    keys_.set(Shift + F4, "行削除", [this] { shown().run(RowCommand::remove); });
    keys_.set(Shift + F5, "工程削除", [this] { delete_registered(); });
}

void ScheduleWindow::add_menus() {
    ui::Menu& file = add_menu("N3", "ファイル");
    file.add("N4", "登録", [this] { register_job(); });
    file.add("N5", "呼出", [this] { search_job(); });
    file.add("N6", "終了", [this] { close(); });
    add_row_menu(*this, "N8", [this](RowCommand command) { shown().run(command); });
}

void ScheduleWindow::start() {
    try {
        shared().connect();
        desk_.local.connect();
    } catch (const Failure&) {
        return close_unasked();
    }
    setWindowState(Qt::WindowMaximized);
    header_->start();
    desk_.work.prepare();
    upgrade_schedules(shared());
    shown().open();
}

SectionPage& ScheduleWindow::page(int section) const {
    return static_cast<SectionPage&>(*pages_->page(section - first_section));
}

void ScheduleWindow::show_section(int section) {
    shown().store_changes();
    page(section).activate();
}

void ScheduleWindow::search_job() {
    desk_.pickers.job().set_completion(common::Completion::unfinished);
    const auto job = desk_.pickers.job().pick();
    if (!job || job->K_NO.isEmpty()) return;
    if (!open_job(*job)) header_->show_dates(job->X_date02, job->X_date04, job->X_date06);
}

void ScheduleWindow::look_up_job() {
    ui::Edit& number = *header_->number;
    common::JobPicker& picker = desk_.pickers.job();
    picker.place_at(number.mapToGlobal(QPoint{}));
    // OK on an empty list opens no job: the former one's name and steps must not stay under the typed number.
    const auto job = number.is_empty() ? picker.pick() : picker.find_or_pick(number.text());
    if (job) open_job(*job);
    number.selectAll();
}

bool ScheduleWindow::open_job(const common::Job& job) {
    const auto registered = registered_schedule(shared(), job.K_NO);
    show_section(first_section);
    if (registered) {
        load(*registered);
    } else {
        desk_.work.clear();
        shown().open();
    }
    // Only now: after a failure the former job's steps must not stand under this job's name.
    header_->number->set_text(job.K_NO);
    header_->name->set_text(job.K_NAME1);
    if (registered) save_chart_layouts();
    return registered.has_value();
}

void ScheduleWindow::load(const RegisteredSchedule& registered) {
    hint_->set_text("登録済のデーターを読み込み中・・・・・・");
    const int method = registered.method.value_or(method_);
    const SectionNames names = section_names(shared(), method);
    const Calendar calendar = company_calendar(shared());
    take_plan({registered.steps, index_of_dated(registered.steps, calendar, sys::today())}, calendar);
    method_ = method;
    for (const int section : building_sections) pages_->set_caption(&page(section), names[section]);
}

void ScheduleWindow::schedule_job() {
    if (!header_->has_job()) return;
    show_section(first_section);
    const QDate date = anchor_date();
    if (!date.isValid()) return;
    const auto method = desk_.pick_method();
    if (!method || !ui::confirm(anchor_texts.at(header_->anchor()).question)) return;

    const Master master = master_for_job(shared(), method->code);
    const Calendar calendar = company_calendar(shared());
    const auto plan = plan_from(header_->anchor(), date, lay_end_to_end(master.steps), calendar);
    if (!plan) return ui::inform("休日設定でカレンダーを登録してください。");
    take_plan(*plan, calendar);

    method_ = method->code;
    desk_.master.take(*method, master.names);
    setWindowTitle("工程管理 : " + method->name);
    for (const int section : building_sections) {
        if (!master.steps[section].empty()) pages_->set_caption(&page(section), desk_.master.sections[section]);
    }
    save_chart_layouts();
}

QDate ScheduleWindow::anchor_date() {
    common::DateField& field = header_->date_of(header_->anchor());
    // A year that is still being typed has not been made a full one yet.
    text::DateEdits typed = field.texts();
    typed.year = common::full_year(typed.year);
    const QDate date = field.is_filled() ? text::edits_to_date(typed, sys::today()).date : QDate{};
    if (!date.isValid()) {
        ui::inform(field.is_filled() ? text::invalid_date_message : anchor_texts.at(header_->anchor()).missing);
        field.set_focus();
    }
    return date;
}

void ScheduleWindow::take_plan(const Plan& plan, const Calendar& calendar) {
    const ui::Busy busy;
    const auto hide_progress = qScopeGuard([this] { progress_->hide(); });
    progress_->set_progress(1, 3);
    progress_->show();
    const Charts charts = desk_.work.replace(plan, calendar);
    progress_->set_progress(2, 3);
    show_charts(charts);
    header_->show_dates(planned_span(plan.steps[first_section]).start, planned_span(plan.steps[framing_section]).start,
                        planned_span(plan.steps[last_section]).end);
}

void ScheduleWindow::show_charts(const Charts& charts) {
    for (const int section : building_sections) page(section).chart().arrange(charts[section]);
    shown().open();
}

void ScheduleWindow::save_chart_layouts() {
    for (const int section : building_sections) page(section).chart().save_layout();
}

void ScheduleWindow::revise_from_row() {
    shown().store_changes();
    const ui::Busy busy;
    show_charts(desk_.work.revise(shown().current(), header_->number->text(), company_calendar(shared())));
    save_chart_layouts();
}

void ScheduleWindow::ask_for_job() {
    ui::inform("工事番号を付けて工程表を登録してください。");
    header_->number->set_focus();
}

void ScheduleWindow::register_job() {
    if (header_->number->is_empty()) return ask_for_job();
    shown().write_back();
    register_schedule(shared(), header_->number->text(), method_, desk_.work.steps());
    shown().open();
    ui::inform("登録しました。");
}

void ScheduleWindow::delete_registered() {
    if (header_->number->is_empty() || !ui::confirm("この工事の工程を削除しますか？")) return;
    delete_schedule(shared(), header_->number->text());
}

void ScheduleWindow::hand_over() {
    if (!sys::program_exists("pictureledger")) return ui::inform("オプション機能です。");
    if (!header_->has_job()) return ask_for_job();
    if (!ui::confirm("写真台帳を開きますか？")) return;
    if (shown().is_empty()) return ui::inform("工程を設定してください。");
    shown().store_changes();
    write_hand_over({header_->number->text(), header_->name->text(), shown().caption(), shown().current()});
    sys::start("pictureledger.EXE");
}

void ScheduleWindow::print() {
    const auto choice = (print_choice_ ? *print_choice_ : print_choice_.emplace()).ask();
    if (!choice) return;
    report::use_default_printer();
    if (!report::choose_printer()) return;

    shown().store_changes();
    const auto sheets = [this](int section) {
        return process_chart(header_->chart_heading(), page(section).caption(), desk_.work.steps(section));
    };
    if (choice == PrintChoice::shown_section) return report::preview(sheets(shown().section()));
    std::vector<report::Document> papers;
    for (const int section : building_sections) papers.push_back(sheets(section));
    if (report::print_all("工事工程表", papers)) show_section(last_section);
}

}  // namespace schedule
