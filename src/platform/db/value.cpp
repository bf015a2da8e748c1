#include "platform/db/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/cp932.h"
#include "platform/text/date.h"
#include "platform/text/number.h"

namespace db {
namespace {

constexpr qint64 day_zero = 2'415'019;  // The Julian day of 1899/12/30.
constexpr qint64 milliseconds_per_day = 86'400'000;
constexpr double most_days = 3'000'000;

Moment moment_of_days(double days) {
    if (days == 0 || !(days > -day_zero && days < most_days)) return {};
    const qint64 milliseconds = std::llround((days + day_zero) * milliseconds_per_day);
    return {QDate::fromJulianDay(milliseconds / milliseconds_per_day),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds % milliseconds_per_day))};
}

Moment moment_of_text(const QString& written) {
    const QString plain = written.simplified();
    const QDate date = text::parse_date(plain.section(' ', 0, 0));
    const QString clock = plain.section(' ', 1);
    if (clock.isEmpty()) return {date};
    const QTime time = QTime::fromString(clock, clock.count(':') == 1 ? u"H:m" : u"H:m:s");
    return time.isValid() ? Moment{date, time} : Moment{};
}

}  // namespace

Value::Value(Moment moment) {
    if (moment.date.isValid()) data_ = moment;
}

QString Value::text() const {
    if (const auto* written = std::get_if<QString>(&data_)) return *written;
    if (const auto* whole = std::get_if<qint64>(&data_)) return QString::number(*whole);
    if (const auto* number = std::get_if<double>(&data_)) return text::general(*number);
    if (const auto* bytes = std::get_if<QByteArray>(&data_)) return text::decode(*bytes);
    if (const auto* moment = std::get_if<Moment>(&data_)) {
        const QString date = moment->date.toString(u"yyyy/MM/dd");
        return moment->time == QTime{0, 0} ? date : date + moment->time.toString(u" H:mm:ss");
    }
    return {};
}

int Value::integer() const {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<qint64>(big_integer(), Limits::min(), Limits::max()));
}

qint64 Value::big_integer() const {
    if (const auto* whole = std::get_if<qint64>(&data_)) return *whole;
    constexpr double largest = 9.2e18;
    return std::llround(std::clamp(number(), -largest, largest));
}

double Value::number() const {
    if (const auto* number = std::get_if<double>(&data_)) return *number;
    if (const auto* whole = std::get_if<qint64>(&data_)) return static_cast<double>(*whole);
    if (const auto* written = std::get_if<QString>(&data_)) return text::parse_double(*written).value_or(0);
    if (const auto* moment = std::get_if<Moment>(&data_)) {
        return static_cast<double>(moment->date.toJulianDay() - day_zero) +
               moment->time.msecsSinceStartOfDay() / double{milliseconds_per_day};
    }
    return 0;
}

Moment Value::moment() const {
    if (const auto* moment = std::get_if<Moment>(&data_)) return *moment;
    if (const auto* written = std::get_if<QString>(&data_)) return moment_of_text(*written);
    return is_number() ? moment_of_days(number()) : Moment{};
}

QDateTime Value::date_time() const {
    // A stored moment belongs to no zone. In UTC it keeps its date and time as they are, also on the days whose first
    // hour summer time skipped around 1950, and a list of many dates needs no look at the zone for each.
    const auto [date, time] = moment();
    return {date, time, Qt::UTC};
}

std::optional<int> Value::optional_integer() const {
    return is_null() ? std::nullopt : std::optional{integer()};
}

std::optional<double> Value::optional_number() const {
    return is_null() ? std::nullopt : std::optional{number()};
}

bool Value::operator==(const Value& other) const {
    if (data_.index() == other.data_.index()) return data_ == other.data_;
    return is_number() && other.is_number() && number() == other.number();
}

Value null_if_empty(const QString& text) {
    return text.isEmpty() ? Value{} : Value{text};
}

}  // namespace db
