#include "schedule/screens/schedule_commands.h"

#include "common/rules/date_entry.h"
#include "common/screens/pickers/job_picker.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/ui/messages.h"
#include "schedule/store/calendars.h"
#include "schedule/store/hand_over.h"

namespace schedule {
namespace {

struct AnchorTexts {
    QString caption;
    QString missing;
    QString question;
};

const std::map<Anchor, AnchorTexts> anchor_texts = {
    {Anchor::start, {"着工予定", "着工予定日をセットして下さい。", "着工日から自動工程を組みますか？"}},
    {Anchor::framing, {"建方開始", "建方開始日をセットして下さい。", "建方工期開始から自動工程を組みますか？"}},
    {Anchor::completion, {"完成予定", "完成予定日をセットして下さい。", "完了予定日から自動工程を組みますか？"}},
};

}  // namespace

SectionPage& SectionPages::page(int section) const {
    return static_cast<SectionPage&>(*tabs_.page(section - first_section));
}

void SectionPages::show(int section) {
    shown().store_changes();
    page(section).activate();
}

void SectionPages::set_caption(int section, const QString& caption) {
    tabs_.set_caption(&page(section), caption);
}

void ScheduleCommands::start() {
    desk_.work.prepare();
    upgrade_schedules(desk_.shared);
    sections_.shown().open();
}

void ScheduleCommands::search_job() {
    desk_.pickers.job().set_completion(common::Completion::unfinished);
    const auto job = desk_.pickers.job().pick();
    if (job && !job->K_NO.isEmpty()) open_job(*job);
}

void ScheduleCommands::look_up_job() {
    ui::Edit& number = *header_.number;
    common::JobPicker& picker = desk_.pickers.job();
    picker.place_at(number.mapToGlobal(QPoint{}));
    // OK on an empty list opens no job: the former one's name and steps must not stay under the typed number.
    const auto job = number.is_empty() ? picker.pick() : picker.find_or_pick(number.text());
    if (job) open_job(*job);
    number.selectAll();
}

bool ScheduleCommands::may_call_up(const common::Job& job) {
    sections_.shown().store_changes();
    if (!has_unregistered_change()) return true;
    // No job, as when none was taken from the list, empties the screen.
    const QString question =
        job.K_NO.isEmpty() ? "工程表を空にすると、この変更は失われます。\n\n空にしますか？"
                           : "工事番号 " + job.K_NO + " の工事を呼び出すと、この変更は失われます。\n\n呼び出しますか？";
    if (ui::confirm("工程表の変更が登録されていません。\n" + question, ui::Default::no)) return true;
    header_.number->set_text(job_.K_NO);  // the number of the schedule that stays
    return false;
}

void ScheduleCommands::open_job(const common::Job& job) {
    if (!may_call_up(job)) return;
    // Read before the schedule: a registration in between is then refused rather than undone.
    const db::Value version = schedule_version(desk_.shared, job.K_NO);
    const auto registered = registered_schedule(desk_.shared, job.K_NO);
    sections_.show(first_section);
    if (registered) {
        load(*registered);
    } else {
        desk_.work.clear();
        sections_.shown().open();
        // The former job's dates would schedule this one.
        header_.show_dates(job.X_date02, job.X_date04, job.X_date06);
    }
    // Only now: after a failure the former job's steps must not stand under this job's name.
    show_job(job, version);
    if (registered) save_chart_layouts();
}

void ScheduleCommands::show_job(const common::Job& job, const db::Value& version) {
    job_ = job;
    called_up_ = version;
    registered_steps_ = desk_.work.contents();
    header_.number->set_text(job.K_NO);
    header_.name->set_text(job.K_NAME1);
}

void ScheduleCommands::load(const RegisteredSchedule& registered) {
    hint_.set_text("登録済のデーターを読み込み中・・・・・・");
    const int method = registered.method.value_or(method_);
    const SectionNames names = section_names(desk_.shared, method);
    const Calendar calendar = company_calendar(desk_.shared);
    take_plan({registered.steps, index_of_dated(registered.steps, calendar, sys::today())}, calendar);
    method_ = method;
    for (const int section : building_sections) sections_.set_caption(section, names[section]);
}

void ScheduleCommands::schedule_job() {
    if (!has_job()) return;
    sections_.show(first_section);
    const QDate date = anchor_date();
    if (!date.isValid()) return;
    const auto method = desk_.pick_method();
    if (!method || !ui::confirm(anchor_texts.at(header_.anchor()).question)) return;

    const Master master = master_for_job(desk_.shared, method->code);
    const Calendar calendar = company_calendar(desk_.shared);
    const auto plan = plan_from(header_.anchor(), date, lay_end_to_end(master.steps), calendar);
    if (!plan) {
        // The date typed is what the user can mend here; the calendar is mended on the holidays' page.
        ui::inform("「" + anchor_texts.at(header_.anchor()).caption +
                   "」の日まで会社カレンダーがありません。休日設定でカレンダーを登録してください。");
        return header_.date_of(header_.anchor()).set_focus();
    }
    take_plan(*plan, calendar);

    method_ = method->code;
    desk_.master.take(*method, master.names);
    on_method_chosen(method->name);
    for (const int section : building_sections) {
        if (!master.steps[section].empty()) sections_.set_caption(section, desk_.master.sections[section]);
    }
    save_chart_layouts();
}

QDate ScheduleCommands::anchor_date() {
    common::DateField& field = header_.date_of(header_.anchor());
    // A year that is still being typed has not been made a full one yet.
    text::DateEdits typed = field.texts();
    typed.year = common::full_year(typed.year);
    const QDate date = field.is_filled() ? text::edits_to_date(typed, sys::today()).date : QDate{};
    if (!date.isValid()) {
        const AnchorTexts& texts = anchor_texts.at(header_.anchor());
        ui::inform(field.is_filled() ? "「" + texts.caption + "」の日付が不正です。" : texts.missing);
        field.set_focus();
    }
    return date;
}

void ScheduleCommands::take_plan(const Plan& plan, const Calendar& calendar) {
    const ui::Busy busy;
    const ui::ShownProgress shown{progress_};
    const Charts charts = desk_.work.replace(plan, calendar);
    progress_.set_progress(1, 2);
    show_charts(charts);
    const Milestones milestones = milestones_of(plan.steps);
    header_.show_dates(milestones.start, milestones.framing, milestones.completion);
    progress_.set_progress(2, 2);
}

void ScheduleCommands::show_charts(const Charts& charts) {
    for (const int section : building_sections) sections_.page(section).chart().arrange(charts[section]);
    sections_.shown().open();
}

void ScheduleCommands::save_chart_layouts() {
    for (const int section : building_sections) sections_.page(section).chart().save_layout();
}

void ScheduleCommands::revise_from_row() {
    if (!has_job()) return;
    sections_.shown().store_changes();
    const ui::Busy busy;
    show_charts(desk_.work.revise(sections_.shown().current(), header_.number->text(), company_calendar(desk_.shared)));
    save_chart_layouts();
}

bool ScheduleCommands::has_unregistered_change() const {
    return desk_.work.contents() != registered_steps_;
}

void ScheduleCommands::ask_for_job() {
    ui::inform("工事番号を付けて工程表を登録してください。");
    header_.number->set_focus();
}

void ScheduleCommands::ask_to_call_up() {
    ui::inform("工事を呼び出してください。");
    header_.number->set_focus();
}

bool ScheduleCommands::has_job() {
    if (header_.has_job()) return true;
    ask_to_call_up();
    return false;
}

std::optional<common::Job> ScheduleCommands::job_to_change(const QString& question, bool asks_without_schedule) {
    const QString number = header_.number->text();
    if (number == job_.K_NO) return job_;
    const std::vector<common::Job> jobs = common::jobs_numbered(desk_.shared, number);
    if (jobs.empty()) {
        ui::inform(QString{"工事番号 %1 の工事はありません。"}.arg(number));
        header_.number->set_focus();
        return std::nullopt;
    }
    const common::Job& job = jobs.front();
    if (!asks_without_schedule && !has_schedule(desk_.shared, job.K_NO)) return job;
    if (!ui::confirm(question.arg(job.K_NO, job.K_NAME1))) return std::nullopt;
    return job;
}

void ScheduleCommands::register_job() {
    if (header_.number->is_empty()) return ask_for_job();
    const auto job = job_to_change("工事番号 %1（%2）の登録済の工程を、表示中の工程で置き換えますか？", false);
    if (!job) return;
    // Another job's schedule, typed over the open one, is replaced as the user agreed, as it stands.
    const bool called_up = job->K_NO == job_.K_NO;
    // What another PC deleted since it was called up comes back only when the user says so.
    if (called_up && is_deleted_since(desk_.shared, job->K_NO, called_up_)) {
        const db::Value deleted = schedule_version(desk_.shared, job->K_NO);
        if (!ui::confirm("この工事の工程は他のパソコンで削除されています。\n登録し直しますか？")) return;
        called_up_ = deleted;
    }
    sections_.shown().write_back();
    const db::Value version = register_schedule(desk_.shared, job->K_NO, method_, desk_.work.steps(),
                                                called_up ? std::optional{called_up_} : std::nullopt);
    // The schedule shown now belongs to the job it was registered under.
    show_job(*job, version);
    sections_.shown().open();
    ui::inform("登録しました。");
}

void ScheduleCommands::delete_registered() {
    if (header_.number->is_empty()) return ask_to_call_up();
    const bool shown = header_.number->text() == job_.K_NO;
    const auto job = job_to_change("工事番号 %1（%2）の工程を削除しますか？", true);
    if (!job || (shown && !ui::confirm("この工事の工程を削除しますか？"))) return;
    // What is shown is what the user agrees to delete: not what another PC has registered since. Deleted by another
    // PC since, it is gone as the user wants, and nothing is said.
    if (!shown || !is_deleted_since(desk_.shared, job->K_NO, called_up_))
        delete_schedule(desk_.shared, job->K_NO, shown ? std::optional{called_up_} : std::nullopt);
    if (shown) called_up_ = schedule_version(desk_.shared, job->K_NO);
}

void ScheduleCommands::hand_over() {
    if (!sys::program_exists("pictureledger")) return ui::inform("オプション機能です。");
    if (!header_.has_job()) return ask_for_job();
    // The steps shown are the open job's; under another number they go only when the user agrees.
    const bool shown = header_.number->text() == job_.K_NO;
    const auto job = job_to_change("工事番号 %1（%2）の写真台帳を、表示中の工程で開きますか？", true);
    if (!job || (shown && !ui::confirm("写真台帳を開きますか？"))) return;
    if (sections_.shown().is_empty()) return ui::inform("工程を設定してください。");
    sections_.shown().store_changes();
    write_hand_over({job->K_NO, job->K_NAME1, sections_.shown().caption(), sections_.shown().current()});
    sys::start("pictureledger.EXE");
}

void ScheduleCommands::print() {
    const auto choice = (print_choice_ ? *print_choice_ : print_choice_.emplace()).ask();
    if (!choice) return;
    report::use_default_printer();
    if (!report::choose_printer()) return;

    sections_.shown().store_changes();
    const auto sheets = [this](int section) {
        return process_chart(header_.chart_heading(), sections_.page(section).caption(), desk_.work.steps(section));
    };
    if (choice == PrintChoice::shown_section) return report::preview(sheets(sections_.shown().section()));
    std::vector<report::Document> papers;
    for (const int section : building_sections) papers.push_back(sheets(section));
    if (report::print_all("工事工程表", papers)) sections_.show(last_section);
}

}  // namespace schedule
