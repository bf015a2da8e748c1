#include "sitesetup/sample/sample.h"

#include <gmock/gmock.h>

#include "platform/system/clock.h"
#include "platform/system/password.h"
#include "support/site.h"

namespace {

/// What the programs rely on, each as a query for the rows that break it.
const std::pair<const char*, const char*> conventions[] = {
    {"search keys are half width",
     "select T_KEY from (select T_KEY from MAS_TOKUI union all select T_KEY from MAS_SIIRE "
     "union all select CD_KEY from MAS_SYAIN) where octet_length(T_KEY) <> char_length(T_KEY)"},
    {"a customer's record has its rank and a salesperson",
     "select c.T_CD from MAS_TOKUI c left join DAT_SOVAN_S r on r.T_CD2 = c.T_CD and r.KU_06 = c.KU_RANK "
     "left join MAS_SYAIN s on s.CD = r.CD_TANTOU_1 and s.KU_E = 1 where s.CD is null"},
    {"a material has a work type, a unit and a trader",
     "select m.B_CD from MAS_BUZAI m "
     "left join MAS_KOUSYU_02 w on w.BL_KUBUN = m.BL_KUBUN and w.BM_KUBUN = m.BM_KUBUN "
     "left join LOOK_TANI u on u.NAME = m.TANI left join MAS_SIIRE t on t.T_CD = m.S_CD "
     "where w.CNT is null or u.CD is null or t.T_CD is null"},
    {"a parent line is marked, and is the sum of its children",
     "select p.M_NO from DAT_MITUMORI_M p left join DAT_MITUMORI_M c on c.M_NO = p.M_NO and c.L_KUBUN = p.L_KUBUN "
     "and c.S_KUBUN > 0 and p.M_KUBUN in (0, c.M_KUBUN) where p.S_KUBUN = 0 "
     "group by p.M_NO, p.L_KUBUN, p.M_KUBUN, p.KAMOKU, p.KIN_03, p.KIN_04 "
     "having p.KAMOKU <> iif(p.M_KUBUN = 0, 9999, 9998) or p.KIN_03 is distinct from sum(c.KIN_03) "
     "or p.KIN_04 is distinct from sum(c.KIN_04)"},
    {"amounts are whole yen",
     "select M_NO from DAT_MITUMORI_M where KIN_03 <> floor(KIN_03) or KIN_04 <> floor(KIN_04)"},
    {"a cover adds up",
     "select M_NO from DAT_MITUMORI_H h where KIN_04 <> KIN_01 - KIN_02 + KIN_03 or KIN_03 <= 0 or KIN_01 is distinct "
     "from (select sum(KIN_04) from DAT_MITUMORI_M where M_NO = h.M_NO and M_KUBUN = 0)"},
    {"a budget row is the sum of its order lines",
     "select K_NO from DAT_JIKKOU b where KIN_04 is distinct from (select sum(KIN_03) from DAT_JIKKOU_MEISAI l "
     "where l.K_NO = b.K_NO and l.L_KUBUN * 100 + l.M_KUBUN = b.KOUSYU and l.T_CD_2 = b.T_CD_2 "
     "and l.HT_NO = b.HT_NO and l.H_DATE is not distinct from b.H_DATE)"},
    {"a step lasts its duration in working days",
     "select K_NO from DAT_K_KOUTEI s where CD3 <> (select count(*) from LOOK_CALENDER "
     "where E_DATE01 between s.S_DATE1 and s.E_DATE1 and K_OFF is null)"},
    {"nothing has happened in the future",
     "select 1 from (select X_DATE07 as D from DAT_KOUJI union all select X_DATE01 from DAT_KOUJI "
     "union all select H_DATE from DAT_JIKKOU union all select E_DATE1 from DAT_E_KOUTEI "
     "union all select E_DATE1 from DAT_OB_U) where D > :TODAY"},
    {"a customer was met before the contract", "select T_CD from DAT_SOVAN_S where E_DATE03 < E_DATE01"},
    {"the generators are past the keys in use",
     "select 1 from RDB$DATABASE where gen_id(TOKUI_ID, 0) < (select max(T_CD) from MAS_TOKUI) "
     "or gen_id(MITUMORI_H_ID, 0) < (select max(M_NO) from DAT_MITUMORI_H) "
     "or gen_id(DAT_OB_U_ID, 0) < (select max(T_NO) from DAT_OB_U)"},
};

/// What the screens show on opening, each as a query that must find something.
const std::pair<const char*, const char*> sights[] = {
    {"a contract of this month", "select 1 from DAT_SOVAN_S where E_DATE03 between :FIRST_DAY and :TODAY"},
    {"a planned sales step", "select 1 from DAT_E_KOUTEI where S_DATE1 > :TODAY"},
    {"an order to issue", "select 1 from DAT_JIKKOU where HT_NO = 0 and T_CD_2 > 0"},
    {"an issued order", "select 1 from DAT_JIKKOU where HT_NO > 0"},
    {"a schedule under way",
     "select 1 from DAT_K_KOUTEI group by K_NO having count(E_DATE2) between 1 and count(*) - 1"},
    {"an open contact", "select 1 from DAT_OB_U where S_NO is null"},
};

class SampleMadeOn : public testing::TestWithParam<QDate> {};

TEST_P(SampleMadeOn, KeepsTheConventionsAndHasSomethingToShow) {
    const QDate today = GetParam();
    const QDate first_day{today.year(), today.month(), 1};
    test::Site site;
    const sys::FixedClock clock{today};

    sitesetup::add_sample(site.shared());

    const db::Values days{{"TODAY", today}, {"FIRST_DAY", first_day}};
    for (const auto& [convention, sql] : conventions) EXPECT_FALSE(site.shared().first(sql, days)) << convention;
    for (const auto& [sight, sql] : sights) EXPECT_TRUE(site.shared().first(sql, days)) << sight;
    for (const int months : {1, 3, 6, 12, 24, 60, 120}) {
        const QDate from = first_day.addMonths(-months);
        EXPECT_TRUE(site.shared().first("select 1 from DAT_KOUJI where X_DATE07 >= :FROM_DAY and X_DATE07 < :TO_DAY",
                                        {{"FROM_DAY", from}, {"TO_DAY", from.addMonths(1)}}))
            << "no inspection is due after " << months << " months";
    }
}

INSTANTIATE_TEST_SUITE_P(AwkwardDays, SampleMadeOn,
                         testing::Values(QDate{2027, 1, 1}, QDate{2028, 2, 29}, QDate{2030, 12, 31}),
                         [](const auto& day) { return day.param.toString("yyyy_MM_dd").toStdString(); });

TEST(Sample, LetsTheDemoUserIn) {
    test::Site site{test::Site::Contents::sample};
    const auto staff = site.shared().first("select * from MAS_SYAIN where USER_ID = 'demo' and KANRI_04 > 0");
    ASSERT_TRUE(staff);
    EXPECT_TRUE(sys::verify_password((*staff)["USER_PASS"].text(), "demo"));
}

}  // namespace
