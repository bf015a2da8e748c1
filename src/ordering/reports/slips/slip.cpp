#include "ordering/reports/slips/slip.h"

#include "platform/text/number.h"

namespace ordering {
namespace {

using namespace report;

QString value_of(LineValue value, const SlipLine& line, int number) {
    switch (value) {
        case LineValue::none: return {};
        case LineValue::number: return QString::number(number);
        case LineValue::name: return line.name;
        case LineValue::description: return line.description;
        case LineValue::quantity: return quantity_text(line.quantity);
        case LineValue::unit: return line.unit;
        case LineValue::price: return yen(line.price);
        case LineValue::amount: return yen(line.amount);
        case LineValue::remarks: return line.remarks;
    }
    return {};
}

/// Whether the column has a box of its own, rather than writing into the one before.
bool opens_box(const SlipColumns& table, size_t i) {
    return i == 0 || table.columns[i - 1].edge != table.columns[i].edge;
}

/// The edges of the boxes, and the end of the last.
std::vector<double> edges_of(const SlipColumns& table) {
    std::vector<double> edges;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        if (opens_box(table, i)) edges.push_back(table.columns[i].edge);
    }
    edges.push_back(table.end);
    return edges;
}

const TextStyle numbered{.align = Align::right};
const TextStyle named{.font = p_mincho(10), .shrink = true};
const TextStyle figure{.font = gothic(12), .align = Align::right};

const SlipColumns six_columns{.columns =
                                  {
                                      {2, "№", {4, 21, 4}, numbered, LineValue::number},
                                      {34, "名　　　称・摘　　　　要", {5, 4, 2}, named, LineValue::name},
                                      {34, {}, {24, 21, 2}, named, LineValue::description},
                                      {299, "数　　量", {3, 17, 3}, figure, LineValue::quantity},
                                      {396, "単 位", {4, 21, 2}, {.shrink = true}, LineValue::unit},
                                      {444, "単　　　価", {2, 17, 3}, figure, LineValue::price},
                                      {548, "金　　　　　額", {2, 17, 2}, figure, LineValue::amount},
                                  },
                              .end = 667};

}  // namespace

QString Slip::of_current_trader(const char* column) const {
    return trader["E_DATE04"].is_null() ? of_trader(column) : QString{};
}

std::pair<QString, QString> Slip::addressee() const {
    const QString honorific = trader["KU_UKEOI"].integer() == 0 ? " 御中" : " 様";
    if (of_trader("T_NAME02").isEmpty()) return {of_trader("T_NAME01") + honorific, {}};
    return {of_trader("T_NAME01"), of_trader("T_NAME02") + honorific};
}

QString Slip::job_number_line(const QString& number_label) const {
    return "工事番号;" + job.K_NO + (number > 0 ? number_label + QString::number(number) : QString{});
}

std::pair<QString, QString> Slip::job_names() const {
    if (hides_personal_data) return {job.K_NAME2, {}};
    return {job.K_NAME1, job.K_NAME2};
}

QString Slip::rate() const {
    return text::general(tax_rate);
}

TaxSplit Slip::tax() const {
    return split_tax(order.amount, order.tax_kind, order.tax_rounding, tax_rate);
}

Slip::Amounts Slip::amounts() const {
    if (!prices_include_tax && order.tax_kind != TaxKind::included) {
        return {yen(tax().with_tax), yen(order.amount), yen(tax().added)};
    }
    const TaxSplit split = split_tax(order.amount, TaxKind::included, order.tax_rounding, tax_rate);
    return {yen(order.amount), yen(split.without_tax), yen(split.contained)};
}

void SlipColumns::write_titles(Band& band, double y, double height, const Font& font, const BoxStyle& style) const {
    QStringList titles;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (opens_box(*this, i)) titles << columns[i].title;
    }
    const std::vector<double> edges = edges_of(*this);
    ruled_cells(band, edges, y, height, style);
    column_titles(band, edges, titles, y, height, font);
}

void SlipColumns::write_line(Band& row, const SlipLine& line, int number) const {
    const std::vector<double> edges = edges_of(*this);
    ruled_cells(row, edges, 0, row.height + 1);
    for (size_t i = 0, box = 0; i < columns.size(); ++i) {
        if (i > 0 && opens_box(*this, i)) ++box;
        const SlipColumn& column = columns[i];
        if (column.value == LineValue::none) continue;
        const double x = column.edge + column.inset.left;
        row.text({x, column.inset.top, edges[box + 1] - column.inset.right - x}, value_of(column.value, line, number),
                 column.style);
    }
}

QString quantity_text(double quantity) {
    return text::format_number(quantity, quantity_format);
}

void seal_mark(Band& band, double x, double y, double points) {
    const Rect place{x, y, 33, 33};
    band.ellipse(place, {.fill = Qt::transparent, .pen = Pen{.color = Qt::gray}});
    band.text(place, "印",
              {.font = mincho(points), .align = Align::centre, .valign = VAlign::middle, .color = Qt::gray});
}

void stamp_boxes(Band& band, double x, double y, double size) {
    for (int box = 0; box < 5; ++box) band.box({x + box * (size - 1), y, size, size});
}

void ruled_cells(Band& band, std::span<const double> edges, double y, double height, const BoxStyle& style) {
    for (size_t i = 0; i + 1 < edges.size(); ++i) band.box({edges[i], y, edges[i + 1] - edges[i] + 1, height}, style);
}

void column_titles(Band& band, std::span<const double> edges, const QStringList& titles, double y, double height,
                   const Font& font) {
    for (int i = 0; i < titles.size(); ++i) {
        band.text({edges[i] + 1, y, edges[i + 1] - edges[i] - 1, height}, titles[i],
                  {.font = font, .align = Align::centre, .valign = VAlign::middle, .shrink = true});
    }
}

Band six_column_titles() {
    Band band{25};
    six_columns.write_titles(band, 0, 23, gothic(10));
    return band;
}

std::vector<Band> six_column_rows(const SlipLines& lines) {
    std::vector<Band> rows;
    for (const SlipLine& line : lines) {
        Band& row = rows.emplace_back(37, mincho(10));
        six_columns.write_line(row, line, std::ssize(rows));
    }
    return rows;
}

}  // namespace ordering
