#pragma once

#include <QPageSize>
#include <QString>
#include <span>
#include <vector>

#include "platform/report/document.h"

// Where documents go. A program has one printer choice, which lasts until it ends. In tests a `Recorder` stands in
// for every dialog, window and printer named here.
namespace report {

struct PrinterChoice {
    QString printer;  ///< empty: PDF files instead, the only choice on a computer without a printer
    QPageSize::PageSizeId paper = QPageSize::A4;  ///< for forms that adapt to it; a document prints on its own paper
    int copies = 1;

    bool operator==(const PrinterChoice&) const = default;
};

PrinterChoice printer_choice();
/// Forgets the choice: the system's default printer again.
void use_default_printer();
/// The printer set-up dialog. False when it is cancelled.
bool choose_printer();

/// Prints on the chosen printer without asking, or throws a `Failure`. With PDF as the choice it asks for the file,
/// and is false when that is cancelled.
bool print(const Document& document);
bool print(Document&& document);
/// The same after a dialog for the printer, the copies and the pages. False when it is cancelled.
bool print_with_dialog(const Document& document);
/// Asks for a file, proposing the document's name, and writes it. False when it is cancelled.
bool export_pdf(const Document& document);

/// The papers of one request, in their order. On a printer each is a job of its own, as `print` sends it; with PDF
/// as the choice they are one file, proposed as `name`, and one question. False when that is cancelled.
bool print_all(const QString& name, std::span<const Document> documents);
/// The same for papers made for this request alone, which are handed on, not copied, where they are kept.
bool print_all(const QString& name, std::vector<Document>&& documents);
/// One file of all of them, proposed as `name`. False when it is cancelled.
bool export_pdf(const QString& name, std::span<const Document> documents);

enum class Zoom { page_width, whole_page };

/// Returns when the user closes the preview, which can print and save by itself.
void preview(Document document, Zoom zoom = Zoom::page_width);
/// Returns at once; the preview stays until it or the window in front is closed.
void open_preview(Document document, Zoom zoom = Zoom::page_width);

/// For screens with a "プレビュー" switch. False only when `print` is.
bool preview_or_print(Document document, bool wants_preview, Zoom zoom = Zoom::page_width);
/// The same for the papers of one request: `print_all`, or one preview of all their pages. A preview shows one paper,
/// so papers of different sizes are previewed one after the other.
bool preview_or_print_all(const QString& name, std::span<const Document> documents, bool wants_preview,
                          Zoom zoom = Zoom::page_width);
/// The same for papers made for this request alone, whose pages are handed on, not copied.
bool preview_or_print_all(const QString& name, std::vector<Document>&& documents, bool wants_preview,
                          Zoom zoom = Zoom::page_width);

/// The papers of one request made one at a time, each sent as it comes, so that none is held once it has gone: on a
/// printer each is a job of its own at once, as `print` sends it; for a preview or a PDF file their pages go into one
/// paper of each size, which holds only its first pages. Otherwise it is `preview_or_print_all`.
class Request {
public:
    Request(QString name, bool wants_preview, Zoom zoom = Zoom::page_width);
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request();

    /// A printer that fails throws a `Failure`; the papers sent before it stay sent.
    void add(Document&& document);
    /// Shows the preview or writes the file, once every paper has been added. False when the file is not chosen.
    bool finish();

private:
    QString name_;
    bool wants_preview_;
    bool to_printer_;
    Zoom zoom_;
    std::vector<Document> runs_;  ///< for a preview or a file: the pages of each run of papers of one size
};

}  // namespace report
