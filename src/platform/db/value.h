#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>
#include <variant>

namespace db {

/// A date and time as the database holds it, in no zone. A QDateTime consults the zone, which costs more than fetching
/// a whole row.
struct Moment {
    QDate date;
    QTime time{0, 0};

    bool operator==(const Moment&) const = default;
};

/// One value of a column or parameter: NULL, a whole number, a double, a text, a moment or bytes.
/// It reads as any kind, and NULL reads as empty: "", 0, or an invalid date.
/// A moment and a number convert as days since 1899/12/30, which is also the date of a TIME; 0 is no date.
class Value {
public:
    using Data = std::variant<std::monostate, qint64, double, QString, Moment, QByteArray>;

    Value() = default;
    Value(std::nullopt_t) {}
    Value(std::integral auto whole) : data_{static_cast<qint64>(whole)} {}
    Value(double number) : data_{number} {}
    Value(QString text) : data_{std::move(text)} {}  ///< Never NULL, not even for an empty text.
    Value(const char* text) : data_{QString::fromUtf8(text)} {}
    Value(Moment moment);  ///< An invalid date is NULL.
    Value(QDate date) : Value{Moment{date}} {}
    Value(const QDateTime& moment) : Value{Moment{moment.date(), moment.time()}} {}
    Value(QByteArray bytes) : data_{std::move(bytes)} {}
    template <typename Code>
    requires std::is_enum_v<Code> Value(Code code) : data_{static_cast<qint64>(code)} {}
    template <typename T>
    Value(const std::optional<T>& maybe) : Value{maybe ? Value{*maybe} : Value{}} {}

    bool is_null() const { return std::holds_alternative<std::monostate>(data_); }
    bool is_number() const { return std::holds_alternative<qint64>(data_) || std::holds_alternative<double>(data_); }
    bool is_moment() const { return std::holds_alternative<Moment>(data_); }
    /// A double in the general 15-digit form; a moment as "yyyy/mm/dd", followed by its time unless that is midnight.
    QString text() const;
    /// A double is rounded; a text that is no number gives 0.
    int integer() const;
    qint64 big_integer() const;
    double number() const;
    Moment moment() const;
    QDate date() const { return moment().date; }
    QDateTime date_time() const;

    std::optional<int> optional_integer() const;
    std::optional<double> optional_number() const;

    const Data& data() const { return data_; }

    /// Numbers compare by value, whichever kind holds them. NULL equals only NULL.
    bool operator==(const Value& other) const;

private:
    Data data_;
};

inline const Value null;

/// NULL for an empty text, else the text.
Value null_if_empty(const QString& text);

}  // namespace db
