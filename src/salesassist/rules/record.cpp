#include "salesassist/rules/record.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "common/rules/land_codes.h"
#include "salesassist/rules/age.h"
#include "salesassist/rules/rank.h"

namespace salesassist {
namespace {

using Kind = RecordField::Kind;

constexpr double tsubo_per_square_metre = 0.3025;
const QString amount = "#,###.##";
const QString area = "#,##0.00;-#,##0.00;#";
const QString figure = "#,##0.##;-#,##0.##;#";

const QStringList floor_areas{"E_MEN_1F", "E_MEN_2F", "E_MEN_3F"};
const QStringList other_areas{"E_MEN_01", "E_MEN_02", "E_MEN_03", "E_MEN_04"};

RecordField words(const QString& column, int length = 100) {
    return {.name = "E_" + column, .column = column, .max_length = length};
}

/// A text that both tables hold under one name.
RecordField in_both(const QString& column, int length = 100) {
    return {.name = "E_" + column, .column = column, .master_column = column, .max_length = length};
}

/// No more than fifteen digits, with the decimals that the format shows.
constexpr double most_digits = 1e15;

RecordField number(const QString& column, const QString& format, const QString& caption) {
    const qsizetype decimals = format.contains(u'.') ? format.section(u';', 0, 0).section(u'.', 1).size() : 0;
    return {.name = "E_" + column,
            .column = column,
            .kind = Kind::number,
            .max_length = 15,
            .format = format,
            .caption = caption,
            .range = {.min = 0, .max = most_digits / std::pow(10, decimals) - 1}};
}

/// A text column that holds a number of people or things, up to what a household has.
RecordField count(const QString& column, int length, const QString& caption) {
    constexpr double most_of_a_household = 99;
    RecordField field = words(column, length);
    field.caption = caption;
    field.range = {.min = 0, .max = most_of_a_household, .whole = true};
    return field;
}

RecordField ranged(RecordField field, double max) {
    field.range.max = std::min(field.range.max, max);
    return field;
}

RecordField code(const QString& name, const QString& column, const QString& master_column, const QString& caption) {
    return {.name = name, .column = column, .master_column = master_column, .kind = Kind::code, .caption = caption};
}

/// A code typed beside its name, which shows what the code stands for in its master.
RecordField named_code(const QString& name, const QString& column, const QString& master_column, const QString& caption,
                       const QString& name_field, const QString& master) {
    RecordField field = code(name, column, master_column, caption);
    field.name_field = name_field;
    field.master = master;
    return field;
}

RecordField choice(const QString& name, const QString& column, const QMap<int, QString>& choices,
                   const QString& initial = {}) {
    return {.name = name, .column = column, .kind = Kind::choice, .choices = choices, .initial = initial};
}

RecordField result(const QString& name, const QString& column = {}, const QString& format = {}) {
    return {.name = name, .column = column, .kind = Kind::number, .format = format, .read_only = true};
}

QStringList date_parts(const QString& name) {
    return {"NEN" + name, "TUKI" + name, "HI" + name};
}

QStringList names_of(const RecordField& field) {
    return field.kind == Kind::date ? date_parts(field.name) : QStringList{field.name};
}

double sum_of(const Sheet& sheet, const QStringList& names) {
    double sum = 0;
    for (const QString& name : names) sum += sheet.number(name);
    return sum;
}

void derive_age(Sheet& sheet, QDate today) {
    const int year = sheet.integer("NEN99");
    const int month = sheet.integer("TUKI99");
    const int day = sheet.integer("HI99");
    const int age = age_on(today, year, month, day);
    const bool is_known = year >= 1000 && month > 0 && day > 0 && age >= 0;
    sheet.set_text("E_nenrei", is_known ? QString::number(age) : QString{});
}

void derive_areas(Sheet& sheet) {
    sheet.set_number("E_MENSEKI_1", sum_of(sheet, floor_areas), area);
    sheet.set_number("E_MENSEKI_2", sum_of(sheet, floor_areas + other_areas), area);
}

void follow_contract_date(Sheet& sheet) {
    const auto is_empty = [&](const QString& name) { return sheet.is_empty(name); };
    if (std::ranges::none_of(date_parts("06_2"), is_empty) && sheet.integer(rank_code) < rank::contracted) {
        sheet.set_integer(rank_code, rank::contracted);
    }
}

}  // namespace

const std::vector<RecordField>& record_fields() {
    static const std::vector<RecordField> fields{
        result("E_T_CD"),
        {.name = registration_date, .kind = Kind::date, .caption = "登録日"},
        in_both("T_NAME01"),
        in_both("T_KEY"),
        in_both("T_TEL", 14),
        in_both("T_FAX", 14),
        in_both("T_ZIP_CD", 10),
        in_both("T_ADD_1"),
        in_both("T_ADD_2"),
        in_both("BIKOU_01"),
        {"E_BIKOU_02", "M_TEL", "BIKOU_02"},
        {"E_BIKOU_03", "M_MAIL", "BIKOU_03"},
        {"E_BIKOU_04", "E_MAIL", "BIKOU_04"},
        {.name = "99",
         .column = "DATE_BIRTH",
         .master_column = "DATE_BIRTH",
         .kind = Kind::date,
         .caption = "生年月日",
         .is_past = true},
        result("E_nenrei"),
        count("KAZOKU_SU", 20, "家族人数"),
        words("GENKYO"),
        number("YATIN", figure, "家賃"),
        number("KIN_13", amount, "年収"),
        number("KIN_14", amount, "年収(合算者)"),
        number("KIN_15", amount, "自己資金"),
        number("KIN_16", amount, "贈与資金"),

        named_code("E_CD_TANTOU_1", "CD_TANTOU_1", "CD_TANTOU_1", "営業担当", "ComboBox9", "担当者"),
        named_code("E_KU_MENDAN", "KU_05", "KU_MENDAN", "面談区分", "ComboBox7", "面談区分"),
        named_code("E_KU_EIGYOU", "KU_04", "KU_EIGYOU", "営業区分", "ComboBox8", "営業区分"),
        named_code("E_CD_TIKU", "CD_TIKU", "CD_TIKU", "地区", "ComboBox11", "地区"),
        code(rank_code, "KU_06", "KU_RANK", "ランク"),
        {"ComboBox9"},
        {"ComboBox7"},
        {"ComboBox8"},
        {"ComboBox11"},
        {.name = "06_2", .column = "E_DATE03", .kind = Kind::date, .caption = "契約日"},

        words("K_NAME1"),
        words("TEKIYOU_01"),
        words("TEKIYOU_02"),
        words("TEKIYOU_03"),
        words("TEKIYOU_04"),
        words("MADORI"),
        count("CAR_DAI", 20, "駐車台数"),
        number("MEN_1F", area, "１F床面積"),
        number("MEN_2F", area, "２F床面積"),
        number("MEN_3F", area, "３F床面積"),
        number("MEN_5F", area, "建築面積"),
        number("MEN_01", area, "ﾛﾌﾄ面積"),
        number("MEN_02", area, "吹抜面積"),
        number("MEN_03", area, "ﾎﾟｰﾁ面積"),
        number("MEN_04", area, "ﾊﾞﾙｺﾆｰ"),
        result("E_MENSEKI_1"),
        result("E_MENSEKI_2", "MENSEKI", area),
        result("E_MENSEKI_3"),
        number("TANKA_1", figure, "単価"),

        words("TEKIYOU_05"),
        words("TEKIYOU_06"),
        words("TEKIYOU_07"),
        words("TEKIYOU_08"),
        number("MEN_TOTI", area, "敷地面積"),
        result("kin_2"),
        number("KIN_01", amount, "坪単価"),
        choice("youtotiiki", "CD_YOUTO", common::zonings),
        choice("boukasitei", "CD_BOUKA", common::fire_zones),
        choice("dourosyubetu", "CD_DOURO", common::road_kinds),
        // The floor-area ratio of a zoning goes up to 1300 %, the building coverage to 100 %.
        ranged(number("T_X_01", figure, "容積率"), 1300),
        ranged(number("T_X_02", figure, "建ﾍﾟｲ率"), 100),
        number("T_X_03", figure, "道路幅員"),
        in_both("BIKOU_05"),
        in_both("BIKOU_06"),
        in_both("BIKOU_07"),
        in_both("BIKOU_08"),
        in_both("BIKOU_09"),
        in_both("BIKOU_10"),

        ranged(number("TAX_RATE", {}, "消費税率"), 100),
        choice("ComboBox17", "KU_HASUU", {{-1, "切り捨て"}, {1, "切り上げ"}, {2, "四捨五入"}}, "四捨五入"),
        code("CheckBox5", "KU_TYUUKAI", {}, "仲介料"),
        number("KIN_03", amount, "土地資金"),
        result("E_KIN_04", "KIN_04", amount),
        number("KIN_05", amount, "建築工事"),
        number("KIN_06", amount, "解体工事"),
        number("KIN_07", amount, "地盤改良"),
        number("KIN_08", amount, "土木工事"),
        number("KIN_09", amount, "付帯工事"),
        number("KIN_10", amount, "外構造園"),
    };
    return fields;
}

const RecordField& record_field(const QString& name) {
    const auto found = std::ranges::find(record_fields(), name, &RecordField::name);
    if (found == record_fields().end()) throw std::logic_error{"no such field: " + name.toStdString()};
    return *found;
}

void add_record(Sheet& sheet, QDate (*today)()) {
    for (const RecordField& field : record_fields()) {
        for (const QString& name : names_of(field)) sheet.add(name, field.initial);
    }
    const auto follow = [&](const QStringList& names, const std::function<void(Sheet&)>& derive) {
        for (const QString& name : names) sheet.on_change(name) += [&sheet, derive] { derive(sheet); };
    };
    const auto convert = [&](const QString& from, const QString& to, double factor, const QString& format) {
        sheet.on_change(from) += [=, &sheet] { sheet.set_number(to, sheet.number(from) * factor, format); };
    };
    follow(date_parts("99"), [today](Sheet& sheet) { derive_age(sheet, today()); });
    follow(date_parts("06_2"), follow_contract_date);
    follow(floor_areas + other_areas, derive_areas);
    convert("E_MENSEKI_2", "E_MENSEKI_3", tsubo_per_square_metre, area);
    convert("E_MEN_TOTI", "kin_2", tsubo_per_square_metre, area);
    convert("E_KIN_15", "E_KINTEMOTI1", funding::man, "#,###");
    convert("E_KIN_16", "E_KINTEMOTI2", funding::man, "#,###");
}

void clear_record(Sheet& sheet) {
    for (const RecordField& field : record_fields()) {
        for (const QString& name : names_of(field)) sheet.set_text(name, field.initial);
    }
}

text::DateEdits date_of(const Sheet& sheet, const QString& name) {
    return {sheet.text("NEN" + name), sheet.text("TUKI" + name), sheet.text("HI" + name)};
}

void set_date(Sheet& sheet, const QString& name, const text::DateEdits& date) {
    sheet.set_text("NEN" + name, date.year);
    sheet.set_text("TUKI" + name, date.month);
    sheet.set_text("HI" + name, date.day);
}

}  // namespace salesassist
