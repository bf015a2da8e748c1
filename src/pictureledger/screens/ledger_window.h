#pragma once

#include <optional>

#include "common/screens/main_window.h"
#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "common/store/jobs.h"
#include "pictureledger/screens/ledger_page.h"
#include "pictureledger/screens/process_picker.h"
#include "pictureledger/screens/storage_dialog.h"
#include "platform/report/document.h"
#include "platform/ui/busy.h"

namespace pictureledger {

/// 工事写真台帳: chooses the job and the process, and registers and prints their photos.
class LedgerWindow : public common::MainWindow {
public:
    LedgerWindow();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void set_keys();
    void connect_job_number();
    void start();
    void take_over(const HandOver& handed);

    void call_job();
    void take_job(const common::Job& job);
    void clear_job();
    void change_process();
    void ask_for_ledger();
    /// Whether a ledger is open; if not, says what is missing.
    bool has_ledger() const;
    /// Opens the chosen ledger as it is registered. `prepare` may change its slots, and is told whether they are new.
    void load(const std::function<void(std::vector<Slot>&, bool is_new)>& prepare = {});
    void show_header();

    void register_slots();
    report::Document sheets();
    void print(const report::Document& document);
    void print_all();

    common::LocalDatabase local_{"..\\LOCAL\\pictureledger.fdb"};
    common::Pickers pickers_{shared()};
    Ledger chosen_;
    WorkLedger work_{local_};
    std::optional<ProcessPicker> process_picker_;
    std::optional<StorageDialog> storage_dialog_;

    ui::Edit* job_number_ = new ui::Edit{"E_K_NO", {.width = 94, .max_length = 20, .input = ui::InputMode::closed}};
    ui::Edit* job_name_ = new ui::Edit{"E_K_NAME", {.read_only = true}};
    ui::CheckBox* to_pdf_ = new ui::CheckBox{"CheckBox1", "ＰＤＦ出力"};
    LedgerPage* page_;
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
};

}  // namespace pictureledger
