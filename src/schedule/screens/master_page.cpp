#include "schedule/screens/master_page.h"

#include "common/screens/pickers/trader_picker.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "schedule/store/step_tables.h"

namespace schedule {
namespace {

const SectionNames labels{"事前準備", "第１工程", "第２工程", "第３工程",
                          "第４工程", "第５工程", "第６工程", "最終工程"};

enum Position { number_column, name_column, first_day_column, duration_column, inspection_column, trader_column };

const ui::GridColumn columns[] = {
    {.field = "№", .title = "№", .width = 24, .read_only = true},
    {.field = "E_KOUTEI_1", .title = "工程名", .width = 179, .input = ui::InputMode::hiragana, .stretch = true},
    {.field = "CD4", .title = "開始", .width = 35, .input = ui::InputMode::disabled, .range = start_days},
    {.field = "CD3", .title = "工期", .width = 35, .input = ui::InputMode::disabled, .range = working_days},
    {.field = "E_KOUTEI_2", .title = "検査項目", .width = 250, .input = ui::InputMode::hiragana},
    {.field = "E_KOUTEI_4", .title = "業者名", .width = 166, .input = ui::InputMode::disabled},
};

constexpr QColor light_sky_blue{214, 234, 252};

}  // namespace

MasterPage::MasterPage(Desk& desk, int section, bool& row_edited)
    : Page{"TabSheet1" + QString::number(section), labels[section]},
      desk_{desk},
      section_{section},
      row_edited_{row_edited},
      work_{desk.local, section},
      rows_{desk.local},
      name_{new ui::Edit{"E_KOUJI_" + QString::number(section),
                         {.width = 220, .max_length = 80, .input = ui::InputMode::hiragana, .tab_stop = false}}},
      grid_{new ui::Grid{"DBGrid" + QString::number(section), rows_, columns}} {
    using namespace ui::layout;
    QString advice = "＜－セクションごとの工程名はここで修正できます。";
    if (section == first_section) advice += "　次回起動時から有効です。";
    std::vector<Item> parts{Row{name_, advice, stretch}};
    if (section == first_section) {
        parts.push_back(
            new ui::Label{"DaysNote",
                          "開始は、該当工事段階の始まりからの日数を入れます。工期は、該当工程の工事日数を入れます。"
                          "　１工程を休日も含め１月以内で作成します。",
                          ui::colors::blue});
    }
    parts.push_back(Grow{grid_});
    Column{parts}.fill(this);
    ui::set_background(grid_, light_sky_blue);

    name_->on_change += [this] { desk_.master.sections[section_] = name_->text(); };
    rows_.calculate("№", [](const db::Record& step) { return step.number(); });
    show_empty_days_as_zero(*grid_, rows_, {"CD4", "CD3"});
    rows_.after_post += [this] { row_edited_ = false; };
    rows_.on_new_row += [this] { add_blank_row(); };
    grid_->on_typing += [this] { row_edited_ = true; };
    grid_->on_return += [this] { move_on(); };
    grid_->on_enter += [this] {
        if (rows_.is_empty()) run(RowCommand::append);
    };
    grid_->on_double_click += [this] {
        if (rows_.is_open() && grid_->selected_index() == trader_column) pick_trader();
    };
}

QString MasterPage::label() const {
    return labels[section_];
}

void MasterPage::run(RowCommand command) {
    if (!rows_.is_open()) return;
    if (command != RowCommand::remove) rows_.finish_editing();
    const Step current = rows_.is_empty() ? Step{} : step_of(rows_.row());
    switch (command) {
        case RowCommand::insert: work_.insert_before(current); break;
        case RowCommand::remove: work_.remove(current); break;
        case RowCommand::append: work_.append(); break;
    }
    rows_.reload();
    if (command == RowCommand::append) rows_.last();
}

std::vector<db::Value> MasterPage::contents() {
    if (rows_.is_open()) rows_.finish_editing();
    return work_.contents();
}

db::Value MasterPage::register_for(int method, const std::optional<db::Value>& seen) {
    rows_.finish_editing();
    const db::Value registered = register_section(desk_.shared, method, section_, name_->text(), work_.steps(), seen);
    section_ == first_section ? rows_.last() : rows_.first();
    return registered;
}

// The grid has begun a row in memory; a stored one takes its place.
void MasterPage::add_blank_row() {
    rows_.cancel();
    work_.add_blank();
    rows_.reload();
    rows_.last();
    grid_->select_column(name_column);
}

void MasterPage::move_on() {
    const int next = row_edited_ && !rows_.is_empty() ? column_after_edit() : grid_->selected_index() + 1;
    grid_->select_column(section_ == first_section ? next + 1 : next);
}

int MasterPage::column_after_edit() {
    const QString field = grid_->selected_field();
    const QString before = rows_[field].text();
    post_and_go_on_editing();
    const bool changed = rows_[field].text() != before;

    switch (const int column = grid_->selected_index()) {
        case trader_column:
            pick_trader();
            rows_.next();
            return number_column;
        case first_day_column:
        case duration_column: return column + 1;
        default: return changed ? column + 1 : name_column;
    }
}

void MasterPage::post_and_go_on_editing() {
    rows_.post();
    rows_.edit();
    row_edited_ = true;
}

void MasterPage::pick_trader() {
    const auto trader = desk_.pickers.trader().pick();
    if (!trader) return;
    rows_.set("E_KOUTEI_4", db::null_if_empty(trader->T_NAME03));
    post_and_go_on_editing();
}

}  // namespace schedule
