#include "ordering/rules/slips/payment_terms.h"

#include "platform/text/number.h"

namespace ordering {

QString payment_means(int cash, int bill, int days) {
    if (cash == 100) return "現金 １００％";
    const QString term = "(サイト" + (days > 0 ? QString::number(days) : "   ") + "日)";
    if (bill == 100) return "手形 １００％ " + term;
    return "現金" + QString::number(cash) + "％ 手形" + QString::number(bill) + "％" + term;
}

QString payment_day_text(const QString& typed_day, int months_after_closing) {
    constexpr int end_of_month = 31;
    const int day = text::int_or(typed_day);
    if (day < 1 || day > end_of_month) return {};
    switch (months_after_closing) {
        case 1: return day == end_of_month ? "翌月　末日" : "翌月 " + QString::number(day) + " 日";
        case 2: return day == end_of_month ? "翌々月末日" : "翌々月 " + QString::number(day) + " 日";
        default: return day == end_of_month ? "当月 　末日" : "当月 " + typed_day + " 日";
    }
}

}  // namespace ordering
