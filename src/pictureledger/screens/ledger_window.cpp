#include "pictureledger/screens/ledger_window.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QTimer>

#include "common/screens/focus_rules.h"
#include "common/screens/program.h"
#include "pictureledger/store/processes.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/ui/errors.h"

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

    page_->on_ledger_needed += [this] { commands_.ask_for_ledger(); };
    // Every edit is in the work ledger at once, except a date that is being typed.
    unregistered_change = [this] {
        ui::guarded([&] { page_->save_slot(false); });
        return work_.has_changes() ? QString{"工事写真台帳"} : QString{};
    };
    on_show += [this] { start(); };
    on_close += remove_hand_over;
}

void LedgerWindow::set_keys() {
    set_help_and_exit_keys();
    keys_.set(F1, "Ｈｅｌｐ", [] {
        fetch_help();
        open_help();
    });
    keys_.set(F2, "工事呼出", [this] { commands_.call_job(); });
    keys_.set(F3, "登　録", [this] { commands_.register_slots(); });
    keys_.set(F4, "工種変更", [this] { commands_.change_process(); });
    keys_.set(F5, "▲ 前頁", [this] {
        if (commands_.has_ledger()) page_->turn_page(-1);
    });
    keys_.set(F6, "▲ 前", [this] {
        if (commands_.has_ledger()) page_->step_slot(-1);
    });
    keys_.set(F7, "▼ 次", [this] {
        if (commands_.has_ledger()) page_->step_slot(+1);
    });
    keys_.set(F8, "▼ 次頁", [this] {
        if (commands_.has_ledger()) page_->turn_page(+1);
    });
    keys_.set(F9, "ﾌﾟﾚﾋﾞｭｰ", [this] { commands_.preview(); });
    keys_.set(F10, "全印刷", [this] { commands_.print_all(); });
    keys_.set(F11, "印　刷", [this] { commands_.print(); });
    keys_.set(Shift + F1, "保管設定",
              [this] { (storage_dialog_ ? *storage_dialog_ : storage_dialog_.emplace()).run(); });
}

void LedgerWindow::connect_job_number() {
    job_number_->on_double_click += [this] { commands_.call_job(); };
    job_number_->on_change += [this] {
        if (job_number_->is_empty()) job_name_->clear();
    };
    job_number_->on_key += [this](ui::Key& key) {
        if (key.is(Qt::Key_Delete) && !commands_.clear_job()) key.consume();
    };
    job_number_->on_return += [this] { commands_.look_up_job(); };
}

void LedgerWindow::start() {
    if (!commands_.start()) return close_unasked();
    job_number_->set_focus();
    // A large ledger takes its time to copy: it is taken over on the window, which is on the screen, with its bar.
    if (auto handed = take_hand_over()) ui::guarded([&] { commands_.take_over(*handed); });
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
