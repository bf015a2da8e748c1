#include <gmock/gmock.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/report/printer_dialog.h"
#include "platform/report/report.h"
#include "support/desktop.h"
#include "support/driver.h"

namespace report {
namespace {

using testing::ElementsAre;

Document three_pages() {
    Form form{.name = "工程表", .paper = a4_landscape};
    for (const char* text : {"一", "二", "三"}) form.rows.emplace_back(500).text({0, 0}, text);
    return lay_out(form);
}

/// How the value goes into its field, and how the user then asks for the print.
enum class Way { typed_then_enter, typed_then_tab_and_click, pasted_then_enter };

void enter_value(test::Driver& user, const QString& field, const QString& value, Way way) {
    if (way != Way::pasted_then_enter) return user.fill(field, value);
    user.focus(field);
    user.press(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(value);
    user.press(Qt::Key_V, Qt::ControlModifier);
}

void ask_for_print(test::Driver& user, Way way) {
    if (way != Way::typed_then_tab_and_click) return user.press(Qt::Key_Return);
    user.press(Qt::Key_Tab);
    user.click("ok");
}

// A count that the dialog cannot print as it shows it is refused by its field's caption, however it came in and
// however the print is asked for, and the dialog stays with the field as it was typed. Nothing is put right in the
// field behind the user's back: 1.5 copies are not 15, nor -5 five.
TEST(PrinterDialog, RefusesCopiesAndPagesThatItCannotPrintByTheirCaption) {
    const QString copies = "「部数」には1から999までの数を入力してください。";
    const QString pages = "「ページ」には1から3までの数を入力してください。";
    const struct {
        QString field;
        QString typed;
        QString refusal;
    } cases[] = {
        {"copies", "", copies},
        {"copies", "0", copies},
        {"copies", "-5", copies},
        {"copies", "1000", copies},
        {"copies", "99999999999", copies},
        {"copies", "abc", "「部数」には数値を入力してください。"},
        {"copies", "1.5", "「部数」には整数を入力してください。"},
        {"first_page", "", pages},
        {"first_page", "0", pages},
        {"first_page", "-5", pages},
        {"first_page", "１.５", "「ページ」には整数を入力してください。"},
        {"last_page", "4", pages},
        {"last_page", "99999999999", pages},
        {"last_page", "abc", "「ページ」には数値を入力してください。"},
    };
    test::Driver user;
    QPrinter device;
    PrinterDialog dialog{{"一階"}, {"一階", QPageSize::A4, 2}, device, 3};
    bool printed = false;
    const bool shown = user.within_dialog(
        "print_dialog", [&] { printed = dialog.run(); },
        [&] {
            for (const Way way : {Way::typed_then_enter, Way::typed_then_tab_and_click, Way::pasted_then_enter}) {
                for (const auto& [field, typed, refusal] : cases) {
                    SCOPED_TRACE(static_cast<int>(way));
                    enter_value(user, field, typed, way);
                    user.expect_error(refusal);
                    ask_for_print(user, way);
                    EXPECT_EQ(user.focused(), field) << typed.toStdString();
                    EXPECT_EQ(user.text(field), typed);
                    user.fill(field, field == "copies" ? "2" : field == "first_page" ? "1" : "3");
                }
                user.fill("first_page", "3");
                enter_value(user, "last_page", "2", way);
                user.expect_error("「ページ」の終わりが始めより前になっています。");
                ask_for_print(user, way);
                EXPECT_EQ(user.focused(), "last_page");
                user.fill("first_page", "1");
                user.fill("last_page", "3");
            }
            user.fill("copies", "１２");
            user.fill("first_page", "2");
            user.fill("last_page", "2");
            user.press(Qt::Key_Return);
        });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(printed);
    // What the caller prints: the copies and the pages as the fields showed them.
    EXPECT_EQ(dialog.choice(), (PrinterChoice{"一階", QPageSize::A4, 12}));
    EXPECT_THAT(dialog.chosen_pages(three_pages()).texts(), ElementsAre("二"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("copies")->text(), "１２");
}

// The printer set-up has the copies alone, and refuses them as the print does.
TEST(PrinterDialog, TheSetUpRefusesCopiesThatItCannotPrint) {
    test::Driver user;
    QPrinter device;
    PrinterDialog dialog{{"一階"}, {"一階", QPageSize::A4, 2}, device};
    bool chosen = false;
    ASSERT_TRUE(user.within_dialog(
        "PrinterSetupDialog1", [&] { chosen = dialog.run(); },
        [&] {
            user.expect_refused("copies", "0", "「部数」には1から999までの数を入力してください。",
                                [&] { user.press(Qt::Key_Return); });
            user.fill("copies", "3");
            user.press(Qt::Key_Return);
        }));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.choice().copies, 3);
}

// A paper without pages has no pages to choose from, and prints as the empty paper that it is.
TEST(PrinterDialog, APaperWithoutPagesIsChosenWhole) {
    QPrinter device;
    const PrinterDialog dialog{{"一階"}, {"一階", QPageSize::A4, 2}, device, 0};
    EXPECT_TRUE(dialog.chosen_pages(Document{.name = "空", .paper = a4_portrait, .pages = {}}).pages.empty());
}

// What a file of the pages chosen holds, read as its reader reads it.
TEST(PrinterDialog, AFileHoldsThePagesThatTheFieldsShowed) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("工程表.pdf");
    test::Driver user;
    user.expect_dialog("print_dialog", [&] {
        user.choose("printer", "PDFファイルに保存");
        user.fill("first_page", "２");
        user.fill("last_page", "3");
        user.press(Qt::Key_Return);
    });
    user.expect_file_dialog(path);
    ASSERT_TRUE(print_with_dialog(three_pages()));
    const QString text = test::pdf_text(path);
    EXPECT_TRUE(text.contains("二") && text.contains("三")) << text.toStdString();
    EXPECT_FALSE(text.contains("一")) << text.toStdString();
}

}  // namespace
}  // namespace report
