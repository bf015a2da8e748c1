#include "sitesetup/first_rows.h"

#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "platform/system/password.h"
#include "sitesetup/rows.h"

namespace sitesetup {

db::Values login_with_all_rights(const Login& login) {
    return {{"USER_ID", login.id}, {"USER_PASS", sys::hash_password(login.password)},
            {"KANRI_01", 1},       {"KANRI_02", 1},
            {"KANRI_03", 1},       {"KANRI_04", 1}};
}

void add_first_rows(db::Connection& shared, const Login& administrator) {
    db::Transaction tx{shared};
    insert_rows(tx, "MAS_SYAIN", {"CD", "CD_SORT", "CD_KEY", "NAME", "E_DATE01"},
                {{administrator_code, administrator_code, "ｶﾝﾘｼｬ", "管理者", sys::today()}});
    tx.update("MAS_SYAIN", login_with_all_rights(administrator), {{"CD", administrator_code}});

    // The 8 % of 2014 came with the table.
    insert_rows(tx, "LOOK_TAX_RATE", {"E_DATE01", "RATE"}, {{QDate{1997, 4, 1}, 5}, {QDate{2019, 10, 1}, 10}});

    insert_names(tx, "LOOK_LANK", {"ランク無し", "Ｅランク", "Ｄランク", "Ｃランク", "Ｂランク", "Ａランク"}, 0);
    insert_rows(tx, "LOOK_LANK", {"CD", "NAME"}, {{9, "受注客"}, {10, "ＯＢ客"}, {98, "失注"}, {99, "不良客"}});
    tx.commit();
}

}  // namespace sitesetup
