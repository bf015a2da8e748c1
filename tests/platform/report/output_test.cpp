#include <gmock/gmock.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/report/painting.h"
#include "platform/report/picture.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/printer_dialog.h"
#include "platform/report/recorder.h"
#include "platform/report/report.h"
#include "platform/system/files.h"
#include "platform/text/failure.h"
#include "platform/ui/errors.h"
#include "support/disk_full.h"
#include "support/freed_memory.h"
#include "support/patience.h"
#include "support/sample_photos.h"

namespace report {
namespace {

using testing::ElementsAre;

Document three_pages() {
    Form form{.name = "発注書", .paper = a4_landscape};
    for (const char* text : {"一", "二", "三"}) form.rows.emplace_back(500).text({0, 0}, text);
    return lay_out(form);
}

void expect_three_landscape_pages(const QByteArray& pdf) {
    EXPECT_EQ(pdf.count("/Type /Page\n"), 3);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842.000000 595.000000]"));
    EXPECT_TRUE(pdf.contains("/FontFile2")) << "the font is embedded";
}

/// Works the next modal dialog as soon as it is open.
void in_next_dialog(std::function<void(QWidget&)> work) {
    QTimer::singleShot(0, [work] { work(*QApplication::activeModalWidget()); });
}

/// Answers the file dialog that comes next with a file of `folder`.
void save_as(const QTemporaryDir& folder, const QString& name) {
    in_next_dialog([path = folder.filePath(name)](QWidget& dialog) {
        auto* file_name = dialog.findChild<QLineEdit*>("fileNameEdit");
        file_name->setText(path);
        QTest::keyClick(file_name, Qt::Key_Return);
    });
}

/// The head of a picture, which tells its size, without the picture.
QByteArray picture_cut_short() {
    QImage image{40, 30, QImage::Format_RGB32};
    image.fill(Qt::gray);
    QByteArray file;
    QBuffer buffer{&file};
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return file.chopped(20);
}

Document pages(int count, const QByteArray& picture_on_last = {}) {
    Form form{.name = "工程表", .paper = a4_landscape};
    for (int page = 1; page <= count; ++page) {
        Band& row = form.rows.emplace_back(500);
        row.text({0, 0}, QString::number(page));
        if (page == count && !picture_on_last.isNull()) row.picture({0, 100, 200, 200}, picture_on_last);
    }
    return lay_out(form);
}

QWidget* print_progress() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "print_progress") return window;
    }
    return nullptr;
}

/// The values of the print's bar as the screen saw them.
class PaintedProgress : public QObject {
public:
    PaintedProgress() { qApp->installEventFilter(this); }
    ~PaintedProgress() override { qApp->removeEventFilter(this); }

    std::vector<int> values;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* bar = qobject_cast<QProgressBar*>(watched);
        if (event->type() == QEvent::Paint && bar && bar->window()->objectName() == "print_progress") {
            values.push_back(bar->value());
        }
        return false;
    }
};

TEST(Output, APdfHasEveryPageAndAFailedWriteIsReported) {
    const QTemporaryDir folder;
    write_pdf(three_pages(), folder.filePath("発注書.pdf"));
    expect_three_landscape_pages(sys::read_bytes(folder.filePath("発注書.pdf")).value());
    EXPECT_THROW(write_pdf(three_pages(), folder.filePath("発注書.pdf/inside.pdf")), Failure);
}

// On a disk that fills up, a PDF saved over an older one fails with the file's name and keeps the older one whole,
// even when all but its last bytes fit.
TEST(Output, APdfThatDoesNotFitKeepsTheOldFile) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("発注書.pdf");
    write_pdf(three_pages(), path);
    const qsizetype whole = QFileInfo{path}.size();
    for (const qsizetype room : {whole / 2, whole - 1}) {
        sys::write_bytes(path, "old");
        {
            const test::DiskFull full{static_cast<rlim_t>(room)};
            EXPECT_THAT([&] { write_pdf(three_pages(), path); },
                        testing::ThrowsMessage<Failure>(
                            testing::HasSubstr(("ファイルに書き込めません。\n" + path).toStdString())))
                << room;
        }
        EXPECT_EQ(sys::read_bytes(path), "old") << room;
    }
}

