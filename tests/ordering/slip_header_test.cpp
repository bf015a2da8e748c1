#include "ordering/store/slip_settings.h"
#include "platform/system/clock.h"
#include "small_job.h"

namespace {

using namespace ui::keys;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class SlipHeader : public testing::Test, public test::SmallJob {
protected:
    QStringList stored_options() { return rows("select NAME, JOUHOU from LOOK_KIHON where CD > 32006 order by CD"); }
};

TEST_F(SlipHeader, TheCompanysOptionsOutlastAStartAndAReset) {
    show_page("発注書発行");
    fill("Edit47", "月末締");
    fill("Edit48", "要返送");
    choose("ComboBox1", "注文請書");
    choose("ComboBox2", "工種集計");
    press(F12);
    const QStringList options{"月末締|CheckBox5", "要返送|CheckBox5", "NULL|3", "NULL|1"};
    EXPECT_EQ(stored_options(), options);

    restart();
    press(F12);
    restart();
    reset();
    press(F12);
    EXPECT_EQ(stored_options(), options);
}

TEST_F(SlipHeader, TheOptionsAreSavedOnClosingWhollyOrNotAtAll) {
    const QStringList before = stored_options();
    const auto open = [&]() -> db::Connection& {
        restart();
        show_page("発注書発行");
        fill("Edit47", "月末締");
        fill("Edit48", "要返送");
        choose("ComboBox1", "注文請書");
        choose("ComboBox2", "工種集計");
        return window->shared();
    };
    EXPECT_GT(fail_each_write(
                  open, [&] { press(F12); }, [&] { EXPECT_EQ(stored_options(), before); }),
              5);
    EXPECT_NE(stored_options(), before);
}

// The options are the company's, and each PC saves on closing only those that it has changed: never one that
// another PC has saved since this one read it.
TEST_F(SlipHeader, ClosingSavesNoOptionOverAnotherPcs) {
    const auto other_pc_saves = [&](const QString& terms) {
        const ordering::SlipOptions read = ordering::load_slip_options(shared());
        ordering::SlipOptions changed = read;
        changed.payment_terms = terms;
        ordering::save_slip_options(shared(), read, changed);
    };
    const QString usual_note = "(＊)注文請書は４日以内にＦＡＸで返送してください。";
    show_page("発注書発行");
    other_pc_saves("月末締");
    press(F12);
    // This PC changed nothing, and the company had only the terms: the rest is kept as it was shown.
    EXPECT_EQ(stored_options(), (QStringList{"月末締|CheckBox5", usual_note + "|CheckBox5", "NULL|0", "NULL|0"}));

    restart();
    show_page("発注書発行");
    EXPECT_EQ(text("Edit47") + '|' + text("Edit48"), "月末締|" + usual_note);
    other_pc_saves("20日締");
    fill("Edit48", "要返送");
    press(F12);
    EXPECT_EQ(stored_options(), (QStringList{"20日締|CheckBox5", "要返送|CheckBox5", "NULL|0", "NULL|0"}))
        << "each changed its own";

    restart();
    show_page("発注書発行");
    other_pc_saves("15日締");
    fill("Edit47", "10日締");
    choose("ComboBox2", "工種集計");
    expect_error("発注書の条件・発注書式・集計方法は、他のパソコンで変更されています。");
    press(F12);
    EXPECT_EQ(stored_options(), (QStringList{"15日締|CheckBox5", "要返送|CheckBox5", "NULL|0", "NULL|0"}));
}

TEST_F(SlipHeader, TheTaxRateFollowsTheMonth) {
    shared().run("delete from LOOK_TAX_RATE");
    shared().run("insert into LOOK_TAX_RATE (E_DATE01, RATE) values ('2014-04-01', 8)");
    shared().run("insert into LOOK_TAX_RATE (E_DATE01, RATE) values ('2019-10-01', 12)");
    const sys::FixedClock clock{QDate{2019, 9, 30}};
    restart();
    show_page("発注書発行");
    EXPECT_EQ(text("E_TAX_RATE"), "12") << "a start takes the largest";

    reset();
    show_page("発注書発行");
    EXPECT_EQ(text("E_TAX_RATE"), "8");
    fill("TUKI05", "10");
    EXPECT_EQ(text("E_TAX_RATE"), "12");
}

TEST_F(SlipHeader, ASearchedJobBringsItsOffice) {
    shared().run("insert into LOOK_SITEN (CD, NAME, ADD1, FAX) values (3, '東支店', '東町1', '000')");
    shared().run("update DAT_KOUJI set KUBUN_11 = 3");
    expect_pick("work_sel", "K_NO", "77");
    press(F5);
    register_orders();
    EXPECT_THAT(rows("select SITEN_NO1 from DAT_KOUJI"), ElementsAre("2"));
    show_page("発注書発行");
    EXPECT_EQ(text("Edit35") + '|' + text("Edit37") + '|' + text("Edit46"), "東支店|東町1| FAX:000");

    expect_pick("Form_tantou_sel", "NAME", "管理者");
    double_click("Edit50");
    EXPECT_THAT(rows("select TANTOU_CD2, TANTOU_NAME02 from DAT_KOUJI"), ElementsAre("999|管理者"));

    shared().run("update DAT_KOUJI set KUBUN_11 = null");
    show_page("予算集計表");
    expect_pick("work_sel", "K_NO", "77");
    press(F5);
    register_orders();
    EXPECT_THAT(rows("select SITEN_NO1 from DAT_KOUJI"), ElementsAre("NULL"));
}

// The work-type picker lists the other work types for the company that the representative line names.
TEST_F(SlipHeader, ABranchOfficeGoesByTheBranchLinesOfTheSettingsUntilTheCompanyHeadsTheSlipsAgain) {
    set_setting("alternate_work_types_company", "東支店長");
    shared().run("insert into LOOK_KIHON (CD, NAME) values (-1010, '東支店長')");
    shared().run("insert into LOOK_KIHON (CD, NAME) values (-1004, '本社社長')");
    shared().run(
        "insert into LOOK_SITEN (CD, NAME, DAIHYOU, ZIP, ADD1, TEL) values (3, '東支店', '東', '100', '東町', '1')");
    shared().run("insert into MAS_KOUSYU (BL_KUBUN, BM_KUBUN, NAME01) values (8, 1, '別表工事')");
    shared().run("update DAT_KOUJI set KUBUN_11 = 3");
    const auto listed_work_types = [&] {
        show_page("発注内訳書");
        QStringList names;
        expect_dialog("Form_kou", [&] {
            names = test::column_texts(grid("DBGrid1"), "NAME01");
            press(Qt::Key_Escape);
        });
        test::double_click_cell(grid("DBGrid3"), 1, "CD");
        show_page("発注書発行");
        return names;
    };
    const auto header = [&] {
        return QStringList{text("Edit35"), text("Edit36"), text("Edit37"), text("Edit46")}.join('|');
    };

    expect_pick("work_sel", "K_NO", "77");
    press(F5);
    show_page("発注書発行");
    EXPECT_EQ(header(), "東支店|東|〒100 東町|TEL:1");
    EXPECT_THAT(listed_work_types(), ElementsAre("別表工事"));

    fill("E_CD_SITEN", "7");
    EXPECT_EQ(header(), "|本社社長||TEL:1") << "no such office: the company's lines, and the contact line as it was";
    EXPECT_THAT(listed_work_types(), Not(Contains("別表工事")));

    fill("E_CD_SITEN", "3");
    EXPECT_THAT(listed_work_types(), Not(Contains("別表工事"))) << "the switch stays on";

    choose("ComboBox1", "注文請書");
    press(F12);
    EXPECT_EQ(ordering::load_slip_options(shared()).format, 0) << "the company's choice, not the branch's";
}

TEST_F(SlipHeader, ACompanyWithoutOfficesBecomesOfficeOneWhenTheSlipsTurnBackToIt) {
    for (const char* company : {"", "本社"}) {
        SCOPED_TRACE(company);
        shared().run("delete from LOOK_SITEN");
        shared().run("delete from LOOK_KIHON where CD in (-1003, -1004)");
        shared().run("insert into LOOK_KIHON (CD, NAME) values (-1003, :NAME)", {{"NAME", db::null_if_empty(company)}});
        shared().run("insert into LOOK_KIHON (CD, NAME) values (-1004, '社長')");
        shared().run("update DAT_KOUJI set KUBUN_11 = 3");
        show_page("予算集計表");
        expect_pick("work_sel", "K_NO", "77");
        press(F5);
        EXPECT_EQ(rows("select CD, NAME, DAIHYOU, ADD1 from LOOK_SITEN"),
                  *company ? QStringList{"1|本社|社長|NULL"} : QStringList{});
    }
}

TEST_F(SlipHeader, F5FindsATradersSlip) {
    desk().local.run("update DAT_JIKKOU set HT_NO = 0");
    show_page("発注書発行");
    click("Button16");
    const db::Dataset& slips = grid("DBGrid6").dataset();
    expect_pick("trad_sen2", "T_CD", 7);
    press(F5);
    EXPECT_EQ(slips.record_number(), 2);

    expect_pick("trad_sen2", "T_CD", 9);
    expect_message("該当無し。");
    press(F5);
    EXPECT_EQ(slips.record_number(), 1);
}

}  // namespace
