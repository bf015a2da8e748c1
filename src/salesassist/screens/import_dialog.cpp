#include "salesassist/screens/import_dialog.h"

#include "platform/ui/colors.h"
#include "platform/ui/errors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"
#include "salesassist/store/customer_import.h"
#include "salesassist/store/import_mapping.h"

namespace salesassist {
namespace {

using namespace ui::layout;

const ui::GridColumn file_columns[] = {
    {.field = "CD", .title = "CD", .width = 40},
    {.field = "NAME01", .title = "摘　要", .width = 340, .stretch = true},
    {.field = "CD2", .title = "CD2", .width = 41, .format = "#"},
    {.field = "RETU_NAME2", .title = "対応列名", .width = 182},
};

const ui::GridColumn target_columns[] = {
    {.field = "CD", .title = "CD", .width = 40},
    {.field = "NAME01", .title = "列名", .width = 143, .stretch = true},
    {.field = "TYPE", .title = "タイプ", .width = 73},
};

ui::Grid* list_of(const QString& name, db::Dataset& rows, std::span<const ui::GridColumn> columns) {
    auto* grid = new ui::Grid{name, rows, columns, ui::Grid::Kind::list};
    grid->setFont(ui::font(ui::mincho, 16));
    return grid;
}

}  // namespace

TargetChooser::TargetChooser(db::Dataset& targets) : Dialog{"Form7", "列根拠"} {
    ui::GridColumn columns[std::size(target_columns)];
    std::ranges::copy(target_columns, columns);
    columns[0].width = 42;
    ui::Grid* grid = list_of("DBGrid2", targets, columns);
    grid->on_double_click += [this] { accept(); };
    grid->on_return += [this] { accept(); };
    Column{grid}.fill(this, 0);
    resize(294, 396);
}

ImportDialog::ImportDialog(db::Connection& shared, db::Connection& local)
    : Dialog{"Form_Txt_Con", "TXT取込"},
      shared_{shared},
      local_{local},
      column_grid_{list_of("DBGrid1", columns_, file_columns)} {
    auto* start = new ui::Button{"BitBtn1", "取　込", [this] {
                                     ui::guarded([this] { import_file(); });
                                     accept();
                                 }};
    auto* hint = new ui::Label{"Label1", "Deleteキー設定解除、ダブルクリックで対応CDを設定します。↓", ui::colors::blue};
    ui::Grid* target_grid = list_of("DBGrid2", targets_, target_columns);
    target_grid->setFixedWidth(292);
    Column{
        Row{Grow{path_}, mode_, first_line_is_data_, start},
        hint,
        progress_,
        Grow{Row{Grow{column_grid_}, target_grid}},
    }
        .fill(this);
    resize(956, 721);

    ui::set_background(column_grid_, QColor{255, 255, 128});
    column_grid_->on_double_click += [this] { choose_target(); };
    column_grid_->on_key += [this](ui::Key& key) {
        if (!key.is(Qt::Key_Delete)) return;
        key.consume();
        clear_target();
    };
}

void ImportDialog::offer(const QString& path) {
    path_->set_text(path);
    ui::guarded([this] { list_columns(); });
    run();
}

void ImportDialog::list_columns() {
    columns_.close();
    targets_.close();
    reset_import_mapping(local_);
    const text::DelimitedText file = read_import_file(path_->text());
    list_import_columns(local_, import_headings(file.records.front().text, file.separator));
    open_import_mapping(columns_, targets_);
}

void ImportDialog::choose_target() {
    if (!chooser_.run() || columns_.is_empty()) return;
    assign_import_target(local_, columns_["CD"].integer(), targets_["CD"].integer());
    columns_.reload();
}

void ImportDialog::clear_target() {
    if (columns_.is_empty()) return;
    clear_import_target(local_, columns_["CD"].integer());
    columns_.reload();
}

void ImportDialog::import_file() {
    const std::vector<ImportColumn> columns = assigned_import_columns(local_);
    if (columns.empty() || columns.front().target != customer_code_target) return ui::inform("顧客CDが必要です。");

    const common::ImportOutcome outcome = [&] {
        const ui::Busy busy;
        const text::DelimitedText file = read_import_file(path_->text());
        const int first = first_line_is_data_->checked() ? 0 : 1;
        const qsizetype records = std::ssize(file.records) - first;
        const ui::ShownProgress shown{*progress_};
        return import_customers(shared_, file, first, columns,
                                mode_->index() == 0 ? ImportMode::replace : ImportMode::append,
                                [&](qsizetype done) { progress_->set_progress(done, records); });
    }();
    // Only now: no customer stays locked while a message waits.
    if (const QString message = outcome.message(); !message.isEmpty()) ui::inform(message);
}

}  // namespace salesassist
