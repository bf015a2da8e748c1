#include "ordering/reports/slips/forms.h"

#include "ordering/rules/slips/clauses.h"
#include "ordering/store/job_orders.h"

namespace ordering {
namespace {

using namespace report;

constexpr PageRows page_rows{10, 26};
const TextStyle fitted{.shrink = true};
const TextStyle small{.font = mincho(8)};
const TextStyle name_style{.font = mincho(11), .shrink = true};

struct AmountLines {
    QString amount;
    QString first_note;
    QString second_note;
};

/// For the order, and for the part that comes back.
std::pair<AmountLines, AmountLines> amount_lines(const Slip& slip) {
    const TaxSplit tax = slip.tax();
    const QString amount = yen(slip.order.amount);
    if (slip.adds_tax()) {
        const QString taxable = "   課税対象額; " + amount + "円";
        return {{"税込注文金額 " + yen(tax.with_tax) + " 円", taxable,
                 " 消費税額; " + slip.rate() + "% " + yen(tax.added) + "円"},
                {"税込合計金額 " + yen(tax.with_tax) + " 円", taxable, " 消費税額;" + yen(tax.added) + "円"}};
    }
    const QString contained = "  上記金額の内消費税額; " + yen(tax.contained) + "円(税率" + slip.rate() + "%)";
    return {{"注文金額 " + amount + " 円", contained, "記載の単価･金額は、全て税込です。"},
            {"合計金額 " + amount + " 円", contained, {}}};
}

void write_amount(Band& band, const AmountLines& lines, double right, double y) {
    const TextStyle note{.font = mincho(8), .align = Align::right};
    band.text({23, y, right - 23}, lines.amount, {.font = gothic(14), .align = Align::right});
    band.horizontal(23, y + 20, 312);
    band.text({right, y + 23}, lines.first_note, note);
    band.text({right, y + 35}, lines.second_note, note);
}

void write_trader_address(Band& band, const Slip& slip, double x, double y, double width) {
    band.text({x, y}, "〒 " + slip.of_trader("T_ZIP_CD"));
    band.text({x, y + 23, width}, slip.of_trader("T_ADD_1"), fitted);
    band.text({x, y + 39, width}, slip.of_trader("T_ADD_2"), fitted);
    const TextStyle small_fitted{.font = small.font, .shrink = true};
    band.text({x + 6, y + 92, 156}, "TEL:" + slip.of_trader("T_TEL"), small_fitted);
    band.text({x + 166, y + 92, width - 166}, "FAX:" + slip.of_trader("T_FAX"), small_fitted);
}

void write_job(Band& band, const Slip& slip, double y) {
    band.text({3, y, 350}, slip.job_number_line(" 発注番号;"), fitted);
    band.text({3, y + 16, 350}, "工事名称;" + slip.job.K_NAME1, fitted);
}

void write_company(Band& band, const Slip& slip) {
    const Letterhead& company = slip.company;
    band.text({356, 26, 311}, company.name, {.font = mincho(12), .shrink = true});
    const QStringList lines{company.representative, company.address1,   company.address2,
                            company.contact,        slip.payment_terms, slip.notice};
    for (int i = 0; i < lines.size(); ++i) band.text({356, 49 + 16 * i, 311}, lines[i], fitted);
    band.text({384, 145, 283}, "発注担当;" + slip.site_staff, fitted);
    band.text({384, 161, 283}, "設計担当;" + slip.estimating_staff, fitted);
    stamp_boxes(band, 426, 177, 49);
}

void write_planned_dates(Band& band, const Slip& slip) {
    const auto write = [&](double x, double y, const QString& label, const text::DateEdits& date) {
        const QStringList parts{date.year, date.month, date.day};
        if (!parts.contains("")) band.text({x, y}, label + parts.join('/') + "'", small);
    };
    write(384, 228, "着工予定；'", text::date_to_edits(planned_date(slip.job, PlannedDate::start)));
    write(384, 241, "完成予定；'", text::date_to_edits(planned_date(slip.job, PlannedDate::completion)));
    write(536, 228, "土台敷；'", slip.sill_date);
    write(536, 241, "上 棟 日；'", slip.framing_date);
}

void write_order(Band& band, const Slip& slip) {
    const auto [name, second_name] = slip.addressee();
    band.text({0, -27, 669}, slip.provisional ? "仮発注書" : "注　　　文　　　書",
              {.font = bold(gothic(18)), .align = Align::centre});
    band.text({665, 4}, "注文日付;  " + text::kanji_date(slip.date), {.font = mincho(8), .align = Align::right});
    band.box({0, 9, 351, 113});
    band.horizontal(0, 104, 350);
    write_trader_address(band, slip, 3, 15, 345);
    band.text({3, 70, 345}, name, name_style);
    band.text({3, 86, 345}, second_name, name_style);
    band.text({16, 126}, "下記の通りご注文申し上げます。");
    write_amount(band, amount_lines(slip).first, 281, 144);
    write_job(band, slip, 196);
    band.text({3, 228, 375}, "工事場所;" + slip.job.K_BASYO1, fitted);
    write_company(band, slip);
    write_planned_dates(band, slip);
    band.horizontal(1, 253, 666);
    band.text({4, 258, 659, 112}, slip.terms_or(order_form_terms()),
              {.font = p_mincho(7), .wrap = true, .shrink = true});
}

void write_return_part(Band& band, const Slip& slip, ReturnPart part) {
    const Pen dotted{.style = Qt::DotLine};
    const bool is_invoice_too = part == ReturnPart::acceptance_and_invoice;
    band.horizontal(2, 373, 665, dotted);
    band.text({16, 375}, "切り離さないで返信してください。", small);
    band.text({0, 397, 665},
              is_invoice_too                   ? "注 文 請 書 ・ 請 求 書"
              : part == ReturnPart::acceptance ? "注　文　請　書"
                                               : "注文内容確認書",
              {.font = bold(gothic(18)), .align = Align::centre, .underline = true});
    // Up to the revenue stamp's box.
    band.text({8, 445, 570}, slip.company.name + " 御中", {.font = mincho(12), .shrink = true, .underline = true});
    band.text({8, 470}, "□注文書を下記要領を承諾の上お請け致します。");
    if (is_invoice_too) {
        band.text({193, 425}, "（該当しない項目を二重線で消す）", small);
        band.text({8, 488}, "□下記のとおりご請求申し上げます。");
        band.box({584, 384, 81, 81}, {.pen = dotted});
        band.text({603, 416}, "印　紙");
    }
    write_amount(band, amount_lines(slip).second, 290, 504);
    write_trader_address(band, slip, 363, 471, 302);
    band.text({363, 529, 268}, slip.of_trader("T_NAME01"), name_style);
    band.text({363, 545, 268}, slip.of_trader("T_NAME02"), name_style);
    if (part != ReturnPart::confirmation) seal_mark(band, 632, 528, 10);
    write_job(band, slip, 557);
}

/// A later page holds only the column titles above the lines, so every page says which it is, in the bottom margin.
Band page_number(PageNumber page) {
    Band band{0, mincho(10)};
    band.text({664, 1097, 100}, QString{"%1/%2"}.arg(page.number).arg(page.total), {.align = Align::right});
    return band;
}

}  // namespace

Document order_form(const Slip& slip, ReturnPart part) {
    Form form{.name = "注文書",
              .margins_mm = {.top = 25, .bottom = 8, .left = 25, .right = 8},
              .title = Band{588, mincho(10)},
              .header = six_column_titles(),
              .rows = six_column_rows(with_fillers(slip.lines, filler_count(std::ssize(slip.lines), page_rows))),
              .rows_per_page = {page_rows.first, page_rows.later},
              .overlay = page_number};
    write_order(form.title, slip);
    write_return_part(form.title, slip, part);
    return lay_out(form);
}

}  // namespace ordering
