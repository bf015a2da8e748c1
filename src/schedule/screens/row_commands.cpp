#include "schedule/screens/row_commands.h"

#include "platform/ui/menu.h"

namespace schedule {

void add_row_menu(ui::Window& window, const QString& append_item, const std::function<void(RowCommand)>& run) {
    ui::Menu& menu = ui::add_menu(window, "N1", "編集");
    menu.add("N2", "行挿入\tIns", [run] { run(RowCommand::insert); });
    menu.add("N7", "行削除\tCtrl+Del", [run] { run(RowCommand::remove); });
    menu.add(append_item, "行追加\tCtrl+Ins", [run] { run(RowCommand::append); });

    window.on_key += [run](ui::Key& key) {
        const bool inserts = key.is(Qt::Key_Insert);
        const bool deletes = key.is(Qt::Key_Delete) && key.control();
        if ((!inserts && !deletes) || key.shift() || key.alt()) return;
        key.consume();
        if (deletes) return run(RowCommand::remove);
        run(key.control() ? RowCommand::append : RowCommand::insert);
    };
}

void show_empty_days_as_zero(ui::Grid& grid, db::Dataset& rows, const QStringList& fields) {
    const auto fill = [&rows, fields](const QStringList& emptied) {
        if (!rows.is_open() || rows.is_empty()) return;
        for (const QString& field : emptied) {
            if (fields.contains(field) && rows[field].is_null()) rows.set(field, 0);
        }
    };
    rows.before_post += [fill, fields] { fill(fields); };
    grid.on_column_exit += [fill](const ui::GridColumn& column) { fill({column.field}); };
}

}  // namespace schedule
