#include <gmock/gmock.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/report/painting.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/printer_dialog.h"
#include "platform/report/recorder.h"
#include "platform/report/report.h"
#include "platform/system/files.h"
#include "platform/text/failure.h"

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

TEST(Output, APdfHasEveryPageAndAFailedWriteIsReported) {
    const QTemporaryDir folder;
    write_pdf(three_pages(), folder.filePath("発注書.pdf"));
    expect_three_landscape_pages(sys::read_bytes(folder.filePath("発注書.pdf")).value());
    EXPECT_THROW(write_pdf(three_pages(), folder.filePath("発注書.pdf/inside.pdf")), Failure);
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

TEST(Output, WithoutAPrinterPrintingSaysSo) {
    use_default_printer();
    if (!printer_choice().printer.isEmpty()) GTEST_SKIP() << "this computer has a printer";
    in_next_dialog([](QWidget& question) {
        EXPECT_TRUE(question.findChild<QLabel*>()->text().startsWith("プリンターが登録されていません。"));
        question.close();
    });
    EXPECT_FALSE(print(three_pages()));
}

TEST(PrinterDialog, ShowsTheLastChoiceAndPicksPages) {
    QPrinter device;
    const PrinterChoice last{"二階", QPageSize::A3, 2};
    const PrinterDialog dialog{{"一階", "二階"}, last, device, 3};
    EXPECT_EQ(dialog.choice(), last);
    EXPECT_THAT(dialog.chosen_pages(three_pages()).texts(), ElementsAre("一", "二", "三"));
    dialog.findChild<QLineEdit*>("first_page")->setText("9");
    dialog.findChild<QLineEdit*>("last_page")->setText("2");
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return beside.isNull(); }));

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
