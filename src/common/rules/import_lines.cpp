#include "common/rules/import_lines.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

#include "platform/text/cp932.h"
#include "platform/text/delimited.h"
#include "platform/text/lines.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"

namespace common {
namespace {

/// A message box has room for a page of lines, and the rest are counted.
constexpr int listed_lines = 30;

using Kind = ImportTarget::Kind;

const ImportTarget targets[] = {
    {1, "№", "№", "文字列半角10", Kind::ignored},
    {2, "名称", "NAME01", "文字列半角40", Kind::text, 364},
    {3, "摘要", "NAME02", "文字列半角40", Kind::text, 364},
    {4, "単位", "TAN", "文字列半角12", Kind::text, 116},
    {5, "見積数量", "M_KAZU", "金額型", Kind::amount},
    {6, "実行数量", "J_KAZU", "金額型", Kind::amount},
    {7, "単価", "KIN_02", "金額型", Kind::amount},
    {8, "原価", "KIN_01", "金額型", Kind::amount},
    {9, "備考", "NAME03", "文字列半角20", Kind::text, 188},
    {10, "科目", "KAMOKU", "数値型", Kind::small_number},
    {11, "発注先ＣＤ", "S_CD", "数値型", Kind::number},
    {12, "発注先名", "S_NAME", "文字列半角40", Kind::text, 364},
    {13, "部材CD", "B_CD", "文字列半角40", Kind::text, 188},
};

/// As the screens keep them: an amount of up to fifteen digits, with a sign, and codes from 0.
text::NumberRange range_of(Kind kind) {
    if (kind == Kind::amount) return {-largest_imported_amount, largest_imported_amount};
    return kind == Kind::small_number ? text::small_code_column : text::code_column;
}

QString in_brackets(const QString& caption) {
    return "「" + caption + "」";
}

bool is_control(QChar character) {
    return character < u' ' && character != u'\t';
}

/// A line as read, under why it was refused: each of its lines indented, and a long one cut where the box has room.
QString shown_as_read(const QString& record) {
    constexpr int shown_characters = 100;
    QStringList lines = text::split_lines(record);
    for (QString& line : lines) {
        if (line.size() > shown_characters) {
            const bool splits_a_pair = line[shown_characters - 1].isHighSurrogate();
            line = line.first(shown_characters - (splits_a_pair ? 1 : 0)) + u'…';
        }
        line.prepend(u'　');
    }
    return lines.join(u'\n');
}

bool suggests(const QString& name, const ImportTarget& target) {
    const QString label = target.label;
    if (label == "見積数量") return name == label || name == "数量";
    if (label == "単価" || label == "原価") return name.contains(label[0]) && name.contains(label[1]);
    if (label == "発注先ＣＤ") return name.contains("発注先") || name.contains("ＣＤ");
    return label == "発注先名" ? name.contains(label) : name == label;
}

}  // namespace

std::span<const ImportTarget> import_targets() {
    return targets;
}

const ImportTarget* import_target(int code) {
    const auto found = std::ranges::find(targets, code, &ImportTarget::code);
    return found == std::end(targets) ? nullptr : found;
}

std::optional<int> suggested_target(const QString& column_name) {
    std::optional<int> code;
    for (const ImportTarget& target : targets) {
        if (suggests(column_name, target)) code = target.code;  // a later one overrides
    }
    return code;
}

QStringList import_fields(const QString& record, QChar separator) {
    return text::split_fields(record, separator);
}

QStringList trimmed_import_fields(QString record, QChar separator) {
    QStringList fields = text::split_fields(record.remove(u' '), separator, text::Controls::separate);
    for (QString& field : fields) field = text::one_line(field).remove(u' ');
    return fields;
}

bool is_binary(QStringView text) {
    constexpr int characters_per_stray_control = 20;
    if (text.contains(QChar::Null)) return true;
    const auto stray = [](QChar character) {
        return is_control(character) && character != u'\r' && character != u'\n';
    };
    return std::ranges::count_if(text, stray) * characters_per_stray_control > text.size();
}

double imported_number(const QString& cell, const QString& caption, text::NumberRange range, bool& unreadable) {
    std::optional<double> number = text::read_amount(cell);
    if (number && range.whole && *number != std::trunc(*number)) number.reset();
    unreadable = !number && !cell.trimmed().isEmpty();
    text::check_number(number.value_or(0), caption, range);
    return number.value_or(0);
}

ConvertedLine convert_line(const QString& record, QChar separator, std::span<const int> codes) {
    const QStringList fields = import_fields(record, separator);
    ConvertedLine converted;
    const auto refuse = [&](const QString& reason) {
        converted.values.clear();
        converted.read_as_zero.clear();
        converted.refusal = reason;
        return converted;
    };
    for (int i = 0; i < std::ssize(codes); ++i) {
        const ImportTarget* target = import_target(codes[i]);
        if (!target || target->kind == Kind::ignored) continue;
        const QString caption = target->label;
        if (i >= fields.size()) return refuse(in_brackets(caption) + "の列がありません。");

        const QString& field = fields[i];
        if (target->kind == Kind::text && field.isEmpty()) continue;
        std::erase_if(converted.values, [&](const ImportedValue& earlier) { return earlier.column == target->column; });
        if (target->kind == Kind::text) {
            const QString cut = text::first_display_line(text::one_line(field), target->pixels);
            if (!text::is_encodable(cut)) return refuse(in_brackets(caption) + "に使用できない文字があります。");
            converted.values.push_back({target->column, cut});
            continue;
        }
        const text::NumberRange range = range_of(target->kind);
        bool unreadable = false;
        double number = 0;
        try {
            number = imported_number(field, caption, range, unreadable);
        } catch (const Failure& failure) {
            return refuse(failure.message());
        }
        if (unreadable) converted.read_as_zero << caption;
        if (range.whole) {
            converted.values.push_back({target->column, int(number)});
        } else {
            converted.values.push_back({target->column, number});
        }
    }
    converted.read_as_zero.removeDuplicates();
    return converted;
}

QString ImportOutcome::message() const {
    QStringList parts;
    const auto listed = [](const auto& lines, const auto& line_text) {
        QStringList texts;
        for (const auto& line : lines | std::views::take(listed_lines)) texts << line_text(line);
        if (std::ssize(lines) > listed_lines) texts << QString{"ほか%1行"}.arg(std::ssize(lines) - listed_lines);
        return texts.join(u'\n');
    };
    if (!refused.empty()) {
        parts << QString{"%1行を取り込めませんでした。\n"}.arg(refused.size()) +
                     listed(refused, [](const RefusedLine& line) {
                         const QString why = QString{"%1行目: %2"}.arg(line.line).arg(line.why);
                         return line.as_read.isEmpty() ? why : why + u'\n' + shown_as_read(line.as_read);
                     });
    }
    if (!read_as_zero.empty()) {
        parts << QString{"%1行は数値として読めない値を0として取り込みました。\n"}.arg(read_as_zero.size()) +
                     listed(read_as_zero, [](const auto& line) {
                         return QString{"%1行目: 「%2」"}.arg(line.first).arg(line.second.join("」「"));
                     });
    }
    return parts.join("\n\n");
}

}  // namespace common
