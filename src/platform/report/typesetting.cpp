#include "platform/report/typesetting.h"

#include <QHash>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/report/kept.h"

namespace report {
namespace {

constexpr double smallest_points = 1;

/// Where each character ends; one may take several code units.
std::vector<qsizetype> character_ends(const QString& line) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder{QTextBoundaryFinder::Grapheme, line};
    while (finder.toNextBoundary() > 0) ends.push_back(finder.position());
    return ends;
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

double block_height(qsizetype line_count, const Font& font, const TextStyle& style) {
    return line_count * (font.height() + style.leading) - style.leading;
}

/// One line always shows, however low its place.
bool too_high(qsizetype line_count, const Font& font, const Rect& place, const TextStyle& style) {
    return line_count > 1 && place.height > 0 && block_height(line_count, font, style) > place.height + tolerance;
}

bool is_figure_character(QChar character) {
    static constexpr std::u16string_view signs = u"-+,.:/()%％\\¥￥△▲円年月日㎡坪 　";
    const char16_t code = character.unicode();
    return (code >= u'0' && code <= u'9') || (code >= u'０' && code <= u'９') || signs.find(code) != signs.npos;
}

/// An amount, a rate, a date or a number: cut short it would read as another one. One line break may end it.
bool is_figure(const QString& text) {
    const QStringView figure = text.endsWith(u'\n') ? QStringView{text}.chopped(1) : QStringView{text};
    return !figure.isEmpty() && std::ranges::all_of(figure, is_figure_character);
}

/// A text's lines in a font, each measured once at the master height.
struct Setting {
    Setting(Font font, QStringList lines) : font{std::move(font)}, lines{std::move(lines)} {}

    void break_again(QStringList others) {
        lines = std::move(others);
        masters.clear();
    }

    const std::vector<double>& measured() {
        if (masters.size() != static_cast<size_t>(lines.size())) {
            masters.clear();
            for (const QString& line : lines) masters.push_back(master_width(line, font));
        }
        return masters;
    }

    double widest() {
        double width = 0;
        for (const double master : measured()) width = std::max(width, at_size(master, font));
        return width;
    }

    Font font;
    QStringList lines;

private:
    std::vector<double> masters;
};

/// Only wrapped lines depend on the size of the font.
bool breaks_by_size(const Rect& place, const TextStyle& style) {
    return style.wrap && !style.vertical && place.width > 0;
}

Setting shrunk_to_fit(const QString& text, Setting setting, const Rect& place, const TextStyle& style) {
    constexpr double step = 0.25;
    const bool by_size = breaks_by_size(place, style);
    const auto shrink = [&](double points) {
        setting.font.points = points;
        if (by_size) setting.break_again(break_lines(text, setting.font, place, style));
    };
    while (setting.font.points > smallest_points && too_high(setting.lines.size(), setting.font, place, style)) {
        shrink(setting.font.points - step);
    }
    const double width = setting.widest();
    if (place.width > 0 && width > place.width + tolerance) shrink(setting.font.points * place.width / width);
    return setting;
}

/// Of a line wider than the width.
QString cut_to_width(const QString& line, const Font& font, double width) {
    const auto fits = [&](qsizetype end) { return text_width(line.first(end), font) <= width + tolerance; };
    const auto ends = character_ends(line);
    const auto first_outside = std::ranges::partition_point(ends, fits);
    return line.first(first_outside == ends.begin() ? 0 : *(first_outside - 1));
}

struct Line {
    QString text;
    double width;
};

std::vector<Line> cut_to_fit(Setting& setting, const Rect& place, const TextStyle& style) {
    const Font& font = setting.font;
    qsizetype count = setting.lines.size();
    while (too_high(count, font, place, style)) --count;
    const std::vector<double>& masters = setting.measured();
    std::vector<Line> lines;
    lines.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        const QString& line = setting.lines[index];
        const double width = at_size(masters[index], font);
        if (place.width <= 0 || width <= place.width + tolerance) {
            lines.push_back({line, width});
        } else {
            QString cut = cut_to_width(line, font, place.width);
            const double cut_width = text_width(cut, font);
            lines.push_back({std::move(cut), cut_width});
        }
    }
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
bool same_but_for_padding(const std::vector<Line>& lines, const QStringList& whole) {
    const bool same = std::ranges::equal(lines, whole, {}, &Line::text);
    if (same) return true;
    QStringList texts;
    for (const Line& line : lines) texts << line.text;
    return texts.join(' ').simplified() == whole.join(' ').simplified();
}

QString joined(const std::vector<Line>& lines) {
    QStringList texts;
    for (const Line& line : lines) texts << line.text;
    return texts.join('\n');
}

Text set_text(const Rect& place, const QString& text, const Font& given_font, const TextStyle& style) {
    const bool shrinks = style.shrink || style.align == Align::right || is_figure(text);
    Setting setting{given_font, break_lines(text, given_font, place, style)};
    if (shrinks) setting = shrunk_to_fit(text, std::move(setting), place, style);
    const std::vector<Line> lines = cut_to_fit(setting, place, style);
    const Font& font = setting.font;
    const QStringList& whole = setting.lines;
    const bool cut = !same_but_for_padding(lines, whole);

    const double height = block_height(static_cast<qsizetype>(lines.size()), font, style);
    QRectF box = place.area();
    if (place.height <= 0) box.setHeight(std::max(height, given_font.height()));
    if (place.width <= 0) {
        double widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        box.setWidth(widest);
        box.translate(-box.width() * share(style.align), 0);
    }

    Text result{box, cut ? joined(lines) : text, font, style.color, style.fill, style.underline, cut, {}};
    result.lines.reserve(lines.size());
    const Align align = style.vertical ? Align::centre : style.align;
    double y = (box.height() - height) * share(style.valign.value_or(VAlign::top));
    for (const auto& [line, width] : lines) {
        result.lines.push_back({line, {(box.width() - width) * share(align), y, width, font.height()}});
        y += font.height() + style.leading;
    }
    return result;
}

template <class Value>
void mix(size_t& hash, const Value& value) {
    hash ^= std::hash<Value>{}(value) + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
}

size_t hash_of(const QString& text) {
    return std::hash<std::u16string_view>{}(
        std::u16string_view{reinterpret_cast<const char16_t*>(text.constData()), static_cast<size_t>(text.size())});
}

/// What the setting of a text depends on; its colours and underline are only handed on. Its hash is worked out once,
/// with a hash that is quick on the long texts of names and addresses, and tells most keys apart before their texts
/// are compared.
struct SettingKey {
    SettingKey(const QString& text, const Font& font, const Rect& place, const TextStyle& style)
        : text{text},
          font{font},
          width{place.width},
          height{place.height},
          align{style.align},
          valign{style.valign},
          wrap{style.wrap},
          shrink{style.shrink},
          vertical{style.vertical},
          leading{style.leading} {
        hash = hash_of(text);
        mix(hash, hash_of(font.family));
        for (const double number : {font.points, width, height, leading}) mix(hash, number);
        mix(hash, (static_cast<int>(align) << 8) | (valign ? static_cast<int>(*valign) : 0xff));
        mix(hash, (font.bold << 3) | (wrap << 2) | (shrink << 1) | static_cast<int>(vertical));
    }

