#include "common/store/materials.h"

#include <map>

#include "common/store/traders.h"
#include "platform/system/paths.h"
#include "platform/text/kana.h"

namespace common {

db::Query major_categories(CategoryOrder order, int only) {
    db::Query query{"select BL_KUBUN, NAME01, NAME02 from MAS_KOUSYU_01"};
    if (only != 0) query.where("BL_KUBUN = :MAJOR", {{"MAJOR", only}});
    return query.order_by(order == CategoryOrder::listed ? "CNT" : "BL_KUBUN");
}

db::Query middle_categories(CategoryOrder order, std::optional<int> major, int only) {
    db::Query query{
        "select BL_KUBUN, BM_KUBUN, cast(BL_KUBUN * 100 + BM_KUBUN as integer) as CD, NAME01, NAME02, KU_KAMOKU "
        "from MAS_KOUSYU_02"};
    if (major) query.where("BL_KUBUN = :MAJOR", {{"MAJOR", major}});
    if (only != 0) query.where("BM_KUBUN = :MIDDLE", {{"MIDDLE", only}});
    return query.order_by(order == CategoryOrder::listed ? "CNT" : "BL_KUBUN, BM_KUBUN");
}

db::Query middle_categories_with_major() {
    return middle_categories(CategoryOrder::by_code).where("BL_KUBUN is not null");
}

db::Query alternate_work_types() {
    return db::Query{"select BL_KUBUN, BM_KUBUN, BL_KUBUN as CD, NAME01, 0 as KU_KAMOKU from MAS_KOUSYU"}.order_by(
        "BL_KUBUN, BM_KUBUN");
}

db::Query units() {
    return db::Query{"select * from LOOK_TANI"}.order_by("CD");
}

db::Query material_query(const MaterialSearch& search) {
    db::Query query{R"(select BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, NAME03, TANI as TAN, KIN_01, KIN_02, B_CD,
                           S_CD, KETA, KU_KAMOKU as KAMOKU
                       from MAS_BUZAI)"};
    query.where("E_DATE04 is null").where("NAME01 is not null or NAME02 is not null");
    if (search.major) {
        query.where("BL_KUBUN is null or BL_KUBUN = :MAJOR", {{"MAJOR", search.major}});
        if (search.middle) query.where("BM_KUBUN is null or BM_KUBUN = :MIDDLE", {{"MIDDLE", search.middle}});
    }
    for (int i = 0; i < search.keys.size(); ++i) {
        const QString& key = search.keys[i];
        if (key.isEmpty()) continue;
        const QString half = "HALF" + QString::number(i);
        const QString full = "FULL" + QString::number(i);
        // A "%" or "_" typed is a character of the name, in either width, not every name.
        query.where(QString{"NAME01 like :%1%3 or NAME01 like :%2%3 or NAME02 like :%1%3 or NAME02 like :%2%3"}.arg(
                        half, full, db::like_escape),
                    {{half, db::containing(db::literally(text::to_half_width(key)))},
                     {full, db::containing(db::literally(text::to_full_width(key)))}});
    }
    return query.order_by(search.by_name ? "NAME01, NAME02" : "BL_KUBUN, BM_KUBUN, BS_KUBUN");
}

std::vector<db::Values> picked_materials(db::Connection& shared, const db::Rows& materials) {
    std::map<int, QString> trader_names;
    std::vector<db::Values> lines;
    for (const db::Row& material : materials) {
        db::Values& line = lines.emplace_back();
        for (const char* code : {"BL_KUBUN", "BM_KUBUN", "BS_KUBUN", "KAMOKU"})
            line.push_back({code, material[code].integer()});
        for (const char* text : {"NAME01", "NAME02", "NAME03", "B_CD", "TAN"}) {
            line.push_back({text, db::null_if_empty(material[text].text())});
        }
        for (const char* number : {"KIN_01", "KIN_02", "S_CD"}) line.push_back({number, material[number]});
        if (materials.size() == 1) line.push_back({"KETA", material["KETA"].integer()});

        const int trader = material["S_CD"].integer();
        if (trader <= 0) continue;
        if (!trader_names.contains(trader)) trader_names[trader] = trader_short_name(shared, trader);
        line.push_back({"S_NAME", trader_names[trader]});
    }
    return lines;
}

bool is_face_to_face() {
    // The program folder need not be called "exe".
    return sys::file_length("対面モード.txt") > 0 || sys::file_length("..\\exe\\対面モード.txt") > 0;
}

}  // namespace common