TEST(Output, ManyPapersAreOnePdfEachPageOnItsOwnPaper) {
    Form portrait{.name = "請書", .paper = a4_portrait};
    portrait.rows.emplace_back(500).text({0, 0}, "四");
    const Document papers[] = {three_pages(), lay_out(portrait), three_pages()};
    const QByteArray pdf = to_pdf("一式", papers);
    EXPECT_EQ(pdf.count("/Type /Page\n"), 7);
    EXPECT_EQ(pdf.count("/MediaBox [0 0 842.000000 595.000000]"), 6);
    EXPECT_EQ(pdf.count("/MediaBox [0 0 595.000000 842.000000]"), 1);

    Recorder recorder;
    EXPECT_TRUE(print_all("一式", papers));
    recorder.answer = PrinterChoice{};
    ASSERT_TRUE(choose_printer());
    EXPECT_TRUE(print_all("一式", papers));
    ASSERT_EQ(recorder.jobs.size(), 4);
    for (int job = 0; job < 3; ++job) EXPECT_EQ(recorder.jobs[job].route, Route::printer);
    EXPECT_EQ(recorder.jobs[3].route, Route::pdf);
    EXPECT_EQ(recorder.jobs[3].document.name, "一式");
    EXPECT_THAT(recorder.jobs[3].document.texts(), ElementsAre("一", "二", "三", "四", "一", "二", "三"));
}

TEST(Output, ThePapersOfOneRequestAreOnePreviewWhenTheyShareAPaper) {
    Form portrait{.name = "請書", .paper = a4_portrait};
    portrait.rows.emplace_back(500).text({0, 0}, "四");
    const Document landscape[] = {three_pages(), three_pages()};
    const Document mixed[] = {three_pages(), lay_out(portrait)};
    Recorder recorder;
    EXPECT_TRUE(preview_or_print_all("一式", landscape, true));
    EXPECT_TRUE(preview_or_print_all("一式", mixed, true));
    ASSERT_EQ(recorder.jobs.size(), 3);
    EXPECT_EQ(recorder.jobs[0].document.name, "一式");
    EXPECT_EQ(recorder.jobs[0].document.pages.size(), 6);
    for (const Recorder::Job& job : recorder.jobs) EXPECT_EQ(job.route, Route::preview);
    EXPECT_EQ(recorder.jobs[2].document.paper, a4_portrait);
}

TEST(Output, PapersHandedOnWholeComeOutAsTheSameJobs) {
    Form portrait{.name = "請書", .paper = a4_portrait};
    portrait.rows.emplace_back(500).text({0, 0}, "四");
    Recorder recorder;
    EXPECT_TRUE(preview_or_print_all("一式", std::vector{three_pages(), lay_out(portrait)}, false));
    EXPECT_TRUE(preview_or_print_all("一式", std::vector{three_pages(), three_pages()}, true));
    EXPECT_TRUE(preview_or_print_all("一式", std::vector{three_pages(), lay_out(portrait)}, true));
    ASSERT_EQ(recorder.jobs.size(), 5);
    EXPECT_EQ(recorder.jobs[0].route, Route::printer);
    EXPECT_THAT(recorder.jobs[0].document.texts(), ElementsAre("一", "二", "三"));
    EXPECT_THAT(recorder.jobs[1].document.texts(), ElementsAre("四"));
    EXPECT_EQ(recorder.jobs[2].route, Route::preview);
    EXPECT_EQ(recorder.jobs[2].document.name, "一式");
    EXPECT_THAT(recorder.jobs[2].document.texts(), ElementsAre("一", "二", "三", "一", "二", "三"));
    EXPECT_EQ(recorder.jobs[4].document.paper, a4_portrait);
    EXPECT_THAT(recorder.jobs[4].document.texts(), ElementsAre("四"));
}

