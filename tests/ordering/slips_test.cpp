#include "common/store/code_table.h"
#include "ordering/rules/slips/payment_terms.h"
#include "ordering/rules/work_period.h"
#include "ordering/store/slips/slip_texts.h"
#include "platform/db/schema.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/buttons.h"
#include "small_job.h"

namespace {

using namespace ordering;
using namespace ui::keys;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using Answer = test::Office::Answer;

TEST(SlipTax, IsSplitByTheTradersKindAndRounding) {
    const struct {
        double amount;
        TaxKind kind;
        int rounding;
        double rate;
        TaxSplit split;
    } cases[] = {
        {100000, TaxKind::added, 0, 10, {100000, 9091, 110000, 10000}},
        {110000, TaxKind::included, 0, 10, {100000, 10000, 110000, 10000}},
        {99999, TaxKind::included, 1, 10, {90909, 9090, 99999, 9090}},
        {1250, TaxKind::added, 2, 8, {1250, 93, 1350, 100}},
        {1000.5, TaxKind::none, 2, 10, {1001, 0, 1001, 0}},
        {1000, TaxKind{3}, 0, 10, {}},
    };
    for (const auto& [amount, kind, rounding, rate, split] : cases)
        EXPECT_EQ(split_tax(amount, kind, rounding, rate), split);
    EXPECT_EQ(statutory_tax(12345, false, 10).with_tax, 13579);
    EXPECT_EQ(statutory_tax(11000, true, 10).without_tax, 10000);
}

TEST(SlipWording, PaymentTermsAndFillers) {
    EXPECT_EQ(payment_means(70, 30, 90), "現金70％ 手形30％(サイト90日)");
    EXPECT_EQ(payment_means(0, 100, 0), "手形 １００％ (サイト   日)");
    EXPECT_EQ(payment_day_text("31", 1), "翌月　末日");
    EXPECT_EQ(payment_day_text("05", 0), "当月 05 日");
    for (const auto& [lines, fillers] : {std::pair{0, 10}, {10, 0}, {11, 19}, {30, 20}}) {
        EXPECT_EQ(filler_count(lines, {10, 20}), fillers);
    }
}

TEST(ChartPeriod, HasASpareMonthAndAtMostTwelve) {
    const QDate start{2024, 4, 10};
    for (const auto& [completion, months] : {std::pair{QDate{2024, 4, 1}, 2},
                                             {{2024, 4, 25}, 3},
                                             {{2024, 5, 31}, 3},
                                             {{2024, 9, 1}, 7},
                                             {{2025, 3, 20}, 12}}) {
        EXPECT_EQ(chart_period(start, completion)->months, months);
    }
    EXPECT_FALSE(chart_period(start, {2025, 4, 5}));
}

// The boxes as typed stand when the stages are called up again, or the first that would not is named.
TEST(Progress, AFigureThatTheSharesWouldWorkOutOtherwiseIsNamed) {
    const auto progress = [](std::initializer_list<std::pair<QString, QString>> stages) {
        Progress boxes;
        for (int stage = 0; const auto& [percent, amount] : stages) {
            boxes.percent[stage] = percent;
            boxes.amount[stage++] = amount;
        }
        return boxes;
    };
    const struct {
        Progress typed;
        int stage;  // -1 where all stand
        bool of_amount;
    } cases[] = {
        {progress({{"30", "370,000"}, {"70", "864,567"}}), -1, false},
        {progress({{"", "500,000"}, {"0", "12"}}), -1, false},
        {progress({{"30", "400,000"}}), 0, true},
        {progress({{"30", ""}}), 0, true},
        {progress({{"30", "370,000"}, {"70", ""}}), 1, true},
        {progress({{"100", "1,234,567"}, {"20", ""}}), 1, false},
        {progress({{"100", "1,234,567"}, {"", "5,000"}}), 1, true},
        {progress({{"30", "370,000"}, {"70", "864,000"}}), 1, true},
    };
    for (const auto& [typed, stage, of_amount] : cases) {
        const auto mismatch = progress_mismatch(typed, 1234567);
        SCOPED_TRACE((typed.percent[0] + '|' + typed.amount[0]).toStdString());
        ASSERT_EQ(mismatch.has_value(), stage >= 0);
        if (!mismatch) continue;
        EXPECT_EQ(mismatch->stage, stage);
        EXPECT_EQ(mismatch->of_amount, of_amount);
    }
}

struct Slips : testing::Test {
    Slips() {
        db::run_script(job.shared(), R"(
            insert into LOOK_KIHON (CD, NAME) values (-1003, '青葉ホーム株式会社');
            insert into LOOK_KIHON (CD, NAME) values (-1016, '社長');
            insert into LOOK_KIHON (CD, NAME) values (104, '東京都港区芝1-2-3');
            update MAS_SIIRE set T_ZIP_CD = '100-0001', T_ADD_1 = '東京都江東区新木場4-5', T_TEL = '03-1111-2222',
                GINKOU_KOUZA_CD = 2, GINKOU_NAME = 'みどり銀行', KU_UKEOI = 0;
            update DAT_KOUJI set K_BASYO1 = '横浜市緑区1-1', X_DATE02 = '2024-04-10', X_DATE06 = '2024-06-20';)");
    }

    void call_up(const QString& changes = {}) {
        db::run_script(job.shared(), changes);
        job.restart();
        job.call_up("77");
    }
    void read_list(const QString& format) {
        job.show_page("発注書発行");
        job.fill("E_TAX_RATE", "10");
        job.choose("ComboBox1", format);
        job.click("Button16");
    }
    void print_all() {
        job.expect_dialog("Form6", [&] {
            job.click("SpeedButton2");
            job.click("BitBtn1");
        });
        job.press(F11);
    }
    void print_statutory_form() {
        read_list("日本法令書式");
        job.expect_dialog("Form_H_PRI_S", [&] {
            job.fill("HI01", "20");
            job.fill("NEN01", "２０２４");
            job.click("SpeedButton1");
            job.click("CheckBox5");
            job.click("SpeedButton1");
            job.click("BitBtn1");
        });
        job.press(F11);
    }
    /// No text of the papers printed so far is cut, over another or off the paper. The seal stands over the issuer's
    /// lines, and the budget's staff captions end in a "；" that only touches a name.
    void expect_whole_papers() {
        for (const auto& printed : job.printer.jobs) {
            QStringList overlaps = printed.document.overlapping_texts();
            overlaps.removeIf([](const QString& pair) { return pair.endsWith("｜印") || pair.contains("担当；｜"); });
            EXPECT_THAT(overlaps, IsEmpty()) << printed.document.name.toStdString();
            EXPECT_THAT(printed.document.cut_texts(), IsEmpty()) << printed.document.name.toStdString();
        }
    }
    QStringList printed(int job_number) { return job.printer.jobs.at(job_number).document.texts(); }
    /// Without a preview, each paper of a request is a printer's job of its own.
    void print_on_paper() { job.find<ui::CheckBox>("PREVIEW_CK").set_checked(false); }
    /// The same in both databases, for rows and lines.
    QStringList stamps() {
        const QString sql =
            "select T_CD_2, HT_NO, H_DATE from DAT_JIKKOU union select T_CD_2, HT_NO, H_DATE from DAT_JIKKOU_MEISAI";
        EXPECT_EQ(job.work_rows(sql), job.rows(sql));
        return job.rows(sql);
    }

