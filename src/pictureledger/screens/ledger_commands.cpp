#include "pictureledger/screens/ledger_commands.h"

#include <QScopeGuard>
#include <QSet>
#include <map>

#include "common/screens/pickers/job_picker.h"
#include "common/store/company_settings.h"
#include "common/store/login_file.h"
#include "pictureledger/reports/ledger_sheets.h"
#include "pictureledger/screens/photo_view.h"
#include "pictureledger/store/photo_folder.h"
#include "pictureledger/store/printed_photos.h"
#include "pictureledger/store/processes.h"
#include "pictureledger/store/registered_ledgers.h"
#include "platform/report/output.h"
#include "platform/report/painting.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace pictureledger {
namespace {

const QString why_unread = "ファイルが壊れているか、画素数が多すぎるか、JPEG ではありません。";

/// A photo that could not be read, by its slot and its file; by its process too, on a paper of several.
QString named(const Slot& slot, bool with_process = false) {
    const QString photo = QString{"写真%1　%2"}.arg(slot.number).arg(slot.photo_path);
    return with_process ? slot.process_name + "　" + photo : photo;
}

/// The photos' place, made as soon as the job is chosen. Where this PC may only read the photo folder, the ledger is
/// shown all the same: registering says what stands in the way.
void make_job_folder(const QString& job) {
    const QString folder = job_folder(job);
    if (sys::may_write_in(folder)) sys::make_folder_path(folder);
}

void tell_not_printed(const QStringList& photos) {
    if (!photos.isEmpty()) ui::show_error("次の写真は印刷しません。" + why_unread + "\n\n" + photos.join('\n'));
}

}  // namespace

bool LedgerCommands::start() {
    bool may_work = false;
    ui::guarded([&] {
        upgrade_ledgers(shared_);
        pickers_.settings.closing_month = common::closing_month(shared_);
        work_.close();
        may_work = common::login_in_force(shared_).has_value();
    });
    if (!may_work) return false;
    // Before anything reads the photos of a registration that was cut short.
    ui::guarded([&] { finish_registration(shared_); });
    return true;
}

void LedgerCommands::take_over(const HandOver& handed) {
    require_usable_job_number(handed.ledger.job);
    chosen_ = handed.ledger;
    const auto scheduled = scheduled_notes(shared_, chosen_);
    load([&](std::vector<Slot>& to_edit, bool is_new) {
        if (scheduled && is_new) to_edit.front().notes = *scheduled;
        if (scheduled) return;
        for (Slot& slot : to_edit) slot.notes.fill_blanks(handed.notes);
    });
    page_.select_first_of_page();
    make_job_folder(chosen_.job);
}

void LedgerCommands::call_job() {
    pickers_.job().set_completion(common::Completion::any);
    pickers_.job().set_payment(common::Payment::any);
    const auto job = pickers_.job().pick();
    if (!job || job->K_NO.isEmpty()) return;
    if (!take_job(*job)) return;
    change_process();
    make_job_folder(chosen_.job);
}

void LedgerCommands::look_up_job() {
    common::JobPicker& picker = pickers_.job();
    picker.place_at(header_.job_number.mapToGlobal(QPoint{}));
    const QString number = header_.job_number.text();
    if (!number.isEmpty()) {
        const std::vector<common::Job> found = common::jobs_numbered(shared_, number);
        if (found.size() == 1) {
            take_job(found.front());
            return;
        }
    }
    // Once its dialog has been shown, the look-up ends in the job number.
    if (const auto job = number.isEmpty() ? picker.pick() : picker.find_or_pick(number)) take_job(*job);
    header_.job_number.set_focus();
}

bool LedgerCommands::take_job(const common::Job& job) {
    if (job.K_NO.isEmpty()) return false;
    require_usable_job_number(job.K_NO);
    if (job.K_NO == chosen_.job && work_.ledger()) {
        show_header();
        return true;
    }
    if (!may_replace("工事 " + job.K_NO + " を呼び出す", "呼び出しますか？")) {
        show_header();
        return false;
    }
    chosen_.job = job.K_NO;
    chosen_.job_name = job.K_NAME1;
    load();
    return true;
}

