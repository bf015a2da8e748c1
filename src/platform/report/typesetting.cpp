#include "platform/report/typesetting.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace report {
namespace {

/// What a sum of millimetres may be off by.
constexpr double tolerance = 0.01;
constexpr double smallest_points = 1;

/// Where each character ends; one may take several code units.
std::vector<qsizetype> character_ends(const QString& line) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder{QTextBoundaryFinder::Grapheme, line};
    while (finder.toNextBoundary() > 0) ends.push_back(finder.position());
    return ends;
}

QStringList given_lines(QString text) {
    return text.replace("\r\n", "\n").replace('\r', '\n').replace('\t', ' ').split('\n');
}

QStringList one_character_a_line(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (const qsizetype end : character_ends(text)) {
        lines << text.sliced(start, end - start).trimmed();
        start = end;
    }
    return lines;
}

QStringList break_lines(const QString& text, const Font& font, const Rect& place, const TextStyle& style) {
    if (style.vertical) return one_character_a_line(text);
    QStringList lines = style.wrap && place.width > 0 ? wrapped_lines(text, font, place.width) : given_lines(text);
    while (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

double widest(const QStringList& lines, const Font& font) {
    double width = 0;
    for (const QString& line : lines) width = std::max(width, text_width(line, font));
    return width;
}

double block_height(qsizetype line_count, const Font& font, const TextStyle& style) {
    return line_count * (font.height() + style.leading) - style.leading;
}

/// One line always shows, however low its place.
bool too_high(qsizetype line_count, const Font& font, const Rect& place, const TextStyle& style) {
    return line_count > 1 && place.height > 0 && block_height(line_count, font, style) > place.height + tolerance;
}

/// An amount, a rate, a date or a number: cut short it would read as another one.
bool is_figure(const QString& text) {
    static const QRegularExpression figure{R"(^[-+0-9０-９,.:/()%％\\¥￥△▲円年月日㎡坪 　]+$)"};
    return figure.match(text).hasMatch();
}

Font shrunk_to_fit(const QString& text, Font font, const Rect& place, const TextStyle& style) {
    constexpr double step = 0.25;
    while (font.points > smallest_points &&
           too_high(break_lines(text, font, place, style).size(), font, place, style)) {
        font.points -= step;
    }
    const double width = widest(break_lines(text, font, place, style), font);
    if (place.width > 0 && width > place.width + tolerance) font.points *= place.width / width;
    return font;
}

QString cut_to_width(const QString& line, const Font& font, double width) {
    const auto fits = [&](qsizetype end) { return text_width(line.first(end), font) <= width + tolerance; };
    if (width <= 0 || fits(line.size())) return line;
    const auto ends = character_ends(line);
    const auto first_outside = std::ranges::partition_point(ends, fits);
    return line.first(first_outside == ends.begin() ? 0 : *(first_outside - 1));
}

QStringList cut_to_fit(QStringList lines, const Font& font, const Rect& place, const TextStyle& style) {
    while (too_high(lines.size(), font, place, style)) lines.removeLast();
    for (QString& line : lines) line = cut_to_width(line, font, place.width);
    return lines;
}

/// How much of the spare room lies before the text.
double share(Align align) {
    return align == Align::left ? 0 : align == Align::centre ? 0.5 : 1;
}

double share(VAlign align) {
    return align == VAlign::top ? 0 : align == VAlign::middle ? 0.5 : 1;
}

/// Losing only the blanks that pad a text is no cut.
bool same_but_for_padding(const QStringList& one, const QStringList& other) {
    return one == other || one.join(' ').simplified() == other.join(' ').simplified();
}

/// A paper sets the same captions, names and figures on every page and row, and shrinking or cutting a text tries it
/// again and again: so each text is measured once per family, at the master height, and scaled to its size. The
/// oldest measures give way, so that a long run of papers does not fill the memory.
class Measures {
public:
    double width(const QString& family, const QString& line) {
        const QString key = family + QChar{0} + line;
        if (const double* known = widths_.object(key)) return *known;
        const double width = metrics(family).horizontalAdvance(without_secret_marks(line));
        widths_.insert(key, new double{width});
        return width;
    }

    /// Where a paragraph breaks in a width given in units of the master font.
    QStringList lines(const QString& family, const QString& paragraph, double master_width) {
        const QString key = family + QChar{0} + QString::number(master_width, 'g', 17) + QChar{0} + paragraph;
        if (const QStringList* known = lines_.object(key)) return *known;
        auto* lines = new QStringList{wrap(family, paragraph, master_width)};
        lines_.insert(key, lines, std::max<qsizetype>(lines->size(), 1));
        return *lines;
    }

private:
    static constexpr int most_widths = 50'000;
    static constexpr int most_lines = 10'000;

    const QFontMetricsF& metrics(const QString& family) {
        auto found = metrics_.find(family);
        if (found == metrics_.end()) found = metrics_.emplace(family, QFontMetricsF{master_font(family)});
        return *found;
    }

    static QStringList wrap(const QString& family, const QString& paragraph, double master_width) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout{without_secret_marks(paragraph), master_font(family)};
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(master_width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        return lines;
    }

    QHash<QString, QFontMetricsF> metrics_;
    QCache<QString, double> widths_{most_widths};
    QCache<QString, QStringList> lines_{most_lines};
};

/// One for each thread that lays out papers; fonts are not shared between threads.
Measures& measures() {
    thread_local Measures measures;
    return measures;
}

}  // namespace

QFont master_font(const QString& family) {
    ui::install_fonts();
    QFont font = ui::font(family, master_height);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QString without_secret_marks(QString line) {
    return line.replace(secret_mark, u'　');
}

double text_width(const QString& line, const Font& font) {
    return measures().width(font.family, line) * font.height() / master_height;
}

QStringList wrapped_lines(const QString& text, const Font& font, double width) {
    const double master_width = (width + tolerance / 2) * master_height / font.height();
    QStringList lines;
    for (const QString& paragraph : given_lines(text)) lines << measures().lines(font.family, paragraph, master_width);
    return lines;
}

Text typeset(const Rect& place, const QString& text, const Font& given_font, const TextStyle& style) {
    const bool shrinks = style.shrink || style.align == Align::right || is_figure(text);
    const Font font = shrinks ? shrunk_to_fit(text, given_font, place, style) : given_font;
    const QStringList whole = break_lines(text, font, place, style);
    const QStringList lines = cut_to_fit(whole, font, place, style);
    const bool cut = !same_but_for_padding(lines, whole);

    const double height = block_height(lines.size(), font, style);
    QRectF box = place.area();
    if (place.height <= 0) box.setHeight(std::max(height, given_font.height()));
    if (place.width <= 0) {
        box.setWidth(widest(lines, font));
        box.translate(-box.width() * share(style.align), 0);
    }

    Text result{box, cut ? lines.join('\n') : text, font, style.color, style.fill, style.underline, cut};
    const Align align = style.vertical ? Align::centre : style.align;
    double y = (box.height() - height) * share(style.valign.value_or(VAlign::top));
    for (const QString& line : lines) {
        const double width = text_width(line, font);
        result.lines.push_back({line, {(box.width() - width) * share(align), y, width, font.height()}});
        y += font.height() + style.leading;
    }
    return result;
}

}  // namespace report
