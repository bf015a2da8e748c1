#include "platform/report/printer_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/text/stored_text.h"
#include "platform/ui/layout.h"

namespace report {
namespace {

/// As many as the system's own dialog of the details takes.
constexpr int most_copies = 999;

// The fields take whatever is typed or pasted, so that a sign, a point or a digit too many is refused by the field's
// caption rather than dropped into another number that would be printed.
ui::Edit* number_edit(const QString& name) {
    return new ui::Edit{name, {.width = 64, .align = ui::Align::right, .input = ui::InputMode::closed}};
}

/// The whole number from 1 to `last` that the field holds, written as amounts are; none for anything else.
std::optional<int> whole_number(const ui::Edit& edit, int last) {
    const std::optional<double> number = text::read_amount(edit.text());
    if (!number || *number != std::trunc(*number) || *number < 1 || *number > last) return std::nullopt;
    return static_cast<int>(*number);
}

/// Refuses what is not such a number by the field's caption, and takes the focus there.
void refuse_unprintable(ui::Edit& edit, const QString& caption, int last) {
    const text::NumberRange range{1, static_cast<double>(last), true};
    // An empty field is no count of copies or pages either, and is told the numbers that are.
    if (!edit.stored_integer(caption, range)) {
        text::read_at(edit.objectName(), [&] { text::check_number(0, caption, range); });
    }
}

}  // namespace

PrinterDialog::PrinterDialog(const QStringList& printers, const PrinterChoice& choice, QPrinter& device, int page_count)
    : Dialog{page_count > 0 ? "print_dialog" : "PrinterSetupDialog1", page_count > 0 ? "印刷" : "プリンターの設定"},
      printers_{printers},
      device_{device},
      copies_{number_edit("copies")},
      first_page_{number_edit("first_page")},
      last_page_{number_edit("last_page")},
      page_count_{page_count} {
    lay_out_controls(page_count);
    printer_->set_items(printers + QStringList{"PDFファイルに保存"});
    printer_->on_change += [this] { follow_printer(); };
    first_page_->set_integer(1);
    last_page_->set_integer(page_count);
    show_choice(choice);
}

void PrinterDialog::lay_out_controls(int page_count) {
    namespace layout = ui::layout;
    using layout::Row, layout::stretch;
    const bool prints = page_count > 0;
    auto* ok = new ui::Button{"ok", prints ? "印　刷" : "ＯＫ", [this] {
                                  refuse_unprintable_choice();
                                  accept();
                              }};
    ok->setDefault(true);
    set_default_button(ok);

    std::vector<layout::Table::Line> lines{{"プリンター", printer_}, {"部数", Row{copies_, stretch}}};
    if (prints) {
        lines.push_back({"ページ", Row{first_page_, "～", last_page_, stretch}});
    } else {
        lines.push_back({"用紙", Row{paper_, stretch}});
    }
    std::vector<layout::Item> parts{layout::Table{lines}, Row{details_, stretch, ok, cancel_button("cancel")}};
    if (printers_.isEmpty()) {
        parts.insert(parts.begin(), "プリンターが登録されていません。\n印刷の代わりにPDFファイルに保存できます。");
    }
    layout::Column{parts}.spacing(12).fill(this, 16);

    // The controls of the other use stay hidden and keep their values.
    for (QWidget* control : std::initializer_list<QWidget*>{paper_, first_page_, last_page_}) {
        if (control->parent()) continue;
        control->setParent(this);
        control->hide();
    }
}

PrinterChoice PrinterDialog::choice() const {
    return {printers_.value(printer_->index()), paper_->text() == "A3" ? QPageSize::A3 : QPageSize::A4,
            whole_number(*copies_, most_copies).value_or(1)};
}

std::pair<int, int> PrinterDialog::page_range(int count) const {
    if (count < 1) return {1, 0};
    const int from = whole_number(*first_page_, count).value_or(1);
    return {from, std::max(from, whole_number(*last_page_, count).value_or(count))};
}

Document PrinterDialog::chosen_pages(const Document& document) const {
    const auto [from, to] = page_range(static_cast<int>(document.pages.size()));
    const auto pages = document.pages.begin();
    return {document.name, document.paper, {pages + from - 1, pages + to}};
}

// The dialog prints the copies and pages that it shows, or none: a count that it cannot print is refused, not put
// right behind the user's back. Copies are not made of a PDF file.
void PrinterDialog::refuse_unprintable_choice() {
    if (copies_->isEnabled()) refuse_unprintable(*copies_, "部数", most_copies);
    if (page_count_ < 1) return;
    refuse_unprintable(*first_page_, "ページ", page_count_);
    refuse_unprintable(*last_page_, "ページ", page_count_);
    if (whole_number(*last_page_, page_count_) < whole_number(*first_page_, page_count_)) {
        throw text::Refusal{Failure{"「ページ」の終わりが始めより前になっています。\n"
                                    "終わりには始めと同じか、それより後のページを入力してください。"},
                            last_page_->objectName()};
    }
}

void PrinterDialog::show_choice(const PrinterChoice& choice) {
    const qsizetype listed = choice.printer.isEmpty() ? printers_.size() : printers_.indexOf(choice.printer);
    printer_->set_index(std::max(0, static_cast<int>(listed)));
    paper_->set_text(choice.paper == QPageSize::A3 ? "A3" : "A4");
    copies_->set_integer(choice.copies);
    follow_printer();
}

void PrinterDialog::follow_printer() {
    const bool on_paper = !choice().printer.isEmpty();
    copies_->setEnabled(on_paper);
    details_->setEnabled(on_paper);
}

/// Only the system's own dialog reaches the paper source and two-sided printing.
void PrinterDialog::edit_driver_settings() {
    select_printer(device_, choice());
    QPrintDialog dialog{&device_, this};
    dialog.setWindowTitle("詳細設定");
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) return;
    show_choice({device_.printerName(), device_.pageLayout().pageSize().id(), device_.copyCount()});
}

void select_printer(QPrinter& device, const PrinterChoice& choice) {
    // Naming the printer anew would drop its driver's settings.
    if (device.printerName() != choice.printer) device.setPrinterName(choice.printer);
    device.setPageSize(QPageSize{choice.paper});
    device.setCopyCount(choice.copies);
}

}  // namespace report
