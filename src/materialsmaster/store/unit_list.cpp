#include "materialsmaster/store/unit_list.h"

#include <algorithm>
#include "materialsmaster/rules/material.h"
#include "materialsmaster/store/registration.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace materialsmaster {
namespace {

int rank_of(const db::Row& unit) {
    static const QStringList leading[] = {{"式"}, {"m", "㎡"}, {"m3", "ｍ3", "坪"}};
    const auto found =
        std::ranges::find_if(leading, [&](const QStringList& units) { return units.contains(unit["NAME"].text()); });
    return static_cast<int>(found - std::begin(leading));
}

}  // namespace

UnitList::UnitList(db::Connection& local)
    : WorkList{local,
               {.table = "TANI", .definition = "CD smallint, NAME varchar(12)", .counter = "CD", .names = {"NAME"}}} {}

void UnitList::load(db::Connection& shared) {
    show(shared.rows("select NAME from LOOK_TANI order by CD"));
    note_loaded(shared, unit_rows());
}

void UnitList::take_from_materials(db::Connection& shared) {
    db::Rows units = shared.rows("select TANI as NAME from MAS_BUZAI group by TANI order by TANI desc");
    std::ranges::stable_sort(units, {}, rank_of);
    show(units);
}

void UnitList::show(const db::Rows& units) {
    db::Rows list;
    for (const db::Row& unit : units) list.push_back(row_from(unit));
    rewrite(std::move(list));
}

void ensure_unit_index(db::Connection& shared) {
    db::ensure_index(shared, "MAS_BUZAI_UNIT", "MAS_BUZAI", "TANI");
}

db::RowSet unit_rows() {
    return {"LOOK_TANI", "1 = 1", {}};
}

void register_units(db::Connection& shared, const db::Rows& list, const Expectation& expected) {
    if (std::ranges::all_of(list, [](const db::Row& unit) { return unit["NAME"].text().isEmpty(); })) return;
    const db::RowSet registered = unit_rows();
    db::Transaction tx{shared};
    expect_as_loaded(shared, registered, expected, "単位の一覧");
    tx.run("delete from LOOK_TANI");
    int position = 0;
    for (const db::Row& unit : list) {
        ++position;
        if (unit["NAME"].text().isEmpty()) continue;
        const QString name = unit_line(unit["NAME"].text());
        tx.run("delete from LOOK_TANI where NAME = :NAME", {{"NAME", name}});
        tx.insert("LOOK_TANI", {{"CD", position}, {"NAME", name}});
    }
    tx.commit({&registered, 1});
}

}  // namespace materialsmaster
