#pragma once

#include <QString>
#include <array>

namespace materialsmaster {

/// The texts of a material, in this order.
enum TextPart { name_part, description_part, remark_part, unit_part, code_part, text_part_count };
using MaterialTexts = std::array<QString, text_part_count>;

/// How each part is captioned where it is replaced, and the bytes that its cells take.
inline const std::array<QString, text_part_count> part_captions{"名称", "摘要", "備考", "単位", "ＣＤ"};
inline constexpr std::array<int, text_part_count> part_bytes{40, 40, 20, 6, 20};

/// What the rows of the replace dialog search in.
inline constexpr std::array replaced_parts{name_part,   name_part, description_part, description_part,
                                           remark_part, unit_part, code_part};

struct TextReplacement {
    struct Rule {
        QString search;
        QString replacement;
        QString control = {};  ///< Where the replacement is typed, at which a refusal of its result stops.
    };

    std::array<Rule, replaced_parts.size()> rules;
    bool half_width = false;  ///< Without a replacement, what is found turns half-width instead of vanishing.

    bool searches_nothing() const;

    /// Each rule in turn replaces its first occurrence. When the first rules for the name and the description both
    /// search something, they alone count, and only for a material with exactly these two texts.
    MaterialTexts apply(MaterialTexts texts) const;
    /// A `Failure` by the part's caption where `apply` would make a text longer than its cell takes.
    void check_lengths(MaterialTexts texts) const;

private:
    /// `replaced` is told of each text that a rule has changed, and may change it further.
    void replace_in(MaterialTexts& texts, void (*replaced)(const Rule&, TextPart, QString&)) const;
};

}  // namespace materialsmaster
