#include "salesassist/store/code_lists.h"

#include "platform/db/transaction.h"
#include "salesassist/rules/rank.h"

namespace salesassist {
namespace {

QStringList names_of(const db::Rows& rows) {
    QStringList names;
    for (const db::Row& row : rows) names << row["NAME"].text();
    return names;
}

}  // namespace

db::Rows CodeList::offer() {
    if (db::Rows rows = all(); !rows.empty() || defaults_.isEmpty()) return rows;
    db::Transaction tx{shared_};
    for (const auto& [code, name] : defaults_.asKeyValueRange()) tx.insert(table_, {{"CD", code}, {"NAME", name}});
    tx.commit();
    return all();
}

QStringList CodeList::offer_names() {
    return names_of(offer());
}

QStringList CodeList::names() const {
    return names_of(all());
}

int CodeList::code_of(const QString& name) const {
    return shared_.value("select CD from " + table_ + " where NAME = :NAME order by CD", {{"NAME", name}}).integer();
}

CodeList sales_categories(db::Connection& shared) {
    return {shared,
            "LOOK_E_KUBUN",
            {{1, "新築　土地無し"},
             {2, "新築　土地有り"},
             {3, "新築　建替え"},
             {4, "増改築"},
             {5, "改装"},
             {11, "アパート"},
             {12, "テナント"}}};
}

CodeList meeting_categories(db::Connection& shared) {
    return {shared,
            "LOOK_MENDAN",
            {{1, "紹介(お施主様)"},
             {2, "紹介(下請業者)"},
             {3, "紹介(不動産業者)"},
             {4, "社員紹介"},
             {5, "展示会"},
             {6, "ＴＶＣＭ"},
             {7, "折込広告"},
             {8, "雑誌"},
             {9, "ＨＰ"},
             {10, "その他"}}};
}

CodeList districts(db::Connection& shared) {
    return {shared, "LOOK_TIKU"};
}

CodeList ranks(db::Connection& shared) {
    return {shared, "LOOK_LANK"};
}

void restore_contracted_rank(db::Connection& shared) {
    const QString name = "受注客";
    if (ranks(shared).name_of(rank::contracted) != name) ranks(shared).replace(rank::contracted, {{"NAME", name}});
}

QString any_staff_name(db::Connection& shared, int code) {
    return common::CodeTable{shared, "MAS_SYAIN"}.name_of(code);
}

std::optional<int> any_staff_code(db::Connection& shared, const QString& name) {
    // Of two with one name, the one who is still here.
    return shared
        .value("select CD from MAS_SYAIN where NAME = :NAME order by DATE_02 nulls first, CD", {{"NAME", name}})
        .optional_integer();
}

QString salesperson_name(db::Connection& shared, int code) {
    return shared
        .value("select NAME from MAS_SYAIN where KU_E is not null and DATE_02 is null and CD = :CD", {{"CD", code}})
        .text();
}

}  // namespace salesassist
