#include "salesassist/store/sales_files.h"

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cp932.h"
#include "platform/text/delimited.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/rules/record.h"

namespace salesassist {
namespace {

using namespace funding;
using Lines = std::vector<QStringList>;

const QString folder = "c:\\営業CSV";

constexpr const char* birth_date = nullptr;  ///< Three fields rather than one.

constexpr std::pair<const char*, const char*> customer_fields[] = {
    {"ﾌﾘｶﾞﾅ", "E_T_KEY"},
    {"電話番号", "E_T_TEL"},
    {"FAX番号", "E_T_FAX"},
    {"郵便番号", "E_T_ZIP_CD"},
    {"住所１", "E_T_ADD_1"},
    {"住所２", "E_T_ADD_2"},
    {"生年月日", birth_date},
    {"勤務先", "E_BIKOU_01"},
    {"年収", "E_KIN_13"},
    {"年収(合算)", "E_KIN_14"},
    {"自己資金", "E_KIN_15"},
    {"贈与資金", "E_KIN_16"},
    {"E_ﾒｰﾙ", "E_BIKOU_04"},
    {"携帯電話", "E_BIKOU_02"},
    {"携帯ﾒｰﾙ", "E_BIKOU_03"},
    {"情報区分", "ComboBox7"},
    {"営業区分", "ComboBox8"},
    {"工事名称", "E_K_NAME1"},
    {"主要用途", "E_TEKIYOU_01"},
    {"工法構造", "E_TEKIYOU_02"},
    {"付帯工事", "E_TEKIYOU_03"},
    {"特約事項", "E_TEKIYOU_04"},
    {"敷地面積", "E_MEN_TOTI"},
    {"建築面積", "E_MEN_5F"},
    {"１F床面積", "E_MEN_1F"},
    {"２F床面積", "E_MEN_2F"},
    {"３F床面積", "E_MEN_3F"},
    {"延床面積", "E_MENSEKI_1"},
    {"ﾛﾌﾄ面積", "E_MEN_01"},
    {"吹抜面積", "E_MEN_02"},
    {"ﾎﾟｰﾁ面積", "E_MEN_03"},
    {"ﾊﾞﾙｺﾆｰ", "E_MEN_04"},
    {"施工面積　㎡", "E_MENSEKI_2"},
    {"施工面積　坪", "E_MENSEKI_3"},
    {"建物坪単価", "E_TANKA_1"},
    {"間取り", "E_MADORI"},
    {"駐車台数", "E_CAR_DAI"},
    {"家族人数", "E_KAZOKU_SU"},
    {"現在の住い", "E_GENKYO"},
    {"家賃", "E_YATIN"},
    {"建設地住所", "E_TEKIYOU_05"},
    {"敷地面積　㎡", "E_MEN_TOTI"},
    {"敷地面積　坪", "kin_2"},
    {"土地坪単価", "E_KIN_01"},
    {"土地所有者", "E_TEKIYOU_06"},
    {"抵当権設定", "E_TEKIYOU_07"},
    {"抵当設定者", "E_TEKIYOU_08"},
    {"備考1", "E_BIKOU_05"},
    {"備考2", "E_BIKOU_06"},
    {"備考3", "E_BIKOU_07"},
    {"備考4", "E_BIKOU_08"},
    {"備考5", "E_BIKOU_09"},
    {"備考6", "E_BIKOU_10"},
    {"土地資金", "E_KIN_03"},
    {"仲 介 料", "E_KIN_04"},
    {"建築工事", "E_KIN_05"},
    {"解体工事", "E_KIN_06"},
    {"地盤改良", "E_KIN_07"},
    {"土木工事", "E_KIN_08"},
    {"付帯工事", "E_KIN_09"},
    {"外構造園", "E_KIN_10"},
    {"建設資金", "E_KIN_KENSETU"},
    {"消費税額", "E_KIN_TAX"},
    {"合計金額", "E_GOUKEIKINGAKU"},
    {"諸 費 用", "E_KIN_SYOHIYOU_KEI"},
    {"総 合 計", "E_KIN_SOUKEI"},
    {"自己資金", "E_KINTEMOTI1"},
    {"贈与資金", "E_KINTEMOTI2"},
    {"借入費用", "E_KINKARIIRE_KEI"},
};

QString joined(const text::DateEdits& date) {
    return date.year + '/' + date.month + '/' + date.day;
}

Lines customer_lines(const Plan& plan) {
    Lines lines;
    for (const auto& [label, field] : customer_fields)
        lines.push_back({label, field == birth_date ? joined(date_of(plan, "99")) : plan.text(field)});
    return lines;
}

QStringList loan_line(const Plan& plan, int loan) {
    const bool is_total = loan > loan_count;
    const auto term = [&](const char* stem, const char* suffix = "") {
        return is_total ? QString{} : plan.text(numbered(stem, loan, suffix));
    };
    QStringList line{is_total ? "借入合計" : term("E_k"), plan.text(numbered("kin_kariire", loan)), term("kin_nen_"),
                     term("kin3_ritu_"), term("kin3_ritu_", "_2")};
    for (const char* suffix : {"", "_2", "_3", "_4", "_5", "_6"})
        line << plan.text(numbered("kin_hensai_", loan, suffix));
    return line;
}

Lines funding_lines(const Plan& plan) {
    Lines lines{{"借入先", "借入金額", "返済年数", "金利当初10年", "金利11年以降", "月々分", "ﾎﾞｰﾅｽ分", "10年返済金額",
                 "10年返済金額ﾎﾞｰﾅｽ分", "11年返済金額", "11年返済金額ﾎﾞｰﾅｽ分"}};
    for (int loan = 1; loan <= loan_count + 1; ++loan) lines.push_back(loan_line(plan, loan));

    const auto add_costs = [&](const QString& heading, const char* stem, int number, const QStringList& labels) {
        lines.push_back({heading});
        for (const QString& label : labels) lines.push_back({label, plan.text(numbered(stem, number++))});
    };
    QStringList costs{"建物表題登記", "所有権移転建物", "所有権移転土地"};
    for (int item = first_named_cost; item <= last_named_cost; ++item) costs << plan.text(numbered("E_k", item));
    costs << "契約印紙代"
          << "つなぎ融資費用"
          << "設計費用・構造計算"
          << "借入に係る諸費用"
          << "予備費"
          << "概算諸費用合計";
    add_costs("概算諸費用", "kin_hiyou_", 1, costs);

    const QStringList further_loan{"借入申込金・事務手数料", "保証料", "契約印紙", "抵当権設定費"};
    lines.push_back({"借入に係る諸費用"});
    add_costs("借入１", "kin_hiyou_01_", 1,
              {"借入申込金・事務手数料", "保証料", "団信保険料", "火災保険", "地震保険", "契約印紙", "抵当権設定費"});
    add_costs("借入２", "kin_hiyou_01_", 8, further_loan);
    add_costs("借入３", "kin_hiyou_01_", 12, further_loan);
    lines.push_back({"借入諸費用合計", plan.text("kin_hiyou_01_16")});
    return lines;
}

Lines schedule_lines(const Plan& plan) {
    Lines lines;
    for (int step = 1; step <= milestone_count; ++step)
        lines.push_back({plan.text(numbered("koutei_", step)), joined(plan.date(step))});

    const auto add_payment = [&](int payment, int step, const QString& date_or_share) {
        const QString amount = numbered("kin_siharai", payment);
        lines.push_back({plan.text(numbered("koutei_", step, "_2")), date_or_share, plan.text(amount),
                         plan.text(amount + "_2"), plan.text(amount + "_3")});
    };
    lines.push_back({"支払資金", "", "お支払金額", "自己資金", "借入資金"});
    add_payment(1, 1, joined(plan.date(milestone::land_payment)));
    for (int step = 1; step <= milestone_count; ++step) {
        const int payment = payment_at(step);
        if (payment <= 1) continue;
        const QString share = share_of(payment);
        add_payment(payment, step, share.isEmpty() ? share : plan.text(share));
        lines.push_back({plan.text(numbered("koutei_", step, "_3"))});
    }
    return lines;
}

void write_file(const QString& name, const Plan& plan, const Lines& body) {
    Lines lines{{"営業担当者", plan.text("ComboBox9")}, {"お客様名", plan.text("E_T_NAME01")}};
    lines.insert(lines.end(), body.begin(), body.end());
    QStringList written;
    for (const QStringList& fields : lines) written << text::made_encodable(text::join_fields(fields));
    sys::write_lines(folder + '\\' + name, written);
}

}  // namespace

void write_sales_files(const Plan& plan) {
    if (sys::file_exists(folder)) sys::remove_file(folder);
    sys::make_folder_path(folder);
    write_file("お客様情報.CSV", plan, customer_lines(plan));
    write_file("資金情報.CSV", plan, funding_lines(plan));
    write_file("工程と資金.CSV", plan, schedule_lines(plan));
}

}  // namespace salesassist
