#include "estimating/store/lookups.h"

#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "platform/text/kana.h"

namespace estimating {
namespace {

/// What fits into the name of an order line; a longer key breaks at its last blank.
QString first_line(const QString& key) {
    constexpr int name_bytes = 40;
    const QString kept = text::cut_bytes(key, name_bytes);
    const auto blank = kept.lastIndexOf(' ');
    return kept.size() < key.size() && blank > 0 ? kept.left(blank) : kept;
}

void match_any_width(db::Query& query, const QString& column, const QString& key, bool cut) {
    if (key.isEmpty()) return;
    const auto pattern = [cut](const QString& form) { return db::containing(cut ? first_line(form) : form); };
    query.where(QString{"%1 like :%1_AS_TYPED or %1 like :%1_HALF or %1 like :%1_FULL"}.arg(column),
                {{column + "_AS_TYPED", pattern(key)},
                 {column + "_HALF", pattern(text::to_half_width(key))},
                 {column + "_FULL", pattern(text::to_full_width(key))}});
}

db::Query past_lines(const QString& columns, const QString& table) {
    const QString sql = R"(
        select first 100 %1, J_KAZU, KIN_01, KIN_02,
            (select first 1 j.T_NAME01 from DAT_KOUJI j where j.K_NO = l.K_NO) as CUSTOMER,
            (select first 1 t.T_NAME01 from MAS_SIIRE t where t.T_CD = l.T_CD_2) as TRADER
        from %2 l)";
    return db::Query{sql.arg(columns, table)}.where("E_DATE04 is null");
}

db::Query order_lines(const PastPriceSearch& search) {
    db::Query query = past_lines("T_NAME01, T_NAME02, TAN, H_DATE", "DAT_JIKKOU_MEISAI");
    query.where("S_KUBUN is not null and H_DATE is not null").where_contains({"T_NAME01"}, first_line(search.name));
    if (search.description.isEmpty()) query.where("T_NAME02 is null");
    match_any_width(query, "T_NAME02", first_line(search.description), true);
    return query.order_by("H_DATE desc");
}

db::Query purchase_lines(const PastPriceSearch& search) {
    db::Query query =
        past_lines("NAME01 as T_NAME01, NAME02 as T_NAME02, TANI as TAN, E_DATE as H_DATE", "DAT_MEISAI03");
    query.where("E_DATE is not null");
    match_any_width(query, "NAME01", search.name, false);
    match_any_width(query, "NAME02", search.description, false);
    return query.order_by("E_DATE desc");
}

}  // namespace

void open_past_prices(db::Connection& shared, db::Dataset& list, const PastPriceSearch& search) {
    // The purchases come from a program that not every office has.
    if (!db::has_table(shared, search.in_orders ? "DAT_JIKKOU_MEISAI" : "DAT_MEISAI03")) return list.close();
    (search.in_orders ? order_lines(search) : purchase_lines(search)).open(list);
}

void write_past_price_definition() {
    sys::write_lines("..\\local\\kako_tanka.dfm",
                     {"DB_NAME=kako_tanka", "ALIAS=LOCAL", "工事番号\tINTEGER", "L_kubun\tSMALLINT",
                      "M_kubun\tSMALLINT", "発注先ＣＤ\tINTEGER", "S_kubun\tSMALLINT", "科目\tSMALLINT",
                      "名称\tCHARACTER(32)", "摘要\tCHARACTER(32)", "実行数量\tMONEY", "単位\tCHARACTER(6)",
                      "原価\tMONEY", "発注先名\tCHARACTER(40)", "工事名称\tCHARACTER(40)", "発注日付\tDATE"});
}

}  // namespace estimating
