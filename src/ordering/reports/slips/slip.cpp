#include "ordering/reports/slips/slip.h"

#include "platform/text/number.h"

namespace ordering {
namespace {

using namespace report;

constexpr double six_columns[] = {2, 34, 299, 396, 444, 548, 667};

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
    ruled_cells(band, six_columns, 0, 23);
    column_titles(band, six_columns,
                  {"№", "名　　　称・摘　　　　要", "数　　量", "単 位", "単　　　価", "金　　　　　額"}, 0, 23,
                  gothic(10));
    return band;
}

std::vector<Band> six_column_rows(const SlipLines& lines) {
    const TextStyle name{.font = p_mincho(10), .shrink = true};
    const TextStyle figure{.font = gothic(12), .align = Align::right};
    std::vector<Band> rows;
    for (const SlipLine& line : lines) {
        Band& row = rows.emplace_back(37, mincho(10));
        ruled_cells(row, six_columns, 0, 38);
        row.text({6, 21, 24}, QString::number(rows.size()), {.align = Align::right});
        row.text({39, 4, 258}, line.name, name);
        row.text({58, 21, 239}, line.description, name);
        row.text({302, 17, 91}, quantity_text(line.quantity), figure);
        row.text({400, 21, 42}, line.unit, {.shrink = true});
        row.text({446, 17, 99}, yen(line.price), figure);
        row.text({550, 17, 115}, yen(line.amount), figure);
    }
    return rows;
}

}  // namespace ordering
