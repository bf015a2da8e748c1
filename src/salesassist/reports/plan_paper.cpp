#include "salesassist/reports/plan_paper.h"

#include <QRegularExpression>

#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace salesassist::paper {

using namespace report;

Form plan_form(const QString& name, const QString& title, const QString& name_line) {
    Form form{.name = name,
              .paper = a4_landscape,
              .margins_mm = {.top = 15, .bottom = 7, .left = 15, .right = 7},
              .frame = Pen{.color = green}};
    form.title = Band{form.area().height(), mincho(12), Pen{.color = dark_green}};
    form.title.text(mm(108, 0.8), title, {.font = gothic(14), .color = dark_green});
    form.title.text(mm(4.8, 10.1, 150), name_line, {.shrink = true});
    form.title.horizontal(mm(1.3), mm(15.3), mm(112.4), Pen{.color = green});
    return form;
}

TableStyle green_rules(double row_height_mm) {
    return {.font = mincho(12), .pen = {.color = green, .width = 0.7}, .row_height = mm(row_height_mm)};
}

Cell caption(const QString& text) {
    return label(text).filled(pale_green).colored(dark_green);
}

Cell head(const QString& text) {
    return caption(text).in(gothic(12));
}

Cell figure(const QString& text, const QString& unit) {
    return Cell{text + ' ' + unit}.aligned(Align::right);
}

void fill_blanks(Band& band, double x, double y, const QString& caption, const QStringList& values) {
    constexpr int widest_word_gap = 2;
    constexpr double clearance = 2;
    static const QRegularExpression gaps{"[ 　]+(?=[^ 　])"};

    std::vector<Rect> blanks;
    for (const QRegularExpressionMatch& gap : gaps.globalMatch(caption)) {
        if (text::byte_width(gap.captured()) <= widest_word_gap) continue;
        blanks.emplace_back(x + text_width(caption.left(gap.capturedStart()), band.font), y,
                            text_width(gap.captured(), band.font) - clearance, band.font.height());
    }
    band.text({x, y}, caption);
    size_t blank = blanks.size() - values.size();
    for (const QString& value : values)
        band.text(blanks.at(blank++), value, {.align = Align::right, .valign = VAlign::middle});
}

QStringList texts_of(const funding::Sheet& sheet, const QStringList& names) {
    QStringList texts;
    for (const QString& name : names) texts << sheet.text(name);
    return texts;
}

QString formatted(const funding::Sheet& sheet, const QString& name, const QString& pattern) {
    return text::format_number(sheet.number(name), pattern);
}

QString typed_date(const text::DateEdits& date) {
    const bool is_date = text::int_or(date.year) > 0 && text::int_or(date.month) > 0 && text::int_or(date.day) > 0;
    return is_date ? text::kanji_date(date) : QString{};
}

}  // namespace salesassist::paper
