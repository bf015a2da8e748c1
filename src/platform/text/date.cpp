#include "platform/text/date.h"

#include <QRegularExpression>

namespace text {
namespace {

constexpr int last_year = 9999;
constexpr qint64 julian_day_zero = 2'415'019;  // 1899-12-30

QString padded(int number, qsizetype letters) {
    if (number < 0 || number > 99) return QString::number(number).rightJustified(letters > 1 ? 2 : 1, u'0');
    // Straight from the digits, since a list writes a hundred thousand dates.
    const QChar digits[] = {QChar{u'0' + number / 10}, QChar{u'0' + number % 10}};
    return letters > 1 || number > 9 ? QString{digits, 2} : QString{digits + 1, 1};
}

QString weekday_name(QDate date, qsizetype letters) {
    const QString name = QStringView{u"月火水木金土日"}[date.dayOfWeek() - 1];
    return letters > 3 ? name + "曜日" : name;
}

/// What a run of one pattern letter stands for; the null text for any other character.
QString write_part(char16_t letter, qsizetype letters, QDate date, QTime time) {
    switch (letter) {
        case u'y':
            return letters > 2 ? QString::number(date.year()).rightJustified(4, u'0') : padded(date.year() % 100, 2);
        case u'm': return padded(date.month(), letters);
        case u'd': return letters > 2 ? weekday_name(date, letters) : padded(date.day(), letters);
        case u'h': return padded(time.hour(), letters);
        case u'n': return padded(time.minute(), letters);
        case u's': return padded(time.second(), letters);
        default: return {};
    }
}

QString write_moment(QDate date, QTime time, QStringView pattern) {
    QString out;
    if (!date.isValid()) return out;
    out.reserve(pattern.size() + 8);
    bool after_hour = false;
    while (!pattern.isEmpty()) {
        const QChar first = pattern.front();
        qsizetype length = 1;
        if (first == u'\'' || first == u'"') {
            while (length < pattern.size() && pattern[length] != first) out += pattern[length++];
            pattern = pattern.mid(length + 1);
            continue;
        }
        const char16_t letter = first.toLower().unicode();
        while (length < pattern.size() && pattern[length].toLower() == letter) ++length;
        const QString part = write_part(letter == u'm' && after_hour ? u'n' : letter, length, date, time);
        out += part.isNull() ? pattern.first(length) : QStringView{part};
        if (!part.isNull()) after_hour = letter == u'h';
        pattern = pattern.sliced(length);
    }
    return out;
}

int full_year(QStringView digits, int this_year) {
    const int year = digits.toInt();
    if (digits.isEmpty()) return this_year;
    if (digits.size() > 2) return year;
    const int earliest = this_year - 50;
    return earliest + (year - earliest % 100 + 100) % 100;
}

}  // namespace

int days_in_month(int year, int month) {
    return year < 1 || year > last_year ? 0 : QDate{year, month, 1}.daysInMonth();
}

QString format_date(const QDateTime& moment, const QString& pattern) {
    return write_moment(moment.date(), moment.time(), pattern);
}

QString format_date(QDate date, const QString& pattern) {
    return write_moment(date, QTime{0, 0}, pattern);
}

QString format_date(QDate date, QTime time, const QString& pattern) {
    return write_moment(date, time, pattern);
}

QDate parse_date(const QString& text, QDate today) {
    static const QRegularExpression form{
        R"(^ *(?:(\d{1,4}) */ *)?(\d{1,4}) */ *(\d{1,4})(?: +\d\d?:\d\d?(?::\d\d?)?)? *\z)"};
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return {};
    return {full_year(match.capturedView(1), today.year()), match.capturedView(2).toInt(),
            match.capturedView(3).toInt()};
}

int day_number(QDate date) {
    return date.isValid() ? int(date.toJulianDay() - julian_day_zero) : 0;
}

QDate from_day_number(int number) {
    return number == 0 ? QDate{} : QDate::fromJulianDay(julian_day_zero + number);
}

}  // namespace text
