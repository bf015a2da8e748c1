#pragma once

#include <QStringList>
#include <optional>
#include <span>

#include "common/store/jobs.h"
#include "ordering/rules/slips/order.h"
#include "ordering/store/slip_settings.h"
#include "platform/report/report.h"
#include "platform/text/date_edits.h"

namespace ordering {

/// All that the papers of one order say, and the wording that they share.
struct Slip {
    Order order;
    SlipLines lines;
    int number = 0;  ///< 0 on a trial print.
    text::DateEdits date;
    bool provisional = false;
    bool prices_include_tax = false;
    double tax_rate = 0;

    db::Row trader;  ///< Of `MAS_SIIRE`.
    Letterhead company;
    QString payment_terms;
    QString notice;
    QStringList approvals;
    std::optional<QStringList> own_terms;

    common::Job job;
    bool hides_personal_data = false;
    QString site_staff;
    QString estimating_staff;
    text::DateEdits sill_date;
    text::DateEdits framing_date;

    QString of_trader(const char* column) const { return trader[column].text(); }
    /// Empty for a trader who has left.
    QString of_current_trader(const char* column) const;
    /// The trader's one or two name lines, the last with its honorific.
    std::pair<QString, QString> addressee() const;

    /// `number_label` stands before the order's number, when it has one.
    QString job_number_line(const QString& number_label) const;
    /// The second is empty where the first name is hidden.
    std::pair<QString, QString> job_names() const;
    bool job_name_takes_two_lines() const { return hides_personal_data || !job.K_NAME2.isEmpty(); }
    QString terms_or(const QStringList& built_in) const { return own_terms.value_or(built_in).join('\n'); }

    QString rate() const;
    /// By the trader's own kind of tax.
    TaxSplit tax() const;
    bool adds_tax() const { return !prices_include_tax && order.tax_kind == TaxKind::added; }

    struct Amounts {
        QString total;
        QString taxable;
        QString tax;
    };
    Amounts amounts() const;
};

/// The three papers of the landscape and the portrait set.
enum class SlipPaper { order, acceptance, invoice };

QString quantity_text(double quantity);

/// A round grey mark where the seal goes.
void seal_mark(report::Band& band, double x, double y, double points);
/// Five empty squares in a row, which share their sides.
void stamp_boxes(report::Band& band, double x, double y, double size);
/// What a column of a slip's lines shows of each.
enum class LineValue { none, number, name, description, quantity, unit, price, amount, remarks };

/// Where a column's text stands in its box, from the box's left side, its top and its right side.
struct Inset {
    double left = 0;
    double top = 0;
    double right = 0;
};

/// One column of a slip's table of lines.
struct SlipColumn {
    double edge;  ///< The left side of its box; the next column's edge is the right.
    QString title;
    Inset inset;
    report::TextStyle style;
    LineValue value = LineValue::none;
};

/// A form's columns from the left, and the right side of the last. A column at the same edge as the one before it
/// writes a second text into that column's box, as the description stands under the name.
struct SlipColumns {
    std::vector<SlipColumn> columns;
    double end;

    /// Their boxes and a title in the middle of each.
    void write_titles(report::Band& band, double y, double height, const report::Font& font,
                      const report::BoxStyle& style = {}) const;
    /// Their boxes, one pixel taller than the row so that the next row's share its line, and each column's text.
    void write_line(report::Band& row, const SlipLine& line, int number) const;
};

/// Boxes side by side, from each edge to the next.
void ruled_cells(report::Band& band, std::span<const double> edges, double y, double height,
                 const report::BoxStyle& style = {});
/// A title in the middle of each such box.
void column_titles(report::Band& band, std::span<const double> edges, const QStringList& titles, double y,
                   double height, const report::Font& font);

/// The table that the order form and the settlement sheet share.
report::Band six_column_titles();
std::vector<report::Band> six_column_rows(const SlipLines& lines);

}  // namespace ordering
