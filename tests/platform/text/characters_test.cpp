#include <gmock/gmock.h>

#include <QStringEncoder>

#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/kana.h"

namespace text {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(CodePage, ConvertsBothWays) {
    const std::pair<QString, QByteArray> cases[] = {
        {"", ""},
        {"A\\~\x1A\x7F", "A\\~\x1A\x7F"},
        {"1表ｶﾞ.", "1\x95\x5C\xB6\xDE."},
        {"①㈱～", "\x87\x40\x87\x8A\x81\x60"},
        {"髙∵", "\xFB\xFC\x81\xE6"},
    };
    for (const auto& [characters, bytes] : cases) {
        EXPECT_EQ(encode(characters), bytes);
        EXPECT_EQ(decode(bytes), characters);
        EXPECT_EQ(byte_width(characters), bytes.size());
    }
}

TEST(CodePage, HasEveryTwoByteCodeAndWritesThePreferredOne) {
    QStringEncoder reference{"windows-31j"};
    int characters = 0;
    for (int code = 0x8140; code <= 0xFCFC; ++code) {
        const char bytes[] = {char(code >> 8), char(code)};
        const QString decoded = decode({bytes, 2});
        if (decoded.size() != 1 || (decoded == "・" && code != 0x8145)) continue;
        ++characters;
        ASSERT_EQ(encode(decoded), QByteArray{reference.encode(decoded)}) << std::hex << code;
    }
    EXPECT_EQ(characters, 9604);
}

TEST(CodePage, FoldsWhatInputMethodsType) {
    const QString typed = "〜−¥‾—‖¢£¬";
    EXPECT_EQ(fold(typed), "～－\\~―∥￠￡￢");
    EXPECT_TRUE(is_encodable(typed));
    EXPECT_EQ(decode(encode(typed)), fold(typed));
    EXPECT_EQ(byte_width(typed), encode(typed).size());
}

TEST(CodePage, NamesTheCharacterItLacks) {
    for (const char* character : {"é", "𠮷", "한"}) {
        const QString name = QString{"山%1田"}.arg(character);
        EXPECT_FALSE(is_encodable(name));
        EXPECT_THAT([&] { encode(name); }, ThrowsMessage<Failure>(HasSubstr(std::string{"「"} + character + "」")));
    }
}

TEST(CodePage, ABrokenCharacterDoesNotSwallowTheSeparator) {
    EXPECT_EQ(decode("\x95,a\x95"), "・,a・");
}

TEST(CodePage, CutsAndPadsByBytes) {
    EXPECT_EQ(cut_bytes("aあｲう", 0), "");
    EXPECT_EQ(cut_bytes("aあｲう", 2), "a");
    EXPECT_EQ(cut_bytes("aあｲう", 5), "aあｲ");
    EXPECT_EQ(cut_bytes("aあｲう", 6), "aあｲう");
    EXPECT_EQ(cut_bytes("𠮷田", 2), "𠮷");
    EXPECT_EQ(cut_pixels("あいうえおかきくけこさ", 172), "あいうえおかきくけこ");

    const std::pair<const char*, const char*> six_cells[] = {
        {"ab cde", "ab cde"}, {"ab cdef", "ab "},     {"ab cde f", "ab cde"},
        {"aあいう", "aあい"}, {" abcdefg", " abcde"}, {"あ\r\nい", "あ"},
    };
    for (const auto& [text, line] : six_cells) EXPECT_EQ(first_display_line(text, 65), line) << text;
    EXPECT_EQ(pad_right("あa", 5), "あa  ");
    EXPECT_EQ(pad_left("あa", 5), "  あa");
    EXPECT_EQ(pad_left("あa", 2), "あa");
}

TEST(Kana, WidthsConvertBothWays) {
    const std::pair<QString, QString> cases[] = {
        {"ガス　Ａ１－２", "ｶﾞｽ A1-2"},
        {"ヴァンパー・「ドア」、ヲ。", "ｳﾞｧﾝﾊﾟｰ･｢ﾄﾞｱ｣､ｦ｡"},
        {"ア゛ン゜￥", "ｱﾞﾝﾟ\\"},
        {"がす㈱①山", "がす㈱①山"},
    };
    for (const auto& [wide, narrow] : cases) {
        EXPECT_EQ(to_half_width(wide), narrow);
        EXPECT_EQ(to_full_width(narrow), wide);
    }
}

TEST(Kana, EveryHalfWidthKanaHasItsStandardWideForm) {
    for (char16_t kana = u'｡'; kana <= u'ﾝ'; ++kana) {
        const QString narrow{QChar{kana}};
        EXPECT_EQ(to_full_width(narrow), narrow.normalized(QString::NormalizationForm_KC));
    }
}

TEST(Kana, HiraganaBecomeKatakana) {
    EXPECT_EQ(to_katakana("ぁいすゞ がーでん山ｱa"), "ァイスヾ ガーデン山ｱa");
}

}  // namespace
}  // namespace text
