#include "common/rules/date_entry.h"

#include <QRegularExpression>

#include "platform/text/kana.h"
#include "platform/text/number.h"

namespace common {
namespace {

constexpr int year_before_showa = 1925;
constexpr int year_before_heisei = 1988;
constexpr int year_before_reiwa = 2018;

/// The digits of a whole number without a sign, half width; none for any other text.
std::optional<int> plain_number(const QString& typed) {
    const QString half = text::to_half_width(typed).trimmed();
    if (half.isEmpty() || !std::ranges::all_of(half, [](QChar c) { return c >= u'0' && c <= u'9'; })) return {};
    return text::parse_int(half);
}

}  // namespace

QString full_year(const QString& typed, Eras eras) {
    static const QRegularExpression era_year{R"(^([SHR])(\d{0,2})$)", QRegularExpression::CaseInsensitiveOption};
    if (typed.isEmpty()) return typed;

    const QRegularExpressionMatch era = era_year.match(text::to_half_width(typed).trimmed());
    if (era.hasMatch()) {
        const QChar letter = era.capturedView(1).front().toUpper();
        const int base = letter == u'S'            ? year_before_showa
                         : letter == u'H'          ? year_before_heisei
                         : eras == Eras::reiwa_too ? year_before_reiwa
                                                   : 0;
        if (base == 0) return typed;
        return QString::number(base + era.capturedView(2).toInt());
    }

    const std::optional<int> year = plain_number(typed);
    if (!year) return typed;
    return QString::number(*year < 99 ? 2000 + *year : *year);
}

QString tidy_month(const QString& typed, QDate today) {
    const std::optional<int> month = plain_number(typed);
    return month && *month > 12 ? QString::number(today.month()) : tidy_day(typed);
}

QString tidy_day(const QString& typed) {
    const std::optional<int> number = plain_number(typed);
    if (!number) return typed.trimmed().isEmpty() ? QString{} : typed;
    return *number == 0 ? QString{} : text::to_half_width(typed).trimmed();
}

}  // namespace common