    size_t hash;
    QString text;
    Font font;
    double width, height;
    Align align;
    std::optional<VAlign> valign;
    bool wrap, shrink, vertical;
    double leading;

    bool operator==(const SettingKey&) const = default;
};

size_t qHash(const SettingKey& key, size_t seed = 0) {
    return key.hash ^ seed;
}

/// About what a setting takes, with its key.
qsizetype kept_bytes(const Text& text) {
    qsizetype bytes = sizeof(SettingKey) + sizeof(Text) + 2 * report::kept_bytes(text.text);
    for (const Text::Line& line : text.lines) bytes += sizeof(Text::Line) + report::kept_bytes(line.text);
    return bytes;
}

/// Papers set the same captions in the same boxes on every page and sheet: each is kept, set in a place at the
/// corner of the paper, and moved where it is wanted. Moving a setting changes no width, so it is exactly the same.
/// What is kept is bounded by the memory it takes, so that a long run of papers does not fill the memory. A setting
/// is kept once it is asked for a second time: the names and addresses of a long list come once each, and keeping
/// them would cost more than setting them.
class Settings {
public:
    Text text(const Rect& place, const QString& text, const Font& font, const TextStyle& style) {
        const SettingKey key{text, font, place, style};
        if (const Text* found = known_.find(key)) return placed(Text{*found}, place, style);
        Text set = set_text({0, 0, place.width, place.height}, text, font, style);
        if (seen_before(key.hash)) {
            const qsizetype bytes = kept_bytes(set);
            known_.keep(key, set, bytes);
        }
        return placed(std::move(set), place, style);
    }

    /// Neither looked for nor kept.
    static Text once(const Rect& place, const QString& text, const Font& font, const TextStyle& style) {
        return placed(set_text({0, 0, place.width, place.height}, text, font, style), place, style);
    }

    void forget_if_overflowed() {
        if (known_.has_overflowed()) known_.clear();
    }

    /// The next paper's captions are kept from their second use again.
    void rest() {
        known_.clear();
        seen_ = {};
    }

private:
    static Text placed(Text set, const Rect& place, const TextStyle& style) {
        set.box.translate(place.x, place.y);
        set.color = style.color;
        set.fill = style.fill;
        set.underline = style.underline;
        return set;
    }

    /// Whether a key of this hash was asked for before, as far as the hashes of the latest keys tell: each has one
    /// slot, which a later key may take, so that a caption is kept when it comes again within a few pages.
    bool seen_before(size_t hash) {
        if (seen_.empty()) seen_.assign(seen_slots, 0);
        size_t& slot = seen_[hash % seen_slots];
        return std::exchange(slot, hash) == hash;
    }

    static constexpr size_t seen_slots = 1 << 14;
    std::vector<size_t> seen_;
    static constexpr qsizetype most_bytes = 24 << 20;
    Kept<SettingKey, Text> known_{most_bytes};
};

Settings& settings() {
    thread_local Settings settings;
    return settings;
}

}  // namespace

Text typeset(const Rect& place, const QString& text, const Font& given_font, const TextStyle& style) {
    return settings().text(place, text, given_font, style);
}

Text typeset_once(const Rect& place, const QString& text, const Font& font, const TextStyle& style) {
    return Settings::once(place, text, font, style);
}

}  // namespace report

namespace report {

void forget_overflowed_settings() {
    settings().forget_if_overflowed();
    forget_overflowed_measures();
}

void rest_settings() {
    settings().rest();
    rest_measures();
}

}  // namespace report
