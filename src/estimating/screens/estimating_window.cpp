// The start, the end and the change of pages, and the keys that every page has. The menus have a file of their own,
// and each page declares its own keys.
#include "estimating/screens/estimating_window.h"

#include <QAction>

#include "common/screens/focus_rules.h"
#include "common/screens/pickers/tax_rate_dialog.h"
#include "common/screens/program.h"
#include "platform/ui/buttons.h"
#include "platform/ui/errors.h"
#include "platform/ui/layout.h"

namespace estimating {

using namespace ui::keys;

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
    take_shape();

    // Closing keeps the estimate in the work tables, where the next start takes it up again: nothing of it is lost,
    // and so nothing asks.
    asks_before_closing = Asks::never;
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

void EstimatingWindow::set_lasting_keys() {
    // Loading other columns hands what is being typed to the row, which then has to be recomputed.
    const auto switch_view = [this](void (Views::*change)()) {
        return [this, change] {
            if (LevelPage* page = level_page()) page->grid().finish_line();
            (desk_.views.*change)();
        };
    };
    keys_.set(
        F1, "Ｈｅｌｐ", [this] { open_manual(); }, "PDFのマニュアルを呼び出します。");
    keys_.set(F9, desk_.views.caption(), switch_view(&Views::show_next), desk_.views.hint());
    keys_.set(
        F11, "印　刷", [this] { commands_.print(level_page()); }, "見積書・実行予算書を印刷します。");
    // Until the cover's keys show, which have one of their own.
    keys_.set(F12, "終　了", [this] { close(); });
    keys_.set(
        Shift + F3, "別工登録", [this] { commands_.register_as_new(level_page()); },
        "見積書を見積番号を変えて新規登録します。");
    keys_.set(Shift + F12, "切　替", switch_view(&Views::switch_face_to_face),
              "お客様と対面しながら見積を説明する際に、原価を表示しない様に切り替えボタンで変更出来ます。");
}

void EstimatingWindow::connect_pages() {
    cover_->on_show += [this] { show_cover(); };
    // The page that the cover leads to differs a little from the same page reached from another.
    cover_->on_hide += [this] { tools_menu_->setEnabled(false); };
    cover_->on_enter += close_print_window;
    cover_->on_number_entered += [this](int number) { commands_.load(number); };
    cover_->on_companion += [this](Companion companion) { start_companion(companion); };
    cover_->on_tax_rates += [this] { edit_tax_rates(); };
    cover_->on_takeoff += [this] { start_takeoff(); };
    cover_->on_recall += [this] { commands_.recall(); };
    cover_->on_register += [this] { commands_.register_estimate(nullptr); };
    cover_->on_start_new += [this] { commands_.start_new(); };
    cover_->on_change_rates += [this] { commands_.change_rates(nullptr); };
    cover_->on_clear_confirmation_dates += [this] { commands_.clear_confirmation_dates(); };
    cover_->on_clear_change_dates += [this] { commands_.clear_change_dates(nullptr); };
    for (LevelPage* page : levels_) page->on_show += [this, page] { show_level(*page); };
    desk_.show_status += [this](const QString& text) { show_status(text); };
    desk_.go_to_level += [this](Level level) { page_of(level).activate(); };
    desk_.go_to_cover += [this] { cover_->activate(); };
    desk_.views.on_change += [this] { show_view_keys(); };
}

// The edition and the views come from the company's settings and this PC's files, which are read at once: the window
// is painted in the shape that it keeps, and only the estimate loads once it is on the screen.
void EstimatingWindow::take_shape() {
    try {
        commands_.choose_edition(windowTitle());
        desk_.on_edition();
        apply_edition_to_menus();
        enable_menus(nullptr);
        pages_->show_keys_on(keys_);
        desk_.views.start();
    } catch (...) {
        // Told over the window, where the start stops as at any other failure of its own.
        shape_failure_ = std::current_exception();
    }
}

void EstimatingWindow::start() {
    if (!connect_or_close(shared()) || !connect_or_close(desk_.local)) return;
    if (shape_failure_) std::rethrow_exception(std::exchange(shape_failure_, {}));
    commands_.prepare();
    desk_.on_start();
    commands_.resume();
    cover_->focus_date();
}

void EstimatingWindow::finish() {
    close_print_window();
    commands_.finish();
}

void EstimatingWindow::show_cover() {
    if (LevelPage* left = level_page()) left->register_level();
    cover_->sum_lines();
    desk_.levels.close_from(Level::summary);
    desk_.views.restart_cycle();
    show_view_keys();
    enable_menus(nullptr);
    cover_->focus_date();
}

void EstimatingWindow::show_level(LevelPage& page) {
    close_print_window();
    LevelPage* const left = level_page();
    if (left) left->register_level();
    page.open_level();
    if (!left) page.follow_cover();
    enable_menus(&page);
}

/// F9 names the view that comes next, and so does its hint; like F7, it is idle while costs may not show.
void EstimatingWindow::show_view_keys() {
    keys_.set_caption(F9, desk_.views.caption());
    keys_.button(F9)->set_hint(desk_.views.hint());
    keys_.set_enabled(F9, desk_.views.costs_allowed());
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
