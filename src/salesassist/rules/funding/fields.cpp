#include "salesassist/rules/funding/fields.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/text/number.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/rules/funding/sheet.h"
#include "salesassist/rules/funding/taxes.h"

namespace salesassist::funding {
namespace {

Field words(const QString& name, const QString& column, int max_length, const QString& initial = {}) {
    return {.name = name, .initial = initial, .column = column, .kind = Field::Kind::text, .max_length = max_length};
}

Field tick(const QString& name) {
    return words(name, {}, 0);
}

Field amount(const QString& name, const QString& column, const QString& initial = {}, const QString& format = yen) {
    return {.name = name, .initial = initial, .column = column, .format = format};
}

Field factor(const QString& name, const QString& column, const QString& initial, const QString& format = yen) {
    return {.name = name, .initial = initial, .column = column, .kind = Field::Kind::factor, .format = format};
}

/// No customer starts with a loan, whatever stood there when the defaults were registered.
Field borrowing(const QString& name, const QString& column) {
    Field field = factor(name, column, {});
    field.in_defaults = Field::Default::written_only;
    return field;
}

Field payment(const QString& name, const QString& column, const QString& format = yen) {
    return {.name = name, .column = column, .format = format, .in_defaults = Field::Default::none};
}

/// A payment's own and borrowed funds, which the payment schedule writes over whenever it runs.
Field worked_out(Field field) {
    field.is_worked_out = true;
    return field;
}

Field read_only(Field field) {
    field.read_only = true;
    return field;
}

Field limited(int max_length, Field field) {
    field.max_length = max_length;
    return field;
}

/// The bridging loan's rate was once a company default alone. A customer's registration keeps it now, as it keeps
/// the loan's share and days beside it, in a column that no other program reads.
Field bridge_rate() {
    Field field = amount("E_KINRI_TUNAGI", "KIN_104", "3.00", "#,###,##0.00#");
    field.in_defaults = Field::Default::none;
    field.is_added_later = true;
    return field;
}

/// The fractions of the taxes are kept in the text columns of the defaults' lines.
constexpr int fraction_length = 100;

std::vector<Field> entered_fields() {
    const QString interest = "#,###,##0.000";
    const QString percentage = "#,###,##0";
    const QString tax_rate = "#,###,##0.0##";
    return {
        // The loans
        words("E_k01", "KOUMOKU01", 18, "フラット３５"),
        borrowing("kin_kariire01", "KIN_01"),
        factor("kin_nen_01", "KIN_02", "35"),
        factor("kin3_ritu_01", "KIN_03", "0.91", interest),
        factor("kin3_ritu_01_2", "KIN_04", "0.91", interest),
        borrowing("kin_hensai_01", "KIN_05"),
        words("E_k02", "KOUMOKU02", 18),
        borrowing("kin_kariire02", "KIN_06"),
        factor("kin_nen_02", "KIN_07", "20"),
        factor("kin3_ritu_02", "KIN_08", "0.96", interest),
        factor("kin3_ritu_02_2", "KIN_09", "0.96", interest),
        borrowing("kin_hensai_02", "KIN_10"),
        words("E_k03", "KOUMOKU03", 18),
        borrowing("kin_kariire03", "KIN_11"),
        factor("kin_nen_03", "KIN_12", "20"),
        factor("kin3_ritu_03", "KIN_13", "0.45", interest),
        factor("kin3_ritu_03_2", "KIN_14", "1.50", interest),
        borrowing("kin_hensai_03", "KIN_15"),
        read_only(borrowing("kin_kariire04", "KIN_16")),
        read_only(borrowing("kin_hensai_04", "KIN_17")),
        words("RadioGroup1", "", 0, "元利金等"),
        words("Label332", "", 0, "返済比率"),
        words("QRLabel175", "", 0),
        tick("ratio_is_high"),

        // The costs
        factor("kin_ritu01", "KIN_18", "60"),
        factor("kin2_ritu01", "KIN_19", "0.15", interest),
        amount("kin_tesuu01", "KIN_20", "60,000"),
        factor("kin_ritu02", "KIN_21", "60", percentage),
        factor("kin2_ritu02", "KIN_22", "1.00", interest),
        amount("kin_tesuu02", "KIN_23", "35,000"),
        factor("kin_ritu03", "KIN_24", "50", percentage),
        factor("kin2_ritu03", "KIN_25", "0.25", interest),
        amount("kin_tesuu03", "KIN_26", "35,000"),
        words("E_k04", "KOUMOKU04", 40, "滅失登記"),
        amount("kin_hiyou_04", "KIN_27"),
        words("E_k05", "KOUMOKU05", 40, "地目変更"),
        amount("kin_hiyou_05", "KIN_28"),
        words("E_k06", "KOUMOKU06", 40, "住所変更"),
        amount("kin_hiyou_06", "KIN_29"),
        words("E_k07", "KOUMOKU07", 40, "敷地調査費"),
        amount("kin_hiyou_07", "KIN_30", "50,000"),
        words("E_k08", "KOUMOKU08", 40, "地鎮祭費用　テント　玉串料"),
        amount("kin_hiyou_08", "KIN_31", "50,000"),
        words("E_k09", "KOUMOKU09", 40, "確認申請手数料・証紙代"),
        amount("kin_hiyou_09", "KIN_32", "150,000"),
        words("E_k10", "KOUMOKU10", 40, "水道引込工事"),
        amount("kin_hiyou_10", "KIN_33"),
        words("E_k11", "KOUMOKU11", 40, "水道分担金"),
        amount("kin_hiyou_11", "KIN_34", "300,000"),
        words("E_k12", "KOUMOKU12", 40, "浄化槽申請費用"),
        amount("kin_hiyou_12", "KIN_35"),
        amount("kin_hiyou_13", ""),
        amount("kin_hiyou_15", "KIN_36", "500,000"),
        factor("kin_ritu05", "KIN_37", "75", percentage),
        amount("kin_kouki01", "KIN_38", "120"),
        bridge_rate(),
        factor("yobi_ritu04", "KIN_39", "3.0", "#,###,##0.0"),

        // The costs of borrowing
        factor("kin_h_nen", "KIN_40", "5"),
        factor("kin_h_nen2", "KIN_41", "5"),
        factor("kin_h_nen3", "KIN_42", "5"),
        amount("kin_hiyou_01_01k", "KIN_45", "52,500"),
        amount("kin_hiyou_01_02k", "KIN_46", "4,580"),
        amount("kin_hiyou_01_03k", "KIN_47", "28,100"),
        amount("kin_hiyou_01_07k", "KIN_48", "35,000"),
        amount("kin_hiyou_01_08k", "KIN_49", "31,500"),
        amount("kin_hiyou_01_09k", "KIN_50", "4,850"),
        amount("kin_hiyou_01_11k", "KIN_51", "35,000"),
        amount("kin_hiyou_01_12k", "KIN_52", "31,500"),
        amount("kin_hiyou_01_13k", "KIN_53", "4,850"),
        amount("kin_hiyou_01_15k", "KIN_54", "35,000"),
        amount("kin_hiyou_01_09", ""),
        amount("kin_hiyou_01_13", ""),
        tick("CheckBox1"),
        words("ComboBox1", "KOUMOKU13", 100, "13,東京都"),
        words("ComboBox2", "KOUMOKU14", 100, "木造"),
        amount("ComboBox3", "KIN_43", "10"),
        words("ComboBox4", "KOUMOKU15", 100, "建築年割引"),
        amount("ComboBox5", "KIN_44", "5"),

        // The milestones, and the days between those of the construction
        words("koutei_01", "KOUMOKU16", 20, "敷地調査"),
        words("koutei_02", "KOUMOKU17", 20, "プラン概算見積提案"),
        words("koutei_03", "KOUMOKU18", 20, "設計着手"),
        words("koutei_04", "KOUMOKU19", 20, "設計確認"),
        words("koutei_05", "KOUMOKU20", 20, "見積提出"),
        words("koutei_06", "KOUMOKU21", 20, "御契約"),
        words("koutei_07", "KOUMOKU22", 20, "地鎮祭"),
        words("koutei_08", "KOUMOKU23", 20, "着工"),
        words("koutei_09", "KOUMOKU24", 20, "上棟"),
        words("koutei_10", "KOUMOKU25", 20, "屋根・外壁工事"),
        words("koutei_11", "KOUMOKU26", 20, "内部下地工事"),
        words("koutei_12", "KOUMOKU27", 20, "設備取付工事"),
        words("koutei_13", "KOUMOKU28", 20, "内部仕上工事"),
        words("koutei_14", "KOUMOKU29", 20, "完成"),
        words("koutei_15", "KOUMOKU30", 20, "お引渡し"),
        limited(3, amount("kin_kikan01", "KIN_55", "15")),
        limited(3, amount("kin_kikan02", "KIN_56", "20")),
        limited(3, amount("kin_kikan03", "KIN_57", "20")),
        limited(3, amount("kin_kikan04", "KIN_58", "20")),
        limited(3, amount("kin_kikan05", "KIN_59", "15")),
        limited(3, amount("kin_kikan06", "KIN_60", "20")),
        limited(3, amount("kin_kikan07", "KIN_61", "10")),

        // The payments: names, terms and shares
        words("koutei_01_2", "KOUMOKU31", 22, "土地資金/仲介手数料"),
        words("koutei_03_2", "KOUMOKU32", 22, "設計申込金及び預り金"),
        words("koutei_03_3", "KOUMOKU33", 90, "預り金は、完成引渡し時に立替金及び変更工事代金と相殺清算いたします。"),
        words("koutei_06_2", "KOUMOKU34", 22, "契約金"),
        words("koutei_06_3", "KOUMOKU35", 90, "契約金は、請負代金の２０％とし契約日までのお支払をお願いします。"),
        words("koutei_08_2", "KOUMOKU36", 22, "着工金"),
        words("koutei_08_3", "KOUMOKU37", 90, "着工金は、請負代金の２０％とし着工前日までのお支払をお願いします。"),
        words("koutei_09_2", "KOUMOKU38", 22, "上棟金"),
        words("koutei_09_3", "KOUMOKU39", 90, "上棟金は、請負代金の３０％とし上棟日までのお支払をお願いします。"),
        words("koutei_10_2", "KOUMOKU40", 22),
        words("koutei_10_3", "KOUMOKU41", 90),
        words("koutei_11_2", "KOUMOKU42", 22),
        words("koutei_11_3", "KOUMOKU43", 90),
        words("koutei_12_2", "KOUMOKU44", 22),
        words("koutei_12_3", "KOUMOKU45", 90),
        words("koutei_13_2", "KOUMOKU46", 22),
        words("koutei_13_3", "KOUMOKU47", 90),
        words("koutei_14_2", "KOUMOKU48", 22),
        words("koutei_14_3", "KOUMOKU49", 90),
        words("koutei_15_2", "KOUMOKU50", 22, "完成引渡金"),
        words("koutei_15_3", "KOUMOKU51", 90,
              "完成引渡金は、残金と追加工事代金とし引渡前日までのお支払をお願いします。"),
        limited(2, factor("kin_s_01", "KIN_62", "20")),
        limited(2, factor("kin_s_02", "KIN_63", "20")),
        limited(2, factor("kin_s_03", "KIN_64", "30")),
        limited(2, factor("kin_s_04", "KIN_65", "")),
        limited(2, factor("kin_s_05", "KIN_66", "")),
        limited(2, factor("kin_s_06", "KIN_67", "")),
        limited(2, factor("kin_s_07", "KIN_68", "")),
        limited(2, factor("kin_s_08", "KIN_69", "")),
        limited(2, factor("kin_s_09", "KIN_70", "30")),
        payment("kin_siharai01", "KIN_71"),
        amount("kin_siharai02", "KIN_72", "500000"),

        // The taxes, whose parameters are the same for all customers
        amount("kin_zei_s01", "", "60", yen_with_decimals),
        amount("kin_zei_s02", "", "60", yen_with_decimals),
        amount("kin_zei_s03", "", "240", yen_with_decimals),
        amount("kin_zei_s04", "", "1200", yen_with_decimals),
        amount("kin_zei_s05", "", "240", yen_with_decimals),
        amount("kin_zei_s06", "", "120", yen_with_decimals),
        amount("kin_zei_s07", "", "200", yen_with_decimals),
        amount("kin_zei_s08", "", "200", yen_with_decimals),
        amount("kin_zei_s09", "", "200", yen_with_decimals),
        amount("kin_zei_s10", "", "120", yen_with_decimals),
        amount("kin_zei_s11", "", "200", yen_with_decimals),
        amount("kin_zei_s12", "", "200", yen_with_decimals),
        amount("kin_zei_s13", "", "200", yen_with_decimals),
        amount("kin_zei_s14", "", "40", yen_with_decimals),
        amount("kin_zei_s15", "", "45000", yen_with_decimals),
        amount("kin_zei_s16", "", "200", yen_with_decimals),
        amount("kin1_zei_ritu01", "", "3.0", tax_rate),
        amount("kin1_zei_ritu02", "", "3.0", tax_rate),
        amount("kin1_zei_ritu03", "", "1.4", tax_rate),
        amount("kin1_zei_ritu04", "", "1.4", tax_rate),
        amount("kin1_zei_ritu05", "", "0.3", tax_rate),
        amount("kin1_zei_ritu06", "", "0.3", tax_rate),
        amount("kin1_zei_ritu07", "", "1.0", tax_rate),
        amount("kin1_zei_ritu08", "", "3", tax_rate),
        amount("kin1_zei_ritu09", "", "3", "#,###,###.###"),
        words("E_zei_ritu01", "", fraction_length, "1/2"),
        words("E_zei_ritu02", "", fraction_length, "1/6"),
        words("E_zei_ritu03", "", fraction_length, "1/3"),
        words("E_zei_ritu04", "", fraction_length, "1/2"),
        words("E_zei_ritu05", "", fraction_length, "1/3"),
        words("E_zei_ritu06", "", fraction_length, "2/3"),
        words("E_zei_ritu07", "", fraction_length, "1/2"),
        tick("CheckBox3"),
        amount("E_02", ""),
        amount("kin_totihyouka", ""),
        amount("kin_zei17", ""),
    };
}

void add_payments(std::vector<Field>& fields) {
    for (int n = 1; n <= payment_count; ++n) {
        if (n > 2) fields.push_back(read_only(payment(numbered("kin_siharai", n), numbered("KIN_", 70 + n))));
        fields.push_back(worked_out(payment(numbered("kin_siharai", n, "_2"), numbered("KIN_", 81 + n))));
        fields.push_back(worked_out(
            payment(numbered("kin_siharai", n, "_3"), numbered("KIN_", 92 + n), n < payment_count ? yen : QString{})));
    }
}

void add_dates(std::vector<Field>& fields) {
    for (int n = 1; n <= date_count; ++n) {
        for (const char* part : {"NEN", "TUKI", "HI"}) fields.push_back(amount(numbered(part, n), {}, {}, "#"));
    }
}

void add_results(std::vector<Field>& fields) {
    QStringList names{"kin_temoti",
                      "kin_kariire_kei",
                      "sikin_kei",
                      "E_KIN_SOUKEI_2",
                      "E_KIN_SYOHIYOU_KEI_2",
                      "E_kin_hituyou_sikin",
                      "E_01",
                      "E_03",
                      "E_04",
                      "kin_tatehyouka",
                      "kin_syutoku_genzei"};
    for (int row = 1; row <= loan_count + 1; ++row) {
        for (const char* column : {"_2", "_3", "_4", "_5", "_6"}) names << numbered("kin_hensai_", row, column);
    }
    for (const int line : {1, 2, 3, 14, 16, 17, 18}) names << numbered("kin_hiyou_", line);
    for (const int line : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16}) names << numbered("kin_hiyou_01_", line);
    for (int line = 3; line <= 16; ++line) names << numbered("kin_zei", line);
    for (const QString& name : names) fields.push_back(read_only(amount(name, {})));
}

}  // namespace