    sys::FixedClock clock{QDate{2024, 4, 15}};
    test::SmallJob job;
    const QString issued = "7|3|2024/04/01";
};

TEST_F(Slips, EveryFormAddsUpOnOnePageAndOnThree) {
    const QString many_lines = R"(
        insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, T_NAME02, TAN, J_KAZU, KIN_01, KIN_03, T_CD_2, HT_NO)
            select first 45 '77', 3, 1, 9, 0, '間柱', '杉 30×105', '本', 2, 500, 1000, 5, 0 from RDB$TYPES;
        update DAT_JIKKOU set KIN_03 = 205000, KIN_04 = 205000 where T_CD_2 = 5;)";
    for (const auto& [changes, net, gross, pages] :
         {std::tuple{QString{}, "160,000", "176,000", 1u}, {many_lines, "205,000", "225,500", 3u}}) {
        call_up(changes);
        print_on_paper();
        job.show_page("発注書発行");
        job.find<ui::CheckBox>("CheckBox2").set_checked(true);
        for (const char* format : {"請書･請求", "発･請書･請求(縦)", "発･請書･請求(横)", "現金清算書"}) {
            read_list(format);
            const size_t first = job.printer.jobs.size();
            print_all();
            const report::Document& slip = job.printer.jobs.at(first).document;
            EXPECT_EQ(slip.pages.size(), pages) << format;
            EXPECT_THAT(slip.pages.front().texts().join('|').toStdString(), testing::HasSubstr(gross)) << format;
            EXPECT_THAT(slip.texts(), Contains(net)) << format;
            if (QString{format} == "請書･請求") {
                EXPECT_THAT(slip.pages.back().texts(), Contains(QString{"%1/%1"}.arg(pages)))
                    << "every page says which";
            }
        }
    }
    for (const auto& printed : job.printer.jobs) EXPECT_THAT(printed.document.cut_texts(), IsEmpty());
    EXPECT_THAT(stamps(), ElementsAre("5|0|NULL", issued)) << "a trial print stamps nothing";
}

// A trader's telephone and fax typed in full-width digits, at the length that their columns keep, shrink into their
// places rather than run over each other and past the box or the paper. The seal stands over the issuer's lines.
TEST_F(Slips, ATradersLongestTelephoneAndFaxStayInTheirPlaces) {
    call_up(
        "update MAS_SIIRE set T_TEL = '０５４－０００－５１０１（代）内線１２３', T_FAX = "
        "'０５４－０００－５１０２（代）内線４５６';");
    print_on_paper();
    job.show_page("発注書発行");
    job.find<ui::CheckBox>("CheckBox2").set_checked(true);  // a trial print, which leaves the orders to print again
    for (const char* format : {"請書･請求", "発･請書･請求(縦)", "発･請書･請求(横)"}) {
        read_list(format);
        const size_t first = job.printer.jobs.size();
        print_all();
        EXPECT_GT(job.printer.jobs.size(), first) << format;
    }
    expect_whole_papers();
}

// Terms longer than the form's place for them shrink into it, on every form, rather than losing their last lines.
TEST_F(Slips, LongTermsShrinkIntoEveryForm) {
    call_up();
    print_on_paper();
    job.show_page("発注書発行");
    job.find<ui::CheckBox>("CheckBox2").set_checked(true);
    QStringList terms;
    for (int line = 1; line <= 20; ++line) {
        terms << QString::number(line) + "；" + QString{"工事は図面および仕様書に基づき工期内に完成し"}.repeated(3);
    }
    job.expect_dialog("Form7", [&] {
        job.fill("Memo1", terms.join('\n'));
        job.click("BitBtn1");
    });
    job.click("Button18");
    for (const char* format : {"内容確認書", "請書･請求", "注文請書", "発･請書･請求(縦)", "発･請書･請求(横)"}) {
        read_list(format);
        const size_t first = job.printer.jobs.size();
        print_all();
        EXPECT_GT(job.printer.jobs.size(), first) << format;
    }
    expect_whole_papers();
}

// The company's name, which its settings keep at any length up to 255 characters, shrinks into the line that addresses
// it on the return part of the order form and on the completion report.
TEST_F(Slips, ALongCompanyNameIsAddressedOnItsLine) {
    call_up(
        QString{"update LOOK_KIHON set NAME = '%1' where CD = -1003;"}.arg(QString{"青葉ホーム株式会社"}.repeated(8)));
    print_on_paper();
    job.show_page("発注書発行");
    read_list("請書･請求");
    print_all();
    ASSERT_EQ(job.printer.jobs.size(), 2u);
    expect_whole_papers();
}

TEST_F(Slips, EachDatesOrderGetsItsOwnLinesAndANumberThatNoPcHasUsed) {
    call_up(R"(
        insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, H_DATE, KIN_03, KIN_04) values ('77', 302, 5, '2024-05-01', 7000, 7000);
        insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, T_NAME01, KIN_03, T_CD_2, H_DATE)
            values ('77', 3, 2, '後日の分', 7000, 5, '2024-05-01');)");
    print_on_paper();
    read_list("注文請書");
    job.screenshot("issue");
    job.shared().run("insert into DAT_JIKKOU (K_NO, T_CD_2, HT_NO) values ('77', 9, 8)");
    job.expect_dialog("Form6", [&] {
        test::click_cell(job.grid("DBGrid1"), 2, "S_NAME");
        job.click("BitBtn1");
    });
    // That PC's order is a change of the job's orders, which this PC's next registration would overwrite.
    job.expect_error("この工事の発注は他のパソコンで登録されています。");
    job.press(F11);

    EXPECT_THAT(printed(0), IsSupersetOf({"後日の分", "工事番号;77 発注番号;9", "注文日付;  2024年4月15日"}));
    EXPECT_THAT(printed(0), Not(Contains("土台")));
    EXPECT_THAT(printed(1), Contains("【302:大工工事】　発注番号;77-9"));
    const QString stamped = "select count(*) from DAT_JIKKOU where HT_NO = 9";
    EXPECT_THAT(job.rows(stamped) + job.work_rows(stamped), ElementsAre("0", "0"));
    EXPECT_THAT(test::column_texts(job.grid("DBGrid6"), "KIN_04"), ElementsAre("160,000", "7,000"));
}

