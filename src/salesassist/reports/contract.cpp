#include "salesassist/reports/contract.h"

#include "platform/text/number.h"
#include "salesassist/reports/plan_paper.h"
#include "salesassist/rules/funding/schedule.h"

namespace salesassist {
namespace {

using namespace report;
using funding::numbered;
using funding::Plan;
using paper::figure;

constexpr double width = mm(180);
constexpr double indent = mm(5);
constexpr double item_width = mm(25);  ///< Of an item's number and name.
const Font body = mincho(10);
const Font small_print = mincho(9);
const TableStyle rules{.font = body, .row_height = mm(5.2)};

Band paragraph(const QStringList& lines, const Font& font, double left = 0) {
    Band band{0, font};
    for (const QString& line : lines) {
        band.text({left, band.height, width - left}, line, {.shrink = true});
        band.height += line.isEmpty() ? mm(1.2) : font.height() + mm(1);
    }
    return band;
}

Band title() {
    Band band{mm(24), body};
    band.text({width / 2, mm(3)}, "工事請負契約書", {.font = bold(mincho(22)), .align = Align::centre});
    band.horizontal(mm(58), mm(12.5), mm(64), Pen{.width = 1.5});
    band.box(mm(158, 0, 22, 24), {.pen = Pen{.width = 0.7, .style = Qt::DashLine}});
    band.text(mm(169, 7), "印紙", {.align = Align::centre});
    band.text(mm(0, 19), "契約日付　　　　　年　　　月　　日");
    return band;
}

/// The box in which a party signs.
Band party(const QString& role, double height_mm, double name_top_mm, double address_top_mm) {
    Band band{mm(height_mm), body, rules.pen};
    band.cell(mm(0, 0, 30, height_mm), role, {.align = Align::centre, .fill = shade});
    band.cell(mm(30, 0, 150, height_mm), {});
    band.text(mm(33, address_top_mm), "住所；");
    band.text(mm(33, name_top_mm), "氏名；");
    band.text(mm(168, name_top_mm), "印");
    return band;
}

QString with_title(const QString& representative) {
    return representative.isEmpty() || representative.contains("代表") ? representative
                                                                       : "代表取締役 " + representative;
}

Band parties(const Contractor& contractor) {
    Band seller = party("請負者（乙）", 23, 2.8, 13.4);
    const auto centred = [&](double top_mm, const QString& text, const Font& font) {
        seller.text(mm(46, top_mm, 118), text, {.font = font, .align = Align::centre, .shrink = true});
    };
    centred(2, contractor.name, mincho(14));
    centred(8, with_title(contractor.representative), mincho(11));
    centred(13.4, contractor.address, body);
    centred(17.8, contractor.building, body);

    Band band = party("注文者（甲）", 20, 13, 3.5);
    band.append(seller);
    return band;
}

Band works(const Plan& plan) {
    const std::pair<const char*, const char*> items[] = {{"1;工事名称", "E_K_NAME1"},
                                                         {"2;工事場所", "E_TEKIYOU_05"},
                                                         {"3;工法構造", "E_TEKIYOU_02"},
                                                         {"4;付帯工事", "E_TEKIYOU_03"},
                                                         {"5;特約事項", "E_TEKIYOU_04"}};
    Band band;
    for (const auto& [item, field] : items) {
        Band row{mm(5.6), body};
        row.text({0, 0}, item);
        row.text({item_width, 0, width - item_width}, plan.text(field), {.shrink = true});
        row.horizontal(item_width, mm(4.3), width - item_width, Pen{.width = 0.5});
        band.append(row);
    }
    return band;
}

/// An item's table stands beside its name.
Band item_with(const QString& item, const Band& table) {
    Band band{table.height, body};
    band.text(mm(0, 0.8), item);
    band.place(item_width, 0, table);
    return band;
}

Band areas(const Plan& plan) {
    const std::pair<const char*, const char*> rows[][3] = {
        {{"１F床面積", "E_MEN_1F"}, {"ﾛﾌﾄ面積", "E_MEN_01"}, {"ﾊﾞﾙｺﾆｰ", "E_MEN_04"}},
        {{"２F床面積", "E_MEN_2F"}, {"吹抜面積", "E_MEN_02"}, {"延床面積", "E_MENSEKI_1"}},
        {{"３F床面積", "E_MEN_3F"}, {"ﾎﾟｰﾁ面積", "E_MEN_03"}, {"施工面積", "E_MENSEKI_2"}}};
    const Table table{width - item_width, std::vector<Column>(6), rules};
    Band band;
    for (const auto& row : rows) {
        Cells cells;
        for (const auto& [name, field] : row) cells.insert(cells.end(), {label(name), figure(plan.text(field), "㎡")});
        band.append(table.row(cells));
    }
    return item_with("6;各所面積", band);
}

Band schedule(const Plan& plan) {
    Band band{mm(4.8), body};
    band.text({0, 0}, "7;工期及び支払日");
    band.text({width, mm(0.3)}, paper::schedule_caveat, {.font = small_print, .align = Align::right});

    const Table table{width - item_width, {{"", 42}, {"", 34, Align::centre}, {"", 44}, {"", 35}}, rules};
    Band rows;
    for (int step = funding::milestone::contract; step <= funding::milestone::hand_over; ++step) {
        Cells cells{plan.text(numbered("koutei_", step)), paper::typed_date(plan.date(step))};
        if (const int payment = funding::payment_at(step)) {
            cells.push_back(plan.text(numbered("koutei_", step, "_2")));
            cells.push_back(figure(plan.text(numbered("kin_siharai", payment)), "円"));
        }
        rows.append(table.row(cells));
    }
    band.append(item_with({}, rows));
    band.append(paragraph({"契約金は、契約日までのお支払をお願いします。",
                           "完成引渡し金のお支払は、引渡し日の前日までにお願いいたします。",
                           "（ただし甲の完成検査合格後とします。）"},
                          small_print, item_width),
                mm(1.2));
    return band;
}

Band price(const Plan& plan) {
    const QString net = paper::formatted(plan, "E_KIN_KENSETU", funding::yen_with_decimals);
    const QString tax = paper::formatted(plan, "E_KIN_TAX", funding::yen_with_decimals);
    // Of the amounts as they are printed, so that the paper adds up.
    const QString total =
        text::format_number(text::text_to_double(net) + text::text_to_double(tax), funding::yen_with_decimals);
    Band band = fields(mm(72), mm(26),
                       {{"工事代金", figure(net, "円")},
                        {"消費税額", figure(tax, "円")},
                        {"請負代金", figure(total, "円").in(bold(mincho(13)))}},
                       {.font = mincho(11), .row_height = 2 * rules.row_height});

    std::vector<std::pair<QString, Cell>> parts;
    int field = 5;
    for (const char* part : {"建築工事", "解体工事", "地盤改良", "土木工事", "付帯工事", "外溝造園"})
        parts.emplace_back(part, figure(plan.text(numbered("E_KIN_", field++)), "円"));
    band.text(mm(83, 0.8), "内訳", {.font = body});
    band.place(mm(94), 0, fields(mm(61), mm(26), parts, rules));
    return item_with("8;請負代金", band);
}

Band legal_notices() {
    Band band = paragraph({"9;解体工事に要する費用等"}, body);
    band.append(paragraph(
        {"この工事が、「建設工事に係る資材の再資源化等に関する法律」(平成12年法律第104号)第9条第1項に規定する",
         "対象建設工事に該当する場合、同法13条第1項の主務省令で定める事項については、添付別紙の通りとする。"},
        small_print, indent));
    Band choices = paragraph(
        {"(1):部分使用の有無（ 有 ･ 無 ）　(2):部分引渡しの有無（ 有 ･ 無 ）　(3):仲裁合意の有無（ 有 ･ 無 ）", "",
         "(4):瑕疵担保責任の履行に関して講ずべき保障保険契約の締結その他の措置に関する定めの有無（ 有 ･ 無 ）",
         "　①この工事が、「特定住宅瑕疵担保責任の履行の確保等に関する法律」(平成19年法律第66号)に定める特定住宅",
         "　　建設瑕疵担保責任の対象工事に該当する場合、講ずべき瑕疵担保責任の履行を確保するための資力確保措置の",
         "　　内容（保証金の供託または責任保険契約の締結）は、添付別紙の通りとする。", "",
         "　②上記①を除くその他処置の内容"},
        small_print, indent + mm(1));
    choices.text({0, 0}, "10;", {.font = body});
    band.append(choices, mm(1.2));
    return band;
}

}  // namespace

Document contract(const Plan& plan, const Contractor& contractor) {
    Form form{.name = "契約書", .margins_mm = {.top = 9, .bottom = 7, .left = 18, .right = 12}};
    const Band preamble = paragraph({"　甲及び乙は以下の各項ならびに本書添付の工事請負約款及び設計図書・見積書に定めら"
                                     "る工事に係る請負契約を締結します。"},
                                    small_print);
    form.title = title();
    for (const Band& part :
         {parties(contractor), preamble, works(plan), areas(plan), schedule(plan), price(plan), legal_notices()})
        form.title.append(part, mm(1.8));
    return lay_out(form);
}

}  // namespace salesassist
