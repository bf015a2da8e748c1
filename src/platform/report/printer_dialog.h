#pragma once

#include <QStringList>
#include <utility>

#include "platform/report/output.h"
#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

class QPrinter;

namespace report {

/// Printer, copies and paper; for a document of `page_count` pages, the pages instead of the paper.
class PrinterDialog : public ui::Dialog {
public:
    PrinterDialog(const QStringList& printers, const PrinterChoice& choice, QPrinter& device, int page_count = 0);

    PrinterChoice choice() const;
    Document chosen_pages(const Document& document) const;

private:
    void lay_out_controls(int page_count);
    void show_choice(const PrinterChoice& choice);
    void follow_printer();
    std::pair<int, int> page_range(int count) const;
    void refuse_unprintable_choice();
    void edit_driver_settings();

    QStringList printers_;
    QPrinter& device_;
    ui::ComboBox* printer_ = new ui::ComboBox{"printer", {.width = 280, .list_only = true}};
    ui::ComboBox* paper_ = new ui::ComboBox{"paper", {.width = 64, .items = {"A4", "A3"}, .list_only = true}};
    ui::Edit* copies_;
    ui::Edit* first_page_;
    ui::Edit* last_page_;
    int page_count_;
    ui::Button* details_ = new ui::Button{"details", "詳細設定...", [this] { edit_driver_settings(); }};
};

/// Points the device at the chosen printer.
void select_printer(QPrinter& device, const PrinterChoice& choice);

}  // namespace report
