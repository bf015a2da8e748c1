#include "platform/text/delimited.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(Delimited, Splits) {
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {",", {"", ""}},
        {" a b ,c,", {" a b ", "c", ""}},
        {R"("1,200","3""管","")", {"1,200", R"(3"管)", ""}},
        {R"(3"管,"a"b,"open,end)", {R"(3"管)", "ab", "open,end"}},
        {"\"杉\r\n板\",100", {"杉\r\n板", "100"}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(split_fields(line), fields);
    EXPECT_EQ(split_fields(u"a,b\tc", u'\t'), (QStringList{"a,b", "c"}));
}

TEST(Delimited, ControlCharactersOutsideQuotesCanSeparateFields) {
    const std::pair<QString, QStringList> cases[] = {
        {"\001A\002B\003,C\004", {"A", "B", "C"}},
        {"a,\001,b", {"a", "", "b"}},
        {"a\v\vb,", {"a", "b", ""}},
        {"\"a\vb\"\vc", {"a\vb", "c"}},
        {"a\tb", {"a\tb"}},
        {"\001\002", {}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(split_fields(line, u',', Controls::separate), fields);
    EXPECT_EQ(split_fields(u"a\vb\tc", u'\t', Controls::separate), (QStringList{"a", "b", "c"}));
}

// A record starts where its first line does, counted as an editor counts lines, whatever ends them; a quoted field
// carries it over line ends, and a tab in its first line makes a file tab-separated.
TEST(Delimited, AFileIsCutIntoRecordsByItsFirstLinesSeparator) {
    struct Case {
        QString text;
        QChar separator;
        std::vector<std::pair<int, QString>> records;
    };
    const Case cases[] = {
        {"", u',', {}},
        {"名称,単価\r\n\"杉\r\n板\",100,乾燥\r\n釘,5\r\n",
         u',',
         {{1, "名称,単価"}, {2, "\"杉\r\n板\",100,乾燥"}, {4, "釘,5"}}},
        {"顧客CD\t施工面積\t得意先名\n7\t1,234.5\t山田",
         u'\t',
         {{1, "顧客CD\t施工面積\t得意先名"}, {2, "7\t1,234.5\t山田"}}},
        {"\n\na\tb\n", u'\t', {{1, ""}, {2, ""}, {3, "a\tb"}}},
        // A stray tab in a cell of a comma-separated file, or one in a quoted column name, is the cell's.
        {"名称,単価\n杉\t板,100", u',', {{1, "名称,単価"}, {2, "杉\t板,100"}}},
        {"\"名\t称\",単価\n杉,1", u',', {{1, "\"名\t称\",単価"}, {2, "杉,1"}}},
        {"a\rb\r\nc\nd", u',', {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}},
        {"\"x\r\ny\nz\rw\",1\nnext", u',', {{1, "\"x\r\ny\nz\rw\",1"}, {5, "next"}}},
        {"\"3\"\"\n管\",1\n2", u',', {{1, "\"3\"\"\n管\",1"}, {3, "2"}}},
        // A quote opens a field only at its start, and one that none closes ends with its line.
        {"3\"管,a\nb\"", u',', {{1, "3\"管,a"}, {2, "b\""}}},
        {"\"杉,100\n釘,5", u',', {{1, "\"杉,100"}, {2, "釘,5"}}},
        {"a\tb\n1,\"2\n3\"\tx", u'\t', {{1, "a\tb"}, {2, "1,\"2"}, {3, "3\"\tx"}}},
        {"a,b\n\"1\t2\",\"x\n\ny\"\n", u',', {{1, "a,b"}, {2, "\"1\t2\",\"x\n\ny\""}}},
    };
    for (const Case& one : cases) {
        const DelimitedText cut = split_records(one.text);
        std::vector<std::pair<int, QString>> records;
        for (const Record& record : cut.records) records.emplace_back(record.line, record.text);
        EXPECT_EQ(cut.separator, one.separator) << one.text.toStdString();
        EXPECT_EQ(records, one.records) << one.text.toStdString();
    }
    const DelimitedText spreadsheet = split_records(u"名称,単価,備考\r\n\"杉\r\n板\",\"1,200\",乾燥\r\n");
    EXPECT_EQ(split_fields(spreadsheet.records.at(1).text, spreadsheet.separator),
              (QStringList{"杉\r\n板", "1,200", "乾燥"}));
}

TEST(Delimited, JoinsSoThatSplittingGivesTheFieldsBack) {
    const QStringList fields{"a", "1,200", "\"", ""};
    EXPECT_EQ(join_fields(fields), R"("a","1,200","""","")");
    EXPECT_EQ(join_fields(fields, u',', Quoting::when_needed), R"(a,"1,200","""",)");
    EXPECT_EQ(join_fields(fields, u'\t', Quoting::never), "a\t1,200\t\"\t");
    EXPECT_EQ(split_fields(join_fields(fields)), fields);
    const QStringList lines{"a\r\nb", "c"};
    EXPECT_EQ(split_records(join_fields(lines, u',', Quoting::when_needed) + "\r\nz").records.size(), 2);
}

}  // namespace
}  // namespace text
