#pragma once

#include <functional>
#include <optional>
#include "materialsmaster/rules/material.h"
#include "materialsmaster/rules/prices.h"
#include "materialsmaster/store/work_list.h"
#include "platform/system/event.h"

namespace materialsmaster {

/// The materials of one middle category.
class MaterialList : public WorkList {
public:
    explicit MaterialList(db::Connection& local);

    /// Has each price column show the decimals that it keeps, the unit price those of the setting.
    void show_prices(int unit_price_decimals);
    /// Has them show in whole yen, as the list's file holds them.
    void show_whole_prices();

    /// Ends a search. An empty category gets a blank row to type into.
    void load(db::Connection& shared, Category category);
    Category category() const { return category_; }

    /// While it is set, a row that the grid starts is stored only once something is typed into it.
    bool defers_new_row = false;

    /// Whether the current row has neither a text nor a cost or unit price.
    bool is_current_row_empty() const;
    /// A new row in front of the current one, with the values of the row above it.
    void copy_previous_row();
    /// Puts the lines of the pick list in front of the current row.
    void insert_picked();

    /// By a column of the grid. The direction changes each time.
    void sort_by(const QString& field);

    /// Keeps only the rows that have each word in their name or description, until `widen`.
    void narrow(const QStringList& words);
    /// Merges the rows, as they are now, into the whole list: by name, description and unit.
    void widen();
    bool is_narrowed() const { return whole_list_.has_value(); }
    Event<> on_search_change;

    /// While narrowed, as it would be once widened.
    bool is_changed() override;
    db::Rows whole_rows() { return is_narrowed() ? merged_list() : rows(); }
    /// For a change that is written to the master and to the list at once: the list still counts as loaded as the
    /// master now stands, unless another PC had registered the master before.
    void follow(db::Connection& shared, const std::function<void()>& change);
    /// After a rename of the masters and of the rows shown: the rows that a search hides take it too, so that
    /// widening does not bring the old texts back.
    void take_rename(const MaterialName& before, const MaterialName& after);

    // For every row that the list holds.
    void calculate_prices(const PriceCalculation& calculation);
    void clear_generated_codes();
    void set_all(const QString& column, int code);

private:
    db::Row new_row() override;
    int place_for_new_row(const db::Rows& rows, int wanted) const override;
    void settle(db::Row& row) const override;
    void settle_moved(db::Row& row) const override;
    bool is_filled(const db::Row& row) const override;
    bool leaves_new_row_pending() const override { return defers_new_row; }

    db::Rows merged_list();
    void number_pending_row();
    void update_all(const QString& sql, const db::Values& values);
    void set_whole_list(std::optional<db::Rows> rows);

    Category category_;
    std::optional<db::Rows> whole_list_;  ///< As it was when the search began.
    bool sorts_ascending_next_ = true;
};

}  // namespace materialsmaster