TEST_F(Slips, EveryLineThatIsStampedStandsOnTheSlip) {
    // An unpriced line makes no budget row for its work type.
    call_up(R"(
        insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, KAMOKU, T_NAME01, T_CD_2, HT_NO)
            values ('77', 4, 2, 0, '残材の引取り', 5, 0);)");
    read_list("注文請書");
    job.fill("NEN05", "H36");
    const QStringList unstamped = stamps();
    job.fill("E_TAX_RATE", "1O");
    job.expect_error("「消費税率」には数値を入力してください。");
    job.press(F11);
    EXPECT_EQ(job.focused(), "E_TAX_RATE");
    EXPECT_EQ(job.text("E_TAX_RATE"), "1O");
    EXPECT_EQ(stamps(), unstamped);
    EXPECT_TRUE(job.printer.jobs.empty());
    job.fill("E_TAX_RATE", "１０");
    print_all();
    EXPECT_THAT(printed(0), IsSupersetOf({"土台", "残材の引取り", "注文日付;  2024年4月15日"}));
    ASSERT_EQ(job.printer.jobs.size(), 1u) << "one preview of the order's papers";
    EXPECT_EQ(job.printer.jobs[0].document.pages.size(), 2u) << "the slip and one completion report";
    EXPECT_THAT(stamps(), ElementsAre("5|4|2024/04/15", issued));
}

// The office writes its own checks with whatever editor it has: they print as written, or are refused by the file.
TEST_F(Slips, TheCompletionReportPrintsItsChecksAsTheirFileWasSaved) {
    call_up();
    read_list("注文請書");
    sys::write_bytes("完了報告書.TXT", QString{"雨樋の清掃\r\n"}.toUtf8().chopped(3));
    job.expect_dialog("Form6", [&] {
        job.click("SpeedButton2");
        job.click("BitBtn1");
    });
    job.expect_error(sys::resolve("完了報告書.TXT") + " の 1 行目に、UTF-8 でも Shift_JIS でもない文字があります。");
    job.press(F11);
    EXPECT_TRUE(job.printer.jobs.empty());

    sys::write_bytes("完了報告書.TXT", QString{"雨樋の清掃\r\n"}.toUtf8());
    print_all();
    ASSERT_EQ(job.printer.jobs.size(), 1u);
    EXPECT_TRUE(printed(0).join('\n').contains("雨樋の清掃")) << printed(0).join('\n').toStdString();
}

TEST_F(Slips, TheOrderDateIsTheYearItsDigitsSpellAndAYearOfLettersIsRefused) {
    call_up();
    read_list("注文請書");
    const QStringList unstamped = stamps();
    job.fill("NEN05", "abc");
    job.expect_dialog("Form6", [&] {
        job.click("SpeedButton2");
        job.click("BitBtn1");
    });
    job.expect_error("「発注日付」の日付が不正です。");
    job.press(F11);
    EXPECT_EQ(job.focused(), "NEN05");
    EXPECT_EQ(job.text("NEN05"), "abc");
    EXPECT_TRUE(job.printer.jobs.empty());
    EXPECT_EQ(stamps(), unstamped);

    job.fill("NEN05", "２０２５");
    print_all();
    EXPECT_EQ(job.text("NEN05"), "2025");
    EXPECT_THAT(printed(0), Contains("注文日付;  2025年4月15日"));
    EXPECT_THAT(stamps(), ElementsAre("5|4|2025/04/15", issued));
}

// A slip goes to the trader as printed: a rate that is no tax rate, or a planned date that is no date, never reaches
// paper.
TEST_F(Slips, ATaxRateOrAPlannedDateThatIsNoneIsRefusedBeforeAnyPaper) {
    call_up();
    print_on_paper();
    read_list("注文請書");
    const QStringList unstamped = stamps();
    const struct {
        const char* field;
        QStringList typed;
        const char* message;
    } cases[] = {
        {"E_TAX_RATE", {"-5"}, "「消費税率」には0から100までの数を入力してください。"},
        {"E_TAX_RATE", {"99999999999"}, "「消費税率」には0から100までの数を入力してください。"},
        {"NEN03", {"2024", "4", "31"}, "「土台敷」の日付が不正です。"},
        {"NEN02", {"abc", "7", "1"}, "「上棟日」の日付が不正です。"},
    };
    for (const auto& [field, typed, message] : cases) {
        SCOPED_TRACE(field);
        const QString name{field};
        const QStringList fields = name.startsWith("NEN") ? QStringList{name, QString{name}.replace("NEN", "TUKI"),
                                                                        QString{name}.replace("NEN", "HI")}
                                                          : QStringList{name};
        QStringList before;
        for (int i = 0; i < fields.size(); ++i) {
            before << job.text(fields[i]);
            job.fill(fields[i], typed[i]);
        }
        job.expect_error(message);
        job.press(F11);
        EXPECT_EQ(job.focused(), field);
        EXPECT_EQ(job.text(field), typed[0]);
        for (int i = 0; i < fields.size(); ++i) job.fill(fields[i], before[i]);
    }
    // The frame goes up on the sill.
    for (const auto& [field, typed] : {std::pair{"NEN03", "2024"},
                                       {"TUKI03", "6"},
                                       {"HI03", "3"},
                                       {"NEN02", "2024"},
                                       {"TUKI02", "6"},
                                       {"HI02", "1"}}) {
        job.fill(field, typed);
    }
    job.expect_error("「上棟日」が「土台敷」より前になっています。");
    job.press(F11);
    EXPECT_EQ(job.focused(), "NEN02");
    job.fill("HI02", "");
    EXPECT_TRUE(job.printer.jobs.empty());
    EXPECT_EQ(stamps(), unstamped);

    job.fill("NEN03", "２０２４");
    job.fill("TUKI03", "６");
    job.fill("HI03", "３");
    job.fill("NEN02", "2024");
    job.fill("TUKI02", "6");
    print_all();
    EXPECT_THAT(printed(0), Contains("土台敷；'2024/6/3'"));
    EXPECT_THAT(printed(0).join('|').toStdString(), Not(testing::HasSubstr("上 棟 日")))
        << "a date filled in part is a blank one";
}

