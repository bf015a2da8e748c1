#include "common/store/estimates.h"

namespace common {
namespace {

/// From here on `KAMOKU` is no account item but says that the line has lines below it.
constexpr int first_marker = 990;

db::Query lines_of(int estimate, int at_most) {
    const QString trader = "(select first 1 T_NAME03 from MAS_SIIRE where T_CD = m.S_CD) as S_NAME";
    return db::Query{QString{"select first %1 %2, m.* from DAT_MITUMORI_M m"}.arg(at_most).arg(trader)}.where(
        "E_DATE04 is null and M_NO = :M_NO", {{"M_NO", estimate}});
}

}  // namespace

db::Query estimate_query(const EstimateSearch& search, const std::optional<db::SortOrder>& order) {
    db::Query query{"select M_NO, NAME01, NAME02, NAME07, NAME08, KIN_04, E_DATE03 from DAT_MITUMORI_H"};
    query.where("E_DATE04 is null")
        .where_contains({"NAME01"}, search.customer)
        .where_contains({"NAME02"}, search.job)
        .where_contains({"NAME07"}, search.sales_staff)
        .where_contains({"NAME08"}, search.estimator)
        .where_contains({"NAME07", "NAME08"}, search.any_staff);
    if (search.lowest_number) query.where("M_NO >= :LOWEST", {{"LOWEST", search.lowest_number}});
    if (search.highest_number) query.where("M_NO <= :HIGHEST", {{"HIGHEST", search.highest_number}});
    if (search.status) query.where("coalesce(MITU_KU, 0) = :STATUS", {{"STATUS", search.status}});
    if (search.only_valid) query.where("coalesce(MITU_KU, 0) >= 0");
    if (search.only_named) query.where("NAME02 is not null");
    return query.order_by(order ? order->sql() + ", M_NO" : "M_NO desc");
}

db::Query summary_lines(int estimate) {
    return lines_of(estimate, 100).where("M_KUBUN = 0 and S_KUBUN = 0").order_by("CNT, L_KUBUN");
}

db::Query breakdown_lines(int estimate, int summary_line) {
    return lines_of(estimate, 100)
        .where("L_KUBUN = :L and M_KUBUN > 0 and S_KUBUN = 0", {{"L", summary_line}})
        .order_by("CNT, M_KUBUN");
}

db::Query detail_lines(int estimate, int summary_line, int breakdown_line) {
    return lines_of(estimate, 200)
        .where("L_KUBUN = :L and M_KUBUN = :M and S_KUBUN > 0", {{"L", summary_line}, {"M", breakdown_line}})
        .order_by("CNT, S_KUBUN");
}

db::Values picked_estimate_line(const db::Row& line) {
    db::Values picked;
    for (const char* code : {"BL_KUBUN", "BM_KUBUN", "BS_KUBUN"}) picked.push_back({code, line[code].integer()});
    for (const char* text : {"NAME01", "NAME02", "NAME03", "B_CD", "TAN", "S_NAME"}) {
        picked.push_back({text, db::null_if_empty(line[text].text())});
    }
    for (const char* number : {"J_KAZU", "M_KAZU", "KIN_01", "KIN_02", "KIN_03", "KIN_04", "S_CD"}) {
        picked.push_back({number, line[number]});
    }
    const int account = line["KAMOKU"].integer();
    picked.push_back({"KAMOKU", account < first_marker ? account : db::null});
    return picked;
}

}  // namespace common