QString Field::shown(double value, int decimals) const {
    if (kind != Kind::factor) return text::format_number(value, format);
    const QString with_point = format.contains(u'.') ? format : format + u'.';
    return text::format_number(value, with_point.leftJustified(with_point.indexOf(u'.') + 1 + decimals, u'#'));
}

QString Field::caption_in(const Sheet& plan) const {
    if (named_by.isEmpty()) return caption;
    const QString name = plan.text(named_by).trimmed();
    return caption.isEmpty() ? name : caption.arg(name).trimmed();
}

text::NumberRange Field::typed_range() const {
    text::NumberRange typed = range;
    if (kind == Kind::amount && !format.isEmpty() && !format.contains(u'.') && !is_worked_out) typed.whole = true;
    return typed;
}

/// The loans' amounts, terms and rates, by their captions on screen; none of them is below 0.
void name_loans(std::vector<Field>& fields) {
    const std::pair<QString, QString> parts[] = {
        {"kin_kariire", "金額(万)"},          {"kin_nen_", "年数"},           {"kin3_ritu_", "利率(当初10年)"},
        {"kin3_ritu_%1_2", "利率(11年目～)"}, {"kin_hensai_", "返済 月々分"},
    };
    for (Field& field : fields) {
        for (int row = 1; row <= loan_count; ++row) {
            for (const auto& [stem, caption] : parts) {
                const QString name = stem.contains("%1") ? stem.arg(row, 2, 10, QChar{'0'}) : numbered(stem, row);
                if (field.name != name) continue;
                field.caption = QString{"借入%1 "}.arg(row) + caption;
                field.range.min = 0;
            }
        }
    }
}

