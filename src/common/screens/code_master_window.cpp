#include "common/screens/code_master_window.h"

#include "common/screens/focus_rules.h"
#include "platform/text/cp932.h"
#include "platform/ui/errors.h"
#include "platform/ui/label.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

/// A name is stored as far as it fits this width, so that the lists of other programs show all of it.
constexpr int name_pixels = 172;

}  // namespace

using namespace ui::keys;

CodeMasterWindow::CodeMasterWindow(const QString& title, const QString& table, int name_length,
                                   const QString& name_caption, const QString& record)
    : MainWindow{title},
      table_{shared(), table},
      name_{new ui::Edit{"E_NAME", {.width = 180, .max_length = name_length, .input = ui::InputMode::hiragana}}},
      name_caption_{name_caption} {
    install_focus_rules(*this);
    set_help_and_exit_keys();
    keys_.set(F3, "登　録", [this] { register_row(); });
    keys_.set(Shift + F4, "削　除", [this] { delete_row(); });

    code_->on_change += [this] { look_up_code(Lookup::typing); };
    code_->on_exit += [this] {
        if (lookup_failed_) ui::guarded([this] { look_up_code(); });
    };
    // The name is cut to what is stored as soon as it is left, so that the screen never shows more than is kept.
    name_->on_exit += [this] { name_->set_text(text::cut_pixels(name_->text(), name_pixels)); };
    // A code alone is no change: typing it calls up its row.
    unregistered_change = [this, record] { return entered() == unchanged_ ? QString{} : record; };
    on_show += [this] {
        mark_unchanged();
        if (connect_or_close(shared())) open_list();
    };
}

ui::Grid* CodeMasterWindow::make_list(const QString& name, std::span<const ui::GridColumn> columns) {
    auto* grid = new ui::Grid{name, list_, columns, ui::Grid::Kind::list};
    grid->set_tab_stop(false);
    grid->on_double_click += [this] { copy_from_list(); };
    return grid;
}

ui::layout::Item CodeMasterWindow::deletion_note() {
    return ui::note(
        "一覧から削除する場合は、削除したいCDを入力し\n"
        "F・4削除ボタンで削除出来ます。");
}

ui::Edit* CodeMasterWindow::number_edit(const QString& name) {
    // A sign or a decimal point stays as typed, for the registration to refuse by the field's name, rather than
    // being dropped and leaving another number, perhaps the code of another row.
    auto* edit = new ui::Edit{name, {.width = 56, .align = ui::Align::right, .input = ui::InputMode::disabled}};
    edit->limits.half_width = true;
    return edit;
}

void CodeMasterWindow::show_row(const db::Row& row) {
    name_->set_text(row["NAME"].text());
}

void CodeMasterWindow::look_up_code(Lookup lookup) {
    called_up_.reset();
    if (code_->is_empty()) return;
    // The row beside the code is never another code's.
    const auto show_nothing = [this] {
        show_row(db::Row{});
        mark_unchanged();
    };
    if (lookup == Lookup::typing && lookup_failed_) return show_nothing();
    lookup_failed_ = false;
    const int code = code_->integer();
    try {
        called_up_ = {code, table_.version(code)};
        show_row(table_.find(code).value_or(db::Row{}));
    } catch (const db::Error&) {
        called_up_.reset();
        show_nothing();
        if (lookup == Lookup::told) throw;
        lookup_failed_ = true;
        return;
    }
    mark_unchanged();
}

void CodeMasterWindow::copy_from_list() {
    // The row is read afresh, as the list may be older than what another PC has registered since.
    code_->set_text(list_["CD"].text());
    look_up_code();
    code_->set_focus();
}

std::optional<int> CodeMasterWindow::typed_code() {
    return code_->stored_integer("CD", text::small_code_column);
}

std::optional<int> CodeMasterWindow::chosen_code() {
    const auto code = typed_code();
    if (code.value_or(0) != 0) return code;
    ui::inform("CDを入力してください。");
    code_->set_focus();
    return std::nullopt;
}

void CodeMasterWindow::register_row() {
    const auto code = chosen_code();
    if (!code) return;
    text::read_at(code_->objectName(), [&] { text::check_number(*code, "CD", registered_codes()); });
    if (name_->is_empty()) {
        ui::inform(name_caption_ + "を入力してください。");
        return name_->set_focus();
    }

    const QString name = text::cut_pixels(name_->text(), name_pixels);
    db::Values values = further_values();
    values.push_back({"NAME", name});
    // A code typed and registered at once is taken as it stands now.
    if (!called_up_ || called_up_->code != *code) called_up_ = {*code, table_.version(*code)};
    // What another PC deleted since it was called up comes back only when the user says so.
    if (table_.is_deleted_since(*code, called_up_->version)) {
        const db::Value deleted = table_.version(*code);
        open_list();
        if (!ui::confirm("このCDは、他のパソコンで削除されています。\n登録し直しますか？")) return;
        called_up_->version = deleted;
    }
    table_.replace(*code, values, called_up_->version,
                   "このCDは、他のパソコンで登録されています。\n"
                   "CDを呼び出し直してから登録してください。");
    called_up_->version = table_.version(*code);
    lookup_failed_ = false;

    // The fields show what was stored: a name cut to its width, and whatever a master folds as it stores it.
    show_row(table_.find(*code).value_or(db::Row{}));
    mark_unchanged();
    open_list();
    registered();
}

void CodeMasterWindow::delete_row() {
    const auto code = chosen_code();
    if (!code) return;
    if (!ui::confirm(code_->text() + "番のマスターを削除しますか？")) return;

    // A code typed and deleted at once is taken as it stands now.
    if (!called_up_ || called_up_->code != *code) called_up_ = {*code, table_.version(*code)};
    // Deleted by another PC since it was called up, it is gone as the user wants, and nothing is said.
    if (!table_.is_deleted_since(*code, called_up_->version)) {
        table_.remove(*code, called_up_->version,
                      "このCDは、他のパソコンで登録されています。\n"
                      "CDを呼び出し直してから削除してください。");
    }
    called_up_.reset();
    lookup_failed_ = false;
    open_list();
    code_->clear();
    name_->clear();
    mark_unchanged();
    code_->set_focus();
}

}  // namespace common