bool LedgerCommands::clear_job() {
    if (!may_replace("工事番号を消す", "消しますか？")) {
        show_header();
        return false;
    }
    chosen_ = {};
    load();
    return true;
}

void LedgerCommands::change_process() {
    if (chosen_.job.isEmpty()) return ask_for_ledger();
    if (!process_picker_) process_picker_.emplace(shared_);
    const auto choice = process_picker_->pick(chosen_.job);
    if (!choice) return;
    if (!may_replace("工種「" + choice->process.name + "」の台帳を呼び出す", "呼び出しますか？")) return;
    chosen_.process = choice->process;
    load([&](std::vector<Slot>& to_edit, bool is_new) {
        if (is_new) to_edit.front().notes.texts.front() = choice->first_text;
    });
}

void LedgerCommands::ask_for_ledger() {
    if (chosen_.job.isEmpty()) {
        ui::inform("工事を選択してください。");
        call_job();
    } else if (chosen_.process.name.isEmpty()) {
        ui::inform("工種を選択してください。");
        change_process();
    }
}

bool LedgerCommands::may_replace(const QString& by, const QString& asked) {
    page_.save_slot(false);
    if (!work_.has_changes()) return true;
    return ui::confirm("工事写真台帳の変更が登録されていません。\n" + by + "と、この変更は失われます。\n\n" + asked,
                       ui::Default::no);
}

bool LedgerCommands::has_ledger() const {
    if (work_.ledger()) return true;
    ui::inform(chosen_.job.isEmpty() ? "工事を選択してください。" : "工種を選択してください。");
    return false;
}

void LedgerCommands::load(const std::function<void(std::vector<Slot>&, bool)>& prepare) {
    const ui::Busy busy;
    // Whatever fails below, the screen must not go on showing one ledger under the name of another.
    work_.close();
    show_header();
    page_.restart();
    if (!chosen_.is_complete()) return;

    bool is_new = false;
    QStringList unreadable;
    // Where this PC may only read the photo folder, and nobody has registered the job yet, there is no turn to take:
    // what was read is read again if a registration began meanwhile.
    for (bool undisturbed = false; !undisturbed;) {
        // Until the photos are copied: another PC's registration must not replace them between the rows and the
        // copies.
        const JobTurn turn{chosen_.job, sys::TurnFor::reading};
        std::vector<Slot> to_edit = registered_slots(shared_, chosen_, turn);
        called_up_ = ledger_version(shared_, chosen_);
        is_new = to_edit.empty();
        if (is_new) to_edit.resize(slot_count);
        if (prepare) prepare(to_edit, is_new);
        unreadable = open_work(to_edit);
        undisturbed = turn.undisturbed();
    }
    page_.restart();
    // A ledger without registered slots leaves the focus where it was.
    if (!is_new) page_.select_first_of_page();
    if (!unreadable.isEmpty()) {
        ui::show_error("次の写真を読み込めません。" + why_unread +
                       "\n写真を読み込み直すか削除するまで、ファイルはそのまま残ります。\n\n" + unreadable.join('\n'));
    }
}

QStringList LedgerCommands::open_work(const std::vector<Slot>& to_edit) {
    QStringList unreadable;
    // The copies of large photos take their time.
    const auto photos = std::ranges::count_if(to_edit, [](const Slot& slot) { return !slot.photo_path.isEmpty(); });
    const ui::ShownProgress shown{progress_, photos > 0};
    int copied = 0;
    work_.open(chosen_, to_edit, [&](int slot, const QString& path) {
        progress_.set_progress(++copied, photos);
        try {
            // Only the page shown is decoded: that is most of the time of a large ledger.
            const auto photo = sys::read_bytes(path);
            if (photo) check_photo(*photo);
            return photo.value_or(QByteArray{});
        } catch (const Failure&) {
            unreadable << named({.number = slot, .photo_path = path});
            return QByteArray{};
        }
    });
    return unreadable;
}

