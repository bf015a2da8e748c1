#include "materialsmaster/rules/text_replacement.h"

#include <algorithm>
#include "platform/text/cp932.h"
#include "platform/text/kana.h"

namespace materialsmaster {
namespace {

constexpr int first_name_rule = 0;
constexpr int first_description_rule = 2;
constexpr int line_box_pixels = 427;

void replace_first(QString& value, const TextReplacement::Rule& rule, bool half_width) {
    const auto found = value.indexOf(rule.search);
    if (rule.search.isEmpty() || found < 0) return;
    const bool narrows = half_width && rule.replacement.isEmpty();
    value.replace(found, rule.search.size(), narrows ? text::to_half_width(rule.search) : rule.replacement);
    value = text::first_display_line(value, line_box_pixels);
}

}  // namespace

bool TextReplacement::searches_nothing() const {
    return std::ranges::all_of(rules, &QString::isEmpty, &Rule::search);
}

MaterialTexts TextReplacement::apply(MaterialTexts texts) const {
    const Rule& name = rules[first_name_rule];
    const Rule& description = rules[first_description_rule];
    if (!name.search.isEmpty() && !description.search.isEmpty()) {
        if (texts[name_part] != name.search || texts[description_part] != description.search) return texts;
        replace_first(texts[name_part], name, half_width);
        replace_first(texts[description_part], description, half_width);
        return texts;
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (replaced_parts[i] == code_part && rules[i].replacement.isEmpty()) continue;
        replace_first(texts[replaced_parts[i]], rules[i], half_width);
    }
    return texts;
}

}  // namespace materialsmaster
