#include "obcustomers/screens/inspection_window.h"

#include <map>

#include "common/screens/focus_rules.h"
#include "common/screens/pickers/job_picker.h"
#include "common/screens/program.h"
#include "obcustomers/reports/check_sheet.h"
#include "obcustomers/reports/inspection_list.h"
#include "obcustomers/screens/print_choice_dialog.h"
#include "obcustomers/store/check_item_tables.h"
#include "obcustomers/store/job_details.h"
#include "obcustomers/store/targets.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/messages.h"

namespace obcustomers {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "SENTAKU", .title = "選", .width = 24, .align = ui::Align::center},
    {.field = "K_NO", .title = "工事番号", .width = 80},
    {.field = "T_CD_1", .title = "顧客CD", .width = 60},
    {.field = "T_KEY", .title = "ﾌﾘｶﾞﾅ", .width = 100},
    {.field = "T_NAME01", .title = "名前", .width = 150},
    {.field = "K_NAME1", .title = "工事名", .width = 230},
    {.field = "TEKIYOU", .title = "点検摘要", .width = 92},
    {.field = "T_TEL", .title = "TEL", .width = 116},
    {.field = "ZIP_CD", .title = "〒", .width = 76},
    {.field = "K_BASYO1", .title = "工事場所", .width = 240},
    {.field = "X_DATE03", .title = "契約日", .width = 76, .align = ui::Align::center},
    {.field = "X_DATE06", .title = "完成予定", .width = 76, .align = ui::Align::center},
    {.field = "X_DATE07", .title = "完成日", .width = 76, .align = ui::Align::center},
    {.field = "KIN_02", .title = "契約金額", .width = 100},
    {.field = "KIN_03", .title = "追加工事", .width = 90},
    {.field = "KIN_04", .title = "減少工事", .width = 90},
    {.field = "KIN_05", .title = "請負金額", .width = 100},
    {.field = "EIGYOU", .title = "営業担当", .width = 100},
    {.field = "KOUMU", .title = "工事担当", .width = 100},
};

}  // namespace

InspectionWindow::InspectionWindow()
    : MainWindow{"アフターメンテナンス", {1358, 728}},
      grid_{new ui::Grid{"DBGrid1", targets_, columns, ui::Grid::Kind::list}} {
    declare_target_fields(targets_);
    lay_out();
    set_keys();
    common::install_focus_rules(*this);
    setWindowState(Qt::WindowMaximized);

    grid_->on_double_click += [this] { toggle_mark(); };
    filter_->on_change += [this] {
        if (!targets_.is_open()) return;
        listed_filter_ = filter_->filter();
        open_targets(targets_, listed_filter_);
    };
    on_show += [this] {
        period_->from->set_focus();
        clear_targets(local_);
    };
}

void InspectionWindow::lay_out() {
    for (ui::Page* page : std::initializer_list<ui::Page*>{list_page_, job_page_, items_page_}) pages_->add(page);
    auto* transfer_button = new ui::ToolButton{"SpeedButton4", "点検顧客を対応表に転送", [this] { transfer(); },
                                               "選択された工事を対応表に送ります。"};
    set_contents(Column{Row{Grow{period_}, Column{transfer_button, preview_}}, filter_, progress_, pages_});
}

void InspectionWindow::set_keys() {
    set_help_and_exit_keys();
    keys_.set(F4, "完了確認", [] { common::start_companion("completioncheck.exe"); });
    keys_.swap_buttons(F8, F9);
    pages_->show_keys_on(keys_);
}

ListActions InspectionWindow::list_actions() {
    return {
        .load = [this] { load(); },
        .find_job = [this] { find_job(); },
        .mark_all = [this] { mark_all(true); },
        .clear_marks = [this] { mark_all(false); },
        .print = [this] { print(); },
    };
}

// All completed jobs of a large office are thousands of targets: the bar counts those copied.
void InspectionWindow::load() {
    const ui::Busy busy;
    const ui::ShownProgress shown{*progress_};
    load_targets(shared(), local_, period_->inspections(),
                 [this](qsizetype copied, qsizetype total) { progress_->set_progress(copied, total); });
    listed_filter_.clear();
    open_targets(targets_);
}

void InspectionWindow::find_job() {
    if (targets_.is_empty()) return;
    pickers_.job().set_completion(common::Completion::completed);
    pickers_.job().set_payment(common::Payment::completed);
    const auto job = pickers_.job().pick();
    if (!job || targets_.locate({{"K_NO", job->K_NO}})) return;
    ui::inform("該当なし!");
    targets_.first();
}

void InspectionWindow::mark_all(bool marked) {
    if (targets_.is_empty()) return;
    // One statement over every target, which no bar can count.
    const ui::Busy busy;
    mark_all_targets(local_, marked);
    targets_.reload();
    targets_.first();
}

void InspectionWindow::toggle_mark() {
    if (targets_.is_empty()) return;
    mark_job(local_, targets_["K_NO"].text(), !is_marked(targets_.current()));
    targets_.reload();
}

