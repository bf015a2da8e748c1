#include "salesassist/rules/import_lines.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/rules/import_lines.h"
#include "platform/text/cp932.h"
#include "platform/text/delimited.h"
#include "platform/text/kana.h"
#include "platform/text/lines.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"

namespace salesassist {
namespace {

constexpr const char* number = "数字";
constexpr const char* plain_text = "文字列";
constexpr const char* half_width_text = "文字列半";

constexpr ImportTarget targets[] = {
    {1, number, "顧客CD", "T_CD"},
    {2, half_width_text, "ﾌﾘｶﾞﾅ", "T_KEY"},
    {3, plain_text, "得意先名", "T_NAME01"},
    {4, plain_text, "主要用途", "TEKIYOU_01"},
    {5, half_width_text, "工法構造", "TEKIYOU_02"},
    {6, number, "施工面積", "MENSEKI"},
    {9, half_width_text, "TEL", "T_TEL"},
    {10, half_width_text, "FAX", "T_FAX"},
    {11, half_width_text, "〒", "T_ZIP_CD"},
    {12, plain_text, "住所1", "T_ADD_1"},
    {13, plain_text, "住所2", "T_ADD_2"},
    {14, half_width_text, "携帯電話", "M_TEL"},
    {15, half_width_text, "携帯メール", "M_MAIL"},
    {16, half_width_text, "Eメール", "E_MAIL"},
    {17, plain_text, "備考1", "BIKOU_05"},
    {18, plain_text, "備考2", "BIKOU_06"},
    {19, plain_text, "備考3", "BIKOU_07"},
    {20, plain_text, "備考4", "BIKOU_08"},
    {21, plain_text, "備考5", "BIKOU_09"},
    {22, plain_text, "備考6", "BIKOU_10"},
    {23, number, "営業担当CD", "CD_TANTOU_1"},
    {24, number, "地区CD", "CD_TIKU"},
    {25, number, "面談区分", "KU_05"},
    {28, number, "ﾗﾝｸ", "KU_06"},
    {29, number, "営業区分", "KU_04"},
};

constexpr text::NumberRange customer_codes{1, 2147483647, true};

/// An area keeps two decimals in fifteen digits, as the record's areas do; the codes are small whole numbers.
text::NumberRange range_of(const ImportColumn& column) {
    if (column.name == "MENSEKI") return {0, 9'999'999'999'999};
    return text::small_code_column;
}

/// Outside quotes, control characters separate fields too, as they always have.
QStringList fields_of(const QString& record, QChar separator) {
    return text::split_fields(record, separator, text::Controls::separate);
}

}  // namespace

std::span<const ImportTarget> import_targets() {
    return targets;
}

QStringList import_headings(QString record, QChar separator) {
    QStringList headings = fields_of(record.remove(u' ').replace("%", "％"), separator);
    for (QString& heading : headings) {
        heading = text::made_encodable(text::one_line(heading).remove(u' ')).left(longest_heading);
    }
    return headings;
}

ImportedLine convert_line(QString record, QChar separator, std::span<const ImportColumn> columns) {
    const QStringList fields = fields_of(record.replace(u'　', u' ').replace(u'％', u'%'), separator);
    ImportedLine imported;
    const auto refuse = [&](const QString& reason) {
        imported.values.clear();
        imported.read_as_zero.clear();
        imported.refusal = reason;
        return imported;
    };
    for (const ImportColumn& column : columns) {
        const QString caption = "「" + column.caption + "」";
        if (column.position > fields.size()) return refuse(caption + "の列がありません。");
        QString field = text::one_line(fields[column.position - 1]);
        try {
            if (column.target == customer_code_target) {
                const std::optional<double> code = text::read_amount(field);
                if (!code) return refuse(caption + "には数値を入力してください。");
                text::check_number(*code, column.caption, customer_codes);
                imported.code = int(*code);
            } else if (column.type == number) {
                bool unreadable = false;
                const double value = common::imported_number(field, column.caption, range_of(column), unreadable);
                if (unreadable) imported.read_as_zero << column.caption;
                imported.values.emplace_back(column.name, value);
            } else {
                if (column.type == half_width_text) field = text::to_half_width(field);
                if (!text::is_encodable(field)) return refuse(caption + "に使用できない文字があります。");
                if (column.length > 0 && field.size() > column.length) {
                    return refuse(QString{"%1は%2文字以内にしてください。"}.arg(caption).arg(column.length));
                }
                imported.values.emplace_back(column.name, field);
            }
        } catch (const Failure& failure) {
            return refuse(failure.message());
        }
    }
    return imported;
}

}  // namespace salesassist
