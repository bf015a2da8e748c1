#include "platform/text/cp932.h"
#include "salesassist/reports/plan_paper.h"
#include "salesassist/reports/plan_sheets.h"

namespace salesassist {
namespace {

using namespace report;
using namespace paper;
using funding::Plan;

constexpr double inset = mm(2);
constexpr double half_width = mm(134.5);
constexpr double line_height = mm(7.6);

struct Line {
    QString caption;
    QStringList blanks = {};  ///< The fields whose texts stand in the caption's gaps. A line without any is a note.
};

/// A tax: its rule on a pale ground, and under it how it comes out.
Band section(const Plan& plan, const std::vector<Line>& lines) {
    Band band{std::ssize(lines) * line_height, mincho(12), green_rules(0).pen};
    band.box({0, 0, half_width, line_height}, {.fill = pale_green, .pen = no_pen});
    band.box({0, 0, half_width, band.height}, {.fill = Qt::transparent});
    double top = 0;
    for (const Line& line : lines) {
        if (line.blanks.isEmpty()) {
            band.text({cell_padding, top, half_width - 2 * cell_padding, line_height}, line.caption,
                      {.font = mincho(10), .valign = VAlign::middle, .shrink = true});
        } else {
            fill_blanks(band, cell_padding, top + (line_height - band.font.height()) / 2, line.caption,
                        texts_of(plan, line.blanks));
        }
        top += line_height;
    }
    return band;
}

Band half(const Plan& plan, const Cells& price_and_area, const std::vector<std::vector<Line>>& sections) {
    Band band = Table{half_width, {{"", 28}, {"", 42}, {"", 28}, {"", 36}}, green_rules(7.6)}.row(price_and_area);
    for (const std::vector<Line>& lines : sections) band.append(section(plan, lines), mm(2.5));
    return band;
}

Band building(const Plan& plan) {
    const QString within = "床面積         ㎡までの建物　       万円まで控除　　　　　　円";
    const QString beyond = "床面積 　　　　㎡を超える建物　原則通り　　　　　　　　　　 円";
    const QString long_life_note = "新築住宅の1,200万円控除に代えて1,300万円とする。（平成24年3月31日までの特例） ";
    return half(plan,
                {caption("建築工事費"), figure(plan.text("E_KIN_05"), "円"), caption("延床面積"),
                 figure(plan.text("E_MENSEKI_1"), "㎡")},
                {{{"建物概算固定資産評価額＝建築価格×　　　％　　　　　　　　円", {"kin_zei_s01", "kin_tatehyouka"}}},
                 {{"不動産取得税（建物）　　固定資産評価額　×　　　％ ＝ 税額", {"kin1_zei_ritu01"}},
                  {within, {"kin_zei_s03", "kin_zei_s04", "kin_zei04"}},
                  {beyond, {"kin_zei_s05", "kin_zei06"}},
                  {plan.is_ticked("CheckBox3") ? long_life_note : QString{}},
                  {},
                  {}},
                 {{"固定資産税（建物）　　固定資産評価額　×　　　　％ ＝ 税額", {"kin1_zei_ritu03"}},
                  {within, {"kin_zei_s06", "E_zei_ritu01", "kin_zei09"}},
                  {beyond, {"kin_zei_s07", "kin_zei11"}}},
                 {{"都市計画税（建物）　　固定資産評価額　×　　　　％ ＝ 税額", {"kin1_zei_ritu05"}},
                  {within, {"kin_zei_s10", "E_zei_ritu04", "kin_zei13"}},
                  {beyond, {"kin_zei_s11", "kin_zei15"}}}});
}

Band land(const Plan& plan) {
    const QString within = "土地面積　　　㎡までの部分　税額　　　　に　　　　　　　　　円";
    const QString beyond = "土地面積　　　㎡超える部分　税額　　　　に　　　　　　　　　円";
    // Ends a line with a gap for an amount, in the column of the others.
    const auto to_amount = [](const QString& words) { return text::pad_right(words, 60) + "円"; };
    return half(plan,
                {caption("土地取得費"), figure(plan.text("E_KIN_03"), "円"), caption("土地面積"),
                 figure(plan.text("E_MEN_TOTI"), "㎡")},
                {{{"土地概算固定資産評価額＝土地価格×　　　％　　　　　　　　円", {"kin_zei_s02", "kin_totihyouka"}}},
                 {{"不動産取得税（土地）　　固定資産評価額　×　　　％ ＝ 税額", {"kin1_zei_ritu02"}},
                  {"固定資産税評価額　 ×        ×       ％　　　　　　　　　　円",
                   {"E_zei_ritu07", "kin1_zei_ritu08", "kin_zei05"}},
                  {"　　　　円又は", {"kin_zei_s15"}},
                  {to_amount("課税標準×床面積×２×　　　%　住宅軽減"), {"kin1_zei_ritu09", "kin_zei07"}},
                  {"面積　　　㎡まで　", {"kin_zei_s16"}},
                  {to_amount("差 引 計"), {"kin_zei08"}}},
                 {{"固定資産税（土地）　　固定資産評価額　×　　　　％ ＝ 税額", {"kin1_zei_ritu04"}},
                  {within, {"kin_zei_s08", "E_zei_ritu02", "kin_zei10"}},
                  {beyond, {"kin_zei_s09", "E_zei_ritu03", "kin_zei12"}}},
                 {{"都市計画税（土地）　　固定資産評価額　× 　　　　％ ＝ 税額", {"kin1_zei_ritu06"}},
                  {within, {"kin_zei_s12", "E_zei_ritu05", "kin_zei14"}},
                  {beyond, {"kin_zei_s13", "E_zei_ritu06", "kin_zei16"}}},
                 {{"住宅取得減税　年末借入残高　　　　　　　×　　%　　　万円まで",
                   {"kin_zei17", "kin1_zei_ritu07", "kin_zei_s14"}},
                  {to_amount({}), {"kin_syutoku_genzei"}},
                  {"所得が３０００万円以下であることが条件です。所得税額が限度額となります。"}}});
}

}  // namespace

Document tax_sheet(const Plan& plan, const QString& name_line) {
    Form form = plan_form("購入後の税金", "資金計画　購入後の税金(概算)", name_line);
    Band& sheet = form.title;
    sheet.place(inset, mm(19), building(plan));
    sheet.place(form.width() - inset - half_width, mm(19), land(plan));

    const TextStyle note{.font = mincho(10), .color = dark_green};
    sheet.text(mm(3.2, 175),
               "税金に関する事項はすべて概算ですので参考程度にお考え下さい。また税率は地方自治体により違いますのでご注"
               "意ください。",
               note);
    sheet.text(mm(3.2, 180.5), "減税・控除など条件により受けられない場合もありますので再度確認をお願いします。", note);
    return lay_out(form);
}

}  // namespace salesassist