TEST_F(Slips, EachWorkTypeIsOrderedAndStampedByItself) {
    call_up(R"(
        update DAT_JIKKOU set T_CD_2 = 5, HT_NO = null, H_DATE = null where KOUSYU = 302;
        update DAT_JIKKOU_MEISAI set T_CD_2 = 5, HT_NO = null, H_DATE = null where M_KUBUN = 2;)");
    print_on_paper();
    job.show_page("発注書発行");
    job.click("CheckBox5");
    job.click("CheckBox13");
    read_list("発･請書･請求(横)");
    print_all();
    ASSERT_EQ(job.printer.jobs.size(), 6u);
    EXPECT_THAT(printed(0), testing::AllOf(Contains("土台"), Not(Contains("建方"))));
    EXPECT_THAT(printed(3), testing::AllOf(Contains("建方"), Not(Contains("土台"))));
    EXPECT_THAT(stamps(), ElementsAre("5|4|2024/04/15", "5|5|2024/04/15", issued));
}

TEST_F(Slips, TheListOfOrdersTakesTheRoomItsRowsNeed) {
    QString traders;
    for (int trader = 20; trader < 34; ++trader) {
        traders +=
            QString{
                "insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, HT_NO, KIN_03, KIN_04, KIN_05)"
                " values ('77', 402, %1, 0, 1000, 1000, 1000);"}
                .arg(trader);
    }
    const auto list = [&]() -> const ui::Grid& { return job.grid("DBGrid6"); };
    const auto lines = [&]() -> const ui::Grid& { return job.grid("DBGrid5"); };
    call_up();
    read_list("発･請書･請求(縦)");
    ASSERT_LT(list().dataset().count(), 5);
    EXPECT_GT(lines().height(), 3 * list().height()) << "the lines have the rest";
    job.screenshot("few");

    call_up(traders);
    read_list("発･請書･請求(縦)");
    ASSERT_GE(list().dataset().count(), 15);
    EXPECT_GE(lines().height(), lines().height_for_rows(lines().dataset().count())) << "the lines keep theirs in sight";
    EXPECT_GT(list().height(), 2 * lines().height());
    job.screenshot("many");
}

TEST_F(Slips, TheMarkedOrdersAreOnePreviewAndTakeNumbersInTurn) {
    call_up(R"(
        update DAT_JIKKOU set T_CD_2 = 5, HT_NO = null, H_DATE = null where KOUSYU = 302;
        update DAT_JIKKOU_MEISAI set T_CD_2 = 5, HT_NO = null, H_DATE = null where M_KUBUN = 2;)");
    job.show_page("発注書発行");
    job.click("CheckBox5");
    read_list("発･請書･請求(縦)");
    print_all();
    ASSERT_EQ(job.printer.jobs.size(), 1u);
    const report::Document& preview = job.printer.jobs[0].document;
    ASSERT_EQ(preview.pages.size(), 8u) << "three papers and a completion report of each order";
    const auto page = [&](int index) { return preview.pages.at(index).texts().join('|').toStdString(); };
    EXPECT_THAT(page(0), testing::HasSubstr("発注番号；4"));
    EXPECT_THAT(page(3), testing::HasSubstr("発注番号;77-4"));
    EXPECT_THAT(page(4), testing::HasSubstr("発注番号；5"));
    EXPECT_THAT(stamps(), ElementsAre("5|4|2024/04/15", "5|5|2024/04/15", issued));
}

// The stamps are this PC's own changes to the job: a registration after them goes through. Another PC's change of the
// orders since the job was called up is never taken for the stamps': made before the first stamp, it refuses the
// print before anything is stamped; made during the stamps, it refuses the next registration. Either way it stays.
TEST_F(Slips, StampsOfSeveralOrdersLeaveTheJobRegistrableHereAndNotOverAnotherPcs) {
    const QString waiting = R"(
        update DAT_JIKKOU set T_CD_2 = 5, HT_NO = null, H_DATE = null where KOUSYU = 302;
        update DAT_JIKKOU_MEISAI set T_CD_2 = 5, HT_NO = null, H_DATE = null where M_KUBUN = 2;
        update DAT_JIKKOU set HT_NO = 0, H_DATE = null where T_CD_2 = 5 and KOUSYU <> 302;
        update DAT_JIKKOU_MEISAI set HT_NO = 0, H_DATE = null, T_NAME03 = null where T_CD_2 = 5 and M_KUBUN <> 2;)";
    const QString other_pcs_change = "update DAT_JIKKOU_MEISAI set T_NAME03 = '他' where M_KUBUN = 1";
    const QString refused = "この工事の発注は他のパソコンで登録されています。\n工事を呼び出し直してください。";
    const struct {
        const char* other_pc;
        int at_stamp;  // the stamp at whose start another PC changes a line; 0 before the print, -1 for none
    } cases[] = {{"no other PC", -1},
                 {"another PC before the print", 0},
                 {"another PC at the first stamp", 1},
                 {"another PC at the second stamp", 2}};
    for (const auto& [other_pc, at_stamp] : cases) {
        SCOPED_TRACE(other_pc);
        const bool print_refused = at_stamp == 0 || at_stamp == 1;  // the first stamp looks before it writes
        call_up(waiting);
        job.show_page("発注書発行");
        job.click("CheckBox5");
        read_list("発･請書･請求(縦)");
        if (at_stamp == 0) job.shared().run(other_pcs_change);
        int stamp = 0;
        job.desk().shared.set_observer([&](const QString& sql) {
            if (sql.startsWith("update DAT_KOUJI") && ++stamp == at_stamp) job.shared().run(other_pcs_change);
        });
        job.expect_dialog("Form6", [&] {
            job.click("SpeedButton2");
            job.click("BitBtn1");
        });
        if (print_refused) job.expect_error(refused);
        job.press(F11);
        job.desk().shared.set_observer({});
        if (print_refused) {
            const QString stamped = "select count(*) from DAT_JIKKOU_MEISAI where HT_NO > 3";
            EXPECT_THAT(job.rows(stamped) + job.work_rows(stamped), ElementsAre("0", "0"));
        } else {
            ASSERT_THAT(stamps(), ElementsAre("5|4|2024/04/15", "5|5|2024/04/15", issued));
        }
        EXPECT_FALSE(job.desk().local.is_unregistered()) << "the shared database holds what the work tables hold";
        if (at_stamp >= 0) {
            job.expect_error(refused);
            job.press(F3);
            EXPECT_THAT(job.rows("select distinct T_NAME03 from DAT_JIKKOU_MEISAI where M_KUBUN = 1"),
                        ElementsAre("他"));
        } else {
            for (int time = 0; time < 2; ++time) job.register_orders();
        }
    }
}