/// A cost's amount goes by its frame and the name that is typed beside it.
void name_costs(std::vector<Field>& fields) {
    for (Field& field : fields) {
        if (!field.name.startsWith("kin_hiyou_") || field.name.size() != 12) continue;
        const QString name = "E_k" + field.name.right(2);
        if (std::ranges::none_of(fields, [&](const Field& other) { return other.name == name; })) continue;
        // The name is typed into the line itself, under the frame's title.
        field.caption = "概算諸費用 %1";
        field.named_by = name;
    }
}

/// The other fields that a refusal names go by the captions of their lines on screen. Where a line is named by what
/// is typed into it, "%1" stands for that.
void name_lines(std::vector<Field>& fields) {
    std::map<QString, std::pair<QString, QString>> captions;
    // Each figure of a registration's line goes by the line's heading and the words just before it.
    const QString registrations[] = {"建物表題登記", "所有権保存", "所有権移転"};
    for (int line = 1; line <= 3; ++line) {
        const QString& registration = registrations[line - 1];
        captions[numbered("kin_ritu", line)] = {registration + (line < 3 ? " 建物×" : " 土地×"), {}};
        captions[numbered("kin2_ritu", line)] = {registration + " %×", {}};
        captions[numbered("kin_tesuu", line)] = {registration + " %+手数料", {}};
    }
    captions["kin_hiyou_15"] = {"設計費用・構造計算", {}};
    captions["kin_ritu05"] = {"つなぎ融資費用 借入の", {}};
    captions["kin_kouki01"] = {"つなぎ融資費用 日数", {}};
    captions["E_KINRI_TUNAGI"] = {"つなぎ融資費用 金利", {}};
    captions["ComboBox3"] = {"火災保険 年数", {}};
    captions["ComboBox5"] = {"地震保険 年数", {}};
    captions["yobi_ritu04"] = {"予備費 購入資金の", {}};

    // Each loan's lines, by the numbers of their fees.
    // A fee goes by the words of its line: the guarantee's stands after its years, beside those that say what it
    // is for.
    const QString guarantee_fee = "保証料 年　100万円当り";
    const QString mortgage = "抵当権設定費用　0.1%＋手数料";
    const std::vector<std::pair<int, QString>> loan_lines[loan_count] = {
        {{1, "借入申込金・事務手数料"}, {2, guarantee_fee}, {3, "団信保険料 初年度"}, {7, mortgage}},
        {{8, "借入申込金・事務手数料"}, {9, guarantee_fee}, {11, mortgage}},
        {{12, "借入申込金・事務手数料"}, {13, guarantee_fee}, {15, mortgage}},
    };
    for (int row = 1; row <= loan_count; ++row) {
        const QString loan = QString{"借入%1 "}.arg(row);
        captions[row == 1 ? QString{"kin_h_nen"} : "kin_h_nen" + QString::number(row)] = {loan + "保証料", {}};
        for (const auto& [fee, caption] : loan_lines[row - 1])
            captions[numbered("kin_hiyou_01_", fee, "k")] = {loan + caption, {}};
    }

    // The payments by their names, and the days between milestones by the one that they lead to.
    for (int number = 1; number <= milestone_count; ++number) {
        if (number >= milestone::start_of_works && number < milestone::hand_over)
            captions[interval_after(number)] = {"%1までの日数", numbered("koutei_", number + 1)};
        const int payment = payment_at(number);
        if (payment == 0) continue;
        const QString name = numbered("koutei_", payment == 1 ? 1 : number, "_2");
        captions[numbered("kin_siharai", payment)] = {"%1 お支払金額", name};
        captions[numbered("kin_siharai", payment, "_2")] = {"%1 自己資金", name};
        captions[numbered("kin_siharai", payment, "_3")] = {"%1 借入資金", name};
        if (const QString share = share_of(payment); !share.isEmpty()) captions[share] = {"%1 %", name};
    }

    // The taxes' parameters by the tax that they belong to, and by the words of their line where it has several.
    const std::pair<QString, QStringList> tax_parameters[] = {
        {"建物概算固定資産評価額＝建築価格×　％", {"kin_zei_s01"}},
        {"土地概算固定資産評価額＝土地価格×　％", {"kin_zei_s02"}},
        {"不動産取得税（建物）", {"kin1_zei_ritu01", "kin_zei_s03", "kin_zei_s04", "kin_zei_s05"}},
        {"不動産取得税（土地）",
         {"kin1_zei_ritu02", "E_zei_ritu07", "kin1_zei_ritu08", "kin_zei_s15", "kin1_zei_ritu09", "kin_zei_s16"}},
        {"住宅取得減税", {"kin1_zei_ritu07", "kin_zei_s14"}},
    };
    for (const auto& [tax, names] : tax_parameters) {
        for (const QString& name : names) captions[name] = {tax, {}};
    }
    for (const YearlyTax& tax : {property_tax, city_planning_tax}) {
        const auto& [name, building, land] = tax;
        for (const char* field : {building.rate, building.relieved_area, building.fraction, building.large_above})
            captions[field] = {QString{name} + "（建物）", {}};
        for (const char* field : {land.rate, land.small_area, land.small_fraction, land.rest_above, land.rest_fraction})
            captions[field] = {QString{name} + "（土地）", {}};
    }
    const std::pair<QString, QStringList> lines_of_parameters[] = {
        {"床面積　㎡までの建物　万円まで控除", {"kin_zei_s03", "kin_zei_s04"}},
        {"床面積　㎡超える建物",
         {"kin_zei_s05", property_tax.building.large_above, city_planning_tax.building.large_above}},
        {"床面積　㎡までの部分", {property_tax.building.relieved_area, city_planning_tax.building.relieved_area}},
        {"土地面積　㎡までの部分", {property_tax.land.small_area, city_planning_tax.land.small_area}},
        {"土地面積　㎡超える部分", {property_tax.land.rest_above, city_planning_tax.land.rest_above}},
        {"床面積　㎡までの部分　税額　に", {property_tax.building.fraction, city_planning_tax.building.fraction}},
        {"土地面積　㎡までの部分　税額　に", {property_tax.land.small_fraction, city_planning_tax.land.small_fraction}},
        {"土地面積　㎡超える部分　税額　に", {property_tax.land.rest_fraction, city_planning_tax.land.rest_fraction}},
        {"固定資産税評価額　×　×　％", {"E_zei_ritu07", "kin1_zei_ritu08"}},
        {"固定資産評価額　×　％ ＝ 税額",
         {"kin1_zei_ritu01", "kin1_zei_ritu02", property_tax.building.rate, property_tax.land.rate,
          city_planning_tax.building.rate, city_planning_tax.land.rate}},
        {"住宅軽減　円又は課税標準×床面積×２×　％　㎡まで", {"kin_zei_s15", "kin1_zei_ritu09", "kin_zei_s16"}},
        {"年末借入残高×　％　万円まで", {"kin1_zei_ritu07", "kin_zei_s14"}},
    };
    for (const auto& [line, names] : lines_of_parameters) {
        for (const QString& name : names) captions[name].first += "　" + line;
    }

    for (Field& field : fields) {
        const auto found = captions.find(field.name);
        if (found == captions.end() || !field.caption.isEmpty() || !field.named_by.isEmpty()) continue;
        std::tie(field.caption, field.named_by) = found->second;
    }
}

