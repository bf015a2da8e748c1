#include "sitesetup/rows.h"
#include "sitesetup/sample/sample.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {

void add_staff(const Books& books) {
    insert_rows(books.tx, "MAS_SYAIN", {"CD", "NAME", "CD_KEY", "CD_SITEN", "KU_E", "KU_S", "KU_K", "KU_A", "DATE_02"},
                {
                    {Staff::president, "青木　誠", "ｱｵｷ ﾏｺﾄ", Office::head, 1, 1, 0, 0},
                    {Staff::salesperson, "石川　由美", "ｲｼｶﾜ ﾕﾐ", Office::head, 1, 0, 0, 0},
                    {Staff::estimator, "上田　健一", "ｳｴﾀﾞ ｹﾝｲﾁ", Office::head, 0, 1, 0, 0},
                    {Staff::site_manager, "遠藤　浩二", "ｴﾝﾄﾞｳ ｺｳｼﾞ", Office::head, 0, 0, 1, 1},
                    {Staff::second_site_manager, "小川　大輔", "ｵｶﾞﾜ ﾀﾞｲｽｹ", Office::branch, 1, 0, 1, 0},
                    {Staff::receptionist, "加藤　さくら", "ｶﾄｳ ｻｸﾗ", Office::head, 0, 0, 0, 1},
                    {Staff::retired, "木村　正雄", "ｷﾑﾗ ﾏｻｵ", Office::head, 1, 0, 0, 0, books.today.addYears(-3)},
                });
    books.tx.run("update MAS_SYAIN set CD_SORT = CD");
    books.tx.update("MAS_SYAIN", login_with_all_rights(sample_login), {{"CD", Staff::president}});
}

db::Value staff_name(const Books& books, const db::Value& code) {
    return books.shared.value("select NAME from MAS_SYAIN where CD = :CD", {{"CD", code}});
}

}  // namespace sitesetup::sample
