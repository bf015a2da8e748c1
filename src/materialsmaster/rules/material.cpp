#include "materialsmaster/rules/material.h"

#include <algorithm>
#include "platform/text/cp932.h"

namespace materialsmaster {
namespace {

constexpr int name_box_pixels = 332;
constexpr int remark_box_pixels = 173;
constexpr int unit_box_pixels = 65;

const QString count_words[] = {"式",  "本",  "所", "セット", "ｾｯﾄ", "ｹｰｽ", "ケ", "箱",
                               "SET", "set", "枚", "組",     "個",  "台",  "着"};

}  // namespace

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
