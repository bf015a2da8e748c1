#include "platform/text/lines.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "platform/text/cp932.h"
#include "platform/text/failure.h"

namespace text {
namespace {

constexpr QChar end_of_file = u'\x1A';

/// A reading of a file's bytes: its text, or how far into them it read whole characters.
struct Reading {
    std::optional<QString> text;
    qsizetype stop = 0;
};

bool is_ascii(QByteArrayView bytes) {
    return std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

/// How far the bytes hold whole characters of UTF-8, as Qt's decoder takes them: no code written longer than it
/// needs, no half of a surrogate pair, nothing beyond U+10FFFF.
qsizetype utf8_length(QByteArrayView bytes) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const auto* in = begin;
    const auto follows = [&](qsizetype at, unsigned char low, unsigned char high) {
        return end - in > at && in[at] >= low && in[at] <= high;
    };
    while (in != end) {
        const unsigned char lead = *in;
        int length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = follows(1, 0x80, 0xBF) ? 2 : 0;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            length = follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            length = follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
        }
        if (length == 0) break;
        in += length;
    }
    return in - begin;
}

Reading marked_reading(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // Qt's decoder drops the odd byte that ends a cut UTF-16 file without an error.
    const bool is_utf16 = encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE;
    if (is_utf16 && bytes.size() % 2 != 0) return {};
    QStringDecoder decoder{encoding, QStringConverter::Flag::Stateless};
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return {};
    return {fold(std::move(text))};
}

/// A character that a Japanese text saved in UTF-8 may well hold though the code page lacks it: Latin letters with
/// marks, punctuation and symbols, ideographs, the Korean syllables of a name and emoji. The others, such as the
/// Greek, Cyrillic and Arabic letters beyond the code page's, are what the bytes of half-width katakana, and of kanji
/// after them, spell in UTF-8: ﾏｲﾅｽ in the code page reads "ϲŽ".
bool is_written_in_utf8(char32_t character) {
    return (character >= 0xA0 && character <= 0xFF) || (character >= 0x2000 && character <= 0x2BFF) ||
           (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xAC00 && character <= 0xD7A3) ||
           (character >= 0xF900 && character <= 0xFAFF) || (character >= 0xFE30 && character <= 0xFE4F) ||
           (character >= 0xFF00 && character <= 0xFFEF) || character >= 0x1F000;
}

bool spells_the_code_page(const QString& utf8) {
    if (is_encodable(utf8)) return false;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const bool is_pair = utf8[i].isHighSurrogate() && i + 1 < utf8.size() && utf8[i + 1].isLowSurrogate();
        const char32_t character = is_pair ? QChar::surrogateToUcs4(utf8[i], utf8[i + 1]) : utf8[i].unicode();
        if (!is_written_in_utf8(character) && !is_encodable(QStringView{utf8}.sliced(i, is_pair ? 2 : 1))) return true;
        if (is_pair) ++i;
    }
    return false;
}

/// Where neither code reads the whole file, the one that reads further is the file's, and its stop the fault.
Reading unmarked_reading(QByteArrayView bytes) {
    if (is_ascii(bytes)) return {decode(bytes)};
    const qsizetype utf8_stop = utf8_length(bytes);
    std::optional<QString> utf8;
    if (utf8_stop == bytes.size()) utf8 = fold(QString::fromUtf8(bytes));
    if (utf8 && !spells_the_code_page(*utf8)) return {utf8};
    qsizetype code_page_stop = bytes.size();
    if (std::optional<QString> code_page = decode_whole(bytes, code_page_stop)) return {code_page};
    return {utf8, std::max(utf8_stop, code_page_stop)};
}

/// Line ends are the same byte in both codes, and no byte of a character beyond ASCII.
int line_at(QByteArrayView bytes, qsizetype stop) {
    const QByteArrayView before = bytes.first(stop);
    const qsizetype lone_returns = before.count('\r') - before.count("\r\n");
    return static_cast<int>(before.count('\n') + lone_returns) + 1;
}

}  // namespace

QString decode_file(QByteArrayView bytes, const QString& file) {
    const auto marked = QStringConverter::encodingForData(bytes);
    Reading reading = marked ? marked_reading(*marked, bytes) : unmarked_reading(bytes);
    if (!reading.text) {
        const QString where =
            marked ? file + " に、" : QString{"%1 の %2 行目に、"}.arg(file).arg(line_at(bytes, reading.stop));
        throw Failure{"ファイルを読み込めません。\n" + where + "UTF-8 でも Shift_JIS でもない文字があります。" +
                      "\n文字の途中で切れていないか、テキストのファイルかを確かめてください。"};
    }
    if (reading.text->endsWith(end_of_file)) reading.text->chop(1);
    return *std::move(reading.text);
}

QString one_line(QString text) {
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(u'\r', u' ')
        .replace(u'\n', u' ')
        .replace(u'\t', u' ');
}

QStringList split_lines(QStringView text) {
    QStringList lines;
    const char16_t* start = text.utf16();
    const char16_t* const end = start + text.size();
    while (start != end) {
        const char16_t* stop = start;
        while (stop != end && *stop != u'\r' && *stop != u'\n') ++stop;
        lines.append(QStringView{start, stop}.toString());
        if (stop != end && *stop == u'\r') ++stop;
        if (stop != end && *stop == u'\n') ++stop;
        start = stop;
    }
    return lines;
}

QString join_lines(const QStringList& lines) {
    const QString line_end = QStringLiteral("\r\n");
    return lines.isEmpty() ? QString{} : lines.join(line_end) + line_end;
}

}  // namespace text
