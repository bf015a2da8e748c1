#pragma once

#include "platform/db/transaction.h"
#include "support/office.h"

namespace bench {

/// Gives every completed job `copies` more of the same, for the same customer, their numbers a million apart.
inline void copy_completed_jobs(test::Office& office, int copies) {
    const QString columns =
        "T_CD_1, T_NAME01, M_NO, K_NAME1, K_NAME2, ZIP_CD, K_BASYO1, K_BASYO2, KUBUN_11, KUBUN_02, KUBUN_03, KUBUN_04, "
        "KUBUN_07, KUBUN_08, TANTOU_CD1, TANTOU_NAME01, TANTOU_CD2, TANTOU_NAME02, TANTOU_CD3, TANTOU_NAME03, KIN_02, "
        "KIN_03, KIN_04, KIN_05, TAX_02, ZEI_RITU, X_DATE01, X_DATE02, X_DATE03, X_DATE06, X_DATE07, X_DATE09, "
        "X_DATE10, TEKIYOU_YOUTO, TEKIYOU_KOUZOU, CD_YOUTO, CD_BOUKA, CD_DOURO, YOUSEKI_RITU, KENPEI_RITU, DOURO_HABA, "
        "MEN_TOTI, MENSEKI, MEN_1F, MEN_2F, MEN_3F, MEN_4F, MEN_5F";
    db::Transaction tx{office.shared()};
    for (int copy = 1; copy <= copies; ++copy) {
        tx.run("insert into DAT_KOUJI (K_NO, K_NO2, T_CD_4, " + columns +
                   ") select cast(K_NO2 + cast(:APART as integer) as varchar(20)), K_NO2 + :APART, T_CD_4 + :APART, " +
                   columns + " from DAT_KOUJI where X_DATE07 is not null and E_DATE04 is null and K_NO2 < 1000000",
               {{"APART", copy * 1'000'000}});
    }
    tx.commit();
}

}  // namespace bench
