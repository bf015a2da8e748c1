#pragma once

#include "platform/system/mute.h"
#include "platform/ui/pages.h"
#include "schedule/screens/chart_grid.h"
#include "schedule/screens/desk.h"
#include "schedule/screens/row_commands.h"

namespace schedule {

/// One section of the job's schedule: its steps above, its chart below. Only the shown page has its tables open.
class SectionPage : public ui::Page {
public:
    SectionPage(Desk& desk, int section, const QString& caption);

    Event<const QString&> on_hint;
    Event<> on_grid_exit;

    int section() const { return section_; }
    bool is_empty() const { return rows_.is_empty(); }
    /// Blank in an empty section.
    Step current() const;
    ChartGrid& chart() const { return *chart_; }

    /// Once the page is in its window.
    void set_tab_order();
    /// Reads the steps and the chart, and stands on the first row.
    void open();
    /// Stores the current row, with its planned end worked out anew.
    void write_back();
    /// The same, but only when the row has been changed.
    void store_changes();
    void run(RowCommand command);
    std::vector<ui::PageKey> keys() override;

private:
    void connect_grids();
    void stand_on(int record);
    void add_blank_row();
    void move_on();
    void take_key(ui::Key& key);
    void clear_date(const QString& field);
    void pick_for_cell();
    void pick_trader();
    void pick_date(const QString& field);
    void refuse_out_of_order(const QString& field, QDate date) const;
    void set_date(const QString& field, QDate date);

    Desk& desk_;
    const int section_;
    db::Dataset rows_;
    db::Dataset chart_rows_;
    ui::Grid* grid_;
    ChartGrid* chart_;
    bool awaits_write_back_ = false;
    Mute repositioning_;
};

}  // namespace schedule
