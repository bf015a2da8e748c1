#include "platform/report/measuring.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/report/kept.h"
#include "platform/ui/fonts.h"

namespace report {
namespace {

/// A value for each character of the basic plane, in blocks of 256 made when the first of their characters comes: a
/// paper's names and addresses use a few thousand characters spread over the whole plane, and a family keeps only
/// the blocks of those.
template <class Value, Value unset>
class PerCharacter {
public:
    Value& operator[](QChar character) {
        std::unique_ptr<Block>& block = blocks_[character.unicode() >> 8];
        if (!block) {
            block = std::make_unique<Block>();
            block->fill(unset);
        }
        return (*block)[character.unicode() & 0xff];
    }

private:
    using Block = std::array<Value, 256>;
    std::array<std::unique_ptr<Block>, 256> blocks_;
};

/// A paper sets the same captions, names and figures on every page and row, and shrinking or cutting a text tries it
/// again and again: so each character is measured once per family, at the master height, and scaled to its size, and
/// each text that has to be shaped as a whole is measured once. What is kept of those is bounded by the memory it
/// takes, so that a paper of very many texts, or a long run of papers, does not fill the memory.
class Measures {
public:
    /// A line whose characters each stand alone is added up again, which costs less than looking it up would; only
    /// the widths of lines that are shaped as a whole are kept.
    double width(const QString& family, const QString& line) {
        Family& known = of(family);
        if (const std::optional<double> added = known.added_width(line)) return *added;
        if (const double* found = known.widths.find(line)) return *found;
        const double width = known.metrics.horizontalAdvance(without_secret_marks(line));
        return known.widths.keep(line, width, kept_bytes(line));
    }

    /// Each character's glyph placed after the advances of those before it, as shaping the line would place them.
    std::optional<QGlyphRun> glyphs(const QString& family, const QString& line) {
        Family& known = of(family);
        glyph_indexes_.clear();
        glyph_positions_.clear();
        double x = 0;
        for (const QChar character : line) {
            const std::optional<double> advance = known.advance_of(character);
            if (!advance) return std::nullopt;
            const quint32 glyph = known.glyph_of(character);
            if (glyph == Family::not_its_own) return std::nullopt;
            glyph_indexes_.push_back(glyph);
            glyph_positions_.emplace_back(x, 0);
            x += *advance;
        }
        QGlyphRun run;
        run.setRawFont(known.raw);
        run.setRawData(glyph_indexes_.data(), glyph_positions_.data(), static_cast<int>(glyph_indexes_.size()));
        return run;
    }

    /// Where a paragraph breaks in a width given in units of the master font.
    QStringList lines(const QString& family, const QString& paragraph, double master_width) {
        Family& known = of(family);
        const std::pair key{paragraph, master_width};
        if (const QStringList* found = known.lines.find(key)) return *found;
        QStringList lines = wrap(known.font, paragraph, master_width);
        qsizetype bytes = kept_bytes(paragraph);
        for (const QString& line : lines) bytes += kept_bytes(line);
        return known.lines.keep(key, std::move(lines), bytes);
    }

    void forget_if_overflowed() {
        const bool overflowed = std::ranges::any_of(families_, [](const auto& family) {
            return family.second.widths.has_overflowed() || family.second.lines.has_overflowed();
        });
        if (!overflowed) return;
        last_ = nullptr;
        families_.clear();
    }

    /// A family's characters stay measured: they take little, and in blocks of their own.
    void rest() {
        for (auto& [name, family] : families_) {
            family.widths.clear();
            family.lines.clear();
        }
    }

private:
    static constexpr qsizetype most_width_bytes = 4 << 20;
    static constexpr qsizetype most_paragraph_bytes = 1 << 20;

    struct Family {
        explicit Family(const QString& name) : font{master_font(name)}, metrics{font}, raw{QRawFont::fromFont(font)} {}

        /// Without kerning, a line whose characters each stand alone is exactly as wide as they are one by one: so
        /// each character is measured once, and such a line only adds them up. Shaping a whole line costs far more,
        /// as the toolkit loads each of its glyphs from the font file again for every line. Nothing for a line that
        /// has to be shaped; a secret mark is set as the blank that it stands in.
        std::optional<double> added_width(const QString& line) {
            double width = 0;
            for (const QChar character : line) {
                const std::optional<double> advance = advance_of(character == secret_mark ? QChar{u'　'} : character);
                if (!advance) return std::nullopt;
                width += *advance;
            }
            return width;
        }

