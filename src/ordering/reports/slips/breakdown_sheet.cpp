#include "ordering/reports/slips/statutory_form.h"

namespace ordering {
namespace {

using namespace report;

const TextStyle right{.align = Align::right};

/// Headings and totals stand out in their letters; without prices only a total shows an amount.
SlipColumns columns_of(SlipLine::Kind kind, bool with_prices) {
    const bool is_total = kind == SlipLine::Kind::total;
    const Font font = is_total || kind == SlipLine::Kind::heading ? gothic(high(13)) : mincho(high(13));
    const TextStyle lettered{.font = font, .shrink = true};
    return {.columns = {{2, "№", {2, 9, 3}, right, LineValue::number},
                        {34, "名　　　称", {4, 9, 3}, lettered, LineValue::name},
                        {347, "摘　　　　要", {4, 9, 3}, lettered, LineValue::description},
                        {671, "数　　量", {3, 9, 4}, right, LineValue::quantity},
                        {765, "単 位", {2, 9, 1}, {.align = Align::centre, .shrink = true}, LineValue::unit},
                        {813, "単　　　価", {3, 9, 4}, right, with_prices ? LineValue::price : LineValue::none},
                        {917,
                         "金　　　　　額",
                         {3, 9, 4},
                         {.font = font, .align = Align::right},
                         with_prices || is_total ? LineValue::amount : LineValue::none}},
            .end = 1036};
}

Band header_of(const Slip& slip, const QString& addressee) {
    const auto [name, second_name] = slip.job_names();
    Band band{138, mincho(10)};
    band.text({0, 7, 1037}, "発注内訳書", {.font = bold(gothic(18)), .align = Align::centre});
    band.text({1034, 7}, "発注日付:" + text::kanji_date(slip.date), right);
    band.text({4, 44, 760}, addressee, {.font = mincho(14), .shrink = true, .underline = true});
    band.text({4, 77}, "工事番号:" + slip.job.K_NO + "  発注番号:" + QString::number(slip.number));
    band.text({4, 93, 760}, "工事名称:" + name + second_name, {.shrink = true});
    band.text({1034, 91}, "   合計金額; " + yen(slip.order.amount) + "円", {.font = gothic(12), .align = Align::right});
    columns_of(SlipLine::Kind::detail, true).write_titles(band, 112, 23, gothic(10));
    return band;
}

Band row_of(const SlipLine& line, int number, bool with_prices) {
    Band row{28, mincho(high(13))};
    columns_of(line.kind, with_prices).write_line(row, line, number);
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