TEST_F(Slips, ANumberThatAnotherPcTookMeanwhileIsNotStamped) {
    call_up();
    read_list("日本法令書式");
    job.desk().shared.set_observer([&](const QString& sql) {
        if (sql.startsWith("update DAT_KOUJI")) job.shared().run("update DAT_JIKKOU set HT_NO = 4 where KOUSYU = 302");
    });
    job.expect_dialog("Form_H_PRI_S", [&] {
        job.expect_error("他のパソコンで使われました");
        job.click("SpeedButton1");
        job.click("BitBtn1");
    });
    job.press(F11);
    const QString number = "select HT_NO from DAT_JIKKOU where T_CD_2 = 5";
    EXPECT_THAT(job.rows(number) + job.work_rows(number), ElementsAre("0", "0"));
}

TEST_F(Slips, AFailedPrintOrStampLeavesTheOrderWaiting) {
    call_up();
    read_list("現金清算書");
    job.click("PREVIEW_CK");
    job.printer.printer_fails_after = 0;
    job.expect_dialog("Form6", [&] {
        job.click("SpeedButton2");
        job.click("BitBtn1");
    });
    job.expect_error("印刷できませんでした。");
    job.press(F11);
    EXPECT_THAT(stamps(), ElementsAre("5|0|NULL", issued));

    job.printer.printer_fails_after.reset();
    job.desk().shared.set_observer([](const QString& sql) {
        if (sql.startsWith("update DAT_JIKKOU_MEISAI")) throw Failure{"切断"};
    });
    job.expect_dialog("Form6", [&] {
        job.click("SpeedButton2");
        job.click("BitBtn1");
    });
    job.expect_error("切断");
    job.press(F11);
    EXPECT_THAT(stamps(), ElementsAre("5|0|NULL", issued));
}

TEST_F(Slips, AStampIsWholeInBothDatabasesOrInNeither) {
    for (const bool in_the_work_tables : {false, true}) {
        SCOPED_TRACE(in_the_work_tables ? "the work tables" : "the shared database");
        call_up();
        read_list("現金清算書");
        job.click("PREVIEW_CK");
        EXPECT_GT(job.fail_each_write(
                      in_the_work_tables ? job.desk().local : job.desk().shared, [&] { print_all(); },
                      [&] { EXPECT_THAT(stamps(), ElementsAre("5|0|NULL", issued)); }),
                  0);
        EXPECT_THAT(stamps(), ElementsAre("5|4|2024/04/15", issued));
        job.shared().run("update DAT_JIKKOU set HT_NO = 0, H_DATE = null where T_CD_2 = 5");
        job.shared().run("update DAT_JIKKOU_MEISAI set HT_NO = 0, H_DATE = null where T_CD_2 = 5");
    }
}

// The dialog shows the terms that the slips print: what an earlier opening left unsaved is gone.
TEST_F(Slips, TheTermsDialogShowsTheTermsAsStored) {
    call_up();
    job.show_page("発注書発行");
    QString usual;
    job.expect_dialog("Form7", [&] {
        usual = job.text("Memo1");
        job.fill("Memo1", "下書き");
        job.click("BitBtn2");
    });
    job.click("Button18");
    job.expect_dialog("Form7", [&] {
        EXPECT_EQ(job.text("Memo1"), usual);
        EXPECT_TRUE(usual.startsWith("要領"));
        job.click("BitBtn2");
    });
    job.click("Button18");
    EXPECT_FALSE(sys::file_exists("発注書.doc"));

    // Emptied, the terms are gone from the slips too.
    job.expect_dialog("Form7", [&] {
        job.fill("Memo1", "");
        job.click("BitBtn1");
    });
    job.click("Button18");
    job.expect_dialog("Form7", [&] {
        EXPECT_EQ(job.text("Memo1"), "");
        job.click("BitBtn2");
    });
    job.click("Button18");
    read_list("内容確認書");
    print_all();
    EXPECT_THAT(printed(0), Contains("緑野木材株式会社 御中"));
    EXPECT_FALSE(printed(0).join('|').contains("１；工事は"));
}

TEST_F(Slips, AReissueCarriesItsOwnDateAndTheCompanysTerms) {
    call_up();
    job.show_page("発注書発行");
    job.expect_dialog("Form7", [&] {
        job.fill("Memo1", "当社の条件");
        job.click("BitBtn1");
    });
    job.click("Button18");
    job.click("CheckBox9");
    read_list("内容確認書");
    print_all();
    EXPECT_THAT(printed(0),
                IsSupersetOf({"注文日付;  2024年4月1日", "当社の条件", "梁", "建方", "税込注文金額 275,000 円"}));
    EXPECT_THAT(stamps(), ElementsAre("5|0|NULL", issued));
}

TEST_F(Slips, TheStatutoryFormStampsTheDialogsDateOnce) {
    call_up();
    print_statutory_form();

    // Each print is one preview of the trader's four papers: the order, the acceptance, the copy and the breakdown.
    ASSERT_EQ(job.printer.jobs.size(), 2u);
    const auto page = [&](int print, int paper) { return job.printer.jobs[print].document.pages.at(paper).texts(); };
    for (const auto& [print, paper] : {std::pair{0, 0}, {0, 2}, {1, 0}}) {
        EXPECT_THAT(page(print, paper),
                    IsSupersetOf({"発注番号；4", "発注日付:2024年4月20日", "176,000円", "16,000円"}));
    }
    EXPECT_THAT(page(0, 3), Contains("10,000"));
    EXPECT_THAT(page(1, 3), Not(Contains("10,000")));
    EXPECT_THAT(stamps(), ElementsAre("5|4|2024/04/20", issued));
}