void LedgerCommands::show_header() {
    header_.job_number.set_text(chosen_.job);
    header_.job_name.set_text(chosen_.job_name);
    page_.show_process_name(chosen_.process.name);
}

void LedgerCommands::register_slots() {
    if (!has_ledger() || header_.job_name.is_empty()) return;
    page_.save_slot();
    show_header();
    refuse_unwritable_folder(chosen_.job);
    if (!ui::confirm("工事写真台帳に登録しますか？")) return;
    {
        const ui::Busy busy;
        const db::Value before = called_up_;
        // Registered once the rows are, though a photo may have to wait for its place.
        const auto registered = qScopeGuard([&] {
            if (called_up_ != before) work_.mark_registered();
        });
        register_ledger(shared_, work_, called_up_);
    }
    page_.empty_clipboard();
    page_.select_first_of_page();
    ui::inform("登録しました。");
}

void LedgerCommands::output_sheets(const std::function<void(report::Document&&)>& output) {
    std::optional<ui::Busy> busy{std::in_place};
    page_.save_slot();
    std::map<int, QString> left_out;
    for (const Slot& slot : work_.slots_with_unread_photos()) left_out[slot.number] = named(slot);
    const std::vector<Slot> photos = work_.slots_with_photos();
    report::Document document = ledger_sheets(chosen_.job, chosen_.job_name, photos, chosen_.process.name);
    busy.reset();
    {
        const report::UnpaintedPictures unpainted;
        output(std::move(document));
        for (const Slot& slot : photos) {
            if (unpainted.contains_file(slot.photo)) left_out[slot.number] = named(slot);
        }
    }
    QStringList named_left_out;
    for (const auto& [number, photo] : left_out) named_left_out << photo;
    tell_not_printed(named_left_out);
}

void LedgerCommands::preview() {
    if (has_ledger()) output_sheets([](report::Document&& document) { report::preview(std::move(document)); });
}

void LedgerCommands::print() {
    if (has_ledger()) output_sheets([this](report::Document&& document) { print(document); });
}

void LedgerCommands::print(const report::Document& document) {
    header_.to_pdf.checked() ? report::export_pdf(document) : report::print_with_dialog(document);
}

void LedgerCommands::print_all() {
    if (chosen_.job.isEmpty()) return ui::inform("工事を選択してください。");
    if (!report::choose_printer()) return;
    std::vector<Slot> registered;
    std::vector<Slot> photos;
    QSet<QString> left_out;
    for (bool undisturbed = false; !undisturbed;) {
        const ui::Busy busy;
        left_out.clear();
        const JobTurn turn{chosen_.job, sys::TurnFor::reading};
        registered = registered_photos(shared_, chosen_.job, turn);
        photos = registered;
        // A slot keeps a photo that cannot be read until the user replaces it: the paper has the others. Nothing is
        // decoded, and little of each file read: the paper decodes each photo as it is painted, and a job has
        // hundreds.
        std::erase_if(photos, [&](const Slot& slot) {
            try {
                const sys::FileView photo{slot.photo_path};
                check_photo(photo.bytes().value_or(QByteArray{}));
                return false;
            } catch (const Failure&) {
                left_out << slot.photo_path;
                return true;
            }
        });
        printed_photos_.reset();
        printed_photos_.emplace(photos);
        undisturbed = turn.undisturbed();
    }
    page_.empty_clipboard();
    if (photos.empty() && left_out.isEmpty()) return ui::inform("この工事の写真は登録されていません。");
    if (!photos.empty()) {
        // One whose head reads well may still not decode: the paper leaves it out as it is painted.
        const report::UnpaintedPictures unpainted;
        print(ledger_sheets(chosen_.job, chosen_.job_name, photos));
        for (const Slot& slot : photos) {
            if (unpainted.contains_path(slot.photo_path)) left_out << printed_photos_->registered_path(slot.photo_path);
        }
    }
    QStringList named_left_out;
    for (const Slot& slot : registered) {
        if (left_out.contains(slot.photo_path)) named_left_out << named(slot, true);
    }
    tell_not_printed(named_left_out);
}

}  // namespace pictureledger