        /// Nothing for a character that the font may join with its neighbours, or that it lacks.
        std::optional<double> advance_of(QChar character) {
            double& advance = advances[character];
            if (advance == unmeasured) {
                advance = stands_alone(character) ? metrics.horizontalAdvance(QString{character}) : joins;
            }
            if (advance == joins) return std::nullopt;
            return advance;
        }

        /// The family's own glyph of a character that stands alone; a character that it lacks is drawn from another.
        quint32 glyph_of(QChar character) {
            quint32& glyph = glyphs[character];
            if (glyph == unlooked) {
                quint32 found = 0;
                int count = 1;
                const bool own = raw.supportsCharacter(character) &&
                                 raw.glyphIndexesForChars(&character, 1, &found, &count) && count == 1 && found != 0;
                glyph = own ? found : not_its_own;
            }
            return glyph;
        }

        /// The fonts join only marks, and the tone letters with each other, to what stands beside them; and other
        /// scripts than these may be shaped by their context.
        bool stands_alone(QChar character) const {
            const char16_t code = character.unicode();
            if (character.isSurrogate() || character.isMark() || character.isNonCharacter()) return false;
            if (code < 0x20 || (code >= 0x2e5 && code <= 0x2e9)) return false;
            switch (character.category()) {
                case QChar::Other_Control:
                case QChar::Other_Format:
                case QChar::Other_PrivateUse:
                case QChar::Other_NotAssigned: return false;
                default: break;
            }
            switch (character.script()) {
                case QChar::Script_Common:
                case QChar::Script_Latin:
                case QChar::Script_Greek:
                case QChar::Script_Cyrillic:
                case QChar::Script_Han:
                case QChar::Script_Hiragana:
                case QChar::Script_Katakana:
                    return character.direction() != QChar::DirR && character.direction() != QChar::DirAL &&
                           metrics.inFont(character);
                default: return false;
            }
        }

        static constexpr double unmeasured = -1;
        static constexpr double joins = -2;
        static constexpr quint32 unlooked = 0xffffffff;
        static constexpr quint32 not_its_own = 0xfffffffe;

        QFont font;
        QFontMetricsF metrics;
        QRawFont raw;
        PerCharacter<double, unmeasured> advances;
        PerCharacter<quint32, unlooked> glyphs;
        Kept<QString, double> widths{most_width_bytes};
        Kept<std::pair<QString, double>, QStringList> lines{most_paragraph_bytes};
    };

    Family& of(const QString& family) {
        // Papers use a few families, and mostly one after another.
        if (last_ && last_->first == family) return last_->second;
        auto found = std::ranges::find(families_, family, &std::pair<QString, Family>::first);
        if (found == families_.end()) found = families_.emplace(families_.end(), family, Family{family});
        last_ = &*found;
        return found->second;
    }

    static QStringList wrap(const QFont& font, const QString& paragraph, double master_width) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout{without_secret_marks(paragraph), font};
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

    std::list<std::pair<QString, Family>> families_;
    std::pair<QString, Family>* last_ = nullptr;
    std::vector<quint32> glyph_indexes_;
    std::vector<QPointF> glyph_positions_;
};

/// One for each thread that lays out papers; fonts are not shared between threads.
Measures& measures() {
    thread_local Measures measures;
    return measures;
}

}  // namespace

QStringList given_lines(QString text) {
    const auto breaks_or_tab = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; };
    // Read through a view: the text is shared with the caller, and a loop over it as such would copy it.
    if (std::ranges::none_of(QStringView{text}, breaks_or_tab)) return {text};
    return text.replace("\r\n", "\n").replace('\r', '\n').replace('\t', ' ').split('\n');
}

void forget_overflowed_measures() {
    measures().forget_if_overflowed();
}

void rest_measures() {
    measures().rest();
}

double master_width(const QString& line, const Font& font) {
    return measures().width(font.family, line);
}

std::optional<QGlyphRun> master_glyphs(const QString& line, const Font& font) {
    return measures().glyphs(font.family, line);
}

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
    return at_size(master_width(line, font), font);
}

QStringList wrapped_lines(const QString& text, const Font& font, double width) {
    const double master_width = (width + tolerance / 2) * master_height / font.height();
    QStringList lines;
    for (const QString& paragraph : given_lines(text)) lines << measures().lines(font.family, paragraph, master_width);
    return lines;
}

}  // namespace report
