#include "obcustomers/screens/inspection_commands.h"

#include <map>

#include "common/screens/pickers/job_picker.h"
#include "obcustomers/reports/check_sheet.h"
#include "obcustomers/reports/inspection_list.h"
#include "obcustomers/screens/list_page.h"
#include "obcustomers/store/check_item_tables.h"
#include "obcustomers/store/job_details.h"
#include "obcustomers/store/targets.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/text/stored_text.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/messages.h"

namespace obcustomers {

bool InspectionCommands::has_targets() const {
    if (!targets_.is_empty()) return true;
    // A list that a code which is none has emptied: the code is refused by its field.
    if (is_loaded_) header_.filter.check();
    ui::inform(targets_.is_open() ? "一覧に点検先がありません。" : "「読　込」で点検先の一覧を読み込んでください。");
    return false;
}

void InspectionCommands::start() {
    clear_targets(local_);
}

// All completed jobs of a large office are thousands of targets: the bar counts those copied.
void InspectionCommands::load() {
    const ui::Busy busy;
    const ui::ShownProgress shown{progress_};
    load_targets(shared_, local_, header_.period.inspections(),
                 [this](qsizetype copied, qsizetype total) { progress_.set_progress(copied, total); });
    listed_filter_.clear();
    open_targets(targets_);
    is_loaded_ = true;
}

void InspectionCommands::filter() {
    if (!is_loaded_) return;
    // A code that is none, such as abc or -5, cannot filter: the list shows none rather than every target.
    const auto wanted = header_.filter.filter();
    if (!wanted) return targets_.close();
    listed_filter_ = *wanted;
    open_targets(targets_, listed_filter_);
}

void InspectionCommands::find_job() {
    if (!has_targets()) return;
    pickers_.job().set_completion(common::Completion::completed);
    pickers_.job().set_payment(common::Payment::completed);
    const auto job = pickers_.job().pick();
    if (!job || targets_.locate({{"K_NO", job->K_NO}})) return;
    ui::inform("該当なし!");
    targets_.first();
}

void InspectionCommands::mark_all(bool marked) {
    if (!has_targets()) return;
    // One statement over every target, which no bar can count.
    const ui::Busy busy;
    mark_all_targets(local_, marked);
    targets_.reload();
    targets_.first();
}

void InspectionCommands::toggle_mark() {
    if (targets_.is_empty()) return;
    mark_job(local_, targets_["K_NO"].text(), !is_marked(targets_.current()));
    targets_.reload();
}

void InspectionCommands::export_list() {
    if (!has_targets()) return;
    const auto file = ui::choose_file_to_save("点検一覧表.CSV", "Text File (*.csv *.CSV)");
    if (!file) return;
    const ui::Busy busy;
    const ui::ShownProgress shown{progress_};
    // The file's rows come through a cursor of their own and go once written, so that the list does not keep every
    // target of a large office that it has not shown.
    db::Dataset exported{local_};
    declare_target_fields(exported);
    const int count = count_targets(local_, listed_filter_);
    open_targets(exported, listed_filter_);
    ui::grid_to_text_file(
        *file, ui::Grid{"DBGrid1", exported, list_columns, ui::Grid::Kind::list},
        {.forget_written_rows = true, .on_row = [&](int written) { progress_.set_progress(written, count); }});
    targets_.first();
}

void InspectionCommands::print() {
    using Choice = PrintChoiceDialog::Choice;
    if (!has_targets()) return;
    if (!print_choice_) print_choice_.emplace();
    const auto choice = print_choice_->ask();
    if (!choice) return;
    if (choice != Choice::list) return print_sheets(choice == Choice::marked_sheets);
    if (!report::choose_printer()) return;

    // A list of thousands of targets takes a second to set: the bar counts the targets.
    report::Document list = [this] {
        const ui::Busy busy;
        const ui::ShownProgress shown{progress_};
        // A customer with several jobs on the list is read once: reading all customers in one statement takes
        // longer than reading those of the list one by one.
        QHash<int, QString> mobiles;
        const auto mobile_of = [&](int customer) {
            auto found = mobiles.find(customer);
            if (found == mobiles.end()) found = mobiles.insert(customer, customer_contacts(shared_, customer).mobile);
            return *found;
        };
        // The targets come through a cursor of their own and go once set, so that the list does not keep every
        // target of a large office that it has not shown.
        db::Dataset listed{local_};
        declare_target_fields(listed);
        const int count = count_targets(local_, listed_filter_);
        open_targets(listed, listed_filter_);
        return inspection_list(listed, mobile_of, sys::today(), [&](int set) { progress_.set_progress(set, count); });
    }();
    report::preview_or_print(std::move(list), header_.preview.checked());
}

void InspectionCommands::print_sheets(bool only_marked) {
    const int sheets = count_sheets(local_, listed_filter_, only_marked);
    // Asked before the printer, which would otherwise be chosen for nothing.
    if (sheets == 0)
        return ui::inform(only_marked ? "印刷するシートが選択されていません。" : "印刷するシートがありません。");
    if (!report::choose_printer()) return;
    const ui::ShownProgress shown{progress_};

    // The targets come through a cursor of their own and go once their sheet is made, and each sheet goes out as it
    // is made, so that a print of any number of sheets holds neither. The list stays where the user has it, and
    // keeps no more rows than it has shown.
    db::Dataset listed{local_};
    declare_target_fields(listed);
    open_targets(listed, listed_filter_);
    // Read where they lie, found once: a look-up by name for each of a thousand sheets costs more than its values.
    const auto job_number = listed.field_reader("K_NO");
    const auto period = listed.field_reader("TENKEN_KUBUN");
    const auto customer = listed.field_reader("T_CD_1");
    const auto marked = listed.field_reader("SENTAKU");
    const auto wanted = [&](const db::Record& job) {
        return !job_number(job).text().isEmpty() && (!only_marked || marked(job).integer() > 0);
    };
    // Many targets share a period, whose items are read, set and laid out once for all of their sheets.
    CheckSheets papers{listed};
    std::map<int, CheckSheets::Items> items_of_period;
    const auto items_for = [&](int period) -> const CheckSheets::Items* {
        auto found = items_of_period.find(period);
        if (found == items_of_period.end()) {
            found = items_of_period.emplace(period, papers.items(registered_check_items(shared_, period))).first;
        }
        return &found->second;
    };
    // One request is one preview, one file or one run of the printer, however many sheets it holds.
    report::Request request{"定期点検訪問チェックシート", header_.preview.checked()};
    {
        const ui::Busy busy;
        int sent = 0;
        for (int number = 1; listed.fetch_to(number) >= number; ++number) {
            const db::Record job = listed.record(number);
            if (wanted(job)) {
                const CheckSheets::Items* items = items_for(period(job).integer());
                if (items->empty()) items = items_for(completion_period);
                const QString mobile = customer_contacts(shared_, customer(job).integer()).mobile;
                request.add(papers.sheet(job, mobile, *items));
                progress_.set_progress(++sent, sheets);
            }
            listed.forget_rows_before(number + 1);
        }
    }
    request.finish();
}

void InspectionCommands::transfer() {
    if (!has_targets() || !ui::confirm("点検顧客を対応表に転送しますか？")) return;
    const text::TypedDate start = text::edits_to_date(header_.period.from->texts(), sys::today());
    header_.period.from->set_texts(start.edits);
    // A year that nobody means would date the visits where no list of contacts looks.
    if (!start.date.isValid() || start.date.year() < 1900 || start.date.year() > 2100) {
        throw text::Refusal{Failure{"「点検期間の開始日」の日付が不正です。"}, header_.period.from->year->objectName()};
    }

    {
        const ui::Busy busy;
        const ui::ShownProgress shown{progress_};
        transfer_to_contact_log(shared_, targets_, start.date,
                                [this](qsizetype sent, qsizetype total) { progress_.set_progress(sent, total); });
    }
    targets_.last();
    ui::inform("転送しました。");
}

}  // namespace obcustomers
