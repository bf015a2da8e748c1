#include "materialsmaster/store/category_lists.h"

#include <algorithm>

namespace materialsmaster {

CategoryList::CategoryList(db::Connection& local, const QString& table, const QString& definition, QString code_column)
    : WorkList{local,
               {.table = table,
                .definition = definition,
                .names = {"NAME01", "NAME02"},
                .byte_limits = {{"NAME01", 40}}}},
      code_column_{std::move(code_column)} {}

void CategoryList::show(db::Connection& shared, const db::Rows& stored, const db::RowSet& rows) {
    db::Rows list;
    for (const db::Row& category : stored) list.push_back(row_from(category));
    if (list.empty()) list.push_back(blank_row());
    rewrite(std::move(list));
    note_loaded(shared, rows);
    highest_code_ = 0;
    note_codes(stored);
}

db::Row CategoryList::new_row() {
    for (const db::Record category : view_.records())
        highest_code_ = std::max(highest_code_, category[code_column_].integer());
    db::Row row = blank_row();
    row.set(code_column_, ++highest_code_);
    return row;
}

void CategoryList::note_codes(const db::Rows& rows) {
    for (const db::Row& row : rows) highest_code_ = std::max(highest_code_, row[code_column_].integer());
}

MajorList::MajorList(db::Connection& local)
    : CategoryList{local, "BUZAI_DAI", "CNT integer, BL_KUBUN smallint, NAME01 varchar(40), NAME02 varchar(40)",
                   "BL_KUBUN"} {}

db::Rows stored_majors(db::Connection& shared) {
    return shared.rows(
        "select BL_KUBUN, nullif(NAME01, '') as NAME01, nullif(NAME02, '') as NAME02 from MAS_KOUSYU_01 order by CNT");
}

db::Rows stored_middles(db::Connection& shared, int major) {
    return shared.rows(
        "select BL_KUBUN, BM_KUBUN, nullif(NAME01, '') as NAME01, nullif(NAME02, '') as NAME02"
        " from MAS_KOUSYU_02 where BL_KUBUN = :MAJOR order by CNT",
        {{"MAJOR", major}});
}

db::RowSet major_rows() {
    return {"MAS_KOUSYU_01", "1 = 1", {}};
}

db::RowSet middle_rows(int major) {
    return {"MAS_KOUSYU_02", "BL_KUBUN = :MAJOR", {{"MAJOR", major}}};
}

void MajorList::load(db::Connection& shared) {
    show(shared, stored_majors(shared), major_rows());
}

MiddleList::MiddleList(db::Connection& local)
    : CategoryList{local, "BUZAI_CHU",
                   "CNT integer, BL_KUBUN smallint, BM_KUBUN smallint, NAME01 varchar(40), NAME02 varchar(40), "
                   "KU_KAMOKU smallint",
                   "BM_KUBUN"} {}

void MiddleList::load(db::Connection& shared, int major) {
    // If the load fails, the rows of the former major category must not pass for this one's.
    if (major != major_) view_.close();
    show(shared, stored_middles(shared, major), middle_rows(major));
    major_ = major;
}

void MiddleList::forget_clipboard_codes() {
    for (db::Row& row : clipboard_) {
        if (row["BL_KUBUN"].integer() == major_) row.set("BM_KUBUN", db::null);
    }
}

db::Row MiddleList::new_row() {
    db::Row row = CategoryList::new_row();
    row.set("BL_KUBUN", major_);
    return row;
}

}  // namespace materialsmaster
