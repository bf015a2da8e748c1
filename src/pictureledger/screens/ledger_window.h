#pragma once

#include <optional>

#include "common/screens/main_window.h"
#include "common/store/databases.h"
#include "pictureledger/screens/ledger_commands.h"
#include "pictureledger/screens/storage_dialog.h"

namespace pictureledger {

/// 工事写真台帳: the job's fields above the ledger's page, and the keys that route to its commands.
class LedgerWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 2;

    LedgerWindow();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void set_keys();
    void connect_job_number();
    void start();

    common::LocalDatabase local_{"..\\LOCAL\\pictureledger.fdb", &making()};
    WorkLedger work_{local_};
    std::optional<StorageDialog> storage_dialog_;

    ui::Edit* job_number_ = new ui::Edit{"E_K_NO", {.width = 94, .max_length = 20, .input = ui::InputMode::closed}};
    ui::Edit* job_name_ = new ui::Edit{"E_K_NAME", {.read_only = true}};
    ui::CheckBox* to_pdf_ = new ui::CheckBox{"CheckBox1", "ＰＤＦ出力"};
    LedgerPage* page_;
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    LedgerCommands commands_{shared(), work_, {*job_number_, *job_name_, *to_pdf_}, *page_, *progress_};
};

}  // namespace pictureledger