// A trader's name and the job's staff at the length that their columns keep shrink into their places on the statutory
// order, its breakdown and the budget summary, rather than being cut or running off the paper.
TEST_F(Slips, TheLongestNamesStayOnTheStatutoryFormsAndTheBudgetSummary) {
    const QString staff = QString{"現場管理担当者"}.repeated(6).left(40);
    call_up(
        QString{"update MAS_SIIRE set T_NAME01 = '%1';"
                "update DAT_KOUJI set TANTOU_NAME01 = '%2', TANTOU_NAME02 = '%2', TANTOU_NAME03 = '%2';"}
            .arg(QString{"緑野木材建設工業株式会社"}.repeated(9).left(100), staff));
    print_on_paper();
    print_statutory_form();
    job.show_page("予算集計表");
    job.press(F11);
    ASSERT_GE(job.printer.jobs.size(), 2u);
    expect_whole_papers();
}

TEST_F(Slips, TheStatutoryFormRefusesATaxRateOrATermThatIsNoNumberBeforeItStamps) {
    call_up();
    read_list("日本法令書式");
    const QStringList unstamped = stamps();
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"E_TAX_RATE", "abc", "「消費税率」には数値を入力してください。"},
        {"E_TAX_RATE", "-5", "「消費税率」には0から100までの数を入力してください。"},
        {"E_TAX_RATE", "99999999999", "「消費税率」には0から100までの数を入力してください。"},
        {"NEN01", "abc", "「発注日付」の日付が不正です。"},
        {"SaNumEdit2", "x", "「現金」には数値を入力してください。"},
        {"SaNumEdit4", "-1", "「サイト」には0から999までの数を入力してください。"},
        {"SaNumEdit5", "ab", "「履行遅滞の遅延利息年　％」には数値を入力してください。"},
        {"SaNumEdit7", "-1", "「瑕疵担保期間　年」には1900から2100までの数を入力してください。"},
    };
    job.expect_dialog("Form_H_PRI_S", [&] {
        for (const auto& [field, typed, message] : cases) {
            job.expect_refused(field, typed, message, [&] { job.click("SpeedButton1"); });
        }
        // A refused print leaves the issue page's date and rate as they were, though the dialog's date is another.
        job.fill("NEN01", "2025");
        job.expect_refused("E_TAX_RATE", "abc", "「消費税率」には数値を入力してください。",
                           [&] { job.click("SpeedButton1"); });
        job.click("BitBtn1");
    });
    job.press(F11);
    EXPECT_TRUE(job.printer.jobs.empty());
    EXPECT_EQ(stamps(), unstamped);
    EXPECT_EQ(job.text("NEN05") + '|' + job.text("E_TAX_RATE"), "2024|10");
}

// The company's terms are kept figure by figure: closing stores those that this PC has changed, and none that another
// PC has stored since the dialog read it.
TEST_F(Slips, TheStatutoryTermsKeepWhatAnotherPcStoredMeanwhile) {
    call_up();
    read_list("日本法令書式");
    const auto figures = [&] { return job.rows("select CD, JOUHOU from LOOK_KIHON where CD < -19000 order by CD"); };
    const auto other_pc_stores = [&](int code, const QString& figure) {
        common::CodeTable{job.shared(), "LOOK_KIHON"}.replace(code, {{"JOUHOU", figure}});
    };
    job.expect_dialog("Form_H_PRI_S", [&] {
        other_pc_stores(-19005, "3");
        job.fill("SaNumEdit6", "2.5");
        job.click("BitBtn1");
    });
    job.press(F11);
    EXPECT_THAT(figures(), IsSupersetOf({"-19005|3", "-19006|2.5"}));

    job.expect_dialog("Form_H_PRI_S", [&] {
        EXPECT_EQ(job.text("SaNumEdit5"), "3");
        other_pc_stores(-19006, "4");
        job.fill("SaNumEdit6", "5");
        job.expect_error("法令発注書の条件は、他のパソコンで変更されています。");
        job.click("BitBtn1");
    });
    job.press(F11);
    EXPECT_THAT(figures(), IsSupersetOf({"-19005|3", "-19006|4"}));
}

TEST_F(Slips, TheStatutoryTermsAreJudgedWhereTheyAreKept) {
    call_up();
    read_list("日本法令書式");
    const auto figures = [&] { return job.rows("select CD, JOUHOU from LOOK_KIHON where CD < -19000 order by CD"); };
    const QStringList before = figures();
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } refused[] = {
        {"SaNumEdit1", "ab", "「部分払いがある場合は出来高の　％」には数値を入力してください。"},
        {"SaNumEdit1", "-1", "「部分払いがある場合は出来高の　％」には0から99までの数を入力してください。"},
        {"SaNumEdit5", "-5", "「履行遅滞の遅延利息年　％」には0から100までの数を入力してください。"},
        {"SaNumEdit6", "２.５x", "「過払いの返還利息　年　％」には数値を入力してください。"},
        {"SaNumEdit6", "101", "「過払いの返還利息　年　％」には0から100までの数を入力してください。"},
        {"SaNumEdit7", "9999", "「瑕疵担保期間　年」には1900から2100までの数を入力してください。"},
        {"SaNumEdit8", "13", "「瑕疵担保期間　年　月」には1から12までの数を入力してください。"},
        {"SaNumEdit3", "-5", "「手形」には0から100までの数を入力してください。"},
        {"SaNumEdit10", "0", "「支払日」には1から31までの数を入力してください。"},
        {"E_TAX_RATE", "150", "「消費税率」には0から100までの数を入力してください。"},
    };
    job.expect_dialog("Form_H_PRI_S", [&] {
        for (const auto& [field, typed, message] : refused) {
            job.expect_refused(field, typed, message, [&] { job.click("BitBtn1"); },
                               {.then = [&] { EXPECT_EQ(figures(), before); }});
        }
        for (const auto& [field, typed] :
             {std::pair{"SaNumEdit1", "９０"}, {"SaNumEdit6", "2.5"}, {"SaNumEdit7", "2030"}, {"SaNumEdit8", ""}}) {
            job.fill(field, typed);
        }
        job.click("BitBtn1");
    });
    job.press(F11);
    EXPECT_THAT(figures(), IsSupersetOf({"-19001|９０", "-19006|2.5", "-19007|2030"}));
    EXPECT_EQ(statutory_figures(job.shared())[7], "") << "an empty figure stays empty, with or without its row";

    job.expect_dialog("Form_H_PRI_S", [&] {
        EXPECT_EQ(job.text("SaNumEdit1"), "９０");
        EXPECT_EQ(job.text("SaNumEdit6"), "2.5");
        EXPECT_EQ(job.text("SaNumEdit7"), "2030");
        job.click("BitBtn1");
    });
    job.press(F11);
}

