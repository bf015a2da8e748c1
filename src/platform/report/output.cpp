#include "platform/report/output.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "platform/report/painting.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/print_progress.h"
#include "platform/report/printer_dialog.h"
#include "platform/report/recorder.h"
#include "platform/report/typesetting.h"
#include "platform/system/memory.h"
#include "platform/text/failure.h"
#include "platform/ui/busy.h"
#include "platform/ui/lasting.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace report {
namespace {

PrinterChoice default_choice() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return {name.isEmpty() ? QPrinterInfo::availablePrinterNames().value(0) : name};
}

/// What the user chose last. The device also keeps what only its driver knows, such as the paper source.
struct Settings {
    PrinterChoice choice = default_choice();
    bool chosen_by_user = false;
    QPrinter device{QPrinter::HighResolution};
};

/// Made at first use, since asking for the printers is slow.
Settings& settings() {
    return ui::lasting<Settings>();
}

bool accepted(PrinterDialog& dialog) {
    const bool chosen = dialog.run();
    // The paper is made next, which holds up the events.
    if (QWidget* front = ui::front_window()) ui::show_uncovered(*front);
    if (!chosen) return false;
    settings().choice = dialog.choice();
    settings().chosen_by_user = true;
    return true;
}

QString file_name_for(const QString& name) {
    static const QRegularExpression forbidden{R"([/\\:*?"<>|])"};
    return QString{name}.replace(forbidden, "_") + ".pdf";
}

/// Somebody who did not choose PDF files expects paper, and is told why there will be none.
bool print_to_pdf(const QString& name, std::span<const Document> documents) {
    const QString question = "プリンターが登録されていません。\n代わりにPDFファイルに保存しますか？";
    return (settings().chosen_by_user || ui::confirm(question, ui::Default::yes)) && export_pdf(name, documents);
}

/// A paper of thousands of pages takes hundreds of megabytes while it is made and painted: they go back to the system
/// once it is done, however it ends, and the texts kept while it was set are forgotten with it.
struct HandsBackMemory {
    HandsBackMemory() = default;
    HandsBackMemory(const HandsBackMemory&) = delete;
    HandsBackMemory& operator=(const HandsBackMemory&) = delete;
    ~HandsBackMemory() {
        forget_overflowed_settings();
        sys::return_free_memory_soon(&rest_settings);
    }
};

QString printing(const QString& name) {
    return QString{"「%1」を印刷しています。"}.arg(name);
}

/// Before anything is shown of a print.
void require_chosen_printer() {
    const QString& printer = settings().choice.printer;
    if (QPrinterInfo::printerInfo(printer).isNull()) {
        throw Failure{QString{"プリンター「%1」が見つかりません。"}.arg(printer)};
    }
}

/// One print job on the printer of the lasting choice, or a `Failure`: the printer may go between the jobs of a
/// request.
void send_to_chosen_printer(const Document& document, const PageProgress& progress) {
    require_chosen_printer();
    const PrinterChoice& choice = settings().choice;
    select_printer(settings().device, choice);
    send_to_printer(settings().device, document, progress);
}

}  // namespace

PrinterChoice printer_choice() {
    if (const Recorder* recorder = Recorder::active()) return recorder->choice();
    return settings().choice;
}

void use_default_printer() {
    if (Recorder* recorder = Recorder::active()) return recorder->use_default_printer();
    settings().choice = default_choice();
    settings().chosen_by_user = false;
}

bool choose_printer() {
    if (Recorder* recorder = Recorder::active()) return recorder->choose_printer();
    PrinterDialog dialog{QPrinterInfo::availablePrinterNames(), settings().choice, settings().device};
    return accepted(dialog);
}

bool print(const Document& document) {
    const HandsBackMemory hands_back;
    if (Recorder* recorder = Recorder::active()) return recorder->receive(document, Route::printer);
    if (settings().choice.printer.isEmpty()) return print_to_pdf(document.name, std::span{&document, 1});
    require_chosen_printer();
    const ui::Busy busy;
    PrintProgress progress{printing(document.name), std::ssize(document.pages)};
    send_to_chosen_printer(document, progress.counter());
    return true;
}

// A paper made for printing alone is handed on, not copied, where it is kept.
bool print(Document&& document) {
    const HandsBackMemory hands_back;
    if (Recorder* recorder = Recorder::active()) return recorder->receive(std::move(document), Route::printer);
    return print(std::as_const(document));
}

bool print_with_dialog(const Document& document) {
    // The paper has been made before the dialog: a print given up there hands its memory back all the same.
    const HandsBackMemory hands_back;
    if (Recorder::active()) return choose_printer() && print(document);
    PrinterDialog dialog{QPrinterInfo::availablePrinterNames(), settings().choice, settings().device,
                         static_cast<int>(document.pages.size())};
    return accepted(dialog) && print(dialog.chosen_pages(document));
}

bool export_pdf(const Document& document) {
    return export_pdf(document.name, std::span{&document, 1});
}

