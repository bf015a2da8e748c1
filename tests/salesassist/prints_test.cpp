#include "platform/system/programs.h"
#include "sales_office.h"

namespace salesassist {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

struct Prints : SampleSalesOffice {
    /// A customer with land, a house, a loan and a start of works.
    void enter_plan() {
        fill_in({{"E_T_NAME01", "山田 太郎"},
                 {"NEN99", "1980"},
                 {"TUKI99", "5"},
                 {"HI99", "3"},
                 {"E_KIN_13", "650"},
                 {"E_KIN_15", "800"},
                 {"E_K_NAME1", "山田様邸新築工事"},
                 {"E_TEKIYOU_01", "専用住宅"},
                 {"E_MEN_1F", "66.25"},
                 {"E_MEN_2F", "59.62"}});
        go_to("詳細情報");
        fill_in({{"E_TEKIYOU_05", "みどり市本町1-2-3"},
                 {"E_MEN_TOTI", "215.5"},
                 {"E_KIN_03", "15000000"},
                 {"E_KIN_05", "24000000"},
                 {"E_KIN_10", "1500000"}});
        go_to("資金計画");
        go_to("工程と資金");
        fill_in({{"NEN08", "2030"}, {"TUKI08", "3"}, {"HI08", "5\n"}});
    }

    const report::Page& page(size_t job) const { return printer.jobs.at(job).document.pages.at(0); }
    const report::Page& last_page() const { return printer.last().pages.at(0); }
    QString shown(const char* field, const char* unit = "") const { return window->desk().sheet.text(field) + unit; }

    QStringList printed_names() const {
        QStringList names;
        for (const auto& job : printer.jobs) names << job.document.name;
        return names;
    }
};

TEST_F(Prints, TheWholePlanShowsTheFiguresOfTheScreen) {
    enter_plan();
    press(F10);
    ASSERT_THAT(printed_names(), ElementsAre("資金計画基本情報", "資金計画計算書", "購入後の税金", "工程と資金"));
    for (const auto& job : printer.jobs) {
        EXPECT_EQ(job.route, report::Route::printer);
        EXPECT_EQ(job.document.paper, report::a4_landscape);
        EXPECT_EQ(job.document.pages.size(), 1);
        EXPECT_THAT(job.document.texts(), Contains("山田 太郎 様"));
        EXPECT_THAT(job.document.cut_texts(), IsEmpty());
    }

    EXPECT_THAT(page(0).row_of("建築工事費"),
                IsSupersetOf<QString>({"24,000,000 円", shown("E_GOUKEIKINGAKU", " 円")}));
    EXPECT_THAT(page(0).texts(), Contains("生年月日;1980年5月3日 満" + shown("E_nenrei", "才")));

    ASSERT_NE(shown("kin_hensai_04_3"), "");
    EXPECT_THAT(page(1).row_of("借入合計"), IsSupersetOf<QString>({"元利均等払い", shown("kin_hensai_04_3")}));
    EXPECT_THAT(page(1).row_of("概算諸費用合計"), Contains(shown("kin_hiyou_18", " 円")));
    EXPECT_THAT(page(1).texts(), IsSupersetOf({shown("E_kin_hituyou_sikin"), shown("QRLabel175")}));

    // The tax tab was never opened: the sheet has had the taxes calculated.
    ASSERT_NE(shown("kin_tatehyouka"), "");
    EXPECT_THAT(page(2).texts(), IsSupersetOf({shown("kin_tatehyouka"), shown("kin_syutoku_genzei")}));

    EXPECT_THAT(page(3).row_of("着工"),
                IsSupersetOf<QString>({"2030年 3月 5日", "着工金", "20%", shown("kin_siharai04")}));
    EXPECT_THAT(page(3).texts(), IsSupersetOf({"▽ 15 日間", "2030年 3月20日"}));
}

TEST_F(Prints, TheCalculationSheetWritesAndNamesItsRowsAsTheScreenDoes) {
    go_to("資金計画");
    fill_in({{"kin_kariire01", "1810\n"}, {"kin_hensai_01", "1200.5\n"}});
    expect_shown({{"kin_kariire01", "1,810"}, {"kin_hensai_01", "1,200.5"}});
    screenshot("loans");
    press(F9);
    EXPECT_THAT(page(0).row_of("フラット３５"), IsSupersetOf<QString>({"1,810", "1,200.5"}));
    EXPECT_THAT(page(0).row_of("借入合計"), IsSupersetOf<QString>({"1,810", "1,200"}));
    const auto begins = [](const char* caption) {
        return Contains(testing::Truly([caption](const QString& text) { return text.startsWith(caption); }));
    };
    EXPECT_THAT(page(0).texts(), begins("所有権保存   建物×"));
    EXPECT_THAT(page(0).texts(), begins("所有権移転   土地×"));
    EXPECT_THAT(page(0).texts(), Not(begins("所有権移転   建物×")));
}

TEST_F(Prints, TheWholePlanAsPdfIsOneFile) {
    enter_plan();
    printer.answer = report::PrinterChoice{};
    press(F10);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs[0].route, report::Route::pdf);
    EXPECT_EQ(printer.last().name, "資金計画");
    ASSERT_EQ(printer.last().pages.size(), 4);
    for (const auto& [page, title] :
         {std::pair{0, "資金計画ご提案書　基本情報"}, {1, "資金計画　計算書"}, {3, "資金計画　工程と資金"}})
        EXPECT_THAT(printer.last().pages[page].texts(), Contains(title));
}

