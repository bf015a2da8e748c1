#include "../sales_office.h"
#include "platform/system/files.h"
#include "platform/text/number.h"
#include "platform/ui/buttons.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/insurance.h"

namespace salesassist::funding {
namespace {

struct FundingTabsTest : SalesOffice {
    sys::FixedClock clock{QDate{2025, 6, 15}};

    void enter_house() {
        go_to("詳細情報");
        fill_in({{"E_TAX_RATE", "10"}, {"E_KIN_05", "30000000"}, {"E_KIN_03", "10000000"}, {"E_MEN_TOTI", "150"}});
        go_to("基本情報");
        fill_in({{"E_KIN_13", "400"}, {"E_KIN_15", "1000"}, {"E_MEN_1F", "100"}});
    }

    int register_as(const QString& name) {
        go_to("基本情報");
        fill("E_T_NAME01", name);
        register_customer();
        return text("E_T_CD").toInt();
    }

    /// Every field of the three tabs, after each has been looked at.
    QStringList whole_plan() {
        for (const char* tab : {"税金概算", "工程と資金", "基本情報"}) go_to(tab);
        QStringList texts;
        for (const Field& field : plan_fields()) {
            const QString shown = window->desk().sheet.text(field.name);
            const bool is_number = field.kind != Field::Kind::text;
            texts << field.name + '=' + (is_number ? QString::number(text::text_to_double(shown), 'g', 15) : shown);
        }
        return texts;
    }
};

TEST_F(FundingTabsTest, LoansAndCostsFollowWhatIsTyped) {
    enter_house();
    go_to("資金計画");
    EXPECT_EQ(focused(), "kin_kariire01");
    EXPECT_NE(text("kin_kariire01"), "");

    type("3000\n");
    expect_shown({{"kin_kariire01", "3,000"},
                  {"kin_hensai_01", "3,000"},
                  {"kin_hensai_01_3", "83,433"},
                  {"Label332", "返済比率25.1%"},
                  {"sikin_kei", "40,000,000"},
                  {"kin_hiyou_01_04", "205,000"}});
    screenshot("loans");

    choose("RadioGroup1", "元金均等");
    expect_shown({{"kin_hensai_01_3", "94,179"}});
    choose("ComboBox3", "1");
    choose("ComboBox4", "なし");
    expect_shown({{"kin_hiyou_01_04", "25,000"}, {"kin_hiyou_01_05", ""}});

    const double costs = find<ui::Edit>("kin_hiyou_18").number();
    fill("kin_hiyou_04", "70000\n");
    EXPECT_EQ(find<ui::Edit>("E_KIN_SOUKEI").number(), 43'000'000 + costs + 70'000);
}

TEST_F(FundingTabsTest, ABrokenRateFileIsReportedOnce) {
    sys::write_lines(insurance_file_name, {""});
    expect_error("保険2.TXT");
    enter_house();
    expect_shown({{"kin_hiyou_01_04", ""}, {"kin_siharai03", "6,600,000"}});
}

TEST_F(FundingTabsTest, StampDutiesAreEditedFromTheirLine) {
    enter_house();
    go_to("資金計画");
    expect_dialog("Form6", [&] {
        EXPECT_EQ(test::row_texts(grid("DBGrid1")).back(), "5,000,000,000||480,000");
        type("20000000\n50000000\n15000\n");
        EXPECT_EQ(focused(), "E_KIN_01");
        const auto brackets = [&] { return rows("select count(*), sum(KIN_TAX) from LOOK_INSHI"); };
        fail_each_write(
            window->shared(), [&] { click("BitBtn1"); }, [&] { EXPECT_THAT(brackets(), ElementsAre("11|1056700")); });

        test::double_click_cell(grid("DBGrid1"), 2, "KIN_01");
        expect_shown({{"E_KIN_01", "1,000,000"}, {"E_KIN_TAX", "200"}});
        const QStringList before = brackets();
        // A duty is whole yen, of no more than fifteen digits.
        for (const auto& [typed, refusal] :
             {std::pair{"abc", "「税額」には数値を入力してください。"},
              {"1234.5", "「税額」には整数を入力してください。"},
              {"1234567890123456", "「税額」には0から999999999999999までの数を入力してください。"}}) {
            fill("E_KIN_TAX", typed);
            expect_error(refusal);
            click("BitBtn1");
            EXPECT_EQ(focused(), "E_KIN_TAX");
            EXPECT_EQ(brackets(), before);
        }
        // A bracket ends above where it starts, unless it is left open above.
        fill("E_KIN_TAX", "300");
        for (const char* below : {"999,999", "1,000,000"}) {
            fill("E_KIN_02", below);
            expect_error("「請負金額(まで)」には「請負金額(から)」より大きい金額を入力してください。");
            click("BitBtn1");
            EXPECT_EQ(focused(), "E_KIN_02");
            EXPECT_EQ(brackets(), before);
        }
        fill("E_KIN_02", "2,000,000");
        // A bracket that another PC has registered since the dialog opened is that PC's.
        shared().run("update LOOK_INSHI set KIN_TAX = 400 where KIN_01 = 1000000");
        fill("E_KIN_TAX", "");
        expect_error(
            "この請負金額の印紙税は他のパソコンで登録されています。\n契約印紙税を開き直してから登録してください。");
        click("BitBtn1");
        EXPECT_THAT(rows("select KIN_TAX from LOOK_INSHI where KIN_01 = 1000000"), ElementsAre("400"));
        shared().run("update LOOK_INSHI set KIN_TAX = 200 where KIN_01 = 1000000");
        click("BitBtn1");
        EXPECT_THAT(brackets(), ElementsAre("11|1071500"));
        EXPECT_EQ(test::row_texts(grid("DBGrid1"))[5], "20,000,000|50,000,000|15,000");
        screenshot("brackets");
        click("BitBtn2");
    });
    double_click("Label263");
    EXPECT_EQ(focused(), "kin_hiyou_13");
    type("\n");
    expect_shown({{"kin_hiyou_13", "15,000"}});
}

TEST_F(FundingTabsTest, TaxesAndTheLongLifeSwitch) {
    enter_house();
    go_to("資金計画");
    type("3000\n");
    go_to("税金概算");
    EXPECT_EQ(focused(), "kin_zei17");
    expect_shown(
        {{"kin_zei04", "180,000"}, {"kin_zei08", "45,000"}, {"kin_zei03", "3,000"}, {"kin_syutoku_genzei", "299,000"}});

    click("CheckBox3");
    expect_shown({{"kin_zei04", "150,000"}, {"kin_syutoku_genzei", "359,000"}});
    EXPECT_TRUE(find("Label356").isVisible());
    screenshot("taxes");
    click("CheckBox3");
    fill("kin_zei_s01", "50\n");
    expect_shown({{"kin_zei04", "90,000"}, {"kin_zei_s14", "50"}});
}

// Worked out apart from this code, as in the calculator's own cases: 30,000,000 yen over 35 years at 0.91 %, handed
// over in January, so that eleven monthly payments and one bonus fall in the year.
TEST_F(FundingTabsTest, TheYearEndBalanceFollowsTheRepaymentMethod) {
    const struct {
        const char* method;
        const char* balance;
        const char* relief;
    } cases[] = {{"元利金等", "29,431,664", "294,000"}, {"元金均等", "29,333,334", "293,000"}};
    enter_house();
    for (const auto& [method, balance, relief] : cases) {
        SCOPED_TRACE(method);
        go_to("資金計画");
        choose("RadioGroup1", method);
        fill_in({{"kin_kariire01", "3000\n"}, {"kin_hensai_01", "2000\n"}});
        go_to("工程と資金");
        fill("TUKI15", "1\n");
        go_to("税金概算");
        expect_shown({{"kin_zei17", balance}, {"kin_syutoku_genzei", relief}});
    }
    screenshot("equal_principal_balance");
}

// Nothing is stored for a date that is none: not the customer, and not a plan with a date of its own making.
TEST_F(FundingTabsTest, AMilestoneThatIsNoDateIsRefusedByTheMilestonesName) {
    fill("E_T_NAME01", "山田");
    go_to("工程と資金");
    // The second is no date that can be typed, but one that the plan can be given.
    const struct {
        text::DateEdits typed;
        const char* focus;
    } cases[] = {
        {{"abc", "4", "1"}, "NEN02"},
        {{"2025", "-1", "5"}, "TUKI02"},
    };
    for (const auto& [typed, focus] : cases) {
        SCOPED_TRACE(focus);
        fill("NEN02", typed.year);
        fill("TUKI02", typed.month);
        fill("HI02", typed.day);
        window->desk().funding.plan().set_date(2, typed);
        expect_error("「プラン概算見積提案」の日付が不正です。");
        press(F3);
        EXPECT_EQ(focused(), focus);
        EXPECT_EQ(text("NEN02") + "/" + text("TUKI02"), typed.year + "/" + typed.month);
        EXPECT_THAT(rows("select count(*) from MAS_TOKUI union all select count(*) from DAT_SOVAN_S4"),
                    ElementsAre("0", "0"));
    }
    fill_in({{"NEN02", "２０２５"}, {"TUKI02", "４"}, {"HI02", "３１"}});
    register_customer();
    EXPECT_THAT(rows("select E_DATE_02 from DAT_SOVAN_S4"), ElementsAre("2025/04/30"));
    expect_shown({{"NEN02", "2025"}, {"TUKI02", "4"}, {"HI02", "30"}});
}

TEST_F(FundingTabsTest, AMilestoneDateFilledInPartIsRefusedAtItsFirstEmptyEditByTheMilestonesName) {
    fill("E_T_NAME01", "山田");
    go_to("工程と資金");
    const struct {
        const char* number;
        text::DateEdits typed;
        const char* empty;
        const char* message;
    } cases[] = {
        {"08", {"2025", "4", ""}, "HI08", "「着工」は年・月・日をすべて入力してください。"},
        {"16", {"", "5", "1"}, "NEN16", "「土地資金/仲介手数料」は年・月・日をすべて入力してください。"},
    };
    for (const auto& [number, typed, empty, message] : cases) {
        SCOPED_TRACE(number);
        fill(QString{"NEN"} + number, typed.year);
        fill(QString{"TUKI"} + number, typed.month);
        fill(QString{"HI"} + number, typed.day);
        expect_error(message);
        press(F3);
        EXPECT_EQ(focused(), empty);
        EXPECT_EQ(text(QString{"TUKI"} + number), typed.month);
        EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
        for (const char* part : {"NEN", "TUKI", "HI"}) fill(part + QString{number}, "");
    }
    register_customer();
    EXPECT_THAT(rows("select E_DATE_08, E_DATE_16 from DAT_SOVAN_S4"), ElementsAre("NULL|NULL"));
}

TEST_F(FundingTabsTest, AMilestoneBeforeTheOneAboveItIsRefusedByTheNamesOfBoth) {
    fill("E_T_NAME01", "山田");
    go_to("工程と資金");
    fill_in({{"NEN08", "2025"}, {"TUKI08", "5"}, {"HI08", "10\t"}});
    fill_in({{"NEN09", "2025"}, {"TUKI09", "5"}, {"HI09", "1\t"}});
    expect_error("「上棟」には「着工」と同じか、それより後の日付を入力してください。");
    press(F3);
    EXPECT_EQ(focused(), "NEN09");
    EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
    fill("HI09", "10\t");
    register_customer();
    EXPECT_THAT(rows("select E_DATE_08, E_DATE_09 from DAT_SOVAN_S4"), ElementsAre("2025/05/10|2025/05/10"));
}

TEST_F(FundingTabsTest, ACustomerWhoCannotBeOpenedLeavesNothingOfTheFormerOne) {
    enter_house();
    go_to("資金計画");
    const int customer = register_as("山田");
    ASSERT_NE(text("kin_kariire01"), "");

    fail_statements_with("MAS_TOKUI_KAZOKU");
    EXPECT_THROW(window->desk().open_customer(customer), db::Error);
    expect_shown({{"E_T_CD", ""}, {"E_T_NAME01", ""}, {"kin_kariire01", ""}});
}

TEST_F(FundingTabsTest, DatesAndPayments) {
    enter_house();
    go_to("工程と資金");
    expect_shown({{"kin_siharai01_2", "10,000,000"}, {"kin_siharai03_3", "6,600,000"}});

    type("R7\n13\n31\n\n\n31\n\n\n\n");
    expect_shown({{"NEN01", "2025"}, {"TUKI01", "6"}, {"HI01", "30"}, {"HI02", "31"}, {"kin_siharai01", "10000000"}});
    type("4000000\n");
    EXPECT_EQ(focused(), "NEN03");
    expect_shown({{"kin_siharai01", "4,000,000"}, {"kin_siharai03_2", "5,500,000"}});
    fill("kin_s_04", "10");
    expect_shown({{"kin_s_09", "20"}, {"kin_siharai06", "3,300,000"}});

    fill("NEN06", "2024\n2\n29");
    fill("NEN06", "2025\n");
    expect_shown({{"NEN06_2", "2025"}, {"TUKI06_2", "2"}, {"HI06_2", "28"}});

    fill("NEN08", "2025\n4\n1\n");
    fill("kin_kikan07", "11\n");
    expect_shown({{"HI09", "16"}, {"TUKI15", "7"}, {"HI15", "31"}});
    screenshot("schedule");
}

TEST_F(FundingTabsTest, AFigureThatCannotBeStoredAsTypedIsRefusedAtItsFieldAndFullWidthDigitsCount) {
    enter_house();
    fill("E_T_NAME01", "山田");
    go_to("資金計画");
    fill("kin_kariire01", "３０００\n");
    expect_shown({{"kin_kariire01", "3,000"}, {"kin_hensai_01_3", "83,433"}});

    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"kin_kariire02", "abc", "「借入2 金額(万)」には数値を入力してください。"},
        {"kin3_ritu_01", "x5", "「借入1 利率(当初10年)」には数値を入力してください。"},
        {"kin_nen_01", "-3", "「借入1 年数」には0から100までの数を入力してください。"},
        {"kin_nen_02", "999999999", "「借入2 年数」には0から100までの数を入力してください。"},
        {"kin_h_nen3", "120", "「借入3 保証料」には0から100までの数を入力してください。"},
        {"kin_kouki01", "1000", "「つなぎ融資費用 日数」には0から999までの数を入力してください。"},
        {"kin_hiyou_10", "abc", "「概算諸費用 水道引込工事」には数値を入力してください。"},
        {"kin_tesuu01", "abc", "「建物表題登記 %+手数料」には数値を入力してください。"},
        {"kin_hiyou_01_02k", "abc", "「借入1 保証料 年　100万円当り」には数値を入力してください。"},
        // An amount that is shown in whole yen or days is typed so, and comes back as it was typed.
        {"kin_hiyou_15", "1.5", "「設計費用・構造計算」には整数を入力してください。"},
    };
    // Leaving the field says nothing yet: the registration refuses it.
    for (const auto& [field, typed, message] : cases) {
        expect_refused(field, typed, message,
                       [&] {
                           focus("kin_kariire01");
                           press(F3);
                       },
                       {.then = [&] { EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0")); }});
    }
    // The land payment cuts its yen as the focus comes and goes, but a text that is no number stays as typed.
    go_to("工程と資金");
    const QString land_payment = text("kin_siharai01");
    fill("kin_siharai01", "abc");
    focus("NEN03");
    focus("kin_siharai01");
    focus("NEN03");
    EXPECT_EQ(text("kin_siharai01"), "abc");
    expect_error("「土地資金/仲介手数料 お支払金額」には数値を入力してください。");
    press(F3);
    EXPECT_EQ(focused(), "kin_siharai01");
    EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
    fill("kin_siharai01", land_payment);
    // A line that has no caption of its own goes by what names it on the screen.
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } schedule_cases[] = {
        {"kin_kikan01", "x", "「上棟までの日数」には数値を入力してください。"},
        {"kin_kikan01", "-5", "「上棟までの日数」には0から999までの数を入力してください。"},
        {"kin_siharai02", "1000000000000000",
         "「設計申込金及び預り金 お支払金額」には0から999999999999999までの数を入力してください。"},
        {"kin_s_01", "x", "「契約金 %」には数値を入力してください。"},
        {"kin_siharai02", "0.5", "「設計申込金及び預り金 お支払金額」には整数を入力してください。"},
        {"kin_siharai10_2", "x", "「自己資金」には数値を入力してください。"},  // a payment without a name
    };
    for (const auto& [field, typed, message] : schedule_cases) {
        expect_refused(field, typed, message, [&] { press(F3); },
                       {.then = [&] { EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0")); }});
    }
    // A field on another page brings its page up.
    go_to("資金計画");
    fill("kin_hiyou_10", "abc");
    go_to("工程と資金");
    expect_error("「概算諸費用 水道引込工事」には数値を入力してください。");
    press(F3);
    EXPECT_EQ(focused(), "kin_hiyou_10");
    EXPECT_TRUE(find<QWidget>("kin_hiyou_10").isVisible());
    fill("kin_hiyou_10", "");
    register_customer();
    EXPECT_THAT(rows("select KIN_01, KIN_02 from DAT_SOVAN_S4"), ElementsAre("3000|35"));
}

// The shares are parts of the price in per cent: none below 0, and together no more than all of it.
TEST_F(FundingTabsTest, PaymentSharesAreRefusedWhereTheyLeaveTheLastPaymentBelowNothing) {
    enter_house();
    fill("E_T_NAME01", "山田");
    go_to("工程と資金");
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"-5", "「契約金 %」には0から100までの数を入力してください。"},
        {"99", "お支払の割合が合わせて100％を超えています。\n「契約金 %」を見直してください。"},
    };
    for (const auto& [typed, message] : cases) {
        SCOPED_TRACE(typed);
        fill("kin_s_01", typed);
        focus("NEN03");
        expect_error(message);
        press(F3);
        EXPECT_EQ(focused(), "kin_s_01");
        EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
        expect_question("設定項目及び計算初期値を登録してよろしいですか？", Answer::yes);
        expect_error(message);
        press(F8);
        EXPECT_THAT(rows("select KIN_62 from MAS_SOVAN_S3"), ElementsAre("20"));
    }
    fill("kin_s_01", "50");
    focus("NEN03");
    EXPECT_EQ(text("kin_s_09"), "");
    register_customer();
    EXPECT_THAT(rows("select KIN_62, KIN_70 from DAT_SOVAN_S4"), ElementsAre("50|0"));
}

// A figure shows once it is left as it comes back from the stored plan; what cannot be kept stays as typed.
TEST_F(FundingTabsTest, AFigureShowsOnceLeftAsItComesBack) {
    const int customer = register_as("山田");
    go_to("資金計画");
    const Texts typed{{"kin_nen_02", "１２"},     {"kin_hiyou_10", "0"},    {"kin_ritu02", ""},
                      {"kin3_ritu_02", "1.2345"}, {"kin_hiyou_11", "1500"}, {"kin_hiyou_12", "1234.5"}};
    fill_in(typed);
    focus("kin_kariire01");
    const Texts shown{{"kin_nen_02", "12"},      {"kin_hiyou_10", ""},      {"kin_ritu02", "0"},
                      {"kin3_ritu_02", "1.235"}, {"kin_hiyou_11", "1,500"}, {"kin_hiyou_12", "1234.5"}};
    expect_shown(shown);
    fill("kin_hiyou_12", "");
    register_customer();
    restart();
    search(customer);
    go_to("資金計画");
    expect_shown({{"kin_nen_02", "12"},
                  {"kin_hiyou_10", ""},
                  {"kin_ritu02", "0"},
                  {"kin3_ritu_02", "1.235"},
                  {"kin_hiyou_11", "1,500"}});
}

// The bridging loan's rate is the customer's, as its share and days are; a plan stored without it keeps the default.
TEST_F(FundingTabsTest, TheBridgingLoansRateComesBackAsRegistered) {
    enter_house();
    const int customer = register_as("山田");
    shared().run("update DAT_SOVAN_S4 set KIN_104 = null");
    go_to("資金計画");
    const struct {
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"abc", "abc", "「つなぎ融資費用 金利」には数値を入力してください。"},
        {"-5", "-5.000", "「つなぎ融資費用 金利」には0から100までの数を入力してください。"},
    };
    for (const auto& [typed, shown, message] : cases) {
        SCOPED_TRACE(typed);
        fill("E_KINRI_TUNAGI", typed);
        focus("kin_kariire01");
        EXPECT_EQ(text("E_KINRI_TUNAGI"), shown);
        expect_error(message);
        press(F3);
        EXPECT_EQ(focused(), "E_KINRI_TUNAGI");
        EXPECT_THAT(rows("select KIN_104 from DAT_SOVAN_S4"), ElementsAre("NULL"));
    }
    fill("E_KINRI_TUNAGI", "7.777");
    focus("kin_kariire01");
    register_customer();
    EXPECT_THAT(rows("select KIN_104 from DAT_SOVAN_S4"), ElementsAre("7.777"));
    restart();
    search(customer);
    go_to("資金計画");
    EXPECT_EQ(text("E_KINRI_TUNAGI"), "7.777");
}

TEST_F(FundingTabsTest, APlanComesBackForItsCustomerAndForNobodyElse) {
    const int other = register_as("佐藤");
    const QStringList untouched = whole_plan();
    window->desk().clear();

    enter_house();
    go_to("資金計画");
    fill_in({{"kin_nen_01", "32.5"},
             {"E_k02", "地元銀行"},
             {"kin_kariire02", "500"},
             {"kin_hiyou_07", ""},
             {"kin_hiyou_10", "88000"}});
    choose("ComboBox2", "耐火構造");
    go_to("工程と資金");
    fill_in(
        {{"kin_siharai01", "4000000\n"}, {"kin_s_04", "10"}, {"NEN06", "2025\n3\n31\n"}, {"NEN08", "2025\n4\n1\n"}});
    const QStringList agreed = whole_plan();
    const int customer = register_as("山田");

    go_to("税金概算");
    click("CheckBox3");
    expect_question("顧客データーの変更が登録されていません。\nお客様を呼び出すと、この変更は失われます。",
                    test::Office::Answer::yes);
    window->desk().open_customer(other);
    EXPECT_EQ(whole_plan(), untouched);
    expect_shown({{"NEN06_2", ""}, {"E_02", ""}});
    EXPECT_FALSE(find<ui::CheckBox>("CheckBox3").checked());

    restart();
    window->desk().open_customer(customer);
    expect_shown({{"kin_siharai01", "4,000,000"}, {"HI06_2", "31"}, {"ComboBox6", "受注客"}});
    EXPECT_EQ(whole_plan(), agreed);
}

TEST_F(FundingTabsTest, APlanThatFailedToLoadIsNotWrittenOver) {
    go_to("資金計画");
    fill("E_k01", "地元銀行");
    const int customer = register_as("山田");
    const auto as_stored = [&] { EXPECT_THAT(rows("select KOUMOKU01 from DAT_SOVAN_S4"), ElementsAre("地元銀行")); };

    fail_statements_with("DAT_SOVAN_S4");
    expect_error("読み書きの失敗");
    window->desk().open_customer(customer);
    fail_statements_with({});
    expect_error("資金計画を読み込めなかった");
    press(F3);
    as_stored();

    window->desk().open_customer(customer);
    go_to("資金計画");
    fill("E_k01", "別の銀行");
    fail_each_write(
        window->shared(), [&] { register_customer(); }, as_stored);
    EXPECT_THAT(rows("select KOUMOKU01 from DAT_SOVAN_S4"), ElementsAre("別の銀行"));
}

TEST_F(FundingTabsTest, DefaultsAreRegisteredWholeOrNotAtAll) {
    go_to("資金計画");
    fill_in({{"E_k01", "地元銀行"}, {"kin_hiyou_07", ""}});
    const auto stored = [&] {
        return rows(
            "select KOUMOKU01 from MAS_SOVAN_S3 union all select KOUMOKU01 from MAS_SOVAN_S2 where SOVAN_CNT = 1");
    };
    const auto as_before = [&] { EXPECT_THAT(stored(), ElementsAre("フラット３５", "フラット３５")); };

    expect_question("設定項目及び計算初期値を登録してよろしいですか？", Answer::no);
    press(F8);
    as_before();
    fail_each_write(
        window->shared(),
        [&] {
            expect_question("設定項目及び計算初期値", Answer::yes);
            expect_message("登録しました。");
            press(F8);
        },
        as_before);

    restart();
    expect_shown({{"E_k01", "地元銀行"}, {"kin_hiyou_07", ""}});
}

TEST_F(FundingTabsTest, DefaultsThatAnotherPcRegisteredSinceTheyWereCalledUpAreRefusedAndKeptAsThatPcLeftThem) {
    const auto register_defaults = [&](const QString& answer) {
        expect_question("設定項目及び計算初期値", Answer::yes);
        answer.isEmpty() ? expect_message("登録しました。") : expect_error(answer);
        press(F8);
    };
    go_to("資金計画");
    shared().run("update MAS_SOVAN_S3 set KOUMOKU01 = '他のPCの銀行'");
    fill("E_k01", "地元銀行");
    register_defaults(
        "計算初期値は他のパソコンで登録されています。\n画面を初期化するか、お客様を呼び出し直してから登録"
        "してください。");
    EXPECT_THAT(rows("select KOUMOKU01 from MAS_SOVAN_S3"), ElementsAre("他のPCの銀行"));
    EXPECT_EQ(text("E_k01"), "地元銀行") << "the work stays on screen";

    // Reset, the screen shows the other PC's defaults, and registers, and again, as its own are no other's.
    expect_question("入力画面を初期化しますか？", Answer::yes);
    press(F2);
    go_to("資金計画");
    EXPECT_EQ(text("E_k01"), "他のPCの銀行");
    fill("E_k01", "地元銀行");
    register_defaults({});
    register_defaults({});
    EXPECT_THAT(rows("select KOUMOKU01 from MAS_SOVAN_S3"), ElementsAre("地元銀行"));
}

// What the defaults keep comes back as it was typed: a fraction no longer than its column, and no default below 0,
// which would be passed over.
TEST_F(FundingTabsTest, DefaultsAreRefusedAtTheirFieldWhenTheyWouldNotComeBack) {
    const auto refused_at = [this](const QString& field, const QString& message) {
        expect_question("設定項目及び計算初期値を登録してよろしいですか？", Answer::yes);
        expect_error(message);
        press(F8);
        EXPECT_EQ(focused(), field);
    };
    go_to("税金概算");
    const QString long_fraction = "1/20" + QString{"*1"}.repeated(60);
    fill("E_zei_ritu01", long_fraction);
    EXPECT_EQ(text("E_zei_ritu01"), long_fraction.left(100));
    // A reduction is a part of the tax, written as a plain number or as a fraction; what works out as none would tax
    // every house to come at nothing, or at more than the whole tax.
    for (const QString& typed : {QString{"-1"}, QString(20, u'9'), QString{"-1/2"}, QString{"1/0"}, QString{"0/0"},
                                 QString{"abc"}, QString{"3/2"}, QString{"1/2+"}}) {
        SCOPED_TRACE(typed.toStdString());
        fill("E_zei_ritu05", typed);
        refused_at("E_zei_ritu05",
                   "「都市計画税（土地）　土地面積　㎡までの部分　税額　に」には1/2のような分数か、0から1までの数を"
                   "入力してください。");
    }
    fill("E_zei_ritu05", "0.25");
    fill("kin_zei_s06", "x");
    expect_question("設定項目及び計算初期値を登録してよろしいですか？", Answer::yes);
    expect_error("「固定資産税（建物）　床面積　㎡までの部分」には数値を入力してください。");
    press(F8);
    fill("kin_zei_s06", "120");
    // More than fifteen digits would come back otherwise than they were typed.
    fill("kin_zei_s04", "1234567890123456");
    refused_at("kin_zei_s04",
               "「不動産取得税（建物）　床面積　㎡までの建物　万円まで控除」には0から999999999999999までの数を入力"
               "してください。");
    fill("kin_zei_s04", "1200");
    go_to("資金計画");
    fill("kin_hiyou_07", "-5");
    refused_at("kin_hiyou_07", "「概算諸費用 敷地調査費」には0から999999999999999までの数を入力してください。");
    fill("kin_hiyou_07", "40,000");
    expect_question("設定項目及び計算初期値を登録してよろしいですか？", Answer::yes);
    expect_message("登録しました。");
    press(F8);
    restart();
    EXPECT_EQ(text("kin_hiyou_07"), "40,000");
    EXPECT_EQ(text("E_zei_ritu01"), long_fraction.left(100));
    EXPECT_EQ(text("E_zei_ritu05"), "0.25");
}

}  // namespace
}  // namespace salesassist::funding
