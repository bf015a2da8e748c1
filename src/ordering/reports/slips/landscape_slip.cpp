#include "ordering/reports/slips/forms.h"

#include "ordering/rules/slips/clauses.h"
#include "ordering/store/job_orders.h"
#include "platform/report/typesetting.h"
#include "platform/text/number.h"

namespace ordering {
namespace {

using namespace report;

constexpr PageRows page_rows{10, 20};
const TextStyle fitted{.shrink = true};
const TextStyle right{.align = Align::right};

/// The order and the acceptance end in remarks, the invoice in what has been paid and what is claimed.
SlipColumns with_last_columns(std::vector<SlipColumn> last) {
    std::vector<SlipColumn> columns{
        {2, "№", {2, 18, 2}, right, LineValue::number},
        {32, "品　名　・　規　格", {7, 3, 2}, fitted, LineValue::name},
        {32, {}, {26, 18, 2}, fitted, LineValue::description},
        {368, "数　量", {2, 18, 3}, right, LineValue::quantity},
        {448, "単位", {4, 18, 2}, fitted, LineValue::unit},
        {493, "単　価", {2, 18, 3}, right, LineValue::price},
        {571, "金 　 額", {2, 18, 3}, right, LineValue::amount},
    };
    columns.insert(columns.end(), last.begin(), last.end());
    return {.columns = std::move(columns), .end = 1050};
}

const SlipColumns& columns_of(SlipPaper paper) {
    static const SlipColumns with_remarks =
        with_last_columns({{678, "備  考", {5, 18, 3}, fitted, LineValue::remarks}});
    static const SlipColumns with_claim = with_last_columns({{678, "既 払 額"}, {771, {}}, {864, {}}, {957, "残　額"}});
    return paper == SlipPaper::invoice ? with_claim : with_remarks;
}

void write_titles(Band& band, SlipPaper paper, double y) {
    const BoxStyle grey{.fill = shade};
    const Font font = gothic(10);
    columns_of(paper).write_titles(band, y, 38, font, grey);
    if (paper != SlipPaper::invoice) return;

    // What is claimed this time spans its quantity and its amount.
    constexpr double claim[] = {771, 957};
    constexpr double its_parts[] = {771, 864, 957};
    ruled_cells(band, claim, y, 19, grey);
    column_titles(band, claim, {"今 回 請 求 額"}, y, 19, font);
    column_titles(band, its_parts, {"数　量", "金　　額"}, y + 18, 20, font);
}

Band row_of(const SlipLine& line, int number, SlipPaper paper) {
    Band row{33, mincho(10)};
    columns_of(paper).write_line(row, line, number);
    return row;
}

void write_addressee(Band& band, const Slip& slip, SlipPaper paper) {
    const auto line = [&](double y, const QString& name) {
        constexpr double width = 341;
        double points = 12;
        while (points > 10 && text_width(name, gothic(points)) > width) --points;
        band.text({9, y, width}, name, {.font = gothic(points), .align = Align::centre, .shrink = true});
        band.horizontal(9, y + 18, width);
    };
    if (paper != SlipPaper::order) return line(66, slip.company.name + " 御中");
    const QString second = slip.of_current_trader("T_NAME02");
    line(66, slip.of_current_trader("T_NAME01") + (second.isEmpty() ? " 御中" : ""));
    if (!second.isEmpty()) line(89, second + " 御中");
}

void write_trader_address(Band& band, const Slip& slip, double x, double y) {
    band.text({x, y}, "〒");
    band.text({x + 20, y}, slip.of_trader("T_ZIP_CD"));
    band.text({x, y + 15, 360}, slip.of_trader("T_ADD_1"), fitted);
    band.text({x, y + 30, 360}, slip.of_trader("T_ADD_2"), fitted);
}

void write_company(Band& band, const Slip& slip) {
    const Letterhead& company = slip.company;
    band.text({669, 42, 379}, company.name, {.font = gothic(high(17)), .shrink = true});
    double y = 61;
    for (const QString& line : {company.representative, company.address1, company.address2, company.contact,
                                slip.payment_terms, slip.notice}) {
        band.text({669, y, 379}, line, fitted);
        y += 16;
    }
}

void write_issuing_trader(Band& band, const Slip& slip) {
    const TextStyle name{.font = gothic(12), .align = Align::centre, .shrink = true};
    band.box({665, 111, 385, 119});
    write_trader_address(band, slip, 675, 121);
    band.text({669, 181, 330}, slip.of_current_trader("T_NAME01"), name);
    band.text({669, 197, 330}, slip.of_current_trader("T_NAME02"), name);
    band.text({669, 214, 168}, "TEL:" + slip.of_trader("T_TEL"), fitted);
    band.text({841, 214, 205}, "FAX:" + slip.of_trader("T_FAX"), fitted);
    seal_mark(band, 1004, 185, 10);
}

void write_amounts(Band& band, const Slip::Amounts& amounts) {
    band.box({373, 58, 277, 69});
    const auto line = [&](double y, const QString& caption, const QString& amount, double points) {
        const double lift = gothic(points).height() - band.font.height();
        band.text({380, y}, caption);
        band.text({475, y - lift, 150}, amount, {.font = gothic(points), .align = Align::right});
        band.text({630, y}, "円");
    };
    line(68, "税込注文金額", amounts.total, 14);
    band.horizontal(378, 85, 267);
    line(91, "課税対象金額", amounts.taxable, 10);
    line(108, "消費税額", amounts.tax, 10);
}

QString planned(const text::DateEdits& date) {
    if (std::min({text::int_or(date.year), text::int_or(date.month), text::int_or(date.day)}) < 1)
        return "　　年　月　日";
    return text::kanji_date({date.year, date.month.rightJustified(2, '0'), date.day.rightJustified(2, '0')});
}

void write_job(Band& band, const Slip& slip) {
    const auto [name, second_name] = slip.job_names();
    band.text({8, 132, 460}, slip.job_number_line("   発注番号；"), fitted);
    band.text({8, 156}, "工事名称;");
    band.text({87, slip.job_name_takes_two_lines() ? 149 : 156, 381}, name, fitted);
    band.text({87, 164, 381}, second_name, fitted);
    band.text({8, 181, 460}, "工事場所;" + slip.job.K_BASYO1, fitted);
    band.text({9, 199, 459}, "工事担当;" + slip.site_staff, fitted);
    band.text({9, 217, 459}, "積算担当;" + slip.estimating_staff, fitted);
    for (const int y : {147, 178, 196, 214}) band.horizontal(8, y, 460);

    const std::tuple<int, QString, text::DateEdits> dates[] = {
        {168, "着工予定", text::date_to_edits(planned_date(slip.job, PlannedDate::start))},
        {184, "土台敷き", slip.sill_date},
        {200, "上棟予定", slip.framing_date},
        {217, "完成予定", text::date_to_edits(planned_date(slip.job, PlannedDate::completion))},
    };
    for (const auto& [y, caption, date] : dates) {
        band.text({478, y}, caption);
        band.text({539, y}, planned(date));
    }
}

void write_approvals(Band& band, const QStringList& captions, double y) {
    constexpr double edges[] = {763, 820, 877, 934, 991, 1048};
    ruled_cells(band, edges, y, 21);
    ruled_cells(band, edges, y + 20, 50);
    column_titles(band, edges, captions, y, 21, band.font);
}

/// A box in which the trader writes an amount, a digit to a cell.
void write_claim_box(Band& band, double x, double width, const QString& title, int digits) {
    band.box({x, 256, width, 70}, {.pen = Pen{.width = 2}});
    band.text({x, 260, width}, title, {.align = Align::centre});
    band.horizontal(x, 277, width);
    const double cell = (width - 26) / digits;
    for (int digit = 1; digit <= digits; ++digit) {
        band.vertical(x + digit * cell, 277, 48, Pen{.style = (digits - digit) % 3 == 0 ? Qt::SolidLine : Qt::DotLine});
    }
    band.text({x + width - 20, 306}, "円");
}

void write_claim(Band& band, const Slip& slip) {
    band.text({26, 239}, "請求日　　　　年　　月　　日");
    band.text({239, 239}, "工事完了日　　　　年　　月　　日");
    write_claim_box(band, 22, 355, "今月分請求額(税抜金額)", 9);
    write_claim_box(band, 376, 290, "消費税額(切捨て)", 7);

    const QString account_kind = slip.of_current_trader("GINKOU_KOUZA_CD");
    if (account_kind.isEmpty()) return;
    const QStringList bank{slip.of_trader("GINKOU_CD"), slip.of_trader("GINKOU_NAME"), slip.of_trader("GINKOU_S_CD"),
                           slip.of_trader("GINKOU_S_NAME")};
    const QString room_for_number{12, ' '};  // the master does not hold it
    band.text({669, 232, 381}, "振込先;" + bank.join(' '), fitted);
    band.text({669, 246, 381},
              QString{account_kind == "2" ? "当座" : "普通"} + ";" + room_for_number + " 口座名義;" +
                  slip.of_trader("GINKOU_KOUZA_KANA"),
              fitted);
}

struct Wording {
    QString name;
    QString title;
    QString sentence;
    QString date;
};

Wording wording_of(const Slip& slip, SlipPaper paper) {
    if (paper == SlipPaper::order) {
        return {"発注書", "発　注　書", "下記の通り注文致します。", "発注日;" + text::kanji_date(slip.date)};
    }
    if (paper == SlipPaper::acceptance) {
        return {"注文請書", "注 文 請 書", "下記の通りお請け致します。", "　　　　年　　月 　日"};
    }
    return {"請求書", "請　求　書", "下記の通りご請求致します。", {}};
}

Band first_header(const Slip& slip, SlipPaper paper, const Wording& wording) {
    Band band{373, mincho(10)};
    band.text({440, 3}, wording.title, {.font = bold(gothic(18))});
    band.text({1048, 8}, wording.date, right);
    band.text({1048, 28}, "業者CD：" + QString::number(slip.order.key.trader), right);
    write_addressee(band, slip, paper);
    band.text({8, 114}, wording.sentence);
    write_amounts(band, slip.amounts());
    write_job(band, slip);

    if (paper == SlipPaper::order) {
        write_trader_address(band, slip, 7, 21);
        write_company(band, slip);
    } else {
        write_issuing_trader(band, slip);
    }
    if (paper == SlipPaper::acceptance) {
        band.cell({656, 8, 99, 97}, "印　紙", {.align = Align::centre});
    } else {
        write_approvals(band, slip.approvals, paper == SlipPaper::order ? 157 : 261);
    }
    if (paper == SlipPaper::invoice) {
        write_claim(band, slip);
    } else {
        band.text({6, 235, 1042, 96}, slip.terms_or(landscape_terms()),
                  {.font = p_mincho(9), .wrap = true, .shrink = true});
    }
    write_titles(band, paper, 333);
    return band;
}

/// The column titles take its whole width.
Band later_header(SlipPaper paper) {
    Band band{45};
    write_titles(band, paper, 4);
    return band;
}

Band page_number(PageNumber page) {
    const QString of_all = page.total == 1 ? "1/" : "全" + QString::number(page.total) + "ﾍﾟｰｼﾞの内 ";
    Band band{0, mincho(high(11))};
    band.text({40, 767, 1056}, of_all + QString::number(page.number), {.align = Align::centre});
    return band;
}

}  // namespace

Document landscape_slip(const Slip& slip, SlipPaper paper) {
    const Wording wording = wording_of(slip, paper);
    Form form{
        .name = wording.name,
        .paper = a4_landscape,
        .margins_mm = {.top = 8, .bottom = 8, .left = 11, .right = 7.3},
        .frame = Pen{.width = 2},
        .header =
            [&](PageNumber page) { return page.first() ? first_header(slip, paper, wording) : later_header(paper); },
        .rows_per_page = {page_rows.first, page_rows.later},
        .overlay = page_number};
    for (const SlipLine& line : with_fillers(slip.lines, filler_count(std::ssize(slip.lines), page_rows))) {
        form.rows.push_back(row_of(line, std::ssize(form.rows) + 1, paper));
    }
    return lay_out(form);
}

}  // namespace ordering
