#pragma once

#include <array>

#include "common/screens/pickers/list_dialog.h"
#include "common/store/estimates.h"
#include "platform/ui/pages.h"

namespace common {

/// 見積部材選択: walks down the levels of a registered estimate, and puts lines of one level into the pick list.
class EstimateLinePicker : public ListDialog {
public:
    EstimateLinePicker(db::Connection& shared, db::Connection& local);

    /// Whether lines were taken.
    bool pick();

private:
    enum Level { summary, breakdown, detail, level_count };

    struct LevelPage {
        db::Dataset lines;
        ui::Page* page = nullptr;
        ui::Grid* grid = nullptr;
    };

    void add_level(Level level);
    void lay_out();
    EstimateSearch wanted() const;
    void search();
    void search_and_move_on();
    void load(Level level);
    void close_levels(int from);
    void go_on_or_take(Level level);
    void open_or_take(Level level);
    LevelPage* shown_level();
    void take() override;
    void take_all();

    db::Connection& local_;
    bool sorted_descending_ = false;
    std::array<LevelPage, level_count> levels_{
        {{db::Dataset{shared_}}, {db::Dataset{shared_}}, {db::Dataset{shared_}}}};
    ui::Edit* lowest_ = number_filter("SaNumEdit1");
    ui::Edit* highest_ = number_filter("SaNumEdit2");
    ui::Edit* job_ = name_filter("Edit50");
    ui::Edit* customer_ = name_filter("Edit51");
    ui::Edit* staff_ = name_filter("Edit52");
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    ui::Page* list_page_ = new ui::Page{"TabSheet1", "一覧表"};
};

}  // namespace common
