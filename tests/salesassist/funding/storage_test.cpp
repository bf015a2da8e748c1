#include <gmock/gmock.h>

#include <QFileInfo>

#include "common/store/databases.h"
#include "figures.h"
#include "platform/system/files.h"
#include "platform/text/failure.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/insurance.h"
#include "salesassist/store/funding/customer_plan.h"
#include "salesassist/store/funding/default_plan.h"
#include "salesassist/store/funding/tariffs.h"
#include "support/office.h"

namespace salesassist::funding {
namespace {

using testing::ElementsAre;

struct FundingStorage : testing::Test {
    test::Office office;
    db::Connection& shared = office.shared();
    common::LocalDatabase local{"SOVAN.fdb"};
    Plan saved;
    Plan loaded;
};

TEST_F(FundingStorage, EveryColumnComesBackIntoItsOwnField) {
    ensure_customer_plans(shared);
    int columns = 0;
    for (const Field& field : plan_fields()) {
        if (field.column.isEmpty()) continue;
        ++columns;
        // The shares of the price must come to no more than all of it, a percentage must lie within 100, and a
        // count of days within its range.
        const double number = field.range.max <= 100             ? columns / 10.0
                              : field.range.max < 1000 + columns ? columns
                                                                 : 1000 + columns;
        saved.set_text(field.name, field.kind == Field::Kind::text ? field.name + "'の文" : field.shown(number, 3));
    }
    for (int number = 1; number <= date_count; ++number) saved.set_date(number, {"2024", "3", QString::number(number)});
    ASSERT_EQ(columns + date_count, 170 + 1);  // and the bridging loan's rate

    save_customer_plan(shared, 7, loaded);
    save_customer_plan(shared, 7, saved);
    EXPECT_FALSE(load_customer_plan(shared, 8, loaded));
    EXPECT_TRUE(load_customer_plan(shared, 7, loaded));
    for (const Field& field : plan_fields())
        EXPECT_EQ(loaded.text(field.name), saved.text(field.name)) << field.name.toStdString();
    EXPECT_THAT(office.rows("select SOVAN_CNT, KOUMOKU13, KOUMOKU51 from DAT_SOVAN_S4"),
                ElementsAre("2|ComboBox1'の文|koutei_15_3'の文"));
}

TEST_F(FundingStorage, EmptyAndOddValuesOfACustomer) {
    ensure_customer_plans(shared);
    enter(saved, {{"E_k01", ""},
                  {"kin_hiyou_04", "▲1500"},
                  {"kin_nen_01", "35.5"},
                  {"kin3_ritu_01", "1.23456"},
                  {"kin3_ritu_02", ""},
                  {"kin_siharai11_3", "1,234,567"}});
    saved.set_date(1, {"2023", "2", "29"});
    saved.set_date(2, {"2023", "2", ""});
    saved.set_date(3, {"0", "2", "1"});
    enter(loaded, {{"NEN02", "1999"}, {"NEN03", "1999"}});

    EXPECT_THROW(save_customer_plan(shared, 7, saved), text::Refusal) << "a date filled in part";
    saved.set_date(2, {});
    EXPECT_THROW(save_customer_plan(shared, 7, saved), text::Refusal) << "a year of 0";
    EXPECT_THAT(office.rows("select count(*) from DAT_SOVAN_S4"), ElementsAre("0"));
    saved.set_date(3, {});
    save_customer_plan(shared, 7, saved);
    // Plans stored before kept a date that was none as the zero date.
    shared.run("update DAT_SOVAN_S4 set E_DATE_03 = '1899-12-30'");
    load_customer_plan(shared, 7, loaded);
    EXPECT_THAT(office.rows("select KOUMOKU01, KIN_01, KIN_27, KIN_103, E_DATE_01, E_DATE_02 from DAT_SOVAN_S4"),
                ElementsAre("NULL|0|-1500|1234567|2023/02/28|NULL"));
    expect_figures(saved, {{"HI01", "28"}});
    expect_figures(loaded, {{"E_k01", ""},
                            {"kin_hiyou_04", "-1,500"},
                            {"kin_nen_01", "35.5"},
                            {"kin3_ritu_01", "1.235"},
                            {"kin3_ritu_02", "0.000"},
                            {"kin_siharai11_3", "1234567"},
                            {"NEN02", "1999"},
                            {"NEN03", ""}});
}

TEST_F(FundingStorage, DefaultsAreWrittenLineByLine) {
    EXPECT_FALSE(load_default_plan(shared, loaded));
    save_default_plan(shared, local, saved);
    save_default_plan(shared, local, saved);

    EXPECT_THAT(office.rows("select count(*), count(distinct SOVAN_CNT) from MAS_SOVAN_S2"), ElementsAre("58|58"));
    EXPECT_THAT(test::rows_as_text(local, "select count(*), count(T_CD_1) from SOVAN_S2"), ElementsAre("58|0"));
    EXPECT_THAT(
        office.rows("select SOVAN_CNT, KOUMOKU01, KOUMOKU02, KIN_01, KIN_02, KIN_03 from MAS_SOVAN_S2 "
                    "where SOVAN_CNT in (2, 18, 24, 51, 52, 53, 56, 60, 65, 102, 108) order by 1"),
        ElementsAre("2|NULL|NULL|NULL|20|0.96", "18|NULL|NULL|500000|NULL|3", "24|木造|13,東京都|NULL|10|NULL",
                    "51|敷地調査|土地資金/仲介手数料|NULL|NULL|NULL", "52|プラン概算見積提案|NULL|NULL|NULL|NULL",
                    "53|設計着手|設計申込金及び預り金|NULL|NULL|NULL", "56|御契約|契約金|NULL|20|NULL",
                    "60|屋根・外壁工事|NULL|NULL|0|20", "65|お引渡し|完成引渡金|NULL|30|NULL",
                    "102|2/3|NULL|200|200|200", "108|NULL|NULL|3|45000|3"));
    EXPECT_THAT(office.rows("select KOUMOKU15, KIN_43, KIN_70, KIN_71, KIN_72, KIN_73 from MAS_SOVAN_S3"),
                ElementsAre("建築年割引|10|30|NULL|500000|NULL"));
}

TEST_F(FundingStorage, DefaultsComeBackClearedAndWithTheirDecimals) {
    const Figures exact{{"E_k01", ""},
                        {"kin_hiyou_07", ""},
                        {"kin_s_03", ""},
                        {"kin_zei_s14", ""},
                        {"E_zei_ritu04", ""},
                        {"kin_nen_01", "35.5"},
                        {"yobi_ritu04", "3.25"},
                        {"E_KINRI_TUNAGI", "2.375"},
                        {"kin1_zei_ritu05", "0.25"},
                        // A share of 0 shows its 0 once left, and comes back so.
                        {"kin_ritu02", "0"}};
    enter(saved, exact);
    // A default below 0 would not come back, and is refused.
    enter(saved, {{"kin_kariire01", "3000"}, {"kin_hiyou_08", "-1"}, {"kin_zei_s01", "2.999"}});
    EXPECT_THROW(save_default_plan(shared, local, saved), text::Refusal);
    enter(saved, {{"kin_hiyou_08", "1"}});
    save_default_plan(shared, local, saved);
    // One that was stored before is passed over.
    shared.run("update MAS_SOVAN_S2 set KIN_01 = -1 where SOVAN_CNT = 11");
    shared.run("update MAS_SOVAN_S3 set KIN_31 = -1");
    shared.run("update MAS_SOVAN_S2 set KIN_01 = 2024, KIN_04 = 2025, KIN_07 = 1234567 where SOVAN_CNT = 52");
    shared.run("update MAS_SOVAN_S2 set KIN_01 = 9 where SOVAN_CNT in (10, 107)");
    enter(loaded, {{"kin_kariire01", "1"}, {"NEN01", "1999"}});

    EXPECT_TRUE(load_default_plan(shared, loaded));
    expect_figures(loaded, exact);
    expect_figures(loaded, {{"kin_kariire01", ""},
                            {"kin_hiyou_08", "50,000"},
                            {"kin_zei_s01", "2.99"},
                            {"kin3_ritu_01", "0.910"},
                            {"kin1_zei_ritu08", "3.0"},
                            {"kin_zei_s03", "240"},
                            {"kin_zei_s04", "1,200"},
                            {"NEN01", "1999"},
                            {"NEN02", "2024"},
                            {"NEN16", "2025"},
                            {"kin_siharai01", "1,234,567"}});
}

TEST_F(FundingStorage, TheRateFileIsWrittenOnlyWhenThereIsNone) {
    const auto rates = stored_tariffs(shared).insurance_rates;
    EXPECT_EQ(rates().size(), 74);
    EXPECT_EQ(sys::read_lines(insurance_file_name)->at(13), "13,東京都,0.25,0.45,0.45,0.83,1.61,1.61,3.26,3.26,4");

    sys::write_lines(insurance_file_name, {"edited"});
    EXPECT_THAT(rates(), ElementsAre("edited"));
    sys::write_bytes(insurance_file_name, {});
    EXPECT_EQ(rates().size(), 74);

    sys::write_lines(insurance_file_name, {"locked"});
    QFile::setPermissions(insurance_file_name, QFile::WriteOwner);
    if (QFileInfo{insurance_file_name}.isReadable()) return;  // the administrator reads any file
    EXPECT_THROW(rates(), Failure);
    QFile::setPermissions(insurance_file_name, QFile::ReadOwner);
    EXPECT_THAT(rates(), ElementsAre("locked"));
}

}  // namespace
}  // namespace salesassist::funding
