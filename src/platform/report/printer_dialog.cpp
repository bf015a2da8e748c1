#include "platform/report/printer_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/ui/layout.h"

namespace report {
namespace {

ui::Edit* number_edit(const QString& name, int digits) {
    return new ui::Edit{name, {.width = 64, .max_length = digits, .digits_only = true, .align = ui::Align::right}};
}

}  // namespace

PrinterDialog::PrinterDialog(const QStringList& printers, const PrinterChoice& choice, QPrinter& device, int page_count)
    : Dialog{page_count > 0 ? "print_dialog" : "PrinterSetupDialog1", page_count > 0 ? "印刷" : "プリンターの設定"},
      printers_{printers},
      device_{device},
      copies_{number_edit("copies", 2)},
      first_page_{number_edit("first_page", 4)},
      last_page_{number_edit("last_page", 4)},
      page_count_{page_count} {
    lay_out_controls(page_count);
    for (ui::Edit* edit : {copies_, first_page_, last_page_}) edit->on_exit += [this] { show_what_is_printed(); };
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
                                  show_what_is_printed();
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
            std::max(1, copies_->integer())};
}

std::pair<int, int> PrinterDialog::page_range(int count) const {
    const int from = std::clamp(first_page_->integer(), 1, count);
    const int to = last_page_->is_empty() ? count : std::clamp(last_page_->integer(), 1, count);
    return {std::min(from, to), std::max(from, to)};
}

Document PrinterDialog::chosen_pages(const Document& document) const {
    const auto [from, to] = page_range(static_cast<int>(document.pages.size()));
    const auto pages = document.pages.begin();
    return {document.name, document.paper, {pages + from - 1, pages + to}};
}

// No copies, or a page that the paper does not have, shows what is printed instead, so that the dialog never shows
// a count that it does not print.
void PrinterDialog::show_what_is_printed() {
    copies_->set_integer(choice().copies);
    if (page_count_ < 1) return;
    const auto [from, to] = page_range(page_count_);
    first_page_->set_integer(from);
    last_page_->set_integer(to);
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
