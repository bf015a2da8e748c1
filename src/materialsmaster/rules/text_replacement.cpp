#include "materialsmaster/rules/text_replacement.h"

#include <algorithm>
#include "materialsmaster/rules/material.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/kana.h"
#include "platform/text/stored_text.h"

namespace materialsmaster {
namespace {

constexpr int first_name_rule = 0;
constexpr int first_description_rule = 2;
constexpr int line_box_pixels = 427;

/// The master keeps the first line of what a rule leaves, and of a unit that line without its blanks, as a
/// registration stores it and the list shows it.
void keep_line(const TextReplacement::Rule&, TextPart part, QString& value) {
    value = part == unit_part ? stored_unit(value) : text::first_display_line(value, line_box_pixels);
}

/// Before the line is taken, which would cut the text to what it shows and pass it for another material's.
void refuse_if_too_long(const TextReplacement::Rule& rule, TextPart part, QString& value) {
    if (part == unit_part) value.remove(u' ').remove(u'　');
    if (text::byte_width(value) > part_bytes[part]) {
        const Failure failure{QString{"置換後の「%1」が長すぎます（半角%2文字、全角%3文字まで）。\n%4"}.arg(
            part_captions[part], QString::number(part_bytes[part]), QString::number(part_bytes[part] / 2), value)};
        if (rule.control.isEmpty()) throw failure;
        throw text::Refusal{failure, rule.control};
    }
    keep_line(rule, part, value);
}

}  // namespace

bool TextReplacement::searches_nothing() const {
    return std::ranges::all_of(rules, &QString::isEmpty, &Rule::search);
}

MaterialTexts TextReplacement::apply(MaterialTexts texts) const {
    replace_in(texts, keep_line);
    return texts;
}

void TextReplacement::check_lengths(MaterialTexts texts) const {
    replace_in(texts, refuse_if_too_long);
}

void TextReplacement::replace_in(MaterialTexts& texts, void (*replaced)(const Rule&, TextPart, QString&)) const {
    const auto replace_first = [&](TextPart part, const Rule& rule) {
        QString& value = texts[part];
        const auto found = value.indexOf(rule.search);
        if (rule.search.isEmpty() || found < 0) return;
        const bool narrows = half_width && rule.replacement.isEmpty();
        value.replace(found, rule.search.size(), narrows ? text::to_half_width(rule.search) : rule.replacement);
        replaced(rule, part, value);
    };
    const Rule& name = rules[first_name_rule];
    const Rule& description = rules[first_description_rule];
    if (!name.search.isEmpty() && !description.search.isEmpty()) {
        if (texts[name_part] != name.search || texts[description_part] != description.search) return;
        replace_first(name_part, name);
        replace_first(description_part, description);
        return;
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (replaced_parts[i] == code_part && rules[i].replacement.isEmpty()) continue;
        replace_first(replaced_parts[i], rules[i]);
    }
}

}  // namespace materialsmaster
