#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>
#include <span>
#include <vector>

#include "platform/report/document.h"

class QPrinter;

namespace report {

/// Told after each page painted on a printer or into a file, with the pages painted so far and all of them.
using PageProgress = std::function<void(qsizetype painted, qsizetype pages)>;

/// While one is in force, a picture that turns out not to decode as its page is painted leaves its place empty and
/// is listed here, and the paper goes on with the rest. With none it is a `Failure`, which ends the paper. The
/// innermost one lists; each lists a picture once, however often it is painted.
class UnpaintedPictures {
public:
    UnpaintedPictures();
    ~UnpaintedPictures();
    UnpaintedPictures(const UnpaintedPictures&) = delete;
    UnpaintedPictures& operator=(const UnpaintedPictures&) = delete;

    bool empty() const { return pictures_.empty(); }
    /// Whether the picture of these bytes, or the one read from this path, was left out.
    bool contains_file(const QByteArray& file) const;
    bool contains_path(const QString& path) const;

    // The side that painting calls.
    static UnpaintedPictures* active();
    void add(const Picture& picture);

private:
    UnpaintedPictures* outer_;
    std::vector<Picture> pictures_;
};

/// One page on white; at scale 1 a pixel of the form is a pixel of the image.
QImage page_image(const Document& document, int page_index, double scale = 1);

/// A PDF file with its fonts embedded.
QByteArray to_pdf(const Document& document);
/// One PDF file of several documents in their order, each page on its document's paper.
QByteArray to_pdf(const QString& title, std::span<const Document> documents, const PageProgress& progress = {});
/// Replaces the file, or throws a `Failure` and leaves it as it was.
void write_pdf(const Document& document, const QString& path);
void write_pdf(const QString& title, std::span<const Document> documents, const QString& path,
               const PageProgress& progress = {});

/// Gives the printer the document's paper and orientation, whatever the user chose; the paper source stays.
void set_report_printer(QPrinter& printer, const Document& document);
/// One print job, or a `Failure`.
void send_to_printer(QPrinter& printer, const Document& document, const PageProgress& progress = {});

}  // namespace report