// A request whose papers are made one by one: each is at the printer before the next is made; a preview or a file
// takes them all at the end, as one paper of each size in turn.
TEST(Output, PapersMadeOneByOneGoToThePrinterAtOnceAndToAPreviewOrFileAtTheEnd) {
    Form portrait{.name = "請書", .paper = a4_portrait};
    portrait.rows.emplace_back(500).text({0, 0}, "四");
    Recorder recorder;
    {
        Request request{"一式", false};
        request.add(three_pages());
        EXPECT_EQ(recorder.jobs.size(), 1);
        request.add(lay_out(portrait));
        EXPECT_TRUE(request.finish());
    }
    ASSERT_EQ(recorder.jobs.size(), 2);
    EXPECT_EQ(recorder.jobs[0].route, Route::printer);
    EXPECT_THAT(recorder.jobs[1].document.texts(), ElementsAre("四"));

    for (const bool wants_preview : {true, false}) {
        recorder.jobs.clear();
        recorder.answer = PrinterChoice{};
        ASSERT_TRUE(recorder.choose_printer());
        Request request{"一式", wants_preview};
        for (Document paper : {three_pages(), three_pages(), lay_out(portrait)}) request.add(std::move(paper));
        EXPECT_TRUE(recorder.jobs.empty());
        EXPECT_TRUE(request.finish());
        ASSERT_EQ(recorder.jobs.size(), wants_preview ? 2 : 1);
        EXPECT_EQ(recorder.jobs[0].route, wants_preview ? Route::preview : Route::pdf);
        EXPECT_EQ(recorder.jobs[0].document.name, "一式");
        const QStringList all{"一", "二", "三", "一", "二", "三"};
        EXPECT_EQ(recorder.jobs[0].document.texts(), wants_preview ? all : all + QStringList{"四"});
    }
}

TEST(Output, ThePrinterTakesTheDocumentsPaperAndAFailedJobIsReported) {
    const QTemporaryDir folder;
    QPrinter printer{QPrinter::HighResolution};
    printer.setPageSize(QPageSize{QPageSize::A3});
    printer.setOutputFileName(folder.filePath("job.pdf"));
    send_to_printer(printer, three_pages());
    expect_three_landscape_pages(sys::read_bytes(folder.filePath("job.pdf")).value());

    printer.setOutputFileName(folder.filePath("missing/job.pdf"));
    EXPECT_THROW(send_to_printer(printer, three_pages()), Failure);
}