/// A payment's share is a part of the price in per cent, and so are the loans' rates, those of the registrations and
/// the bridging loan's share and rate; its days are a count, as are the days between milestones and the years of a
/// loan or an insurance.
void limit_ranges(std::vector<Field>& fields) {
    const text::NumberRange per_cent{.min = 0, .max = 100};
    constexpr double longest_loan_years = 100;
    for (Field& field : fields) {
        const bool is_rate = field.name.startsWith("kin3_ritu_") || field.name.startsWith("kin2_ritu") ||
                             field.name.startsWith("kin_ritu") || field.name.startsWith("kin1_zei_ritu") ||
                             field.name == "yobi_ritu04";
        if (field.name.startsWith("kin_s_") || is_rate || field.name == "E_KINRI_TUNAGI") field.range = per_cent;
        // The thresholds of the taxes are none below 0, and their reductions are fractions of them.
        if (field.name.startsWith("kin_zei_s")) field.range.min = 0;
        if (field.name.startsWith("E_zei_ritu")) field.range = {.min = 0, .max = 1};
        // The bridging loan runs for days of the works, as many as the intervals of their milestones may hold.
        if (field.name == "kin_kouki01") field.range = {.min = 0, .max = 999};
        // The assessed values are a percentage of the price.
        if (field.name == "kin_zei_s01" || field.name == "kin_zei_s02") field.range = per_cent;
        // A loan's term and the years of its guarantee are years of a life, as the sales talk counts them.
        if (field.name.startsWith("kin_nen_") || field.name.startsWith("kin_h_nen"))
            field.range = {.min = 0, .max = longest_loan_years};
        // So are an insurance's years, and the days between two milestones are as many as their three digits hold.
        if (field.name == "ComboBox3" || field.name == "ComboBox5") field.range = {.min = 0, .max = longest_loan_years};
        if (field.name.startsWith("kin_kikan")) field.range = {.min = 0, .max = 999};
    }
}

