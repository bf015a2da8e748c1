#include "estimating/rules/line.h"

namespace estimating {
namespace {

int Line::*code_column(Level level) {
    constexpr int Line::*columns[] = {&Line::L_KUBUN, &Line::M_KUBUN, &Line::S_KUBUN};
    return columns[static_cast<int>(level)];
}

}  // namespace

QString level_name(Level level) {
    constexpr const char* names[] = {"集計表", "内訳書", "明細書"};
    return names[static_cast<int>(level)];
}

Level Line::level() const {
    if (S_KUBUN > 0) return Level::detail;
    return M_KUBUN > 0 ? Level::breakdown : Level::summary;
}

int& Line::code(Level level) {
    return this->*code_column(level);
}

int Line::code(Level level) const {
    return this->*code_column(level);
}

bool Line::is_blank() const {
    return !has_name() && NAME03.isEmpty() && !has_quantity() && KIN_01 == 0 && KIN_02 == 0 && !is_parent();
}

void Place::adopt(Line& line, int code) const {
    line.L_KUBUN = summary.L_KUBUN;
    line.M_KUBUN = level == Level::detail ? breakdown.M_KUBUN : 0;
    line.S_KUBUN = 0;
    line.code(level) = code;
}

void renumber(Lines& lines) {
    int number = 0;
    for (Line& line : lines) line.CNT = ++number;
}

}  // namespace estimating
