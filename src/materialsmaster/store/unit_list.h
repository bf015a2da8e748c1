#pragma once

#include "materialsmaster/store/work_list.h"

namespace materialsmaster {

/// The units, in the order in which every unit picker offers them.
class UnitList : public WorkList {
public:
    explicit UnitList(db::Connection& local);

    void load(db::Connection& shared);
    /// Replaces the list by the units that the materials use, the usual ones first.
    void take_from_materials(db::Connection& shared);

private:
    void show(const db::Rows& units);
};

/// The index by unit, through which the materials of a unit are found. The sites of earlier versions get it at its
/// first use.
void ensure_unit_index(db::Connection& shared);

/// What a registration of the units replaces.
db::RowSet unit_rows();

/// A name that is listed twice keeps its later place. A list without any name leaves the master as it is. With
/// `expected`, as `register_majors`.
void register_units(db::Connection& shared, const db::Rows& list, const Expectation& expected = {});

}  // namespace materialsmaster
