#include "pictureledger/screens/ledger_window.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QTimer>

#include "common/screens/focus_rules.h"
#include "common/screens/pickers/job_picker.h"
#include "common/screens/program.h"
#include "common/store/company_settings.h"
#include "common/store/login_file.h"
#include "pictureledger/reports/ledger_sheets.h"
#include "pictureledger/screens/once_painted.h"
#include "pictureledger/store/photo_folder.h"
#include "pictureledger/store/processes.h"
#include "pictureledger/store/registered_ledgers.h"
#include "platform/report/output.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/ui/busy.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace pictureledger {
namespace {

using namespace ui::keys;
using namespace ui::layout;

/// The server has the newest manual, when it has one.
void fetch_help() {
    const QString server = common::net_line(common::NetLine::server_folder);
    const QString manual = sys::program_name().toUpper() + ".PDF";
    try {
        if (!server.isEmpty()) sys::copy_file(server + '\\' + manual, manual);
    } catch (const Failure&) {
        // The copy on this PC will do.
    }
}

}  // namespace

LedgerWindow::LedgerWindow()
    : MainWindow{"工事写真台帳 " + common::product_title("HOLVENTA Ver2021"), {1000, 750}},
      page_{new LedgerPage{work_, Row{"工事番号", job_number_, job_name_, to_pdf_}}} {
    set_contents(Column{progress_, Grow{page_}}.spacing(0), 4);
    // The ledger opens in the middle of the screen, over the schedule that handed it its job.
    move(screen()->availableGeometry().center() - rect().center());
    to_pdf_->set_tab_stop(false);
    common::install_focus_rules(*this, {.amounts = false});
    set_keys();
    connect_job_number();

    // A file that is dropped on a field is for the window, not for the field.
    for (QWidget* child : findChildren<QWidget*>()) child->setAcceptDrops(false);
    setAcceptDrops(true);

    page_->on_ledger_needed += [this] { ask_for_ledger(); };
    on_show += [this] { start(); };
    on_close += remove_hand_over;
}

void LedgerWindow::set_keys() {
    set_help_and_exit_keys();
    keys_.set(F1, "Ｈｅｌｐ", [] {
        fetch_help();
        open_help();
    });
    keys_.set(F2, "工事呼出", [this] { call_job(); });
    keys_.set(F3, "登　録", [this] { register_slots(); });
    keys_.set(F4, "工種変更", [this] { change_process(); });
    keys_.set(F5, "▲ 前頁", [this] { page_->turn_page(-1); });
    keys_.set(F6, "▲ 前", [this] { page_->step_slot(-1); });
    keys_.set(F7, "▼ 次", [this] { page_->step_slot(+1); });
    keys_.set(F8, "▼ 次頁", [this] { page_->turn_page(+1); });
    keys_.set(F9, "ﾌﾟﾚﾋﾞｭｰ", [this] {
        if (has_ledger()) report::preview(sheets());
    });
    keys_.set(F10, "全印刷", [this] { print_all(); });
    keys_.set(F11, "印　刷", [this] {
        if (has_ledger()) print(sheets());
    });
    keys_.set(Shift + F1, "保管設定",
              [this] { (storage_dialog_ ? *storage_dialog_ : storage_dialog_.emplace()).run(); });
}

void LedgerWindow::connect_job_number() {
    job_number_->on_double_click += [this] { call_job(); };
    job_number_->on_change += [this] {
        if (job_number_->is_empty()) job_name_->clear();
    };
    job_number_->on_key += [this](ui::Key& key) {
        if (key.is(Qt::Key_Delete)) clear_job();
    };
    job_number_->on_return += [this] {
        common::JobPicker& picker = pickers_.job();
        picker.place_at(job_number_->mapToGlobal(QPoint{}));
        const QString number = job_number_->text();
        if (!number.isEmpty()) {
            const std::vector<common::Job> found = common::jobs_numbered(shared(), number);
            if (found.size() == 1) return take_job(found.front());
        }
        // Once its dialog has been shown, the look-up ends in the job number.
        if (const auto job = number.isEmpty() ? picker.pick() : picker.find_or_pick(number)) take_job(*job);
        job_number_->set_focus();
    };
}

void LedgerWindow::start() {
    bool may_work = false;
    ui::guarded([&] {
        upgrade_ledgers(shared());
        pickers_.settings.closing_month = common::closing_month(shared());
        work_.close();
        may_work = common::login_in_force(shared()).has_value();
    });
    if (!may_work) return close_unasked();
    // Before anything reads the photos of a registration that was cut short.
    ui::guarded([&] { finish_registration(shared()); });

    job_number_->set_focus();
    // A large ledger takes its time to copy: it is taken over on the window, with its bar.
    if (auto handed = take_hand_over())
        new OncePainted{*this, [this, handed = std::move(*handed)] { take_over(handed); }};
}

void LedgerWindow::take_over(const HandOver& handed) {
    require_usable_job_number(handed.ledger.job);
    chosen_ = handed.ledger;
    const auto scheduled = scheduled_notes(shared(), chosen_);
    load([&](std::vector<Slot>& to_edit, bool is_new) {
        if (scheduled && is_new) to_edit.front().notes = *scheduled;
        if (scheduled) return;
        for (Slot& slot : to_edit) slot.notes.fill_blanks(handed.notes);
    });
    page_->select_first_of_page();
    sys::make_folder_path(job_folder(chosen_.job));
}

