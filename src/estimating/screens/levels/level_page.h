#pragma once

#include <vector>

#include "estimating/screens/desk.h"
#include "estimating/screens/levels/line_grid.h"
#include "estimating/screens/levels/row_commands.h"
#include "platform/ui/edit.h"
#include "platform/ui/layout.h"
#include "platform/ui/memo.h"
#include "platform/ui/pages.h"

namespace estimating {

class EstimateCommands;

/// 集計表, 内訳書 or 明細書: the lines of one level under their parents, with their totals.
class LevelPage : public ui::Page {
public:
    LevelPage(Desk& desk, EstimateCommands& estimate_commands, Level level);

    std::vector<ui::PageKey> keys() override;

    Level level() const { return level_; }
    LineGrid& grid() { return *grid_; }
    RowCommands& commands() { return commands_; }

    /// Takes the page in. Under a parent that can have no lines it says so, and stays closed.
    void open_level();
    /// Writes the page back into the estimate. Whoever leaves it, or moves its parents, does this first.
    void register_level();
    /// Takes the page in again after the estimate has changed under it.
    void refresh();
    /// Shown after the cover, the page's keys differ a little from those it has when reached from another, until it
    /// is taken in again.
    void follow_cover();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // level_page.cpp
    QString numbered(const char* name) const { return name + QString::number(static_cast<int>(level_) + 1); }
    ui::layout::Item make_buttons();
    ui::layout::Item make_names();
    ui::layout::Item make_totals();
    QWidget* make_line_panel();
    void make_explanation();
    void show_totals();

    // level_page_keys.cpp
    void go_up();
    void go_down();

    // level_page_parents.cpp
    ui::layout::Item make_parents();
    bool parents_are_there();
    bool take_in(Level level);
    void show_lines();
    void choose_other_parent(Level parent);
    void follow_parent(Level parent, bool from_list);
    void follow_summary_to_detail(bool from_list);

    Desk& desk_;
    EstimateCommands& estimate_commands_;
    Levels& levels_;
    const Level level_;
    bool after_cover_ = false;
    LineGrid* grid_ = new LineGrid{desk_, level_};
    RowCommands commands_{desk_, *grid_};
    ui::Edit* estimate_ = nullptr;
    ui::Edit* cost_ = nullptr;
    ui::Edit* profit_ = nullptr;
    ui::Edit* margin_ = nullptr;
    std::vector<QWidget*> cost_fields_;
    ui::Memo* explanation_ = nullptr;
};

}  // namespace estimating
