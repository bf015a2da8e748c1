#include "platform/text/cp932.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text/failure.h"

namespace text {
namespace {

constexpr int pixels_per_byte = 8;
constexpr char16_t first_non_ascii = 0x80;
constexpr char16_t unknown_character = u'・';

// Half-width katakana take one byte each, in the order of Unicode.
constexpr char16_t first_kana = u'｡';
constexpr char16_t last_kana = u'ﾟ';
constexpr int first_kana_byte = 0xA1;

constexpr std::pair<char16_t, char16_t> look_alikes[] = {
    {u'\u301C', u'～'}, {u'\u2212', u'－'}, {u'\u00A5', u'\\'}, {u'\u203E', u'~'},  {u'\u2014', u'―'},
    {u'\u2016', u'∥'},  {u'\u00A2', u'￠'}, {u'\u00A3', u'￡'}, {u'\u00AC', u'￢'},
};

// Some characters have several codes. The ranges stand in the order in which they are preferred for writing.
constexpr std::pair<int, int> lead_bytes[] = {{0x81, 0x9F}, {0xE0, 0xEA}, {0xF0, 0xFC}, {0xED, 0xEE}};
constexpr int first_trail_byte = 0x40;
constexpr int last_trail_byte = 0xFC;

/// Both directions for everything beyond ASCII; 0 stands for "none". A two-byte code has its lead byte on top.
struct Tables {
    std::array<char16_t, 0x10000> characters{};
    std::array<std::uint16_t, 0x10000> codes{};

    Tables() {
        for (char16_t kana = first_kana; kana <= last_kana; ++kana) add(first_kana_byte + kana - first_kana, kana);
        add_two_byte_codes();
        for (const auto& [typed, stored] : look_alikes)
            codes[typed] = stored < first_non_ascii ? stored : codes[stored];
    }

    void add(int code, char16_t character) {
        characters[code] = character;
        if (codes[character] == 0) codes[character] = code;
    }

