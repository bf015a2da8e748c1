// The start, the end and the change of pages. The menus and the function keys have files of their own.
#include "estimating/screens/estimating_window.h"

#include <QAction>
#include <QDir>

#include "common/screens/focus_rules.h"
#include "common/screens/pickers/tax_rate_dialog.h"
#include "common/screens/program.h"
#include "estimating/store/start_up.h"
#include "estimating/store/work_estimate.h"
#include "platform/system/paths.h"
#include "platform/ui/errors.h"
#include "platform/ui/layout.h"

namespace estimating {

EstimatingWindow::EstimatingWindow()
    : MainWindow{"積算システム " + common::product_title("HOLVENTA Ver 2021"), {1979, 1200}} {
    pages_->add(cover_);
    for (LevelPage* page : levels_) pages_->add(page);
    set_contents(pages_, 2);
    add_status_line();
    place_progress_bar();
    add_file_menu();
    add_edit_menu();
    add_tools_menu();
    add_help_menu();
    set_lasting_keys();
    setWindowState(Qt::WindowMaximized);

    common::install_focus_rules(*this, {.suspended = [this] { return !cover_->has_focus(); }});
    focus().set_order(cover_->tab_order());
    focus().on_move += [this](QWidget*, QWidget* entered) { show_field_hint(entered); };
    connect_pages();

    may_close = {};
    on_show += [this] { start(); };
    on_close += [this] { finish(); };
    on_key += [this](ui::Key& key) { take_key(key); };
}

void EstimatingWindow::place_progress_bar() {
    // Under the status line, level with its text.
    auto* room = new QWidget;
    ui::layout::Column{desk_.progress_bar}.fill(room, 0);
    room->layout()->setContentsMargins(8, 0, 8, 3);
    layout()->addWidget(room);
}

void EstimatingWindow::connect_pages() {
    cover_->on_show += [this] { show_cover(); };
    cover_->on_hide += [this] { adjust_after_cover(); };
    cover_->on_enter += close_print_window;
    cover_->on_number_entered += [this](int number) { commands_.load(number); };
    cover_->on_companion += [this](Companion companion) { start_companion(companion); };
    cover_->on_tax_rates += [this] { edit_tax_rates(); };
    cover_->on_takeoff += [this] { start_takeoff(); };
    for (LevelPage* page : levels_) {
        page->on_show += [this, page] { show_level(*page); };
        page->on_parents_change += [this, page] { set_level_keys(*page); };
    }
    desk_.show_status += [this](const QString& text) { show_status(text); };
    desk_.go_to_level += [this](Level level) { page_of(level).activate(); };
    desk_.views.on_change += [this] { show_view_keys(); };
}

void EstimatingWindow::start() {
    if (!connect_or_close(shared()) || !connect_or_close(desk_.local)) return;
    // Nothing here is kept in that folder, so the start goes on if it cannot be made.
    QDir{}.mkpath(sys::resolve("..\\LOCAL\\mitumori"));
    prepare_tables(shared(), desk_.local);
    const QString company = company_name(shared());
    desk_.edition = read_edition(shared(), windowTitle(), company);
    desk_.pickers.settings = {.uses_work_categories = desk_.edition.uses_work_categories(),
                              .company_name = company,
                              .only_customers_with_code = true};
    desk_.tax_rate = seed_and_read_tax_rate(shared());
    desk_.on_start();
    apply_edition_to_menus();
    enable_menus(nullptr);
    set_cover_keys();
    desk_.views.start();

    commands_.resume();
    cover_is_loaded_ = true;
    if (desk_.edition.marks_housing_variant) mark_housing_variant(shared());
    cover_->focus_date();
}

/// Each step is tried by itself: one that fails must not cost the user what the others save.
void EstimatingWindow::finish() {
    close_print_window();
    if (!cover_is_loaded_) return;
    ui::guarded([this] { set_explanations_off(desk_.local, desk_.explanations_off); });
    ui::guarded([this] { cover_->activate(); });
    ui::guarded([this] { cover_->sum_lines(); });
    ui::guarded([this] { save_cover(desk_.local, cover_->read()); });
    // The window is still seen here: it hides once the closing is over.
    ui::guarded([this] {
        desk_.with_progress([this](const Progress& progress) {
            keep_history(desk_.local, cover_->head().number->integer(), progress);
        });
    });
}

void EstimatingWindow::show_cover() {
    if (LevelPage* left = level_page()) left->register_level();
    cover_->sum_lines();
    desk_.levels.close_from(Level::summary);
    desk_.views.restart_cycle();
    enable_menus(nullptr);
    set_cover_keys();
    cover_->focus_date();
}

void EstimatingWindow::show_level(LevelPage& page) {
    close_print_window();
    if (LevelPage* left = level_page()) left->register_level();
    page.open_level();
    enable_menus(&page);
}

void EstimatingWindow::take_key(ui::Key& key) {
    close_print_window();
    for (const Shortcut& shortcut : shortcuts_) {
        const bool matches = key.is(shortcut.key) && key.control() == shortcut.with_control && !key.shift();
        if (!matches || !shortcut.item->isEnabled()) continue;
        key.consume();
        shortcut.item->trigger();
    }
    // Only in an empty name does F2 look one up; elsewhere it opens the cell.
    if (LevelPage* page = level_page(); page && key.is(Qt::Key_F2) && page->grid().has_focus()) {
        if (!page->grid().is_on_empty_name() || keys_.caption(ui::keys::F2).isEmpty()) key.leave_to_control();
    }
}

void EstimatingWindow::show_field_hint(QWidget* field) {
    if (!cover_->has_focus() || !dynamic_cast<ui::Edit*>(field)) return;
    show_status(field->statusTip().isEmpty() ? field->toolTip() : field->statusTip());
}

void EstimatingWindow::start_companion(Companion companion) {
    cover_->focus_date();
    common::start_companion(companion_file(companion, desk_.edition));
}

void EstimatingWindow::edit_tax_rates() {
    cover_->focus_date();
    desk_.pickers.tax_rates().run();
}

void EstimatingWindow::start_takeoff() {
    cover_->focus_date();
    start_finishing_table();
}

void EstimatingWindow::open_manual() {
    open_help();
    cover_->focus_date();
}

}  // namespace estimating
