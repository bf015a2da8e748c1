#include "ordering/reports/slips/statutory_form.h"

#include <array>

namespace ordering {

// Every position on this form is in millimetres from the corner of the sheet.
namespace {

using namespace report;
using Party = StatutoryTerms::Party;

const Font plain = mincho(9.75);
const Font strong = bold(plain);
const Pen heavy{.width = 2};

constexpr Rect cells[] = {
    {15.9, 89.2, 120.1, 10.8},  {135.7, 89.2, 61.6, 10.8},  {197.1, 89.2, 90.5, 10.8},  {15.9, 99.7, 120.1, 23.3},
    {15.9, 122.8, 120.1, 78.1}, {135.7, 99.7, 61.6, 42.3},  {135.7, 141.8, 61.6, 29.9}, {135.7, 171.4, 31.0, 8.5},
    {166.4, 171.4, 31.0, 8.5},  {135.7, 179.7, 31.0, 21.2}, {166.4, 179.7, 31.0, 21.2}, {197.1, 99.7, 21.4, 18.3},
    {218.3, 99.7, 29.6, 18.3},  {247.7, 99.7, 17.2, 18.3},  {264.6, 99.7, 23.0, 18.3},  {197.1, 117.7, 21.4, 18.5},
    {218.3, 117.7, 69.3, 18.5}, {197.1, 136.0, 21.4, 17.9}, {218.3, 136.0, 29.6, 17.9}, {247.7, 136.0, 17.2, 17.9},
    {264.6, 136.0, 23.0, 17.9}, {197.1, 153.7, 33.9, 9.5},  {230.7, 153.7, 34.2, 9.5},  {264.6, 153.7, 23.0, 15.9},
    {197.1, 163.0, 17.2, 13.2}, {214.0, 163.0, 16.9, 13.2}, {230.7, 163.0, 17.2, 13.2}, {247.7, 163.0, 17.2, 13.2},
    {197.1, 175.7, 17.2, 25.1}, {214.0, 175.7, 16.9, 25.1}, {230.7, 175.7, 17.2, 25.1}, {247.7, 175.7, 17.2, 25.1},
    {264.6, 169.3, 23.0, 31.5},
};

const struct {
    const char* text;
    double x;
    double y;
    Font font = strong;
    Align align = Align::left;
} captions[] = {
    {"注　　文　　内　　容", 50.8, 92.4, bold(mincho(12.75))},
    {"金　　　　　　額", 148.2, 92.4, bold(mincho(12.75))},
    {"支　払　条　件", 226.5, 92.4, bold(mincho(12.75))},
    {"発注金額", 137.8, 102.1},
    {"うち 取引に係る消費税を除く額", 137.8, 116.9},
    {"建設リサイクル法の対象\n建設工事に該当の有無\n該当する場合は、法令・省令に準拠\nする別表（Ⅰ～Ⅲ）を添付すること。",
     139.7, 143.9, mincho(9)},
    {"該当する", 144.2, 163.5},
    {"該当しない", 170.4, 163.5},
    {"請求締切", 142.1, 174.1},
    {"支　　払", 173.8, 174.1},
    {"前払金", 200.3, 103.7},
    {"部分払", 249.0, 103.7},
    {"出来高又は", 265.4, 101.6},
    {"納入額の", 265.4, 105.8},
    {"円", 246.6, 112.2, plain, Align::right},
    {"部分払", 201.3, 121.4},
    {"完成払", 201.3, 129.9},
    {"履行遅滞の\n延滞利息", 199.0, 139.7, bold(mincho(9))},
    {"年", 224.3, 138.4, strong, Align::right},
    {"過払いの\n変換利息", 249.8, 139.7, bold(mincho(9))},
    {"年", 270.9, 140.5, strong, Align::right},
    {"運　　　　送", 204.3, 157.4},
    {"労 災 保 険", 238.1, 157.4},
    {"瑕疵担保", 268.6, 157.7},
    {"期　　間", 268.6, 161.9},
};

const QStringList order_clauses{
    "下記のとおり注文致しますから、お引受の際は別紙注文請書をご提出ください。なお、注文内容内訳はお見積書のとおりです"
    "。",
    "下請負契約の場合、この注文書に記載のない条件については、工事下請（基本）契約約款の定めによります。ただし、立替払"
    "い",
    "などがあるときは、工事支払金と相殺することがあります。",
    "リサイクル法を順守し本工事に係る資材の有効な利用の確保及び廃棄物の適正な処理を図る事。",
};

const QStringList acceptance_clauses{
    "貴注文を下記条項承諾のうえお受けします。",
    "なお、この契約の履行に当たっては、工事下請（基本）契約約款を遵守します。",
    "リサイクル法を順守し本工事に係る資材の有効な利用の確保及び廃棄物の適正な処理を図ります。",
    "その他関係法令の基準を守り安全・迅速・確実に工事の竣工に努めます。",
};

void draw_blank_form(Band& sheet) {
    sheet.box(mm(16.9, 33.6, 125.1, 34.4));
    stamp_boxes(sheet, mm(224.9), mm(74.3), mm(13));
    seal_mark(sheet, mm(277.3), mm(50.8), plain.points);
    sheet.box(mm(15.3, 88.4, 273.3, 113.2), {.pen = heavy});
    for (const Rect& cell : cells) sheet.box(mm(cell.x, cell.y, cell.width, cell.height));
    for (const auto& [text, x, y, font, align] : captions) sheet.text(mm(x, y), text, {.font = font, .align = align});
}

struct PartyBlock {
    double x;
    double width;
    double role_y;
    double name_y;
    double representative_y;
    double representative_points;
    std::array<double, 4> line_ys;
};

constexpr PartyBlock addressee_block{19.1, 121, 36.5, 40.7, 46.0, 9.75, {50.3, 54.5, 58.7, 63.0}};
constexpr PartyBlock issuer_block{175.7, 101, 36.0, 39.4, 45.0, 11.25, {49.2, 52.9, 56.9, 61.1}};

void write_party(Band& sheet, const Party& party, const QString& role, const PartyBlock& block) {
    const auto write = [&](double y, const QString& text, double points) {
        sheet.text(mm(block.x, y, block.width), text, {.font = mincho(points), .shrink = true});
    };
    write(block.role_y, role, plain.points);
    write(block.name_y, party.name, 14.25);
    write(block.representative_y, party.representative, block.representative_points);
    for (int i = 0; i < party.lines.size(); ++i) write(block.line_ys.at(i), party.lines[i], plain.points);
}

void write_head(Band& sheet, const Slip& slip, const StatutoryTerms& terms, StatutoryPaper paper) {
    const QString main_contractor = "（元請負人）";
    const QString subcontractor = "（下請負人）";
    const bool is_acceptance = paper == StatutoryPaper::acceptance;
    Party trader = terms.trader;
    trader.lines << terms.trader_contacts.join(is_acceptance ? "  " : " ");
    Party company{slip.company.name,
                  slip.company.representative,
                  {slip.company.address1, slip.company.address2, slip.company.contact}};

    sheet.text(mm(15.3, 25.4, 273.3),
               is_acceptance                    ? "注　文　請　書"
               : paper == StatutoryPaper::order ? "注　　　　文　　　　書"
                                                : "注　　　　文　　　　書　(控)",
               {.font = bold(gothic(18)), .align = Align::centre});
    sheet.text(mm(286, 29.6), is_acceptance ? "受領日付:　　　年　 月 　日" : "発注日付:" + text::kanji_date(slip.date),
               {.font = mincho(12), .align = Align::right});
    sheet.text(mm(16.4, 68.8, 153.7, 18.5), (is_acceptance ? acceptance_clauses : order_clauses).join('\n'),
               {.font = mincho(6.75), .leading = 3});
    if (is_acceptance) {
        company.name += "　御中";
        trader.name = slip.of_current_trader("T_NAME01");
        sheet.box(mm(148.2, 44.5, 21.4, 21.4), {.pen = Pen{.style = Qt::DotLine}});
        sheet.text(mm(153.2, 52.9), "印　紙");
    } else {
        sheet.text(mm(175.4, 65.9, 113), "工事担当:" + slip.site_staff, {.shrink = true});
        sheet.text(mm(175.4, 70.1, 113), "積算担当:" + slip.estimating_staff, {.shrink = true});
    }
    write_party(sheet, is_acceptance ? company : trader, is_acceptance ? main_contractor : subcontractor,
                addressee_block);
    write_party(sheet, is_acceptance ? trader : company, is_acceptance ? subcontractor : main_contractor, issuer_block);
}

void write_work(Band& sheet, const Slip& slip) {
    const TextStyle fitted{.shrink = true};
    sheet.text(mm(16.9, 100.8, 65), "工事番号:" + slip.job.K_NO, fitted);
    sheet.text(mm(82.8, 100.8), "発注番号；" + QString::number(slip.number));
    sheet.text(mm(17.2, 105.8, 118), slip.job.K_NAME1, fitted);
    sheet.text(mm(17.2, 109.8, 118), slip.job.K_NAME2, fitted);
    sheet.text(mm(16.9, 114.3, 118), slip.job.K_BASYO1, fitted);
    sheet.text(mm(16.9, 118.5, 118), slip.job.K_BASYO2, fitted);

    constexpr size_t room = 18;
    SlipLines lines = slip.lines;
    if (lines.size() > room) {
        lines.resize(room);
        lines.back() = {.name = "その他工事　一式"};
    }
    const TextStyle listed{.font = p_mincho(9.75), .shrink = true};
    double y = 124.4;
    for (const SlipLine& line : lines) {
        sheet.text(mm(16.9, y, 65), line.name, listed);
        sheet.text(mm(82.8, y, 52.1), line.description, listed);
        y += 4.23;
    }
}

void write_amounts(Band& sheet, const StatutoryTerms& terms) {
    const TextStyle amount{.font = mincho(14.25), .align = Align::right};
    const TextStyle centred{.align = Align::centre};
    sheet.text(mm(193.7, 109.0), terms.with_tax + "円", amount);
    sheet.text(mm(193.7, 123.0), terms.without_tax + "円", amount);
    sheet.text(mm(137.8, 129.6, 58), "取引に係る消費税額 税率 " + terms.tax_rate + "%",
               {.font = strong, .shrink = true});
    sheet.text(mm(193.7, 135.5), terms.tax + "円", amount);
    sheet.text(mm(136.5, 186.8, 29.6), "毎月 " + terms.closing_day + " 日", centred);
    sheet.text(mm(167.0, 186.8, 29.6), terms.payment_day, centred);
}

void write_conditions(Band& sheet, const StatutoryTerms& terms) {
    const TextStyle right{.align = Align::right};
    const BoxStyle ring{.fill = Qt::transparent, .pen = heavy};
    sheet.text(mm(220.4, 123.6), terms.payment_means);
    sheet.text(mm(285.5, 112.2), terms.partial_percent + "％", right);
    sheet.text(mm(245.6, 149.0), terms.late_interest + "％", right);
    sheet.text(mm(285.8, 149.0), terms.refund_interest + "％", right);
    sheet.text(mm(285.8, 178.6), terms.warranty_year + "年", right);
    sheet.text(mm(285.8, 191.3), terms.warranty_month + "月末日", right);
    sheet.ellipse(terms.under_recycling_law ? mm(141.8, 160.9, 19.3, 8.7) : mm(167.2, 160.9, 24.9, 9.0), ring);
    sheet.ellipse(mm(197.9, terms.paid_in_parts ? 119.6 : 127.8, 19.3, 7.4), ring);

    const bool bears[] = {terms.trader_bears_transport, !terms.trader_bears_transport, terms.trader_bears_insurance,
                          !terms.trader_bears_insurance};
    for (int i = 0; i < 4; ++i) {
        const double x = 200 + 16.93 * i;
        sheet.text(mm(x, 165.9), i % 2 == 0 ? "受注者" : "注文者", {.font = strong});
        sheet.text(mm(x, 170.1), "負　担", {.font = strong});
        if (bears[i]) sheet.text(mm(x + 2, 184.2), "○", {.font = mincho(20.25)});
    }
}

}  // namespace

Document statutory_form(const Slip& slip, const StatutoryTerms& terms, StatutoryPaper paper) {
    Band sheet{0, plain};
    draw_blank_form(sheet);
    write_head(sheet, slip, terms, paper);
    write_work(sheet, slip);
    write_amounts(sheet, terms);
    write_conditions(sheet, terms);
    return lay_out(Form{
        .name = paper == StatutoryPaper::acceptance ? "注文請書" : "注文書", .paper = a4_landscape, .overlay = sheet});
}

}  // namespace ordering
