#include "common/screens/pickers/import_dialog.h"

#include <algorithm>

#include "common/rules/import_lines.h"
#include "common/store/materials_import.h"
#include "common/store/pick_list.h"
#include "platform/ui/busy.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

using namespace ui::layout;

const QString how_to_assign = "CDに右表の対応CDをセットします。";
constexpr int pale_yellow = 8454143;

const ui::GridColumn file_columns[] = {
    {.field = "CD", .title = "CD", .width = 24, .read_only = true},
    {.field = "NAME01", .title = "列名", .width = 140, .read_only = true},
    {.field = "NAME02", .title = "例題", .width = 160, .read_only = true, .stretch = true},
    {.field = "CD2", .title = "CD", .width = 40, .format = "#", .input = ui::InputMode::disabled, .color = pale_yellow},
    {.field = "対応コード", .title = "対応コード", .width = 110, .read_only = true},
};

const ui::GridColumn target_columns[] = {
    {.field = "CD", .title = "CD", .width = 24},
    {.field = "NAME01", .title = "列名", .width = 110},
    {.field = "NAME03", .title = "種類", .width = 110, .stretch = true},
};

}  // namespace

ImportDialog::ImportDialog(db::Connection& shared, db::Connection& local)
    : Dialog{"BZAI_CMV", "ファイル取込"}, shared_{shared}, local_{local} {
    auto* file_grid = new ui::Grid{"DBGrid2", columns_, file_columns};
    auto* target_grid = new ui::Grid{"DBGrid1", targets_, target_columns, ui::Grid::Kind::list};
    setFont(ui::font(ui::mincho, 16));
    for (ui::Grid* grid : {file_grid, target_grid}) grid->setFont(font());
    file_grid->set_hint(how_to_assign);
    file_grid->set_rows_fixed(true);
    Column{
        new ui::Label{"Label5", "部材マスターのカンマ・ＴＡＢ区切のCSV・TEXTファイルを読み込みます。",
                      ui::colors::blue},
        new ui::Label{"Label6", "文字列の途中にカンマがあると読み込みにずれが出ることがあります。", ui::colors::blue},
        Row{new ui::Button{"SpeedButton4", "←", [this] { show_example(example_ - 1); }},
            new ui::Button{"SpeedButton5", "→", [this] { show_example(example_ + 1); }}, record_label_, stretch,
            new ui::Button{"SpeedButton2", "対応CD登録", [this] { save_targets(); }},
            new ui::Button{"SpeedButton3", "対応CD呼出", [this] { apply_saved_targets(); }}, first_line_is_data_,
            new ui::Button{"SpeedButton1", "取込開始", [this] { convert(); }}},
        progress_,
        Table{
            {Row{stretch, new ui::Label{"Label3", how_to_assign + "　↓", QColor{255, 0, 255}}, Space{120}}},
            {Grow{file_grid, 2}, Grow{target_grid}},
        },
    }
        .fill(this);
    resize(946, 622);

    columns_.calculate("対応コード", [](const db::Record& column) {
        const ImportTarget* target = import_target(column["CD2"].integer());
        return target ? target->label : "";
    });

    on_key += [file_grid](ui::Key& key) {
        if (key.is(Qt::Key_Escape) && file_grid->is_editor_open()) key.leave_to_control();
    };
    on_show += [file_grid] {
        file_grid->set_focus();
        file_grid->select_field("CD2");
    };
}

bool ImportDialog::import_file(const QString& path, ImportCheck check) {
    check_ = std::move(check);
    clear_pick_list(local_);
    file_ = stage_import_file(path);
    start_import_mapping(local_, trimmed_import_fields(file_.records.front().text, file_.separator));
    open_import_mapping(columns_, targets_);
    show_example(1);
    return run();
}

void ImportDialog::show_example(int record) {
    const int last = static_cast<int>(file_.records.size()) - 1;
    example_ = std::max(1, std::min(record, last));
    columns_.finish_editing();
    const QString example = example_ <= last ? file_.records[example_].text : QString{};
    set_import_examples(local_, trimmed_import_fields(example, file_.separator));
    columns_.reload();
    record_label_->set_text(QString{"レコード№=%1/%2"}.arg(example_).arg(last));
}

std::vector<int> ImportDialog::assigned_targets() {
    columns_.finish_editing();
    std::vector<int> targets;
    for (const db::Record column : columns_.records()) targets.push_back(column["CD2"].integer());
    return targets;
}

void ImportDialog::save_targets() {
    if (!columns_.is_empty()) save_import_targets(shared_, assigned_targets());
}

void ImportDialog::apply_saved_targets() {
    apply_saved_import_targets(shared_, local_);
    columns_.reload();
    columns_.first();
}

void ImportDialog::convert() {
    const ImportOutcome outcome = [this] {
        const ui::Busy busy;
        const ui::ShownProgress shown{*progress_};
        return import_into_pick_list(
            local_, file_, first_line_is_data_->checked() ? 0 : 1, assigned_targets(), check_,
            [this](qsizetype written, qsizetype total) { progress_->set_progress(written, total); });
    }();
    if (const QString message = outcome.message(); !message.isEmpty()) ui::inform(message);
    accept();
}

}  // namespace common