TEST_F(Prints, EachTabPrintsItsOwnSheetAndTheListsNone) {
    for (const char* tab : {"基本情報", "詳細情報", "資金計画", "税金概算", "工程と資金"}) {
        go_to(tab);
        press(F9);
    }
    for (const char* tab : {"営業タスク", "顧客情報一覧"}) {
        go_to(tab);
        for (const auto key : {F9, F10, F11}) press(key);
    }
    EXPECT_THAT(printed_names(),
                ElementsAre("資金計画基本情報", "資金計画基本情報", "資金計画計算書", "購入後の税金", "工程と資金"));
    EXPECT_THAT(page(0).texts(), IsSupersetOf<QString>({QString(21, u' ') + "様", "生年月日"}));
}

TEST_F(Prints, TheAmountUnderTheCaretIsPrintedWithItsSeparators) {
    go_to("詳細情報");
    fill("E_KIN_06", "1200000");
    for (const auto key : {F9, F10}) press(key);
    for (const size_t job : {0, 1}) EXPECT_THAT(page(job).row_of("解体工事"), Contains("1,200,000 円"));
    EXPECT_EQ(window->focus().current(), &find<ui::Edit>("E_KIN_06"));
}

TEST_F(Prints, OnlyTheBasicsSheetRecalculatesTheLoans) {
    enter_plan();
    go_to("資金計画");
    const QString repayment = shown("kin_hensai_01_3");
    window->desk().sheet.set_text("kin_hensai_01_3", "1,234");
    press(F9);
    press(F10);
    EXPECT_THAT(page(0).texts(), Contains("1,234"));
    EXPECT_THAT(page(2).texts(), testing::AllOf(Contains(repayment), Not(Contains("1,234"))));
}

TEST_F(Prints, TheNoteOnLongLifeHousingFollowsItsBox) {
    const auto note = Contains(testing::Truly([](const QString& text) { return text.contains("1,300万円とする"); }));
    go_to("税金概算");
    click("CheckBox3");
    press(F9);
    click("CheckBox3");
    press(F9);
    EXPECT_THAT(page(0).texts(), note);
    EXPECT_THAT(page(1).texts(), Not(note));
}

TEST_F(Prints, OnlyTheNamedComputerPreviews) {
    for (const QString& name : {sys::computer_name().left(2), sys::computer_name() + "2"}) {
        set_setting("preview_computer_name", name);
        press(F9);
    }
    EXPECT_EQ(printer.jobs.at(0).route, report::Route::preview);
    EXPECT_EQ(printer.jobs.at(1).route, report::Route::printer);
}

TEST_F(Prints, TheContractNamesTheSiteThePaymentsAndThePrice) {
    enter_plan();
    press(F11);
    EXPECT_EQ(printer.last().paper, report::a4_portrait);
    EXPECT_THAT(printer.last().cut_texts(), IsEmpty());
    EXPECT_THAT(last_page().row_of("2;工事場所"), ElementsAre("2;工事場所", "みどり市本町1-2-3"));
    EXPECT_THAT(last_page().row_of("上棟"),
                ElementsAre("上棟", "2030年3月20日", "上棟金", shown("kin_siharai05", " 円")));
    EXPECT_THAT(last_page().row_of("地鎮祭"), ElementsAre("地鎮祭"));
    EXPECT_THAT(last_page().texts(),
                IsSupersetOf({"25,500,000 円", "2,550,000 円", "28,050,000 円", "みどり野ビル1階"}));

    for (const auto& [stored, printed] :
         Texts{{"佐藤 一郎", "代表取締役 佐藤 一郎"}, {"共同代表 佐藤", "共同代表 佐藤"}}) {
        shared().run("update LOOK_KIHON set NAME = :NAME where CD = 103", {{"NAME", stored}});
        press(F11);
        EXPECT_THAT(last_page().texts(), Contains(printed));
    }
}

TEST_F(Prints, ACancelledContractHasStillMovedTheLaterDates) {
    window->desk().sheet.set_date(8, {"2030", "3", "5"});
    window->desk().sheet.set_date(3, {"2030", "13", "0"});
    printer.answer = std::nullopt;
    for (const auto key : {F9, F10, F11}) press(key);
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_TRUE(find<ui::Page>("TabSheet6").is_active());
    expect_shown({{"TUKI15", "7"}, {"HI15", "3"}, {"HI03", ""}});
    EXPECT_EQ(text("TUKI03"), QString::number(sys::today().month())) << "a month past December is this one";
    EXPECT_EQ(focused(), "HI01");
}

// The counts stand among the amounts on the screen, right-aligned as they are.
TEST_F(Prints, TheCountsOfTheBasicsSheetStandAtTheRightOfTheirCellsAsOnTheScreen) {
    enter_plan();
    go_to("基本情報");
    fill_in({{"E_KAZOKU_SU", "4"}, {"E_CAR_DAI", "2"}});
    press(F9);
    const auto right_edge = [&](const QString& text) {
        const report::Text* found = page(0).find(text);
        if (!found) throw std::logic_error{"not printed: " + text.toStdString()};
        return found->box.left() + found->lines.at(0).ink.right();
    };
    EXPECT_NEAR(right_edge("2"), right_edge(shown("E_MEN_1F", " ㎡")), 0.5);
    EXPECT_NEAR(right_edge("4"), right_edge(shown("E_MENSEKI_3", " 坪")), 0.5);
}

}  // namespace
}  // namespace salesassist
