#include "common/store/staff.h"

#include "platform/text/number.h"

namespace common {

db::Query staff_query(const StaffSearch& search) {
    db::Query query{"select CD, CD_KEY, NAME, CD_SITEN from MAS_SYAIN"};
    query.where("CD > 0 and E_DATE04 is null").order_by("CD_SORT, CD");
    if (search.role != Role::estimator_even_if_left || !search.key.isEmpty()) query.where("DATE_02 is null");
    if (!search.key.isEmpty()) {
        // A "%" or "_" typed is a character of the reading, not every reading.
        const QString reading = "CD_KEY like :KANA" + db::like_escape;
        query.where(search.key_may_be_code ? reading + " or CD = :CD" : reading,
                    {{"KANA", db::starting_with(db::literally(search.key))}, {"CD", text::int_or(search.key)}});
    } else if (search.role == Role::assigned) {
        query.where("KU_E > 0 or KU_K > 0 or KU_A > 0 or KU_S > 0 or KU_R > 0 or KU_T > 0");
    } else if (search.role == Role::salesperson) {
        query.where("KU_E = 1");
    } else if (search.role != Role::any) {
        query.where(search.role == Role::sales ? "KU_E > 0" : "KU_S > 0");
    }
    return query;
}

bool has_staff(db::Connection& shared, Role role) {
    return !staff_query({role}).rows(shared).empty();
}

QString staff_name(db::Connection& shared, int code) {
    return shared.value("select NAME from MAS_SYAIN where DATE_02 is null and CD = :CD", {{"CD", code}}).text();
}

std::optional<int> staff_code(db::Connection& shared, const QString& name) {
    return shared.value("select CD from MAS_SYAIN where DATE_02 is null and NAME = :NAME order by CD", {{"NAME", name}})
        .optional_integer();
}

QStringList sales_staff_names(db::Connection& shared) {
    QStringList names;
    for (const db::Row& staff :
         shared.rows("select NAME from MAS_SYAIN where DATE_02 is null and KU_E = 1 order by CD")) {
        names << staff["NAME"].text();
    }
    return names;
}

}  // namespace common
