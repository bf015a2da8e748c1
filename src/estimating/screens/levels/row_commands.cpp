#include "estimating/screens/levels/row_commands.h"

#include "common/screens/pickers/estimate_line_picker.h"
#include "common/screens/pickers/import_dialog.h"
#include "common/store/pick_list.h"
#include "estimating/store/line_tables.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/messages.h"

namespace estimating {
namespace {

const QString same_level_reminder = "貼り付け先の階層は、同じ階層にして下さい。";

}  // namespace

bool RowCommands::ready() {
    grid_.finish_line();
    return grid_.is_changeable();
}

std::vector<int> RowCommands::undated_records(const QString& refusal) {
    if (grid_.line().is_locked()) {
        ui::inform(refusal);
        return {};
    }
    std::vector<int> records;
    for (const int record : grid_.chosen_records()) {
        if (line_of(grid_.dataset().record(record).row()).is_locked()) {
            ui::inform(refusal);
        } else {
            records.push_back(record);
        }
    }
    return records;
}

void RowCommands::insert() {
    if (!ready()) return;
    grid_.edits().insert_line();
    grid_.select_name();
}

void RowCommands::remove() {
    if (!ready() || !ui::confirm("行を削除しますか？")) return;
    const auto records = undated_records("確認チェック行・変更チェック行は削除できません。");
    if (records.empty()) return;
    grid_.edits().remove(records);
    grid_.select_name();
}

void RowCommands::remove_zero_quantities() {
    if (!ready() || !ui::confirm("数量０の行を削除しますか？")) return;
    grid_.edits().remove_zero_quantities();
    grid_.set_focus();
}

void RowCommands::copy_previous() {
    if (ready()) grid_.edits().copy_previous_line();
}

void RowCommands::insert_subtotal() {
    if (ready()) grid_.edits().insert_subtotal();
}

void RowCommands::mark_all() {
    grid_.set_multi_select(true);
    grid_.mark_all();
}

void RowCommands::mark_all_downwards() {
    grid_.dataset().last();
    mark_all();
}

void RowCommands::mark_all_upwards() {
    grid_.dataset().first();
    mark_all();
}

void RowCommands::cut() {
    if (!ready() || !ui::confirm("行を切り取りますか？\n貼り付け先は同じ階層にしてください？")) return;
    const auto records = undated_records("確認チェック行・変更チェック行は切り取りできません。");
    if (records.empty()) return;
    grid_.edits().cut(records);
    desk_.clipboard_level = grid_.level();
    ui::inform(same_level_reminder);
}

void RowCommands::copy() {
    grid_.finish_line();
    ui::inform(same_level_reminder);
    if (grid_.dataset().is_empty()) return;
    grid_.edits().copy(grid_.chosen_records());
    desk_.clipboard_level = grid_.level();
}

void RowCommands::paste() {
    if (!ready() || !has_clipboard_rows(desk_.local)) return;
    const bool from_other_level = grid_.level() != Level::detail && grid_.level() != desk_.clipboard_level;
    if (from_other_level && !ui::confirm(same_level_reminder + "\n実行しますか？")) return;
    desk_.with_progress([&](const Progress& progress) { grid_.edits().paste(desk_.clipboard_level, progress); });
}

void RowCommands::take_from_estimate() {
    if (!ready()) return;
    common::clear_pick_list(desk_.local);
    if (desk_.pickers.estimate_lines().pick()) grid_.edits().take_pick_list();
}

void RowCommands::read_file() {
    if (!ready() || !ui::confirm("ＣＳＶ形式で保存されたデータを読み込みますか？")) return;
    const auto path = ui::choose_file_to_open("CSV・テキスト (*.csv *.CSV *.txt *.TXT);;すべて (*)");
    if (path && desk_.pickers.import().import_file(*path)) grid_.edits().take_pick_list();
}

void RowCommands::write_file() {
    grid_.finish_line();
    const auto path = ui::choose_file_to_save(level_name(grid_.level()) + ".CSV", "CSV (*.csv *.CSV)");
    if (path) ui::grid_to_text_file(*path, grid_);
}

}  // namespace estimating
