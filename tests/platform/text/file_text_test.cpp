#include <gmock/gmock.h>

#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"

namespace text {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

QByteArray utf8(const char* text) {
    return QByteArray{text};
}

QByteArray code_page(const char* text) {
    return encode(QString::fromUtf8(text));
}

// A file is read in the code it was saved in, whatever wrote it.
TEST(FileText, IsReadInTheCodeItWasSavedIn) {
    const std::pair<QByteArray, QString> files[] = {
        {"", ""},
        {"1,A\r\n\x1A", "1,A\r\n"},
        {utf8("名称,単価\n杉板,100\n"), "名称,単価\n杉板,100\n"},
        {"\xEF\xBB\xBF" + utf8("杉板"), "杉板"},
        {QByteArray::fromHex("fffe 4967 7f67 0a00"), "杉板\n"},
        {QByteArray::fromHex("feff 6749 677f 000a"), "杉板\n"},
        {code_page("..\\工事写真\r\n") + '\x1A', "..\\工事写真\r\n"},
        {code_page("ｶﾞﾗｽ,表"), "ｶﾞﾗｽ,表"},
        // What input methods type beyond the code page is its look-alike, as typed into a field.
        {utf8("9〜17時"), "9～17時"},
        // Characters that the code page lacks are the file's, and refused where they would be stored.
        {utf8("120m²,café"), "120m²,café"},
        // Those of Japanese texts too, though the code page would read every byte of them.
        {utf8("杉板,120m²"), "杉板,120m²"},
        {utf8("𠮷田,カフェ・café"), "𠮷田,カフェ・café"},
        {utf8("한국,100"), "한국,100"},
        // Code-page texts whose bytes happen to be valid UTF-8, which would read "ϲŽ", "ŶƼ" and "ٰ̨ݸވꎮ".
        {code_page("ﾏｲﾅｽ"), "ﾏｲﾅｽ"},
        {code_page("ﾅｶﾆｼ\r\n"), "ﾅｶﾆｼ\r\n"},
        {code_page("ﾙｰﾌｨﾝｸﾞ一式,1"), "ﾙｰﾌｨﾝｸﾞ一式,1"},
    };
    for (const auto& [bytes, text] : files) EXPECT_EQ(decode_file(bytes, "a.txt"), text) << bytes.toHex().toStdString();
}

// The code that reads further into the file is taken for its own, and its first fault is named by its line.
TEST(FileText, ThatIsValidInNoCodeIsRefusedByTheFilesNameAndLine) {
    const std::pair<QByteArray, const char*> files[] = {
        {utf8("名称,単価\r\n杉板").chopped(1), "NET.TXT の 2 行目に、"},
        {"\xEF\xBB\xBF" + utf8("杉板").chopped(1), "NET.TXT に、"},
        {QByteArray::fromHex("fffe 4967 7f"), "NET.TXT に、"},
        {code_page("名称\r\r\n杉板").chopped(1) + ",100", "NET.TXT の 3 行目に、"},
        {code_page("ｶﾞﾗｽ\n") + utf8("杉板") + "\n\xFF", "NET.TXT の 3 行目に、"},
        {QByteArray::fromHex("ffd8ffe000104a46494600010100"), "NET.TXT の 1 行目に、"},
    };
    for (const auto& [bytes, where] : files) {
        EXPECT_THAT([&] { decode_file(bytes, "/site/exe/NET.TXT"); },
                    ThrowsMessage<Failure>(HasSubstr(std::string{"ファイルを読み込めません。\n/site/exe/"} + where +
                                                     "UTF-8 でも Shift_JIS でもない文字があります。")))
            << bytes.toHex().toStdString();
    }
}

}  // namespace
}  // namespace text