// A share or a term is printed as the number that the dialog took, however it was typed.
TEST_F(Slips, TheStatutoryFormPrintsTheSharesAndTheTermAsTheNumbersTyped) {
    call_up();
    read_list("日本法令書式");
    job.expect_dialog("Form_H_PRI_S", [&] {
        job.fill("SaNumEdit2", "70.");
        job.fill("SaNumEdit3", "３０");
        job.fill("SaNumEdit4", "90.");
        job.click("SpeedButton1");
        job.click("BitBtn1");
    });
    job.press(F11);
    ASSERT_FALSE(job.printer.jobs.empty());
    EXPECT_THAT(printed(0), Contains("現金70％ 手形30％(サイト90日)"));
}

TEST_F(Slips, TheStatutoryFormKeepsItsStampAndItsFiguresEachWhole) {
    call_up();
    read_list("日本法令書式");
    const auto figures = [&] { return job.rows("select CD, JOUHOU from LOOK_KIHON order by CD"); };
    const QStringList figures_before = figures();
    const QStringList stamps_before = stamps();
    std::vector<std::pair<QStringList, QStringList>> after_failures;
    // The stamp's writes: the company's figures are written only where they change.
    EXPECT_GT(job.fail_each_write(
                  job.desk().shared,
                  [&] {
                      job.expect_dialog("Form_H_PRI_S", [&] {
                          job.fill("HI01", "20");
                          job.fill("NEN01", "24");
                          job.click("SpeedButton1");
                          job.click("BitBtn1");
                      });
                      job.press(F11);
                  },
                  [&] { after_failures.emplace_back(stamps(), figures()); }),
              4);
    EXPECT_THAT(stamps(), ElementsAre("5|4|2024/04/20", issued));
    // The figures are remembered once the slips are out: a failure there keeps the stamp, and the figures before.
    for (const auto& [stamps_then, figures_then] : after_failures) {
        EXPECT_THAT(stamps_then, AnyOf(stamps_before, stamps()));
        EXPECT_THAT(figures_then, AnyOf(figures_before, figures()));
    }
}

TEST_F(Slips, PaperSizeAndStampBoxFollowThePrinterAndTheCompany) {
    job.set_setting("stamp_box_company", "青葉");
    call_up("update DAT_JIKKOU set S_DATE_01 = '2024-03-20', E_DATE_01 = '2024-05-20' where KOUSYU = 301;");
    print_on_paper();
    job.choose("RadioGroup2", "A3縦");
    job.press(F11);
    job.show_page("発注工程表");
    job.printer.answer->paper = QPageSize::A3;
    job.press(F11);
    for (const auto& printed : job.printer.jobs) EXPECT_EQ(printed.document.paper, report::a3_portrait);

    read_list("発･請書･請求(縦)");
    print_all();
    EXPECT_THAT(printed(3), Contains("印　紙"));
    EXPECT_THAT(printed(2) + printed(4), Not(Contains("印　紙")));
}

TEST_F(Slips, StagesShareTheOrderAmountAndReachInvoiceAndChart) {
    const QString stages =
        "select S_DATE_0, E_DATE_0, KINSATEI_01, KIN_DEKI_01, KINSATEI_02, KIN_DEKI_02 from DAT_JIKKOU where T_CD_2 = "
        "5";
    call_up();
    print_on_paper();
    job.press(F6);
    EXPECT_THAT(printed(0), IsSupersetOf({"山田様邸 協力業者リスト", "緑野木材株式会社"}));

    job.show_page("発注工程表");
    job.expect_dialog("Form_KOUKI2", [&] {
        job.fill("NEN01", "H36\n5\n1\n\n\n\n33");
        job.fill("KOUTEI_02", "建方\n2024\n6\n3\n\n\n\n67");
        job.click("BitBtn1");
    });
    job.press(F10);
    EXPECT_THAT(job.work_rows(stages), ElementsAre("2024/05/01|2024/06/03|33|52000|67|108000"));
    job.screenshot("schedule");
    job.press(F11);
    EXPECT_THAT(printed(1), IsSupersetOf({"搬入 5/1", "建方 6/3", "7月"}));

    job.show_page("発注書発行");
    job.expect_message("登録して下さい。");
    job.click("Button16");
    job.register_orders();
    read_list("発･請書･請求(縦)");
    print_all();
    EXPECT_THAT(printed(4), Contains("108000"));
    EXPECT_THAT(printed(4), Not(Contains("176,000")));

    job.show_page("発注工程表");
    job.expect_dialog("Form_KOUKI2", [&] {
        job.fill("E_KINSATEI_01", "100");
        job.fill("HI01", "0");
        job.expect_error("「1段階目の開始日」");
        job.find<ui::Button>("BitBtn1").click();
        job.fill("HI01", "2");
        // The completion day that the first call took from the start is before it now.
        job.expect_error("「1段階目の完了日」が「1段階目の開始日」より前になっています。");
        job.find<ui::Button>("BitBtn1").click();
        EXPECT_EQ(job.focused(), "NEN06");
        for (const char* part : {"NEN06", "TUKI06", "HI06"}) job.fill(part, "");
        job.fill("E_KIN_DEKI_01", "abc");
        job.expect_error("「1段階目の出来高金額」には数値を入力してください。");
        job.find<ui::Button>("BitBtn1").click();
        job.fill("E_KIN_DEKI_01", "160000");
        job.fill("HI01", "");
        job.expect_error("「1段階目の開始日」は年・月・日をすべて入力してください。");
        job.find<ui::Button>("BitBtn1").click();
        EXPECT_EQ(job.focused(), "HI01");
        job.fill("HI01", "2");
        job.click("BitBtn1");
    });
    job.press(F10);
    EXPECT_THAT(job.work_rows(stages), ElementsAre("2024/05/02|2024/06/03|100|160000|NULL|NULL"));

    job.expect_dialog("Form_KOUKI2", [&] {
        job.expect_question("リセットしてよろしいですか？", Answer::yes);
        job.press(Qt::Key_Escape);
    });
    job.press(F10);
    EXPECT_THAT(job.work_rows(stages), ElementsAre("NULL|NULL|NULL|NULL|NULL|NULL"));
}

