#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/name_index.h"
#include "platform/db/row.h"

namespace db {
namespace {

TEST(NameIndex, FindsANameInAnyCaseAndEncodingAsAComparisonInAnyCaseDoes) {
    // Names that differ only in case are both kept; the first is the one found.
    const NameIndex index{{"T_CD", "t_name", "t_cd", "サイン", "担当者", "住所１", "Ｋ_NO", "STRASSE", "K\u212A"}};
    const struct {
        QAnyStringView name;
        int position;
    } cases[] = {
        {"T_CD", 0},
        {u"t_Cd", 0},
        {QLatin1StringView{"T_NAME"}, 1},
        {u"サイン", 3},
        {"担当者", 4},  // the same characters as UTF-8
        {u"住所１", 5},
        {u"住所1", -1},  // a full-width figure is another character
        {u"ｋ_no", 6},   // a full-width letter has a case of its own
        {"kk", 8},       // the Kelvin sign folds to a plain k
        {u"\u212A\u212A", 8},
        {"STRASSE\u0301", -1},
        {"", -1},
        {"T_CD ", -1},
    };
    for (const auto& [name, position] : cases) EXPECT_EQ(index.find(name), position) << name.toString().toStdString();
}

TEST(NameIndex, ManyNamesOfOtherScriptsAreEachFound) {
    std::vector<QString> names;
    for (char16_t code = u'ア'; code <= u'ン'; ++code) names.push_back(QString{"項目"} + QChar{code});
    const NameIndex index{names};
    for (int position = 0; position < std::ssize(names); ++position) EXPECT_EQ(index.find(names[position]), position);
    EXPECT_EQ(NameIndex{}.find("T_CD"), -1);
}

TEST(NameIndex, ARowNamesTheColumnThatItDoesNotHave) {
    const auto columns = std::make_shared<const Columns>(std::vector<Column>{{.name = "T_CD"}});
    const Row row{columns, {Value{7}}};
    EXPECT_EQ(row["t_cd"].integer(), 7);
    try {
        (void)row["T_CX"];
        FAIL() << "an unknown column was read";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "項目 T_CX が見つかりません。");
    }
}

}  // namespace
}  // namespace db