bool print_all(const QString& name, std::span<const Document> documents) {
    const HandsBackMemory hands_back;
    if (printer_choice().printer.isEmpty()) {
        return Recorder::active() ? export_pdf(name, documents) : print_to_pdf(name, documents);
    }
    if (Recorder::active()) {
        return std::ranges::all_of(documents, [](const Document& document) { return print(document); });
    }
    // One bar for all the jobs, which are often a page or two each.
    require_chosen_printer();
    const ui::Busy busy;
    const qsizetype pages = page_count(documents);
    PrintProgress progress{printing(name), pages};
    qsizetype printed = 0;
    for (const Document& document : documents) {
        send_to_chosen_printer(document,
                               [&](qsizetype painted, qsizetype) { progress.count(printed + painted, pages); });
        printed += std::ssize(document.pages);
    }
    return true;
}

bool print_all(const QString& name, std::vector<Document>&& documents) {
    if (!Recorder::active() || printer_choice().printer.isEmpty()) return print_all(name, std::span{documents});
    const HandsBackMemory hands_back;
    return std::ranges::all_of(documents, [](Document& document) { return print(std::move(document)); });
}

bool export_pdf(const QString& name, std::span<const Document> documents) {
    const HandsBackMemory hands_back;
    if (Recorder* recorder = Recorder::active()) {
        // The recorder keeps one document per file. A copy of one shares the pages that wait in its file.
        if (documents.size() == 1) {
            return recorder->receive({.name = name, .paper = documents[0].paper, .pages = documents[0].pages},
                                     Route::pdf);
        }
        return recorder->receive(joined(name, documents), Route::pdf);
    }
    const auto path = ui::choose_file_to_save(file_name_for(name), "PDFファイル (*.pdf)");
    if (!path) return false;
    const ui::Busy busy;
    PrintProgress progress{QString{"「%1」をPDFファイルに保存しています。"}.arg(name), page_count(documents)};
    write_pdf(name, documents, *path, progress.counter());
    return true;
}

void preview(Document document, Zoom zoom) {
    const HandsBackMemory hands_back;
    if (Recorder* recorder = Recorder::active()) {
        recorder->receive(std::move(document), Route::preview);
    } else {
        PreviewDialog{std::move(document), zoom}.run();
    }
}

void open_preview(Document document, Zoom zoom) {
    if (Recorder::active()) return preview(std::move(document), zoom);
    // It stays open beside the window, holding the paper: its memory goes back once the preview has closed.
    QObject::connect(PreviewDialog::open_beside(std::move(document), zoom), &QObject::destroyed,
                     [] { const HandsBackMemory hands_back; });
}

bool preview_or_print(Document document, bool wants_preview, Zoom zoom) {
    if (!wants_preview) return print(std::move(document));
    preview(std::move(document), zoom);
    return true;
}

bool preview_or_print_all(const QString& name, std::span<const Document> documents, bool wants_preview, Zoom zoom) {
    if (!wants_preview) return print_all(name, documents);
    const bool one_paper = std::ranges::all_of(
        documents, [&](const Document& document) { return document.paper == documents.front().paper; });
    if (one_paper) {
        preview(joined(name, documents), zoom);
    } else {
        for (const Document& document : documents) preview(document, zoom);
    }
    return true;
}

bool preview_or_print_all(const QString& name, std::vector<Document>&& documents, bool wants_preview, Zoom zoom) {
    if (!wants_preview) return print_all(name, std::move(documents));
    const bool one_paper = std::ranges::all_of(
        documents, [&](const Document& document) { return document.paper == documents.front().paper; });
    if (!one_paper) return preview_or_print_all(name, std::span{documents}, wants_preview, zoom);
    preview(joined(name, std::move(documents)), zoom);
    return true;
}

Request::Request(QString name, bool wants_preview, Zoom zoom)
    : name_{std::move(name)},
      wants_preview_{wants_preview},
      to_printer_{!wants_preview && !printer_choice().printer.isEmpty()},
      zoom_{zoom} {}

Request::~Request() {
    const HandsBackMemory hands_back;
}

void Request::add(Document&& document) {
    if (to_printer_) {
        if (Recorder* recorder = Recorder::active()) {
            recorder->receive(std::move(document), Route::printer);
        } else {
            // The window that makes the papers counts them: a bar of its own for each job would only flicker.
            send_to_chosen_printer(document, [](qsizetype, qsizetype) {});
        }
        return;
    }
    if (runs_.empty() || !(runs_.back().paper == document.paper)) {
        runs_.push_back({.name = name_, .paper = document.paper, .pages = {}});
    }
    runs_.back().pages.append(std::move(document.pages));
}

bool Request::finish() {
    if (to_printer_) return true;
    std::vector<Document> runs = std::move(runs_);
    if (!wants_preview_) return print_all(name_, std::span{runs});
    for (Document& run : runs) preview(std::move(run), zoom_);
    return true;
}

}  // namespace report
