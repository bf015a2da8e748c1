#include "salesassist/rules/funding/sheet.h"

#include <cmath>
#include <stdexcept>

#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"

namespace salesassist::funding {

void Sheet::add(const QString& name, const QString& text) {
    cells_[name].text = text;
}

void Sheet::add(std::initializer_list<std::pair<const char*, const char*>> names_and_texts) {
    for (const auto& [name, text] : names_and_texts) add(name, text);
}

Sheet::Cell& Sheet::cell(const QString& name) {
    const auto found = cells_.find(name);
    if (found == cells_.end()) throw std::logic_error{"no such field: " + name.toStdString()};
    return found->second;
}

const QString& Sheet::text(const QString& name) const {
    return const_cast<Sheet&>(*this).cell(name).text;
}

double Sheet::number(const QString& name) const {
    return text::read_amount(text(name)).value_or(0);
}

int Sheet::integer(const QString& name) const {
    return text::int_or(text::to_half_width(text(name)));
}

void Sheet::set_text(const QString& name, const QString& text) {
    Cell& target = cell(name);
    if (target.text == text) return;
    target.text = text;
    target.on_change();
}

void Sheet::set_number(const QString& name, double value, const QString& pattern) {
    set_text(name, std::isfinite(value) ? text::format_number(value, pattern) : QString{});
}

void Sheet::reformat(const QString& name, const QString& pattern) {
    if (is_empty(name) || text::read_amount(text(name))) set_number(name, number(name), pattern);
}

void Sheet::show_zero(const QString& name) {
    if (is_empty(name)) set_text(name, "0");
}

QString numbered(const QString& stem, int number, const QString& suffix) {
    return stem + QString::number(number).rightJustified(2, u'0') + suffix;
}

}  // namespace salesassist::funding
