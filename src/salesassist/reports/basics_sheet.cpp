#include "salesassist/reports/plan_paper.h"
#include "salesassist/reports/plan_sheets.h"
#include "salesassist/rules/record.h"

namespace salesassist {
namespace {

using namespace report;
using namespace paper;
using funding::Plan;

constexpr double half_width = mm(132);
constexpr double gap = mm(3);
// In millimetres; with these both halves end on one line.
constexpr double site_row_height = 8.46;
constexpr double house_row_height = 7.443;

struct Item {
    const char* caption;
    const char* field;
};

/// Two captions with their values to a row, under a title.
Band block(const QString& title, double row_height_mm, const std::vector<Cells>& rows) {
    const Table table{half_width, {{"", 28}, {"", 38}, {"", 28}, {"", 38}}, green_rules(row_height_mm)};
    Band band = table.row({head(title).spanning(4)});
    band.append(table.rows(rows));
    return band;
}

Cells wide(const Plan& plan, const Item& item) {
    return {caption(item.caption), Cell{plan.text(item.field)}.spanning(3)};
}

Cells side_by_side(const Plan& plan, const Item& left, const Item& right, const QString& unit) {
    return {caption(left.caption), figure(plan.text(left.field), unit), caption(right.caption),
            figure(plan.text(right.field), unit)};
}

/// A count without a unit, which stands among the amounts as it does on the screen.
Cell count(const Plan& plan, const QString& field) {
    return Cell{plan.text(field)}.aligned(Align::right);
}

Cell in_man(const Plan& plan, const QString& field, const QString& pattern = funding::yen_with_decimals) {
    return figure(formatted(plan, field, pattern), "万円");
}

QString birth_line(const Plan& plan) {
    const QString date = typed_date(date_of(plan, "99"));
    return date.isEmpty() ? "生年月日" : "生年月日;" + date + " 満" + plan.text("E_nenrei") + "才";
}

Band customer_and_site(const Plan& plan) {
    Band band = block(
        "お客様", site_row_height,
        {{caption("年収"), in_man(plan, "E_KIN_13"), caption("自己資金"), in_man(plan, "E_KIN_15", funding::yen)},
         {caption("年収(合算)"), in_man(plan, "E_KIN_14"), caption("贈与資金"), in_man(plan, "E_KIN_16", funding::yen)},
         {Cell{birth_line(plan)}.spanning(4)}});
    const std::vector<Cells> site{
        wide(plan, {"建設地住所", "E_TEKIYOU_05"}),
        {caption("敷地面積"), figure(plan.text("E_MEN_TOTI"), "㎡"),
         figure(formatted(plan, "kin_2", funding::yen_with_decimals), "坪").spanning(2)},
        {caption("坪単価"), in_man(plan, "E_KIN_01"), caption("金額"), figure(plan.text("E_KIN_03"), "円")},
        wide(plan, {"用途地域", "youtotiiki"}),
        wide(plan, {"防火指定", "boukasitei"}),
        wide(plan, {"道路種別", "dourosyubetu"}),
        side_by_side(plan, {"容積率", "E_T_X_01"}, {"建ペイ率", "E_T_X_02"}, "％"),
        {caption("道路幅員"), figure(plan.text("E_T_X_03"), "ｍ"), Cell{}.spanning(2)},
        wide(plan, {"土地所有者", "E_TEKIYOU_06"}),
        {caption("抵当権設定"), plan.text("E_TEKIYOU_07"), caption("抵当権者"), plan.text("E_TEKIYOU_08")}};
    band.append(block("建設地", site_row_height, site), gap);

    std::vector<Cells> remarks;
    for (const char* field : {"E_BIKOU_05", "E_BIKOU_06", "E_BIKOU_07"})
        remarks.push_back({Cell{plan.text(field)}.spanning(4)});
    band.append(block("備考", site_row_height, remarks), gap);
    return band;
}

Band construction(const Plan& plan) {
    return block(
        "建物", house_row_height,
        {wide(plan, {"工事名称", "E_K_NAME1"}),
         {caption("主要用途"), plan.text("E_TEKIYOU_01"), caption("工法構造"), plan.text("E_TEKIYOU_02")},
         wide(plan, {"付帯工事", "E_TEKIYOU_03"}),
         wide(plan, {"特約事項", "E_TEKIYOU_04"}),
         side_by_side(plan, {"１Ｆ床面積", "E_MEN_1F"}, {"ロフト面積", "E_MEN_01"}, "㎡"),
         side_by_side(plan, {"２Ｆ床面積", "E_MEN_2F"}, {"吹抜面積", "E_MEN_02"}, "㎡"),
         side_by_side(plan, {"３Ｆ床面積", "E_MEN_3F"}, {"ポーチ面積", "E_MEN_03"}, "㎡"),
         side_by_side(plan, {"延床面積", "E_MENSEKI_1"}, {"ﾊﾞﾙｺﾆｰ面積", "E_MEN_04"}, "㎡"),
         side_by_side(plan, {"建築面積", "E_MEN_5F"}, {"施工面積", "E_MENSEKI_2"}, "㎡"),
         {caption("間取り"), plan.text("E_MADORI"), caption("施工面積"), figure(plan.text("E_MENSEKI_3"), "坪")},
         {caption("単価"), figure(plan.text("E_TANKA_1"), "万円"), figure(plan.text("E_KIN_05"), "円").spanning(2)},
         {caption("駐車台数"), count(plan, "E_CAR_DAI"), caption("家族人数"), count(plan, "E_KAZOKU_SU")}});
}

Band funds(const Plan& plan) {
    const Item lines[][2] = {{{"土地購入費", "E_KIN_03"}, {"建設資金", "E_KIN_KENSETU"}},
                             {{"仲介手数料", "E_KIN_04"}, {"消費税額", "E_KIN_TAX"}},
                             {{"建築工事費", "E_KIN_05"}, {"合計金額", "E_GOUKEIKINGAKU"}},
                             {{"解体工事", "E_KIN_06"}, {"諸 経 費", "E_KIN_SYOHIYOU_KEI"}},
                             {{"地盤改良", "E_KIN_07"}, {"総 合 計", "E_KIN_SOUKEI"}},
                             {{"土木工事", "E_KIN_08"}, {"自己資金", "E_KINTEMOTI1"}},
                             {{"付帯設備", "E_KIN_09"}, {"贈与資金", "E_KINTEMOTI2"}},
                             {{"外構造園", "E_KIN_10"}, {"借入資金", "E_KINKARIIRE_KEI"}}};
    std::vector<Cells> rows;
    for (const auto& [left, right] : lines) rows.push_back(side_by_side(plan, left, right, "円"));
    return block("購入資金", house_row_height, rows);
}

}  // namespace

Document basics_sheet(const Plan& plan, const QString& name_line) {
    Form form = plan_form("資金計画基本情報", "資金計画ご提案書　基本情報", name_line);
    Band house = construction(plan);
    house.append(funds(plan), gap);
    form.title.place(gap, mm(18), customer_and_site(plan));
    form.title.place(form.width() - gap - half_width, mm(18), house);
    return lay_out(form);
}

}  // namespace salesassist
