#include "common/store/jobs.h"

#include "platform/db/schema.h"

namespace common {
namespace {

const QString select_jobs = R"(
    select CNT, K_NO, K_NAME1, K_NAME2, K_BIKOU1, K_BASYO1, K_BASYO2, T_CD_1, T_NAME01, M_NO, KUBUN_11,
        TANTOU_CD1, TANTOU_CD2, TANTOU_CD3, TANTOU_CD4, TANTOU_NAME01, TANTOU_NAME02, TANTOU_NAME03, TANTOU_NAME04,
        ZEI_RITU, KIN_02, KIN_03, KIN_04, KIN_05, TAX_02, MENSEKI, MEN_1F, MEN_2F, MEN_3F,
        X_date01, X_date02, X_date03, X_date04, X_date05, X_date06, X_date07, X_date09, X_date10
    from DAT_KOUJI)";

void match_year(db::Query& query, const JobSearch& search) {
    const DateRange year = fiscal_year(search.year, search.closing_month);
    const db::Values bounds{{"FIRST_DAY", year.first}, {"LAST_DAY", year.last}};
    if (search.completion == Completion::completed) {
        query.where(search.later_years_too ? "X_date07 >= :FIRST_DAY" : "X_date07 between :FIRST_DAY and :LAST_DAY",
                    bounds);
    } else if (search.completion == Completion::any) {
        query.where("X_date07 >= :FIRST_DAY or X_date07 is null", bounds);
        query.where(search.later_years_too ? "X_date06 >= :FIRST_DAY or X_date06 is null"
                                           : "X_date06 between :FIRST_DAY and :LAST_DAY");
    }
}

}  // namespace

Job job_of(const db::Row& row) {
    const auto text = [&](const char* column) { return row[column].text(); };
    const auto integer = [&](const char* column) { return row[column].integer(); };
    const auto number = [&](const char* column) { return row[column].number(); };
    const auto date = [&](const char* column) { return row[column].date(); };
    // clang-format off
    return {
        integer("CNT"), text("K_NO"), text("K_NAME1"), text("K_NAME2"), text("K_BIKOU1"),
        text("K_BASYO1"), text("K_BASYO2"), integer("T_CD_1"), text("T_NAME01"), integer("M_NO"), text("KUBUN_11"),
        integer("TANTOU_CD1"), integer("TANTOU_CD2"), integer("TANTOU_CD3"), integer("TANTOU_CD4"),
        text("TANTOU_NAME01"), text("TANTOU_NAME02"), text("TANTOU_NAME03"), text("TANTOU_NAME04"),
        number("ZEI_RITU"), number("KIN_02"), number("KIN_03"), number("KIN_04"), number("KIN_05"), number("TAX_02"),
        number("MENSEKI"), number("MEN_1F"), number("MEN_2F"), number("MEN_3F"),
        date("X_date01"), date("X_date02"), date("X_date03"), date("X_date04"), date("X_date05"),
        date("X_date06"), date("X_date07"), date("X_date09"), date("X_date10"),
    };
    // clang-format on
}

void upgrade_jobs(db::Connection& shared) {
    db::ensure_columns(shared, "DAT_KOUJI", "KUBUN_11 smallint, K_NO2 integer, K_BIKOU0 varchar(80)");
}

std::vector<Job> jobs_numbered(db::Connection& shared, const QString& number) {
    upgrade_jobs(shared);
    std::vector<Job> jobs;
    for (const db::Row& row :
         shared.rows(select_jobs + " where E_DATE04 is null and K_NO = :K_NO", {{"K_NO", number}})) {
        jobs.push_back(job_of(row));
    }
    return jobs;
}

db::Query job_query(const JobSearch& search) {
    db::Query query{select_jobs};
    query.where("E_DATE04 is null and K_NO <> '-999'");
    if (search.customer_code > 0) {
        query.where("T_CD_1 = :CUSTOMER", {{"CUSTOMER", search.customer_code}});
    } else {
        query.where_contains({"T_NAME01"}, search.customer_name);
    }
    if (!search.number.isEmpty()) {
        // A "%" or "_" typed is a character of the number, not every number.
        const auto pattern = search.number_from_start ? db::starting_with : db::containing;
        query.where("K_NO like :NUMBER" + db::like_escape, {{"NUMBER", pattern(db::literally(search.number))}});
    }
    query.where_contains({"K_NAME1", "K_BIKOU0"}, search.name);

    if (search.completion == Completion::completed) query.where("X_date07 is not null");
    if (search.completion == Completion::unfinished) query.where("X_date07 is null");
    if (search.completion == Completion::unpaid_by_customer) query.where("X_date10 is null");
    if (search.payment != Payment::any) {
        query.where(search.payment == Payment::completed ? "X_date09 is not null" : "X_date09 is null");
    }
    if (search.year > 0) match_year(query, search);
    return query;
}

}  // namespace common
