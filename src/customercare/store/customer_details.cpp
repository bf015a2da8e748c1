#include "customercare/store/customer_details.h"

#include "common/store/code_table.h"
#include "platform/db/query.h"
#include "platform/text/number.h"

namespace customercare {

std::optional<common::Customer> only_customer(db::Connection& shared, const QString& key, bool from_start) {
    db::Query query{"select first 2 * from MAS_TOKUI"};
    query.where("E_DATE04 is null");
    if (const int number = text::int_or(key); number <= 0) {
        // A "%" or "_" typed is a character of the key, not every customer.
        const QString typed = db::literally(key);
        query.where(
            "T_KEY like :KANA" + db::like_escape + " or T_NAME01 like :NAME" + db::like_escape,
            {{"KANA", from_start ? db::starting_with(typed) : db::containing(typed)}, {"NAME", db::containing(typed)}});
    } else if (key.size() == 4) {
        query.where("T_TEL like :PHONE", {{"PHONE", db::ending_with(key)}});
    } else {
        query.where("T_CD = :T_CD", {{"T_CD", number}});
    }
    const db::Rows found = query.rows(shared);
    return found.size() == 1 ? std::optional{common::customer_of(found.front())} : std::nullopt;
}

OtherContacts other_contacts(db::Connection& shared, int customer) {
    const db::Row row =
        shared
            .first("select BIKOU_02, BIKOU_03, BIKOU_04 from MAS_TOKUI where E_DATE04 is null and T_CD = :T_CD",
                   {{"T_CD", customer}})
            .value_or(db::Row{});
    return {row["BIKOU_02"].text(), row["BIKOU_03"].text(), row["BIKOU_04"].text()};
}

void declare_job_fields(db::Dataset& jobs, db::Connection& shared) {
    jobs.look_up("営業", "TANTOU_CD1", shared, "select CD, NAME from MAS_SYAIN");
    jobs.look_up("工務", "TANTOU_CD3", shared, "select CD, NAME from MAS_SYAIN");
}

void open_jobs(db::Dataset& jobs, int customer) {
    jobs.open(
        "select K_NO, K_NAME1, X_DATE01, X_DATE07, KIN_05, TANTOU_CD1, TANTOU_CD3 from DAT_KOUJI "
        "where E_DATE04 is null and T_CD_1 = :T_CD",
        {{"T_CD", customer}});
}

std::optional<common::Staff> find_staff(db::Connection& shared, int code, common::Role role) {
    const db::Rows found = common::staff_query({role}).where("CD = :CD", {{"CD", code}}).rows(shared);
    if (found.empty()) return std::nullopt;
    return common::Staff{.CD = code, .NAME = found.front()["NAME"].text()};
}

std::optional<QString> recorded_staff_name(db::Connection& shared, int code) {
    const auto staff = common::CodeTable{shared, "MAS_SYAIN"}.find(code);
    return staff ? std::optional{(*staff)["NAME"].text()} : std::nullopt;
}

}  // namespace customercare
