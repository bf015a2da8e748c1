#include "ordering/reports/slips/statutory_form.h"

namespace ordering {
namespace {

using namespace report;

constexpr double edges[] = {2, 34, 347, 671, 765, 813, 917, 1036};
const TextStyle right{.align = Align::right};

Band header_of(const Slip& slip, const QString& addressee) {
    const auto [name, second_name] = slip.job_names();
    Band band{138, mincho(10)};
    band.text({0, 7, 1037}, "発注内訳書", {.font = bold(gothic(18)), .align = Align::centre});
    band.text({1034, 7}, "発注日付:" + text::kanji_date(slip.date), right);
    band.text({4, 44}, addressee, {.font = mincho(14), .underline = true});
    band.text({4, 77}, "工事番号:" + slip.job.K_NO + "  発注番号:" + QString::number(slip.number));
    band.text({4, 93, 760}, "工事名称:" + name + second_name, {.shrink = true});
    band.text({1034, 91}, "   合計金額; " + yen(slip.order.amount) + "円", {.font = gothic(12), .align = Align::right});
    ruled_cells(band, edges, 112, 23);
    column_titles(band, edges, {"№", "名　　　称", "摘　　　　要", "数　　量", "単 位", "単　　　価", "金　　　　　額"},
                  112, 23, gothic(10));
    return band;
}

Band row_of(const SlipLine& line, int number, bool with_prices) {
    const bool is_total = line.kind == SlipLine::Kind::total;
    const Font font = is_total || line.kind == SlipLine::Kind::heading ? gothic(high(13)) : mincho(high(13));
    Band row{28, mincho(high(13))};
    ruled_cells(row, edges, 0, 29);
    row.text({4, 9, 27}, QString::number(number), right);
    row.text({38, 9, 306}, line.name, {.font = font, .shrink = true});
    row.text({351, 9, 317}, line.description, {.font = font, .shrink = true});
    row.text({674, 9, 87}, quantity_text(line.quantity), right);
    row.text({767, 9, 45}, line.unit, {.align = Align::centre, .shrink = true});
    if (with_prices) row.text({816, 9, 97}, yen(line.price), right);
    if (with_prices || is_total) row.text({920, 9, 112}, yen(line.amount), {.font = font, .align = Align::right});
    return row;
}

}  // namespace

Document breakdown_sheet(const Slip& slip, const QString& addressee, bool with_prices) {
    Form form{.name = "発注内訳書",
              .paper = a4_landscape,
              .margins_mm = {.top = 10, .bottom = 9.8, .left = 15, .right = 7},
              .header = header_of(slip, addressee),
              .rows_per_page = {breakdown_rows, breakdown_rows}};
    for (const SlipLine& line : breakdown_lines(slip.order, with_prices)) {
        form.rows.push_back(row_of(line, std::ssize(form.rows) + 1, with_prices));
    }
    return lay_out(form);
}

}  // namespace ordering