void InspectionWindow::export_list() {
    if (targets_.is_empty()) return;
    const auto file = ui::choose_file_to_save("点検一覧表.CSV", "Text File (*.csv *.CSV)");
    if (!file) return;
    const ui::Busy busy;
    const ui::ShownProgress shown{*progress_};
    // The file's rows come through a cursor of their own and go once written, so that the list does not keep every
    // target of a large office that it has not shown.
    db::Dataset exported{local_};
    declare_target_fields(exported);
    const int count = count_targets(local_, listed_filter_);
    open_targets(exported, listed_filter_);
    ui::grid_to_text_file(
        *file, ui::Grid{"DBGrid1", exported, columns, ui::Grid::Kind::list},
        {.forget_written_rows = true, .on_row = [&](int written) { progress_->set_progress(written, count); }});
    targets_.first();
}

void InspectionWindow::print() {
    using Choice = PrintChoiceDialog::Choice;
    if (targets_.is_empty()) return;
    const auto choice = PrintChoiceDialog{}.ask();
    if (!choice) return;
    if (choice != Choice::list) return print_sheets(choice == Choice::marked_sheets);
    if (!report::choose_printer()) return;

    // A list of thousands of targets takes a second to set: the bar counts the targets.
    report::Document list = [this] {
        const ui::Busy busy;
        const ui::ShownProgress shown{*progress_};
        // A customer with several jobs on the list is read once: reading all customers in one statement takes
        // longer than reading those of the list one by one.
        QHash<int, QString> mobiles;
        const auto mobile_of = [&](int customer) {
            auto found = mobiles.find(customer);
            if (found == mobiles.end()) found = mobiles.insert(customer, customer_contacts(shared(), customer).mobile);
            return *found;
        };
        // The targets come through a cursor of their own and go once set, so that the list does not keep every
        // target of a large office that it has not shown.
        db::Dataset listed{local_};
        declare_target_fields(listed);
        const int count = count_targets(local_, listed_filter_);
        open_targets(listed, listed_filter_);
        return inspection_list(listed, mobile_of, sys::today(), [&](int set) { progress_->set_progress(set, count); });
    }();
    report::preview_or_print(std::move(list), preview_->checked());
}

void InspectionWindow::print_sheets(bool only_marked) {
    const auto wanted = [only_marked](const db::Record& job) {
        return !job["K_NO"].text().isEmpty() && (!only_marked || is_marked(job));
    };
    qsizetype sheets = 0;
    for (const db::Record job : targets_.records()) sheets += wanted(job) ? 1 : 0;
    // Asked before the printer, which would otherwise be chosen for nothing.
    if (sheets == 0)
        return ui::inform(only_marked ? "印刷するシートが選択されていません。" : "印刷するシートがありません。");
    if (!report::choose_printer()) return;
    const ui::ShownProgress shown{*progress_, sheets > 0};
    // Many targets share a period, whose items are read and set once for all of their sheets.
    const CheckSheets papers{targets_};
    std::map<int, std::vector<report::Band>> rows_of_period;
    const auto rows_for = [&](int period) -> const std::vector<report::Band>* {
        auto found = rows_of_period.find(period);
        if (found == rows_of_period.end()) {
            found = rows_of_period.emplace(period, papers.rows(registered_check_items(shared(), period))).first;
        }
        return &found->second;
    };
    // One request is one preview, one file or one run of the printer, however many sheets it holds.
    std::vector<report::Document> sheets_set;
    sheets_set.reserve(sheets);
    {
        const ui::Busy busy;
        for (const db::Record job : targets_.records()) {
            if (!wanted(job)) continue;
            const std::vector<report::Band>* rows = rows_for(job["TENKEN_KUBUN"].integer());
            if (rows->empty()) rows = rows_for(completion_period);
            const QString mobile = customer_contacts(shared(), job["T_CD_1"].integer()).mobile;
            sheets_set.push_back(papers.sheet(job, mobile, *rows));
            progress_->set_progress(std::ssize(sheets_set), sheets);
        }
    }
    targets_.last();
    if (!sheets_set.empty())
        report::preview_or_print_all("定期点検訪問チェックシート", sheets_set, preview_->checked());
}

void InspectionWindow::transfer() {
    if (targets_.is_empty() || !ui::confirm("点検顧客を対応表に転送しますか？")) return;
    const text::TypedDate start = text::edits_to_date(period_->from->texts(), sys::today());
    period_->from->set_texts(start.edits);
    if (!start.date.isValid()) return ui::inform(text::invalid_date_message);

    {
        const ui::Busy busy;
        const ui::ShownProgress shown{*progress_};
        transfer_to_contact_log(shared(), targets_, start.date,
                                [this](qsizetype sent, qsizetype total) { progress_->set_progress(sent, total); });
    }
    targets_.last();
    ui::inform("転送しました。");
}

}  // namespace obcustomers
