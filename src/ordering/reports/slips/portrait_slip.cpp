#include "ordering/reports/slips/forms.h"

#include <algorithm>

#include "ordering/rules/slips/clauses.h"
#include "platform/text/date.h"
#include "platform/text/number.h"

namespace ordering {
namespace {

using namespace report;

constexpr PageRows page_rows{15, 29};
const TextStyle fitted{.shrink = true};
const TextStyle named{.font = p_mincho(10), .shrink = true};
const TextStyle figure{.font = gothic(10), .align = Align::right};

const SlipColumns columns{.columns =
                              {
                                  {2, "№", {2, 20, 2}, {.align = Align::right}, LineValue::number},
                                  {32, "品　名　・　規　格", {7, 4, 2}, named, LineValue::name},
                                  {32, {}, {26, 20, 2}, named, LineValue::description},
                                  {368, "数　量", {2, 20, 3}, figure, LineValue::quantity},
                                  {454, "単位", {10, 20, 2}, fitted, LineValue::unit},
                                  {499, "単　価", {2, 20, 3}, figure, LineValue::price},
                                  {585, "金 　 額", {2, 20, 3}, figure, LineValue::amount},
                              },
                          .end = 696};

struct Wording {
    QString name;
    QString title;
    QString amount_caption;
    QString sentence;
};

Wording wording_of(const Slip& slip, SlipPaper paper) {
    if (paper == SlipPaper::order) {
        return {"発注書", slip.provisional ? "仮発注書" : "発　注　書", "税込発注金額", "下記の通り発注申し上げます。"};
    }
    if (paper == SlipPaper::acceptance) {
        return {"注文請書", "注 文 請 書", "税込請負金額", "下記の内容を確認し注文を御請け致します。"};
    }
    return {"請求書", "請　求　書", "税込請求金額", "下記の通り御請求申し上げます。"};
}

void write_titles(Band& band, double y) {
    band.box({1, y, 698, 30});
    columns.write_titles(band, y + 2, 26, gothic(12));
}

Band row_of(const SlipLine& line, int number) {
    Band row{34, mincho(10)};
    columns.write_line(row, line, number);
    return row;
}

void write_addressee(Band& band, const Slip& slip, bool to_trader) {
    const TextStyle name{.font = mincho(12), .align = Align::centre, .shrink = true};
    const auto [first, second] = to_trader ? slip.addressee() : std::pair{slip.company.name + " 御中", QString{}};
    band.box({2, 28, 367, 145});
    if (to_trader) {
        band.text({42, 60}, "〒");
        band.text({62, 61}, slip.of_trader("T_ZIP_CD"));
    }
    band.text({44, 81, 320}, to_trader ? slip.of_trader("T_ADD_1") : slip.company.address1, fitted);
    band.text({44, 105, 320}, to_trader ? slip.of_trader("T_ADD_2") : slip.company.address2, fitted);
    band.text({32, 124, 330}, first, name);
    band.text({32, 147, 330}, second, name);
}

void write_sender(Band& band, const Slip& slip, bool is_company) {
    const Letterhead& company = slip.company;
    const QStringList lines = is_company ? QStringList{company.representative, company.address1,   company.address2,
                                                       company.contact,        slip.payment_terms, slip.notice}
                                         : QStringList{"〒 " + slip.of_trader("T_ZIP_CD"), slip.of_trader("T_ADD_1"),
                                                       slip.of_trader("T_ADD_2"), "TEL:" + slip.of_trader("T_TEL"),
                                                       "FAX:" + slip.of_trader("T_FAX")};
    band.text({382, 107, 315}, is_company ? company.name : slip.of_trader("T_NAME01"),
              {.font = p_gothic(12), .shrink = true});
    for (int i = 0; i < lines.size(); ++i)
        band.text({382, 124 + 16 * i, 315}, lines[i], {.font = p_mincho(10), .shrink = true});
    band.text({472, 223, 224}, "工事担当;" + slip.site_staff, fitted);
    band.text({472, 239, 224}, "積算担当;" + slip.estimating_staff, fitted);
}

void write_job(Band& band, const Slip& slip) {
    const auto [name, second_name] = slip.job_names();
    band.text({4, 192, 372}, slip.job_number_line("   発注番号；"), fitted);
    band.text({4, slip.job_name_takes_two_lines() ? 208 : 216, 372}, name, fitted);
    band.text({71, 222, 305}, second_name, fitted);
    band.text({4, 238, 372}, "工事場所;" + slip.job.K_BASYO1, fitted);
    for (const int y : {206, 236, 252}) band.horizontal(3, y, 373);
}

void write_amounts(Band& band, const Slip& slip, const QString& caption, const Slip::Amounts& amounts) {
    band.text({297, 258}, caption, {.font = p_mincho(10), .align = Align::right});
    band.text({300, 255, 115}, amounts.total, {.font = p_gothic(12), .align = Align::right});
    band.text({421, 258}, "円", {.font = p_mincho(10)});
    band.horizontal(217, 273, 218);
    const auto line = [&](double y, const QString& label, const QString& amount) {
        band.text({297, y}, label, {.font = p_mincho(9), .align = Align::right});
        band.text({300, y, 115}, amount, {.font = p_gothic(10), .align = Align::right});
        band.text({434, y}, "円", {.font = p_mincho(9), .align = Align::right});
    };
    line(275, "課税対象金額", amounts.taxable);
    line(289, slip.rate() + "% 消費税額", amounts.tax);
}

bool is_paid_by_progress(const Stages& stages) {
    return std::ranges::count_if(stages, [](const Stage& stage) { return stage.amount > 0; }) >= 2;
}

void write_payment(Band& band, const Stages& stages) {
    const QString mode =
        is_paid_by_progress(stages) ? "出来高支払い　必ず完了日を記入して今回請求金額を記入してください。"
        : stages[0].amount > 0 ? "完成一括支払い　必ず完了日を記入してください。"
                               : "完成一括支払い　必ず完了日を記入してください。     完了日　　年　月　日　確認□";
    band.text({6, 308}, mode, {.font = gothic(10)});
    double y = 329;
    for (const Stage& stage : stages) {
        band.text({7, y, 146}, stage.name, fitted);
        band.text({157, y}, text::format_date(stage.start));
        if (stage.end.isValid()) band.text({232, y - 1}, "～");
        band.text({261, y}, text::format_date(stage.end));
        if (stage.amount) band.text({416, y}, text::general(*stage.amount), {.align = Align::right});
        if (stage.amount > 0 || !stage.name.isEmpty() || stage.end.isValid()) {
            band.text({418, y}, "円　　　　年　月　日完了　　確認　□", {.underline = true});
        }
        y += 19;
    }
}

Band first_header(const Slip& slip, SlipPaper paper, const Wording& wording, bool with_revenue_stamp) {
    const bool is_order = paper == SlipPaper::order;
    const bool is_invoice = paper == SlipPaper::invoice;
    Band band{507, mincho(10)};
    band.box({2, 3, with_revenue_stamp ? 367 : 695, 23});
    band.text({68, 4}, wording.title, {.font = bold(gothic(14))});
    if (with_revenue_stamp) {
        band.box({376, 3, 100, 100}, {.pen = Pen{.style = Qt::DashDotDotLine}});
        band.text({407, 44}, "印　紙", {.font = p_mincho(10)});
    }
    band.text({693, 31}, is_order ? "発注日;" + text::kanji_date(slip.date) : "　　　　年　　月　　日",
              {.font = p_mincho(11), .align = Align::right});
    write_addressee(band, slip, is_order);
    band.text({37, 175}, wording.sentence);
    write_job(band, slip);
    write_sender(band, slip, is_order);
    if (is_invoice) seal_mark(band, 656, 150, 14);

    // The trader writes in what is claimed this time.
    const bool leaves_amounts_open = is_invoice && is_paid_by_progress(slip.order.stages);
    write_amounts(band, slip, wording.amount_caption, leaves_amounts_open ? Slip::Amounts{} : slip.amounts());
    stamp_boxes(band, 451, 254, 50);

    band.box({2, 304, 695, 171});
    if (is_invoice) {
        write_payment(band, slip.order.stages);
    } else {
        band.text({4, 306, 691, 167}, slip.terms_or(portrait_terms()),
                  {.font = mincho(7), .wrap = true, .shrink = true});
    }
    write_titles(band, 476);
    return band;
}

Band later_header() {
    Band band{32};
    write_titles(band, 1);
    return band;
}

/// The page number, and the marks at which the sheet is folded.
Band margins(PageNumber page) {
    const Pen grey{.color = Qt::gray};
    Band band{0, mincho(10)};
    band.text({691, 1078, 50}, QString::number(page.number), {.align = Align::right});
    band.horizontal(0, 440, 42, grey);
    band.horizontal(a4_portrait.size().width() - 42, 440, 42, grey);
    return band;
}

}  // namespace

Document portrait_slip(const Slip& slip, SlipPaper paper, bool with_revenue_stamp) {
    const Wording wording = wording_of(slip, paper);
    const Band first = first_header(slip, paper, wording, with_revenue_stamp && paper == SlipPaper::acceptance);
    Form form{.name = wording.name,
              .margins_mm = {.top = 14, .bottom = 12.5, .left = 12.5, .right = 12.3},
              .frame = Pen{},
              .header = [&](PageNumber page) { return page.first() ? first : later_header(); },
              .rows_per_page = {page_rows.first, page_rows.later},
              .overlay = margins};
    for (const SlipLine& line : with_fillers(slip.lines, filler_count(std::ssize(slip.lines), page_rows))) {
        form.rows.push_back(row_of(line, std::ssize(form.rows) + 1));
    }
    return lay_out(form);
}

}  // namespace ordering