void LedgerWindow::call_job() {
    pickers_.job().set_completion(common::Completion::any);
    pickers_.job().set_payment(common::Payment::any);
    const auto job = pickers_.job().pick();
    if (!job || job->K_NO.isEmpty()) return;
    take_job(*job);
    change_process();
    sys::make_folder_path(job_folder(chosen_.job));
}

void LedgerWindow::take_job(const common::Job& job) {
    if (job.K_NO.isEmpty()) return;
    require_usable_job_number(job.K_NO);
    if (job.K_NO == chosen_.job && work_.ledger()) return show_header();
    chosen_.job = job.K_NO;
    chosen_.job_name = job.K_NAME1;
    load();
}

void LedgerWindow::clear_job() {
    chosen_ = {};
    load();
}

void LedgerWindow::change_process() {
    if (chosen_.job.isEmpty()) return ask_for_ledger();
    if (!process_picker_) process_picker_.emplace(shared());
    const auto choice = process_picker_->pick(chosen_.job);
    if (!choice) return;
    chosen_.process = choice->process;
    load([&](std::vector<Slot>& to_edit, bool is_new) {
        if (is_new) to_edit.front().notes.texts.front() = choice->first_text;
    });
}

void LedgerWindow::ask_for_ledger() {
    if (chosen_.job.isEmpty()) {
        ui::inform("工事を選択してください。");
        call_job();
    } else if (chosen_.process.name.isEmpty()) {
        ui::inform("工種を選択してください。");
        change_process();
    }
}

bool LedgerWindow::has_ledger() const {
    if (work_.ledger()) return true;
    ui::inform(chosen_.job.isEmpty() ? "工事を選択してください。" : "工種を選択してください。");
    return false;
}

void LedgerWindow::load(const std::function<void(std::vector<Slot>&, bool)>& prepare) {
    const ui::Busy busy;
    // Whatever fails below, the screen must not go on showing one ledger under the name of another.
    work_.close();
    show_header();
    page_->restart();
    if (!chosen_.is_complete()) return;

    std::vector<Slot> to_edit = registered_slots(shared(), chosen_);
    const bool is_new = to_edit.empty();
    if (is_new) to_edit.resize(slot_count);
    if (prepare) prepare(to_edit, is_new);

    QStringList unreadable;
    {
        // The copies of large photos take their time.
        const auto photos = std::ranges::count_if(to_edit, [](const Slot& slot) { return !slot.photo_path.isEmpty(); });
        const ui::ShownProgress shown{*progress_, photos > 0};
        int copied = 0;
        work_.open(chosen_, to_edit, [&](const QString& path) {
            progress_->set_progress(++copied, photos);
            try {
                // Only the page shown is decoded: that is most of the time of a large ledger.
                const auto photo = sys::read_bytes(path);
                if (photo) check_photo(*photo);
                return photo.value_or(QByteArray{});
            } catch (const Failure&) {
                unreadable << path;
                return QByteArray{};
            }
        });
        page_->restart();
    }
    // A ledger without registered slots leaves the focus where it was.
    if (!is_new) page_->select_first_of_page();
    if (!unreadable.isEmpty()) ui::show_error("次の写真を読み込めません。\n" + unreadable.join('\n'));
}

void LedgerWindow::show_header() {
    job_number_->set_text(chosen_.job);
    job_name_->set_text(chosen_.job_name);
    page_->show_process_name(chosen_.process.name);
}

void LedgerWindow::register_slots() {
    if (!has_ledger() || job_name_->is_empty()) return;
    page_->save_slot();
    show_header();
    if (!ui::confirm("工事写真台帳に登録しますか？")) return;
    {
        const ui::Busy busy;
        register_ledger(shared(), work_);
    }
    page_->empty_clipboard();
    page_->select_first_of_page();
    ui::inform("登録しました。");
}

report::Document LedgerWindow::sheets() {
    const ui::Busy busy;
    page_->save_slot();
    return ledger_sheets(chosen_.job, chosen_.job_name, work_.slots_with_photos(), chosen_.process.name);
}

void LedgerWindow::print(const report::Document& document) {
    to_pdf_->checked() ? report::export_pdf(document) : report::print_with_dialog(document);
}

void LedgerWindow::print_all() {
    if (chosen_.job.isEmpty()) return ui::inform("工事を選択してください。");
    if (!report::choose_printer()) return;
    const std::vector<Slot> photos = registered_photos(shared(), chosen_.job);
    page_->empty_clipboard();
    if (photos.empty()) return ui::inform("この工事の写真は登録されていません。");
    print(ledger_sheets(chosen_.job, chosen_.job_name, photos));
}

void LedgerWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->setDropAction(Qt::CopyAction);  // the file stays where it is
    event->accept();
}

void LedgerWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> files = event->mimeData()->urls();
    if (files.isEmpty()) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Once the drag has ended: a message must not hold up the program that the file comes from.
    QTimer::singleShot(0, this,
                       [this, path = files.last().toLocalFile(), place = mapToGlobal(event->position().toPoint())] {
                           activateWindow();
                           ui::guarded([&] { page_->drop_photo(path, place); });
                       });
}

}  // namespace pictureledger
