#include "materialsmaster/rules/material.h"

#include <algorithm>
#include "platform/text/cp932.h"
#include "platform/text/kana.h"

namespace materialsmaster {
namespace {

constexpr int name_box_pixels = 332;
constexpr int remark_box_pixels = 173;
constexpr int unit_box_pixels = 65;

const QString count_words[] = {"式",  "本",  "所", "セット", "ｾｯﾄ", "ｹｰｽ", "ケ", "箱",
                               "SET", "set", "枚", "組",     "個",  "台",  "着"};

/// The database compares texts as if the shorter had blanks added at its end.
QString without_end_blanks(QString text) {
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

bool same_spelling(const QString& one, const QString& other) {
    const QString compared = without_end_blanks(other);
    return std::ranges::any_of(spellings_of(one),
                               [&](const QString& spelling) { return without_end_blanks(spelling) == compared; });
}

}  // namespace

QStringList spellings_of(QString text) {
    text.replace(u'’', u'\'');
    return {text, text::to_half_width(text), text::to_full_width(text)};
}

bool registers_as_one(const MaterialName& one, const MaterialName& other) {
    // Whichever comes later in the list takes the other's place.
    const auto same = [](const QString& a, const QString& b) { return same_spelling(a, b) || same_spelling(b, a); };
    return same(one.name, other.name) && same(one.description, other.description) &&
           without_end_blanks(one.unit) == without_end_blanks(other.unit);
}

QString named(const MaterialName& material) {
    QStringList texts{material.name, material.description, material.unit};
    texts.removeAll(QString{});
    return "「" + texts.join("　") + "」";
}

std::optional<std::pair<MaterialName, MaterialName>> first_merge(std::span<const Renaming> category) {
    for (auto one = category.begin(); one != category.end(); ++one) {
        // A material left with neither a name nor a description is not registered at all.
        if ((one->after.name + one->after.description).isEmpty()) continue;
        for (auto other = std::next(one); other != category.end(); ++other) {
            if (registers_as_one(one->after, other->after) && !registers_as_one(one->before, other->before))
                return std::pair{one->before, other->before};
        }
    }
    return std::nullopt;
}

QString name_line(const QString& name) {
    return text::first_display_line(name, name_box_pixels);
}

QString remark_line(const QString& remark_or_code) {
    return text::first_display_line(remark_or_code, remark_box_pixels);
}

QString unit_line(const QString& unit) {
    return text::first_display_line(unit, unit_box_pixels);
}

QString stored_unit(const QString& unit) {
    return unit_line(unit).remove(u' ').remove(u'　');
}

bool counts_pieces(const QString& unit) {
    return std::ranges::any_of(count_words, [&](const QString& word) { return unit.contains(word); });
}

QString generated_code_prefix(int major) {
    return QString::number(major) + '-';
}

QString generated_code(Category category, int position) {
    constexpr int last_position = 9999;
    if (position > last_position) return {};
    return generated_code_prefix(category.major) + QString::asprintf("%d-%05d", category.middle, position * 10);
}

double profit_rate(double cost, double unit_price) {
    return unit_price == 0 ? 0 : (unit_price - cost) / unit_price * 100;
}

}  // namespace materialsmaster