    /// Asks Qt's converter for all codes in one call, one code a line.
    void add_two_byte_codes() {
        std::vector<int> candidates;
        QByteArray listing;
        for (const auto& [first, last] : lead_bytes) {
            for (int lead = first; lead <= last; ++lead) {
                for (int trail = first_trail_byte; trail <= last_trail_byte; ++trail) {
                    candidates.push_back(lead << 8 | trail);
                    listing.append(char(lead)).append(char(trail)).append('\n');
                }
            }
        }
        QStringDecoder decoder{"windows-31j"};
        if (!decoder.isValid()) throw Failure{"文字コード(Shift_JIS)の変換表がありません。"};
        const QString decoded = decoder.decode(listing);
        qsizetype start = 0;
        for (const int code : candidates) {
            const qsizetype end = decoded.indexOf(u'\n', start);
            const char16_t character = decoded[start].unicode();
            if (end == start + 1 && character >= first_non_ascii && character != QChar::ReplacementCharacter) {
                add(code, character);
            }
            start = end + 1;
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

char16_t folded(char16_t character) {
    if (character < first_non_ascii) return character;
    for (const auto& [typed, stored] : look_alikes) {
        if (character == typed) return stored;
    }
    return character;
}

/// A character outside the code page counts as full width; the second half of a surrogate pair adds nothing.
int width_of(QChar character) {
    const char16_t unit = character.unicode();
    if (unit < first_non_ascii || (unit >= first_kana && unit <= last_kana)) return 1;
    if (unit == u'\u00A5' || unit == u'\u203E') return 1;
    return character.isLowSurrogate() ? 0 : 2;
}

bool is_lead_byte(int byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

[[noreturn]] void refuse_first_character(QStringView rest) {
    const QStringView character = rest.left(rest.front().isHighSurrogate() ? 2 : 1);
    throw Failure{QString{"「%1」は使用できない文字です。"}.arg(character)};
}

}  // namespace

QString fold(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t typed = text.at(i).unicode();
        if (const char16_t stored = folded(typed); stored != typed) text[i] = stored;
    }
    return text;
}

bool is_encodable(QStringView text) {
    return std::ranges::all_of(text, [](QChar character) {
        return character.unicode() < first_non_ascii || tables().codes[character.unicode()] != 0;
    });
}

QString made_encodable(QString text) {
    for (QChar& character : text) {
        if (!is_encodable({&character, 1})) character = u'?';
    }
    return text;
}

QByteArray encode(QStringView text) {
    QByteArray bytes{text.size() * 2, Qt::Uninitialized};
    char* out = bytes.data();
    const char16_t* const end = text.utf16() + text.size();
    const char16_t* in = text.utf16();
    while (in != end && *in < first_non_ascii) *out++ = char(*in++);
    const std::uint16_t* const codes = in == end ? nullptr : tables().codes.data();
    for (; in != end; ++in) {
        const int code = *in < first_non_ascii ? *in : codes[*in];
        if (code == 0 && *in != 0) refuse_first_character({in, end});
        if (code > 0xFF) *out++ = char(code >> 8);
        *out++ = char(code);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

namespace {

/// Every byte that stands for no character reads as "・", or, where the bytes must be whole, ends the reading with
/// none and `stop` where it stands.
template <bool whole>
std::optional<QString> decoded(QByteArrayView bytes, qsizetype& stop) {
    QString text{bytes.size(), Qt::Uninitialized};
    auto* const start = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = start;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in != end && *in < first_non_ascii) *out++ = *in++;
    if (in == end) return text;

    const char16_t* const characters = tables().characters.data();
    while (in != end) {
        const auto* const character_start = in;
        int code = *in++;
        if (code < first_non_ascii) {
            *out++ = char16_t(code);
            continue;
        }
        // A stray lead byte must not swallow the comma, quote or line end after it.
        if (is_lead_byte(code) && in != end && *in >= first_trail_byte) code = code << 8 | *in++;
        if (characters[code] != 0) {
            *out++ = characters[code];
        } else if constexpr (whole) {
            stop = character_start - reinterpret_cast<const unsigned char*>(bytes.data());
            return std::nullopt;
        } else {
            *out++ = unknown_character;
        }
    }
    text.truncate(out - start);
    return text;
}

}  // namespace

QString decode(QByteArrayView bytes) {
    qsizetype unused = 0;
    return *decoded<false>(bytes, unused);
}

std::optional<QString> decode_whole(QByteArrayView bytes, qsizetype& stop) {
    return decoded<true>(bytes, stop);
}

int byte_width(QStringView text) {
    int width = 0;
    for (const QChar character : text) width += width_of(character);
    return width;
}

QString cut_bytes(const QString& text, int bytes) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        bytes -= width_of(text[i]);
        if (bytes < 0) return text.left(i);
    }
    return text;
}

QString cut_pixels(const QString& text, int pixels) {
    return cut_bytes(text, pixels / pixels_per_byte);
}

QString first_display_line(const QString& text, int box_pixels) {
    constexpr int frame_pixels = 12;
    const auto line_end = std::ranges::find_if(text, [](QChar c) { return c == u'\r' || c == u'\n'; });
    const QString line = text.left(line_end - text.begin());
    const QString fitting = cut_pixels(line, box_pixels - frame_pixels);
    if (fitting.size() == line.size() || line[fitting.size()] == u' ') return fitting;
    const QString words = fitting.left(fitting.lastIndexOf(u' ') + 1);
    return words.trimmed().isEmpty() ? fitting : words;
}

QString pad_right(const QString& text, int bytes) {
    return text + QString(std::max(0, bytes - byte_width(text)), u' ');
}

QString pad_left(const QString& text, int bytes) {
    return QString(std::max(0, bytes - byte_width(text)), u' ') + text;
}

}  // namespace text
