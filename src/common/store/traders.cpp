#include "common/store/traders.h"

#include "common/rules/short_names.h"
#include "common/store/customers.h"
#include "platform/text/number.h"

namespace common {
namespace {

db::Query all_traders(const QString& order) {
    return db::Query{"select T_CD, T_KEY, T_NAME01, T_NAME03, T_TEL, T_FAX, KU_KOUSYU, KU_G_KETA from MAS_SIIRE a"}
        .where("E_DATE04 is null")
        .order_by(order);
}

/// Adds the condition for a code or a telephone number, and says whether the text is one.
bool match_number(db::Query& query, const QString& typed) {
    if (text::int_or(typed) > 0) {
        match_code_or_phone(query, typed);
    } else if (typed.contains('-') && typed.size() > 5) {
        query.where("T_TEL like :PHONE" + db::like_escape, {{"PHONE", db::ending_with(db::literally(typed))}});
    } else {
        return false;
    }
    query.where("T_CD > 0");
    return true;
}

void open_or_list_all(db::Dataset& list, const db::Query& narrowed, const QString& order) {
    narrowed.open(list);
    if (list.is_empty()) all_traders(order).open(list);
}

}  // namespace

std::optional<db::Row> find_trader(db::Connection& shared, int code) {
    return shared.first("select * from MAS_SIIRE where T_CD = :T_CD", {{"T_CD", code}});
}

QString trader_short_name(db::Connection& shared, int code) {
    return shared.value("select T_NAME03 from MAS_SIIRE where T_CD = :T_CD", {{"T_CD", code}}).text();
}

bool has_traders(db::Connection& shared) {
    return shared.first("select first 1 T_CD from MAS_SIIRE where E_DATE04 is null").has_value();
}

void search_traders(db::Dataset& list, const TraderSearch& search, const QString& order) {
    db::Query query = all_traders(order);
    if (search.text.isEmpty()) {
        if (const int work_type = text::int_or(search.work_type); work_type > 0) {
            query.where("KU_KOUSYU = :WORK_TYPE", {{"WORK_TYPE", work_type}});
        }
        return open_or_list_all(list, query, order);
    }
    if (!match_number(query, search.text)) {
        // A "%" or "_" typed is a character of the name, not every name.
        const QString key = db::literally(search_key(search.text));
        const QString typed = db::literally(search.text);
        query.where("T_CD > 0");
        if (search.from_start) {
            query.where("T_KEY like :KANA" + db::like_escape, {{"KANA", db::starting_with(key)}});
        } else {
            query.where("T_KEY like :KANA" + db::like_escape + " or T_KEY like :TYPED" + db::like_escape +
                            " or T_NAME01 like :TYPED" + db::like_escape,
                        {{"KANA", db::containing(key)}, {"TYPED", db::containing(typed)}});
        }
    }
    query.open(list);
}

void sort_traders(db::Dataset& list, const TraderSearch& search, const db::SortOrder& order) {
    db::Query query = all_traders(order.sql());
    if (search.text.isEmpty() && !search.work_type.isEmpty()) {
        const int low = text::int_or(search.work_type);
        const bool whole_category = low <= 0 || low % 100 == 0;
        query.where(R"(exists (select 1 from DAT_JIKKOU b where b.T_CD_2 = a.T_CD and
                           (b.KOUSYU between :LOW and :HIGH or a.KU_KOUSYU between :LOW and :HIGH)))",
                    {{"LOW", low}, {"HIGH", whole_category ? low + qint64{99} : low}});
        return open_or_list_all(list, query, order.sql());
    }
    if (!search.text.isEmpty() && !match_number(query, search.text)) {
        const auto pattern = search.from_start ? db::starting_with : db::containing;
        query.where("T_KEY like :TYPED" + db::like_escape + " or T_NAME01 like :TYPED" + db::like_escape,
                    {{"TYPED", pattern(db::literally(search.text))}});
    }
    query.open(list);
}

void complete_trader(db::Connection& shared, int code, const db::Value& short_name, const db::Value& work_type) {
    if (short_name.is_null() && work_type.is_null()) return;
    shared.run(R"(update MAS_SIIRE set T_NAME03 = coalesce(:NAME, T_NAME03), KU_KOUSYU = coalesce(:WORK_TYPE, KU_KOUSYU)
                  where T_CD = :T_CD)",
               {{"NAME", short_name}, {"WORK_TYPE", work_type}, {"T_CD", code}});
}

}  // namespace common
