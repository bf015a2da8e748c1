#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTextLayout>
#include <cstdio>

#include "harness.h"
#include "platform/db/transaction.h"
#include "platform/report/measuring.h"
#include "platform/report/painting.h"
#include "platform/system/files.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "salesassist/screens/sales_window.h"
#include "salesassist/store/customer_lists.h"
#include "salesassist/store/open_board.h"
#include "support/office.h"

namespace {

using ui::keys::F2;

salesassist::SalesWindow& open_list(test::Office& office, const QString& list) {
    office.expect_message("登録しました。");
    auto& window = office.start<salesassist::SalesWindow>();
    office.choose("PageControl1", "顧客情報一覧");
    office.choose("PageControl3", list);
    office.press(F2);
    return window;
}

void compare_customer_list(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    open_list(office, "区分別顧客情報一覧");
    QWidget* rows = office.grid("DBGrid4").viewport();

    const auto first_rows = [&] {
        db::Cursor cursor = office.shared().open(
            "select * from DAT_SOVAN_S where (KU_06 < 10 or KU_06 is null or (KU_06 > 10 and KU_06 < 20)) "
            "and E_DATE04 is null");
        for (int count = 0; count < 100; ++count) cursor.next().value();
        rows->repaint();
    };
    comparison.run({.measured = [&] { office.press(F2); }, .floor = first_rows});
}

void compare_open_board(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    db::Connection& local = open_list(office, "営業進捗一覧").desk().local;
    const db::Rows board = local.rows("select * from OPENBORD");

    // The same records and steps read, and the same rows written.
    const auto copy = [&] {
        office.shared().rows(
            "select T_CD2, T_NAME01, LAST_DATE, TASK_1, TASK_2, TASK_3 from DAT_SOVAN_S where KU_06 between 1 and 9");
        for (const QString date : {"S_DATE1", "E_DATE1"}) {
            office.shared().rows(
                QString{"select T_CD2, CD, %1 from DAT_E_KOUTEI where %1 between "
                        "current_date - extract(day from current_date) + 1 and "
                        "current_date - extract(day from current_date) + 31"}
                    .arg(date));
        }
        db::Transaction tx{local};
        tx.run("delete from OPENBORD");
        for (const db::Row& lead : board) tx.insert("OPENBORD", lead.values());
        tx.commit();
        office.grid("DBGrid3").viewport()->repaint();
    };
    comparison.run({.measured = [&] { office.press(F2); }, .floor = copy});
}

void compare_progress_report(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    db::Connection& local = open_list(office, "営業進捗一覧").desk().local;
    office.click("SpeedButton1");
    const report::Document printed = office.printer.last();

    // The values of the leads read from a board that is open, as the page's is (reading it again from the database
    // was no part of the preview), and the pages put together.
    db::Dataset board{local};
    salesassist::declare_board_fields(board);
    salesassist::open_board(board, 0);
    bench::keep(board.count());
    const auto read_and_put_together = [&] {
        for (const db::Record lead : board.records()) {
            const db::Row& row = lead.row();
            for (int column = 0; column < static_cast<int>(row.columns().all().size()); ++column) {
                bench::keep(row.at(column).text());
            }
            bench::keep(lead[u"サイン"].text());
        }
        bench::put_together(printed);
    };
    comparison.run({.measured = [&] { office.click("SpeedButton1"); },
                    .floor = read_and_put_together,
                    .before_measured = [&] { office.printer.jobs.clear(); }});
}

void compare_labels(bench::Comparison& comparison, test::Office& office, salesassist::SalesWindow& window) {
    db::Connection& local = window.desk().local;
    office.click("SpeedButton14");
    const report::Document printed = office.printer.last();
    const salesassist::ListFilter listed{.status = office.find<ui::RadioGroup>("RadioGroup2").index()};

    // The customers read and their labels written, and the pages put together.
    const auto write_and_put_together = [&] {
        db::Dataset customers{office.shared()};
        salesassist::customer_list(listed).open(customers);
        salesassist::clear_labels(local);
        salesassist::write_labels(local, customers);
        bench::put_together(printed);
    };
    // The last round's paper hands its memory back a second after it, while a user would be reading it: that is
    // done before the next round, as it would be before the next print, and not at the start of it.
    const auto after_last_print = [&] {
        office.printer.jobs.clear();
        QCoreApplication::processEvents();
    };
    comparison.run({.measured = [&] { office.click("SpeedButton14"); },
                    .floor = write_and_put_together,
                    .before_measured = after_last_print});
}

void compare_address_labels(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    compare_labels(comparison, office, open_list(office, "区分別顧客情報一覧"));
}

struct LabelMemory {
    qsizetype pages = 0;
    double peak = 0, after = 0;
};

/// The labels of a list: the memory that making them and saving them as a PDF file take, and what stays once the
/// paper is gone and the program has handed back, a moment later, what it freed and what it keeps of their texts,
/// against its size at rest before any labels, the database engine's caches included.
LabelMemory label_memory(test::Office& office, double at_rest, const QString& status) {
    office.choose("RadioGroup2", status);
    const QString pdf = QFileInfo{"labels.pdf"}.absoluteFilePath();
    LabelMemory memory;
    bench::reset_peak();
    office.click("SpeedButton14");
    memory.pages = office.printer.last().pages.size();
    report::write_pdf(office.printer.last(), pdf);
    office.printer.jobs.clear();
    QTest::qWait(1'500);
    memory.peak = bench::status_megabytes("VmHWM");
    memory.after = bench::status_megabytes("VmRSS");
    std::fprintf(stderr, "lost_labels, %s: %lld pages; %.0f MB at rest, %.0f MB at the peak, %.0f MB after\n",
                 qPrintable(status), static_cast<long long>(memory.pages), at_rest, memory.peak, memory.after);
    if (memory.peak > 250 || memory.peak - at_rest > 170) throw std::runtime_error{"the labels took too much memory"};
    if (memory.after - at_rest > 20) throw std::runtime_error{"the labels kept their memory"};
    return memory;
}

/// The CSV file of the lost customers: what writing it takes, and what stays a moment later, against the program's
/// size at rest. Its rows come through a cursor of their own, so the list keeps only the rows it has shown.
void csv_memory(test::Office& office, double at_rest) {
    office.choose("RadioGroup2", "失　注");
    const QString path = QFileInfo{"customers.csv"}.absoluteFilePath();
    bench::reset_peak();
    office.expect_file_dialog(path);
    office.click("Button12");
    QTest::qWait(1'500);
    const double peak = bench::status_megabytes("VmHWM");
    const double after = bench::status_megabytes("VmRSS");
    std::fprintf(
        stderr,
        "lost_labels, the CSV file of the lost customers: %.0f MB at rest, %.0f MB at the peak, %.0f MB after\n",
        at_rest, peak, after);
    if (QFileInfo{path}.size() < 78'000 * 60) throw std::runtime_error{"not every lost customer was written"};
    if (peak > 250) throw std::runtime_error{"the CSV file took too much memory"};
    if (after - at_rest > 20) throw std::runtime_error{"the CSV file kept its memory"};
}

// The CSV file of the lost customers of a large office; their 78,001 labels on 4,876 pages, more texts than are kept;
// and then the 22,000 labels of all the others, whose texts fit.
void compare_lost_labels(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    auto& window = open_list(office, "区分別顧客情報一覧");
    const double at_rest = bench::status_megabytes("VmRSS");
    csv_memory(office, at_rest);
    if (label_memory(office, at_rest, "全 て").pages < 1'300) throw std::runtime_error{"the labels were not made"};
    if (label_memory(office, at_rest, "失　注").pages < 4'800) {
        throw std::runtime_error{"the labels of every lost customer were not made"};
    }
    compare_labels(comparison, office, window);
}

/// Gives every lost customer `copies` more rows, their numbers a million apart.
void copy_lost_customers(test::Office& office, int copies) {
    db::Transaction tx{office.shared()};
    for (int copy = 1; copy <= copies; ++copy) {
        tx.run(
            "insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, CD_TIKU, KU_04, KU_05, KU_06, T_KEY, T_NAME01, T_TEL, "
            "T_ZIP_CD, T_ADD_1, M_TEL, E_DATE01) "
            "select T_CD + :APART, T_CD2 + :APART, CD_TANTOU_1, CD_TIKU, KU_04, KU_05, KU_06, T_KEY, T_NAME01, "
            "T_TEL, T_ZIP_CD, T_ADD_1, M_TEL, E_DATE01 from DAT_SOVAN_S where KU_06 = 98 and T_CD < 1000000",
            {{"APART", copy * 1'000'000}});
    }
    tx.commit();
}

/// The lost customers copied, whose labels take no more memory than those of the customers once do: the pages that
/// wait for the printer or the file are not held, nor anything of each page or row while they are made.
void compare_lost_labels_copied(bench::Comparison& comparison, int copies, qsizetype pages) {
    test::Office office{test::Office::Contents::large};
    copy_lost_customers(office, copies);
    auto& window = open_list(office, "区分別顧客情報一覧");
    const double at_rest = bench::status_megabytes("VmRSS");
    if (label_memory(office, at_rest, "失　注").pages < pages) {
        throw std::runtime_error{"the labels of every lost customer were not made"};
    }
    compare_labels(comparison, office, window);
}

// Twice as many lost customers: 156,002 labels on 9,751 pages.
void compare_lost_labels_twice(bench::Comparison& comparison) {
    compare_lost_labels_copied(comparison, 1, 9'700);
}

// Four times as many: 312,004 labels on 19,501 pages.
void compare_lost_labels_four_times(bench::Comparison& comparison) {
    compare_lost_labels_copied(comparison, 3, 19'500);
}

/// The glyphs of every line of a paper's texts, shaped beforehand, with where its baseline lies: all that painting
/// them needs.
struct ShapedText {
    QList<QGlyphRun> runs;
    double ascent = 0;
};

std::vector<ShapedText> shaped_lines(const report::Document& document) {
    std::vector<ShapedText> shaped;
    for (const report::Page& page : document.pages) {
        for (const report::Item& item : page.items) {
            const auto* text = std::get_if<report::Text>(&item);
            if (!text || text->font.bold || text->text.contains(report::secret_mark)) {
                throw std::runtime_error{"the floor paints plain texts alone"};
            }
            for (const report::Text::Line& line : text->lines) {
                QTextLayout layout{line.text, report::master_font(text->font.family)};
                layout.beginLayout();
                QTextLine laid = layout.createLine();
                laid.setLineWidth(1e9);
                layout.endLayout();
                shaped.push_back({layout.glyphRuns(), laid.ascent()});
            }
        }
    }
    return shaped;
}

/// The same pages painted into a PDF file from the glyphs already shaped, as the layer places each line.
QByteArray pdf_of_shaped(const report::Document& document, const std::vector<ShapedText>& shaped) {
    constexpr double baseline = 0.88;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer{&file};
    writer.setTitle(document.name);
    writer.setCreator("HOLVENTA");
    writer.setPageSize(QPageSize{document.paper.format});
    writer.setPageOrientation(document.paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins({});
    QPainter painter{&writer};
    auto next = shaped.begin();
    for (const report::Page& page : document.pages) {
        if (&page != &document.pages.front()) writer.newPage();
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QTransform scaled = QTransform::fromScale(writer.logicalDpiX() / report::pixels_per_inch,
                                                        writer.logicalDpiX() / report::pixels_per_inch);
        for (const report::Item& item : page.items) {
            const auto& text = std::get<report::Text>(item);
            painter.setPen(text.color);
            for (const report::Text::Line& line : text.lines) {
                const QRectF ink = line.ink.translated(text.box.topLeft());
                painter.setTransform(scaled);
                painter.translate(ink.left(), ink.top() + ink.height() * baseline);
                painter.scale(ink.height() / report::master_height, ink.height() / report::master_height);
                for (const QGlyphRun& run : next->runs) painter.drawGlyphRun({0, -next->ascent}, run);
                ++next;
            }
        }
    }
    painter.end();
    return file.data();
}

// The lost customers' labels saved as a PDF file, against the same pages painted from glyphs shaped beforehand.
void compare_lost_labels_pdf(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    open_list(office, "区分別顧客情報一覧");
    office.choose("RadioGroup2", "失　注");
    office.click("SpeedButton14");
    const report::Document printed = office.printer.last();
    office.printer.jobs.clear();
    if (printed.pages.size() < 4'800) throw std::runtime_error{"the labels of every lost customer were not made"};
    const std::vector<ShapedText> shaped = shaped_lines(printed);
    const QString pdf = QFileInfo{"labels.pdf"}.absoluteFilePath();
    comparison.run({.measured = [&] { report::write_pdf(printed, pdf); },
                    .floor = [&] { sys::write_bytes(pdf, pdf_of_shaped(printed, shaped)); }});
}

const bench::Case customer_list{"customer_list", 1.5, compare_customer_list};
const bench::Case open_board{"open_board", 3.0, compare_open_board};
const bench::Case progress_report{"progress_report", 1.5, compare_progress_report};
const bench::Case address_labels{"address_labels", 1.5, compare_address_labels};
const bench::Case lost_labels{"lost_labels", 1.5, compare_lost_labels, 3};
const bench::Case lost_labels_twice{"lost_labels_twice", 1.5, compare_lost_labels_twice, 3};
const bench::Case lost_labels_four_times{"lost_labels_four_times", 1.5, compare_lost_labels_four_times, 3};
const bench::Case lost_labels_pdf{"lost_labels_pdf", 1.5, compare_lost_labels_pdf, 3};

}  // namespace
