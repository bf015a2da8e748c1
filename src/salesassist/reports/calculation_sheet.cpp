#include "salesassist/reports/plan_paper.h"
#include "salesassist/reports/plan_sheets.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/loans.h"

namespace salesassist {
namespace {

using namespace report;
using namespace paper;
using funding::numbered;
using funding::Plan;

constexpr double row_height_mm = 6;
constexpr double inset = mm(3);
constexpr double left_width = mm(161);
constexpr double right_width = mm(104);
constexpr int total_row = funding::loan_count + 1;

Cell rate(const Plan& plan, const QString& field) {
    return plan.number(field) > 0 ? formatted(plan, field, "#,##0.000") : QString{};
}

Cells loan_row(const Plan& plan, int loan) {
    const QString amount = formatted(plan, numbered("kin_kariire", loan), "#,###");
    Cells cells;
    if (loan == total_row) {
        const bool is_annuity = plan.text("RadioGroup1") == funding::repayment_names.first();
        cells = {caption("借入合計"), amount,
                 Cell{is_annuity ? "元利均等払い" : "元金均等払い"}.spanning(3).aligned(Align::centre)};
    } else {
        cells = {plan.text(numbered("E_k", loan)), amount, plan.text(numbered("kin_nen_", loan)),
                 rate(plan, numbered("kin3_ritu_", loan)), rate(plan, numbered("kin3_ritu_", loan, "_2"))};
    }
    for (const char* suffix : {"", "_2", "_3", "_4", "_5", "_6"})
        cells.push_back(plan.text(numbered("kin_hensai_", loan, suffix)));
    return cells;
}

Band loan_table(const Plan& plan, double width) {
    std::vector<Column> columns{{"", 46}};
    for (const double share : {22, 13, 19, 19, 24, 24, 25, 25, 25, 25}) columns.push_back({"", share, Align::right});
    const Table table{width, columns, green_rules(row_height_mm)};
    const auto title = [](const char* text) { return caption(text).in(mincho(10)); };

    Band band =
        table.row({title("借入先"), title("借入額"), title("期間"), title("利率").spanning(2),
                   title("返済金額").spanning(2), title("当初10年").spanning(2), title("11年以降").spanning(2)});
    Cells second;
    for (const char* text : {"", "(万円)", "(年)", "当初10年", "11年以降", "月々返済分", "ボーナス分", "月々返済額",
                             "ボーナス返済", "月々返済額", "ボーナス返済"})
        second.push_back(title(text));
    band.append(table.row(second));
    for (int loan = 1; loan <= total_row; ++loan) band.append(table.row(loan_row(plan, loan)));
    return band;
}

struct CostLine {
    QString caption;
    QStringList blanks = {};  ///< The fields whose texts stand in the caption's gaps.
};

/// The amounts are the fields `stem` 01, 02 ...; the last line is their total.
Band cost_table(const Plan& plan, double width, const QString& title, const QString& stem,
                const std::vector<CostLine>& lines) {
    constexpr double amount_width = mm(33);
    const Table table{width, {{"", width - amount_width}, {"", amount_width}}, green_rules(row_height_mm)};
    Band band = table.row({head(title).spanning(2)});
    int number = 0;
    for (const CostLine& line : lines) {
        const Cell amount = figure(plan.text(numbered(stem, ++number)), "円");
        const bool is_total = number == std::ssize(lines);
        Band row = is_total ? table.row({caption(line.caption), amount.filled(pale_green)})
                            : table.row({line.blanks.isEmpty() ? line.caption : QString{}, amount});
        if (!line.blanks.isEmpty())
            fill_blanks(row, cell_padding, (row.height - row.font.height()) / 2, line.caption,
                        texts_of(plan, line.blanks));
        band.append(row);
    }
    return band;
}

Band incidental_costs(const Plan& plan) {
    std::vector<CostLine> lines{
        {"建物表題登記 建物×　　　%×　　　　%＋手数料　　 　　　　円", {"kin_ritu01", "kin2_ritu01", "kin_tesuu01"}},
        {"所有権保存   建物×　　　%×　　　　%＋手数料　　 　　　　円", {"kin_ritu02", "kin2_ritu02", "kin_tesuu02"}},
        {"所有権移転   土地×　　　%×　　　　%＋手数料　　 　　　　円", {"kin_ritu03", "kin2_ritu03", "kin_tesuu03"}}};
    for (int item = funding::first_named_cost; item <= funding::last_named_cost; ++item)
        lines.push_back({plan.text(numbered("E_k", item))});
    lines.insert(lines.end(), {{"契約印紙代"},
                               {"つなぎ融資費用　借入の　　　%　　　　日 金利　　　　　％",
                                {"kin_ritu05", "kin_kouki01", "E_KINRI_TUNAGI"}},
                               {"設計費用・構造計算"},
                               {"借入に係る諸費用"},
                               {"予備費　購入資金の　　　　%", {"yobi_ritu04"}},
                               {"概算諸費用合計"}});
    return cost_table(plan, left_width, "概算諸費用", "kin_hiyou_", lines);
}

Band loan_costs(const Plan& plan) {
    const CostLine fee{"借入申込金・事務手数料"};
    const CostLine stamp{"契約印紙"};
    const CostLine mortgage{"抵当権設定費用　0.1%＋手数料"};
    const QString guarantee = "保証料　　　　　年　　　　";
    const auto cover = [&](const char* kind, const char* years) {
        return plan.text(kind) + ' ' + plan.text(years) + "年";
    };
    return cost_table(plan, right_width, "借入に係る概算諸費用", "kin_hiyou_01_",
                      {fee,
                       {guarantee, {"kin_h_nen"}},
                       {"団信保険料 初年度"},
                       {"火災保険:" + cover("ComboBox2", "ComboBox3")},
                       {"地震保険:" + cover("ComboBox4", "ComboBox5")},
                       stamp,
                       mortgage,
                       fee,
                       {guarantee, {"kin_h_nen2"}},
                       stamp,
                       mortgage,
                       fee,
                       {guarantee, {"kin_h_nen3"}},
                       stamp,
                       mortgage,
                       {"借入諸費用合計"}});
}

/// Three boxes, of which the last is the sum of the others.
Band sum(const Plan& plan, const QStringList& captions, const QStringList& fields) {
    constexpr double box_width = mm(30);
    constexpr double pitch = (right_width - box_width) / 2;
    const Table box{box_width, {{"", 1, Align::right}}, green_rules(row_height_mm)};
    Band band{mm(2 * row_height_mm), mincho(12)};
    for (int i = 0; i < fields.size(); ++i)
        band.place(i * pitch, 0, box.rows({{caption(captions[i])}, {formatted(plan, fields[i], "#,###")}}));
    band.text({(pitch + box_width) / 2, mm(6.9)}, "＋", {.align = Align::centre});
    band.text({(3 * pitch + box_width) / 2, mm(6.9)}, "＝", {.align = Align::centre});
    return band;
}

}  // namespace

Document calculation_sheet(const Plan& plan, const QString& name_line) {
    Form form = plan_form("資金計画計算書", "資金計画　計算書", name_line);
    Band& sheet = form.title;
    sheet.place(inset, mm(17.5), loan_table(plan, form.width() - 2 * inset));

    constexpr double costs_top = mm(55.5);
    sheet.place(inset, costs_top, incidental_costs(plan));
    sheet.text({inset + cell_padding, mm(177)}, plan.text("QRLabel175"),
               {.color = plan.is_ticked("ratio_is_high") ? Qt::red : Qt::black});

    Band right = loan_costs(plan);
    right.append(sum(plan, {"購入資金", "諸経費", "必要資金"},
                     {"E_KIN_SOUKEI_2", "E_KIN_SYOHIYOU_KEI_2", "E_kin_hituyou_sikin"}),
                 mm(2));
    right.append(sum(plan, {"自己贈与資金", "借入資金", "資金合計"}, {"kin_temoti", "kin_kariire_kei", "sikin_kei"}),
                 mm(2));
    sheet.place(form.width() - inset - right_width, costs_top, right);
    return lay_out(form);
}

}  // namespace salesassist