/// No figure typed into a plan has more than fifteen digits with the decimals that it may show, and none is below 0
/// but a cost of a line that the user names, which may be a deduction written with ▲. What the calculation writes
/// it writes anew.
void limit_digits(std::vector<Field>& fields) {
    constexpr int most_digits = 15;
    for (Field& field : fields) {
        if (field.kind == Field::Kind::text || field.read_only || field.is_worked_out || field.column.isEmpty())
            continue;
        const int decimals =
            field.kind == Field::Kind::factor ? default_decimals : int(field.format.section(u'.', 1).size());
        const double most = std::pow(10.0, most_digits - decimals) - 1;
        field.range.min = std::max(field.range.min, field.named_by.isEmpty() ? 0.0 : -most);
        field.range.max = std::min(field.range.max, most);
    }
}

const std::vector<Field>& plan_fields() {
    static const std::vector<Field> all = [] {
        std::vector<Field> fields = entered_fields();
        limit_ranges(fields);
        name_loans(fields);
        name_costs(fields);
        add_payments(fields);
        limit_digits(fields);
        name_lines(fields);
        add_dates(fields);
        add_results(fields);
        return fields;
    }();
    return all;
}

const Field& plan_field(const QString& name) {
    const auto found = std::ranges::find(plan_fields(), name, &Field::name);
    if (found == plan_fields().end()) throw std::logic_error{"no such field: " + name.toStdString()};
    return *found;
}

const QStringList& price_inputs() {
    static const QStringList names{"E_KIN_03", "E_KIN_05", "E_KIN_06",   "E_KIN_07",   "E_KIN_08",
                                   "E_KIN_09", "E_KIN_10", "E_TAX_RATE", "ComboBox17", "CheckBox5"};
    return names;
}

const QStringList& record_inputs() {
    static const QStringList names =
        price_inputs() + QStringList{"NEN06_2",      "TUKI06_2",    "HI06_2",     "E_KIN_13",
                                     "E_KIN_14",     "E_KIN_15",    "E_KIN_16",   "E_KINTEMOTI1",
                                     "E_KINTEMOTI2", "E_MENSEKI_1", "E_MEN_TOTI", "NEN99",
                                     "TUKI99",       "HI99",        "E_nenrei",   "E_YATIN"};
    return names;
}

const QStringList& record_results() {
    static const QStringList names{"E_KIN_04",           "E_KIN_KENSETU", "E_KIN_TAX",       "E_GOUKEIKINGAKU",
                                   "E_KIN_SYOHIYOU_KEI", "E_KIN_SOUKEI",  "E_KINKARIIRE_KEI"};
    return names;
}

}  // namespace salesassist::funding
