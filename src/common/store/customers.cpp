#include "common/store/customers.h"

#include "common/rules/short_names.h"
#include "platform/db/schema.h"
#include "platform/text/number.h"

namespace common {

Customer customer_of(const db::Row& row) {
    return {.T_CD = row["T_CD"].integer(),
            .T_NAME01 = row["T_NAME01"].text(),
            .T_NAME02 = row["T_NAME02"].text(),
            .disp_name = customer_display_name(row["T_NAME01"].text(), row["T_NAME03"].text()),
            .T_KEY = row["T_KEY"].text(),
            .T_ZIP_CD = row["T_ZIP_CD"].text(),
            .T_ADD_1 = row["T_ADD_1"].text(),
            .T_ADD_2 = row["T_ADD_2"].text(),
            .T_TEL = row["T_TEL"].text(),
            .T_FAX = row["T_FAX"].text()};
}

std::optional<Customer> find_customer(db::Connection& shared, int code) {
    const auto row = shared.first("select * from MAS_TOKUI where T_CD = :T_CD", {{"T_CD", code}});
    return row ? std::optional{customer_of(*row)} : std::nullopt;
}

bool has_customers(db::Connection& shared) {
    return shared.first("select first 1 T_CD from MAS_TOKUI where E_DATE04 is null").has_value();
}

db::Query customer_query(const CustomerSearch& search) {
    // Only what a customer is made of: sorting whole rows of this wide table takes several times as long.
    db::Query query{
        "select T_CD, T_KEY, T_NAME01, T_NAME02, T_NAME03, T_ZIP_CD, T_ADD_1, T_ADD_2, T_TEL, T_FAX from MAS_TOKUI"};
    query.where("E_DATE04 is null");
    if (search.only_with_code || search.staff_code > 0 || !search.text.isEmpty()) query.where("T_CD > 0");
    if (search.staff_code > 0) query.where("CD_TANTOU_1 = :STAFF", {{"STAFF", search.staff_code}});

    if (text::int_or(search.text) > 0) {
        match_code_or_phone(query, search.text);
    } else if (!search.text.isEmpty()) {
        // A "%" or "_" typed is a character of the name, not every name.
        const auto pattern = [&search](const QString& text) {
            return search.from_start ? db::starting_with(db::literally(text)) : db::containing(db::literally(text));
        };
        query.where("T_KEY like :KANA" + db::like_escape + " or T_KEY like :TYPED" + db::like_escape +
                        " or T_NAME01 like :NAME" + db::like_escape,
                    {{"KANA", pattern(search_key(search.text))},
                     {"TYPED", pattern(search.text)},
                     {"NAME", db::containing(db::literally(search.text))}});
    }
    return query;
}

void ensure_customer_order(db::Connection& shared) {
    db::ensure_index(shared, "MAS_TOKUI_KEY_CODE", "MAS_TOKUI", "T_KEY, T_CD");
}

void match_code_or_phone(db::Query& query, const QString& number) {
    query.where(number.size() == 4 ? "T_TEL like :PHONE or T_CD = :CODE" : "T_CD = :CODE",
                {{"PHONE", db::ending_with(number)}, {"CODE", text::int_or(number)}});
}

}  // namespace common
