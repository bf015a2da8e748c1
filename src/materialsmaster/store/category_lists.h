#pragma once

#include "materialsmaster/store/work_list.h"

namespace materialsmaster {

/// Major or middle categories. A row keeps the code that it was loaded with, by which the registration finds what
/// belongs to it.
class CategoryList : public WorkList {
public:
    /// Of the current row; 0 when it has none.
    int code() const { return view_[code_column_].integer(); }
    QString name() const { return view_["NAME01"].text(); }
    /// Stays where it is when no row has the code.
    void go_to_code(int code) { view_.locate({{code_column_, code}}); }

protected:
    CategoryList(db::Connection& local, const QString& table, const QString& definition, QString code_column);

    /// An empty list gets a blank row to type into.
    void show(db::Connection& shared, const db::Rows& stored, const db::RowSet& rows);
    db::Row new_row() override;

private:
    void note_codes(const db::Rows& rows);

    QString code_column_;
    int highest_code_ = 0;  ///< Since the load: the code of a deleted category still has rows in the shared tables.
};

/// The categories as they are stored, in the form in which a list is loaded from them.
db::Rows stored_majors(db::Connection& shared);
db::Rows stored_middles(db::Connection& shared, int major);
/// What a registration of each list replaces.
db::RowSet major_rows();
db::RowSet middle_rows(int major);

class MajorList : public CategoryList {
public:
    explicit MajorList(db::Connection& local);

    void load(db::Connection& shared);
};

class MiddleList : public CategoryList {
public:
    explicit MiddleList(db::Connection& local);

    void load(db::Connection& shared, int major);
    /// Whether the current row's code is one of the loaded major category, which a pasted row's need not be.
    bool has_own_code() const { return major_ > 0 && code() > 0 && view_["BL_KUBUN"].integer() == major_; }
    /// After a registration the code of a row that was cut stands for another category.
    void forget_clipboard_codes();

private:
    db::Row new_row() override;

    int major_ = 0;
};

}  // namespace materialsmaster
