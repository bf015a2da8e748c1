#include "platform/report/painting.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <utility>

#include "platform/report/picture.h"
#include "platform/report/typesetting.h"
#include "platform/system/files.h"
#include "platform/text/failure.h"

namespace report {
namespace {

// In heights of the font.
constexpr double baseline = 0.88;
constexpr double bold_stroke = 0.03;
constexpr double underline_stroke = 0.06;

thread_local UnpaintedPictures* innermost_unpainted = nullptr;

/// A photo gains nothing on paper beyond 300 dots an inch.
constexpr double finest_picture_scale = 300 / pixels_per_inch;

QPen to_qt(const Pen& pen) {
    return {pen.color, pen.width, pen.style, Qt::FlatCap, Qt::MiterJoin};
}

QBrush to_brush(const QColor& fill) {
    return fill.alpha() == 0 ? QBrush{} : QBrush{fill};
}

/// In the units of the master font, with the baseline at y = 0.
void paint_secret_marks(QPainter& painter, const QString& line, const QString& family) {
    constexpr double inner_scale = 0.66;
    for (qsizetype at = line.indexOf(secret_mark); at >= 0; at = line.indexOf(secret_mark, at + 1)) {
        painter.save();
        painter.translate(text_width(line.first(at), {family, high(master_height)}), 0);
        painter.drawText(QPointF{}, "◯");
        painter.translate(QPointF{0.5, 0.5 - baseline} * master_height * (1 - inner_scale));
        painter.scale(inner_scale, inner_scale);
        painter.drawText(QPointF{}, "秘");
        painter.restore();
    }
}

void paint_line(QPainter& painter, const Text& text, const Text::Line& line) {
    const QRectF ink = line.ink.translated(text.box.topLeft());
    if (text.underline) {
        painter.fillRect(QRectF{ink.left(), ink.bottom(), ink.width(), ink.height() * underline_stroke}, text.color);
    }
    const QTransform page = painter.transform();
    painter.translate(ink.left(), ink.top() + ink.height() * baseline);
    painter.scale(ink.height() / master_height, ink.height() / master_height);
    const QString characters = without_secret_marks(line.text);
    if (const std::optional<QGlyphRun> glyphs = master_glyphs(characters, text.font)) {
        painter.drawGlyphRun(QPointF{}, *glyphs);
    } else {
        painter.drawText(QPointF{}, characters);
    }
    paint_secret_marks(painter, line.text, text.font.family);
    if (text.font.bold) {
        // The fonts have no bold face, and each device would make up its own, some with a wider pitch.
        QPainterPath outline;
        outline.addText(0, 0, painter.font(), characters);
        painter.strokePath(
            outline, {QColor{text.color}, master_height * bold_stroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin});
    }
    painter.setTransform(page);
}

void paint(QPainter& painter, const Text& text) {
    // A clear ground paints nothing, but a PDF file would be given the steps of it around every text.
    if (const QColor fill = text.fill; fill.alpha() != 0) painter.fillRect(text.box, to_brush(fill));
    painter.setPen(text.color);
    for (const Text::Line& line : text.lines) paint_line(painter, text, line);
}

void paint(QPainter& painter, const Box& box) {
    painter.setPen(to_qt(box.pen));
    painter.setBrush(to_brush(box.fill));
    painter.drawRect(box.box);
}

void paint(QPainter& painter, const Ellipse& ellipse) {
    painter.setPen(to_qt(ellipse.pen));
    painter.setBrush(to_brush(ellipse.fill));
    painter.drawEllipse(ellipse.box);
}

void paint(QPainter& painter, const Rule& rule) {
    painter.setPen(to_qt(rule.pen));
    painter.drawLine(rule.box.topLeft(), rule.box.bottomRight());
}

void paint(QPainter& painter, const Picture& picture) {
    const double scale = std::min(painter.deviceTransform().m11(), finest_picture_scale);
    const QByteArray file =
        picture.path.isEmpty() ? picture.file : sys::read_bytes(picture.path).value_or(QByteArray{});
    QImage image;
    try {
        image = read_picture(file, (picture.box.size() * scale).toSize());
    } catch (const Failure&) {
        // A head that reads well may still hide an image that does not decode.
        UnpaintedPictures* unpainted = UnpaintedPictures::active();
        if (!unpainted) throw;
        return unpainted->add(picture);
    }
    painter.drawImage(picture.box, image);
}

void paint_page(QPainter& painter, const Page& page, double scale) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(QTransform::fromScale(scale, scale));
    // A page has texts of a few families, mostly one after another: the painter takes each family's font as it comes.
    QString family;
    for (const Item& item : page.items) {
        if (const Text* text = std::get_if<Text>(&item); text && text->font.family != family) {
            family = text->font.family;
            painter.setFont(master_font(family));
        }
        std::visit([&](const auto& one) { paint(painter, one); }, item);
    }
}

void set_paper(QPagedPaintDevice& device, const Paper& paper) {
    device.setPageSize(QPageSize{paper.format});
    device.setPageOrientation(paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

/// The device has the first document's paper already; a later document's paper holds from its first page on.
bool paint_pages(QPagedPaintDevice& device, std::span<const Document> documents, const PageProgress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const qsizetype pages = page_count(documents);
    qsizetype painted = 0;
    for (const Document& document : documents) {
        if (painted > 0 && !document.pages.empty()) set_paper(device, document.paper);
        for (const Page& page : document.pages) {
            if (painted > 0 && !device.newPage()) return false;
            paint_page(painter, page, device.logicalDpiX() / pixels_per_inch);
            ++painted;
            if (progress) progress(painted, pages);
        }
    }
    return painter.end();
}

bool paint_pdf(QIODevice& file, const QString& title, std::span<const Document> documents,
               const PageProgress& progress) {
    QPdfWriter writer{&file};
    writer.setTitle(title);
    writer.setCreator("HOLVENTA");
    if (!documents.empty()) set_paper(writer, documents.front().paper);
    writer.setPageMargins({});
    return paint_pages(writer, documents, progress);
}

}  // namespace

UnpaintedPictures::UnpaintedPictures() : outer_{std::exchange(innermost_unpainted, this)} {}

UnpaintedPictures::~UnpaintedPictures() {
    innermost_unpainted = outer_;
}

bool UnpaintedPictures::contains_file(const QByteArray& file) const {
    return std::ranges::any_of(pictures_,
                               [&](const Picture& picture) { return picture.path.isEmpty() && picture.file == file; });
}

bool UnpaintedPictures::contains_path(const QString& path) const {
    return std::ranges::any_of(pictures_, [&](const Picture& picture) { return picture.path == path; });
}

UnpaintedPictures* UnpaintedPictures::active() {
    return innermost_unpainted;
}

void UnpaintedPictures::add(const Picture& picture) {
    if (picture.path.isEmpty() ? !contains_file(picture.file) : !contains_path(picture.path)) {
        pictures_.push_back(picture);
    }
}

QImage page_image(const Document& document, int page_index, double scale) {
    QImage image{(document.paper.size() * scale).toSize(), QImage::Format_RGB32};
    image.fill(Qt::white);
    QPainter painter{&image};
    paint_page(painter, document.pages.at(page_index), scale);
    painter.end();
    return image;
}

QByteArray to_pdf(const Document& document) {
    return to_pdf(document.name, std::span{&document, 1});
}

QByteArray to_pdf(const QString& title, std::span<const Document> documents, const PageProgress& progress) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!paint_pdf(file, title, documents, progress)) throw Failure{"PDFを作成できませんでした。"};
    return file.data();
}

void write_pdf(const Document& document, const QString& path) {
    write_pdf(document.name, std::span{&document, 1}, path);
}

// Each page goes into the file as it is painted, so that a file of any size takes no memory for what it holds.
void write_pdf(const QString& title, std::span<const Document> documents, const QString& path,
               const PageProgress& progress) {
    sys::write_through(path, [&](QIODevice& file) { return paint_pdf(file, title, documents, progress); });
}

void set_report_printer(QPrinter& printer, const Document& document) {
    printer.setDocName(document.name);
    printer.setFullPage(true);  // forms are measured from the edge of the paper, not of what the printer reaches
    set_paper(printer, document.paper);
}

void send_to_printer(QPrinter& printer, const Document& document, const PageProgress& progress) {
    set_report_printer(printer, document);
    if (!paint_pages(printer, std::span{&document, 1}, progress) || printer.printerState() == QPrinter::Error) {
        throw Failure{QString{"「%1」を印刷できませんでした。プリンターを確認してください。"}.arg(document.name)};
    }
}

}  // namespace report
