#pragma once

#include <functional>
#include <optional>

#include "common/screens/pickers/pickers.h"
#include "common/store/jobs.h"
#include "pictureledger/screens/ledger_page.h"
#include "pictureledger/screens/process_picker.h"
#include "pictureledger/store/printed_photos.h"
#include "platform/report/document.h"
#include "platform/ui/busy.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"

namespace pictureledger {

/// The fields above the enlarged photo: the ledger's job, and whether it prints to a PDF file.
struct LedgerHeader {
    ui::Edit& job_number;
    ui::Edit& job_name;
    ui::CheckBox& to_pdf;
};

/// The ledger's workflow: choosing its job and process, opening it as it is registered, registering and printing it.
class LedgerCommands {
public:
    LedgerCommands(db::Connection& shared, WorkLedger& work, LedgerHeader header, LedgerPage& page,
                   ui::ProgressBar& progress)
        : shared_{shared}, work_{work}, header_{header}, page_{page}, progress_{progress} {}

    /// Brings the ledgers up to date and finishes a registration that was cut short. False while no login is in force.
    bool start();
    /// The ledger that the schedule handed over, with its notes.
    void take_over(const HandOver& handed);

    /// From the list of all jobs, and then its process.
    void call_job();
    /// The job of the number typed in the header.
    void look_up_job();
    /// False when the user keeps the ledger on screen, with a change that is not registered.
    bool clear_job();
    void change_process();
    /// Says what is missing for a ledger to open, and asks for it.
    void ask_for_ledger();
    /// Whether a ledger is open; if not, says what is missing.
    bool has_ledger() const;

    void register_slots();
    void preview();
    void print();
    /// The registered photos of every process of the job.
    void print_all();

private:
    /// False when the user keeps the ledger on screen rather than lose its change.
    bool take_job(const common::Job& job);
    /// Whether the open ledger may give way `by` another: a change that is not registered would be lost, and the
    /// user is asked first. No keeps the ledger and what was chosen for it.
    bool may_replace(const QString& by, const QString& asked);
    /// Opens the chosen ledger as it is registered. `prepare` may change its slots, and is told whether they are new.
    void load(const std::function<void(std::vector<Slot>&, bool is_new)>& prepare = {});
    /// Gives the work ledger these slots and their photos; names those that cannot be read.
    QStringList open_work(const std::vector<Slot>& to_edit);
    void show_header();
    /// Hands the ledger's paper to `output`, and then names the photos that it left out: those that could not be
    /// read at the opening, and those that did not decode as the paper was painted.
    void output_sheets(const std::function<void(report::Document&&)>& output);
    void print(const report::Document& document);

    db::Connection& shared_;
    WorkLedger& work_;
    LedgerHeader header_;
    LedgerPage& page_;
    ui::ProgressBar& progress_;
    common::Pickers pickers_{shared_};
    Ledger chosen_;
    /// The registered ledger's rows as they were called up, or last registered by this PC.
    db::Value called_up_;
    std::optional<ProcessPicker> process_picker_;
    std::optional<PrintedPhotos> printed_photos_;
};

}  // namespace pictureledger
