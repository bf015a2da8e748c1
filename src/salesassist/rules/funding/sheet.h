#pragma once

#include <QString>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "platform/system/event.h"

namespace salesassist::funding {

/// Whole amounts with separators; zero is no text.
inline const QString yen = QStringLiteral("#,###,###");
inline const QString yen_with_decimals = QStringLiteral("#,###,###.##");

/// Loans, incomes and own funds are written in units of 10,000 yen (万円).
inline constexpr double man = 10'000;

/// The texts of a screen's fields, by the names of their controls. Calculations read their earlier results back from
/// here, so a customer who checks the printed figures with a calculator arrives at the same totals.
///
/// A name that was never added is a mistake in the program, and throws `std::logic_error`.
class Sheet {
public:
    void add(const QString& name, const QString& text = {});
    void add(std::initializer_list<std::pair<const char*, const char*>> names_and_texts);

    const QString& text(const QString& name) const;
    bool is_empty(const QString& name) const { return text(name).isEmpty(); }
    /// "▲1,200" is -1200, "１０００" 1000, and anything unreadable 0.
    double number(const QString& name) const;
    /// 0 for anything but a plain whole number, which may be in full-width digits.
    int integer(const QString& name) const;
    bool is_ticked(const QString& name) const { return !is_empty(name); }

    void set_text(const QString& name, const QString& text);
    void clear(const QString& name) { set_text(name, {}); }
    /// What came of a division by zero is no text. Without a pattern the number is written plainly.
    void set_number(const QString& name, double value, const QString& pattern = yen);
    void set_integer(const QString& name, qint64 value) { set_text(name, QString::number(value)); }
    void set_ticked(const QString& name, bool ticked) { set_text(name, ticked ? "1" : ""); }
    /// A text that is no number stays as it was typed.
    void reformat(const QString& name, const QString& pattern);
    /// An empty field shows the "0" that it counts as.
    void show_zero(const QString& name);

    /// Raised at once when the field's text becomes a different one.
    Event<>& on_change(const QString& name) { return cell(name).on_change; }

private:
    struct Cell {
        QString text;
        Event<> on_change;
    };

    Cell& cell(const QString& name);

    std::unordered_map<QString, Cell> cells_;
};

/// One of a series of names: `numbered("kin_siharai", 3, "_2")` is "kin_siharai03_2".
QString numbered(const QString& stem, int number, const QString& suffix = {});

}  // namespace salesassist::funding