TEST(Output, WithPdfAsTheLastingChoicePrintingAsksForAFile) {
    in_next_dialog([](QWidget& dialog) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_End);
        QTest::keyClick(dialog.findChild<QComboBox*>("paper"), Qt::Key_Down);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(choose_printer());
    const auto cancel = [](QWidget& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); };
    in_next_dialog(cancel);
    EXPECT_FALSE(choose_printer());
    EXPECT_EQ(printer_choice(), (PrinterChoice{.paper = QPageSize::A3}));

    in_next_dialog(cancel);
    EXPECT_FALSE(print(three_pages()));

    const QTemporaryDir folder;
    in_next_dialog([&](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        EXPECT_EQ(name->text(), "発注書.pdf");
        name->setText(folder.filePath("控え"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_TRUE(print(three_pages()));
    expect_three_landscape_pages(sys::read_bytes(folder.filePath("控え.pdf")).value());

    use_default_printer();
    EXPECT_EQ(printer_choice().paper, QPageSize::A4);
}

TEST(Output, AFileOfManyPagesShowsThePagesPaintedOnABarThatGoesWhenItIsDone) {
    const QTemporaryDir folder;
    const PaintedProgress painted;
    save_as(folder, "工程表.pdf");
    ASSERT_TRUE(export_pdf(pages(12)));
    const QByteArray pdf = sys::read_bytes(folder.filePath("工程表.pdf")).value();
    EXPECT_EQ(pdf.count("/Type /Page\n"), 12);

    ASSERT_FALSE(painted.values.empty());
    EXPECT_EQ(painted.values.front(), 0);
    EXPECT_EQ(painted.values.back(), 100);
    EXPECT_TRUE(std::ranges::is_sorted(painted.values));
    ASSERT_TRUE(print_progress());
    EXPECT_TRUE(print_progress()->isHidden());
    EXPECT_EQ(print_progress()->findChild<QLabel*>("caption")->text(), "「工程表」をPDFファイルに保存しています。");
}

// A photo of many megapixels prints on the finest page at a size that the reader can hold; one that it cannot hold at
// any size is known before anything is decoded.
TEST(Output, APictureTooLargeForTheReaderComesSmallerOrIsKnownNotToFit) {
    const QSize page_place{5036, 3732};
    const QByteArray fifty_megapixels = test::photo_claiming({8192, 6144});
    EXPECT_TRUE(fits_reader(fifty_megapixels));
    const QImage read = read_picture(fifty_megapixels, page_place);
    EXPECT_FALSE(read.isNull());
    EXPECT_LE(read.width(), page_place.width());

    const QByteArray too_large = test::photo_claiming({65500, 65500});
    EXPECT_FALSE(fits_reader(too_large));
    EXPECT_THROW(read_picture(too_large, page_place), Failure);
    EXPECT_FALSE(fits_reader("broken"));
    EXPECT_TRUE(fits_reader(picture_cut_short()));
}

// A picture whose head reads well but whose image does not decode is found as it is painted: where the paper is told
// to go on, its place stays empty and it is listed; elsewhere it ends the paper.
TEST(Output, APictureThatDoesNotDecodeIsLeftOutAndListedWhereThePaperGoesOn) {
    const QByteArray undecodable = test::undecodable_photo();
    const QByteArray good = test::plain_photo(Qt::blue);
    Form form{.name = "写真", .paper = a4_landscape};
    form.rows.emplace_back(300).picture({0, 0, 200, 200}, undecodable);
    form.rows.emplace_back(300).picture({0, 0, 200, 200}, good);
    const Document document = lay_out(form);
    ASSERT_EQ(document.pages.size(), 1U);
    EXPECT_THROW(to_pdf(document), Failure);

    const UnpaintedPictures unpainted;
    EXPECT_NO_THROW(to_pdf(document));
    const QImage page = page_image(document, 0);
    const auto pictures = document.pages[0].all<Picture>();
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_EQ(page.pixel(pictures[0].box.center().toPoint()), qRgb(255, 255, 255));
    EXPECT_EQ(QColor{page.pixel(pictures[1].box.center().toPoint())}.hue(), QColor{Qt::blue}.hue());
    EXPECT_TRUE(unpainted.contains_file(undecodable));
    EXPECT_FALSE(unpainted.contains_file(good));
    {
        // The innermost lists.
        const UnpaintedPictures inner;
        (void)page_image(document, 0);
        EXPECT_TRUE(inner.contains_file(undecodable));
    }
    EXPECT_THROW(read_picture(undecodable, {100, 100}), Failure);
}

TEST(Output, APageThatCannotBePaintedIsReportedWithTheBarGone) {
    const QTemporaryDir folder;
    const PaintedProgress painted;
    save_as(folder, "工程表.pdf");
    bool told = false;
    // The message is looked for until it is up: the bar's window may let the first look in before.
    std::function<void()> answer_message = [&] {
        QWidget* message = QApplication::activeModalWidget();
        if (!message || message->windowTitle() != "エラー") return QTimer::singleShot(0, answer_message);
        told = true;
        EXPECT_EQ(message->findChild<QLabel*>()->text(), "印刷する画像を読み込めません。");
        EXPECT_TRUE(!print_progress() || print_progress()->isHidden());
        message->close();
    };
    QTimer::singleShot(0, answer_message);
    EXPECT_FALSE(ui::guarded([&] { export_pdf(pages(12, picture_cut_short())); }));
    EXPECT_TRUE(told);
    EXPECT_FALSE(painted.values.empty()) << "the bar was up when the page failed";
    EXPECT_FALSE(QFile::exists(folder.filePath("工程表.pdf")));
}

TEST(Output, WithoutAPrinterPrintingSaysSo) {
    use_default_printer();
    if (!printer_choice().printer.isEmpty()) GTEST_SKIP() << "this computer has a printer";
    in_next_dialog([](QWidget& question) {
        EXPECT_TRUE(question.findChild<QLabel*>()->text().startsWith("プリンターが登録されていません。"));
        question.close();
    });
    EXPECT_FALSE(print(three_pages()));
}

/// A moment after `end` has ended a paper, the program has handed back what a paper freed beneath memory still in
/// use.
void expect_memory_back_after(const char* way, const std::function<void()>& end) {
    const test::FreedBeneathUse freed{32};
    end();
    QTest::qWait(1'500);
    EXPECT_LT(test::resident_megabytes(), freed.resident() - 16) << way;
}

TEST(Output, APaperGivenUpAtTheDialogOrPreviewedBesideHandsBackItsMemory) {
    {
        Recorder recorder;
        recorder.answer.reset();
        expect_memory_back_after("printer dialog cancelled", [] { EXPECT_FALSE(print_with_dialog(three_pages())); });
        EXPECT_TRUE(recorder.jobs.empty());
    }
    expect_memory_back_after("preview beside closed", [] {
        open_preview(three_pages());
        const QPointer<QWidget> beside = ui::front_window();
        ASSERT_TRUE(beside);
        beside->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return beside.isNull(); }, test::patience_ms(5'000)));
    });
}

TEST(PrinterDialog, ShowsTheLastChoiceAndPicksPages) {
    QPrinter device;
    const PrinterChoice last{"二階", QPageSize::A3, 2};
    const PrinterDialog dialog{{"一階", "二階"}, last, device, 3};
    EXPECT_EQ(dialog.choice(), last);
    EXPECT_THAT(dialog.chosen_pages(three_pages()).texts(), ElementsAre("一", "二", "三"));
    dialog.findChild<QLineEdit*>("first_page")->setText("2");
    EXPECT_THAT(dialog.chosen_pages(three_pages()).texts(), ElementsAre("二", "三"));
}

TEST(Preview, IsWorkedFromTheKeyboard) {
    Recorder recorder;
    PreviewDialog dialog{three_pages(), Zoom::page_width};
    dialog.open();
    const auto after = [&](Qt::Key key, const char* label) {
        QTest::keyClick(dialog.focusWidget(), key);
        return dialog.findChild<QLabel*>(label)->text();
    };
    EXPECT_EQ(after(Qt::Key_PageDown, "page_number"), "2 / 3 頁");
    EXPECT_EQ(after(Qt::Key_End, "page_number"), "3 / 3 頁");
    EXPECT_EQ(after(Qt::Key_PageDown, "page_number"), "3 / 3 頁");
    EXPECT_EQ(after(Qt::Key_Home, "page_number"), "1 / 3 頁");

    const int fitted = after(Qt::Key_F6, "zoom").chopped(1).toInt();
    EXPECT_GT(after(Qt::Key_Plus, "zoom").chopped(1).toInt(), fitted);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F11, Qt::Key_F10}) QTest::keyClick(dialog.focusWidget(), key);
    ASSERT_EQ(recorder.jobs.size(), 2);
    EXPECT_EQ(recorder.jobs[0].route, Route::printer);
    EXPECT_EQ(recorder.jobs[1].route, Route::pdf);

    recorder.printer_fails_after = 0;
    in_next_dialog([](QWidget& message) { message.close(); });
    QTest::keyClick(dialog.focusWidget(), Qt::Key_F11);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(Preview, ScrollsAndClosesWhetherItBlocksOrNot) {
    const auto scroll_and_close = [](QWidget& dialog) {
        const QScrollBar* bar = dialog.findChild<QAbstractScrollArea*>("page_view")->verticalScrollBar();
        for (int step = 0; step < 8; ++step) QTest::keyClick(dialog.focusWidget(), Qt::Key_Plus);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
        EXPECT_GT(bar->value(), 0);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    };
    in_next_dialog(scroll_and_close);
    preview(three_pages());

    open_preview(three_pages());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QPointer<QWidget> beside = ui::front_window();
    ASSERT_TRUE(beside);
    scroll_and_close(*beside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return beside.isNull(); }, test::patience_ms(5'000)));

    {
        ui::Window main{"main", "main"};
        main.open();
        open_preview(three_pages());
    }
    EXPECT_EQ(ui::front_window(), nullptr);
}

TEST(Recorder, ReceivesEachDocumentWithItsRouteAndPrinter) {
    Recorder recorder;
    const PrinterChoice upstairs{"二階", QPageSize::A3, 2};
    recorder.answer = upstairs;
    EXPECT_TRUE(choose_printer());
    preview_or_print(three_pages(), false);
    use_default_printer();
    preview_or_print(three_pages(), true);
    recorder.answer.reset();
    EXPECT_FALSE(print_with_dialog(three_pages()));

    ASSERT_EQ(recorder.jobs.size(), 2);
    EXPECT_EQ(recorder.jobs[0].route, Route::printer);
    EXPECT_EQ(recorder.jobs[0].choice, upstairs);
    EXPECT_EQ(recorder.jobs[1].route, Route::preview);
    EXPECT_EQ(recorder.jobs[1].choice, Recorder::default_printer);
}

}  // namespace
}  // namespace report