// Each refusal names the column's caption as the dialog heads it, and a name cannot outgrow its column.
TEST_F(Slips, AStageIsJudgedByTheCaptionsOfItsColumns) {
    const QString stages = "select KOUTEI_03, KOUTEI_05, S_DATE_02, KIN_DEKI_02 from DAT_JIKKOU where T_CD_2 = 5";
    call_up();
    job.show_page("発注工程表");
    job.expect_dialog("Form_KOUKI2", [&] {
        job.fill("KOUTEI_03", QString(30, u'基'));
        job.fill("KOUTEI_05", QString(50, u'a'));
        EXPECT_EQ(job.text("KOUTEI_03") + '|' + job.text("KOUTEI_05"), QString(20, u'基') + '|' + QString(40, u'a'));
        job.fill("NEN02", "２０２４\n６\n３");
        for (const char* part : {"NEN02", "TUKI07", "HI10"})
            EXPECT_EQ(job.find<ui::Edit>(part).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << part;
        job.screenshot("stages");
        const struct {
            const char* field;
            const char* typed;
            const char* message;
            const char* shown;
        } cases[] = {
            {"NEN02", "abc", "「2段階目の開始日」の日付が不正です。", "abc"},
            {"E_KIN_DEKI_02", "abc", "「2段階目の出来高金額」には数値を入力してください。", "abc"},
            // The chart shows no year beyond these.
            {"NEN02", "9999", "「2段階目の開始日」の年には1900から2100までの数を入力してください。", "9999"},
            // A date's edits take full-width letters in half width, as they take its digits.
            {"NEN07", "ｘ", "「2段階目の完了日」の日付が不正です。", "x"},
        };
        for (const auto& [field, typed, message, shown] : cases) {
            SCOPED_TRACE(field);
            const QString before = job.text(field);
            if (QString{field}.startsWith("NEN")) {
                job.fill(field, "2024");
                job.fill(QString{field}.replace("NEN", "TUKI"), "6");
                job.fill(QString{field}.replace("NEN", "HI"), "3");
            }
            job.fill(field, typed);
            job.expect_error(message);
            job.click("BitBtn1");
            EXPECT_EQ(job.focused(), field);
            EXPECT_EQ(job.text(field), shown);
            job.fill(field, before);
        }
        job.fill("NEN07", "");
        job.fill("TUKI07", "");
        job.fill("HI07", "");
        // A share is of the whole order, and a progress amount a whole sum of yen to be paid.
        for (const auto& [field, typed, message] :
             {std::tuple{"E_KINSATEI_02", "150", "「2段階目の出来高」には0から100までの数を入力してください。"},
              {"E_KIN_DEKI_02", "1234.5", "「2段階目の出来高金額」には整数を入力してください。"},
              {"E_KIN_DEKI_02", "-5", "「2段階目の出来高金額」には0から999999999999999までの数を入力してください。"}}) {
            SCOPED_TRACE(typed);
            job.fill(field, typed);
            job.expect_error(message);
            job.click("BitBtn1");
            EXPECT_EQ(job.focused(), field);
            job.fill(field, "");
        }
        job.fill("E_KIN_DEKI_02", "５０００");
        job.click("BitBtn1");
    });
    job.press(F10);
    EXPECT_THAT(job.work_rows(stages), ElementsAre(QString(20, u'基') + '|' + QString(40, u'a') + "|2024/06/03|5000"));

    // A name that is emptied is gone when the stage comes back.
    job.expect_dialog("Form_KOUKI2", [&] {
        job.fill("KOUTEI_03", "");
        job.click("BitBtn1");
    });
    job.press(F10);
    EXPECT_THAT(job.work_rows(stages), ElementsAre("NULL|" + QString(40, u'a') + "|2024/06/03|5000"));
}

// A stage comes back as the dialog showed it when it was left: what was emptied is gone, and a figure that the
// percentages would work out otherwise is refused rather than changed behind the user's back.
TEST_F(Slips, AStageComesBackAsItWasLeft) {
    const QString stages =
        "select KINSATEI_01, KIN_DEKI_01, KINSATEI_02, KIN_DEKI_02, S_DATE_02, E_DATE_02 from DAT_JIKKOU where T_CD_2 "
        "= 5";
    call_up();
    job.show_page("発注工程表");
    job.expect_dialog("Form_KOUKI2", [&] {
        job.fill("E_KINSATEI_01", "30");
        job.fill("E_KINSATEI_02", "12");
        job.fill("NEN02", "2024\n6\n3");
        job.click("BitBtn1");
    });
    job.press(F10);
    ASSERT_THAT(job.work_rows(stages), ElementsAre("30|48000|12|19000|2024/06/03|2024/06/03"));

    job.expect_dialog("Form_KOUKI2", [&] {
        for (const char* box : {"E_KINSATEI_02", "E_KIN_DEKI_02", "NEN02", "TUKI02", "HI02", "NEN07", "TUKI07", "HI07"})
            job.fill(box, "");
        const struct {
            QStringList typed;  // box, text, box, text ...
            const char* message;
            const char* focus;
        } cases[] = {
            {{"E_KIN_DEKI_01", "50000"},
             "「1段階目の出来高金額」は、出来高30％のとおり48,000円になります。",
             "E_KIN_DEKI_01"},
            {{"E_KINSATEI_01", "100", "E_KINSATEI_02", "20"},
             "「2段階目の出来高」は、1段階目までで出来高が100％になるため入力できません。",
             "E_KINSATEI_02"},
            {{"NEN03", "2026", "TUKI03", "9", "HI03", "13", "NEN08", "2025", "TUKI08", "2", "HI08", "28"},
             "「3段階目の完了日」が「3段階目の開始日」より前になっています。",
             "NEN08"},
        };
        for (const auto& [typed, message, focus] : cases) {
            SCOPED_TRACE(message);
            for (qsizetype at = 0; at < typed.size(); at += 2) job.fill(typed[at], typed[at + 1]);
            job.expect_error(message);
            job.find<ui::Button>("BitBtn1").click();
            EXPECT_EQ(job.focused(), focus);
            for (qsizetype at = 0; at < typed.size(); at += 2) job.fill(typed[at], "");
        }
        // Without its percentage, an amount stands as typed.
        job.fill("E_KIN_DEKI_02", "");
        job.fill("E_KIN_DEKI_01", "50000");
        job.click("BitBtn1");
    });
    job.press(F10);
    EXPECT_THAT(job.work_rows(stages), ElementsAre("NULL|50000|NULL|NULL|NULL|NULL"));
    job.expect_dialog("Form_KOUKI2", [&] {
        EXPECT_EQ(job.text("E_KINSATEI_01") + '|' + job.text("E_KIN_DEKI_01") + '|' + job.text("E_KIN_DEKI_02"),
                  "|50,000|");
        job.click("BitBtn3");
    });
    job.press(F10);
}

}  // namespace
