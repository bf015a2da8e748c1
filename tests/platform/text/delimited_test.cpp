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
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(split_fields(line), fields);
    EXPECT_EQ(split_fields(u"a,b\tc", u'\t'), (QStringList{"a,b", "c"}));
}

TEST(Delimited, JoinsSoThatSplittingGivesTheFieldsBack) {
    const QStringList fields{"a", "1,200", "\"", ""};
    EXPECT_EQ(join_fields(fields), R"("a","1,200","""","")");
    EXPECT_EQ(join_fields(fields, u',', Quoting::when_needed), R"(a,"1,200","""",)");
    EXPECT_EQ(join_fields(fields, u'\t', Quoting::never), "a\t1,200\t\"\t");
    EXPECT_EQ(split_fields(join_fields(fields)), fields);
}

}  // namespace
}  // namespace text
