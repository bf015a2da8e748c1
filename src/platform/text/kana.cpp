#include "platform/text/kana.h"

namespace text {
namespace {

// Characters at the same place of two lists belong together. The code page shows the backslash as the yen sign.
constexpr QStringView narrow = u" \\｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr QStringView wide =
    u"　￥。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛゜";

/// Kana that are one character in full width, but a base and a mark in half width.
struct MarkedKana {
    char16_t mark;
    QStringView bases;
    QStringView wide;
};

constexpr MarkedKana marked_kana[] = {
    {u'ﾞ', u"ｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ", u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボ"},
    {u'ﾟ', u"ﾊﾋﾌﾍﾎ", u"パピプペポ"},
};

constexpr int ascii_to_wide = u'！' - u'!';
constexpr int hiragana_to_katakana = u'ァ' - u'ぁ';

bool is_between(QChar character, char16_t first, char16_t last) {
    return character.unicode() >= first && character.unicode() <= last;
}

QString narrowed(QChar character) {
    if (is_between(character, u'！', u'～')) return QChar{character.unicode() - ascii_to_wide};
    if (const auto place = wide.indexOf(character); place >= 0) return narrow[place];
    for (const MarkedKana& kana : marked_kana) {
        if (const auto place = kana.wide.indexOf(character); place >= 0) return QString{kana.bases[place]} + kana.mark;
    }
    return character;
}

QChar widened(QChar character) {
    if (const auto place = narrow.indexOf(character); place >= 0) return wide[place];
    return is_between(character, u'!', u'~') ? QChar{character.unicode() + ascii_to_wide} : character;
}

/// The null character when the two do not join.
QChar joined(QChar base, QChar mark) {
    for (const MarkedKana& kana : marked_kana) {
        if (mark != kana.mark) continue;
        if (const auto place = kana.bases.indexOf(base); place >= 0) return kana.wide[place];
    }
    return {};
}

}  // namespace

QString to_half_width(const QString& text) {
    QString result;
    for (const QChar character : text) result += narrowed(character);
    return result;
}

QString to_full_width(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar kana = i + 1 < text.size() ? joined(text[i], text[i + 1]) : QChar{};
        result += kana.isNull() ? widened(text[i]) : kana;
        if (!kana.isNull()) ++i;
    }
    return result;
}

QString to_katakana(QString text) {
    for (QChar& character : text) {
        if (is_between(character, u'ぁ', u'ん') || is_between(character, u'ゝ', u'ゞ')) {
            character = QChar{character.unicode() + hiragana_to_katakana};
        }
    }
    return text;
}

}  // namespace text
