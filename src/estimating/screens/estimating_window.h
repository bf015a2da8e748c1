#pragma once

#include <array>
#include <exception>
#include <vector>

#include "common/screens/main_window.h"
#include "estimating/screens/cover/cover_page.h"
#include "estimating/screens/desk.h"
#include "estimating/screens/estimate_commands.h"
#include "estimating/screens/levels/level_page.h"

class QAction;

namespace estimating {

/// 積算システム: the cover of an estimate and its three levels of lines.
class EstimatingWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 15;

    EstimatingWindow();

    Desk& desk() { return desk_; }

private:
    /// The window sees the keys of the edit menu before the grid, which has other uses for them.
    struct Shortcut {
        Qt::Key key;
        bool with_control;
        QAction* item;
    };

    // estimating_window.cpp
    void place_progress_bar();
    void set_lasting_keys();
    void connect_pages();
    void take_shape();
    void start();
    void finish();
    void show_cover();
    void show_level(LevelPage& page);
    void show_view_keys();
    void take_key(ui::Key& key);
    void show_field_hint(QWidget* field);
    LevelPage& page_of(Level level) { return *levels_[static_cast<int>(level)]; }
    /// Null on the cover.
    LevelPage* level_page() const { return dynamic_cast<LevelPage*>(pages_->active()); }
    void start_companion(Companion companion);
    void edit_tax_rates();
    void start_takeoff();
    void open_manual();

    // estimating_window_menus.cpp
    void add_file_menu();
    void add_edit_menu();
    void add_tools_menu();
    void add_help_menu();
    void apply_edition_to_menus();
    void enable_menus(const LevelPage* page);

    Desk desk_{shared(), &making()};
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    CoverPage* cover_ = new CoverPage{desk_};
    EstimateCommands commands_{desk_, *cover_};
    std::array<LevelPage*, 3> levels_{new LevelPage{desk_, commands_, Level::summary},
                                      new LevelPage{desk_, commands_, Level::breakdown},
                                      new LevelPage{desk_, commands_, Level::detail}};
    std::vector<Shortcut> shortcuts_;
    std::exception_ptr shape_failure_;
    ui::Menu* file_menu_ = nullptr;
    ui::Menu* edit_menu_ = nullptr;
    ui::Menu* tools_menu_ = nullptr;
    ui::Menu* help_menu_ = nullptr;
    QAction* takeoff_item_ = nullptr;
    QAction* rate_item_ = nullptr;
    QAction* composite_masters_item_ = nullptr;
    std::vector<QAction*> full_edition_items_;  ///< What the standard edition hides.
};

}  // namespace estimating
