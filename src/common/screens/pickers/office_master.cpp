#include "common/screens/pickers/office_master.h"

#include "common/screens/focus_rules.h"
#include "common/store/offices.h"
#include "platform/text/cp932.h"
#include "platform/text/stored_text.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

using namespace ui::layout;
using ui::InputMode;

constexpr int name_pixels = 400;

const ui::GridColumn columns[] = {
    {.field = "CD", .title = "支店CD", .width = 64},         {.field = "NAME", .title = "支店名", .width = 234},
    {.field = "DAIHYOU", .title = "代表者名", .width = 100}, {.field = "ZIP", .title = "郵便番号", .width = 94},
    {.field = "ADD1", .title = "住所１", .width = 200},      {.field = "ADD2", .title = "住所２", .width = 200},
    {.field = "TEL", .title = "電話", .width = 110},         {.field = "FAX", .title = "FAX", .width = 110},
};

struct Field {
    const char* column;
    const char* name;
    ui::EditOptions options;
};

const Field fields[] = {
    {"CD", "Edit1", {.width = 56, .align = ui::Align::right, .input = InputMode::disabled}},
    {"NAME", "Edit2", {.max_length = 100, .input = InputMode::hiragana}},
    {"DAIHYOU", "Edit3", {.max_length = 50, .input = InputMode::hiragana, .hint = "例：代表取締役　山田　太郎"}},
    {"ZIP", "Edit4", {.width = 80, .max_length = 8, .input = InputMode::disabled}},
    {"ADD1", "Edit5", {.max_length = 54, .input = InputMode::hiragana}},
    {"ADD2", "Edit6", {.max_length = 54, .input = InputMode::hiragana}},
    {"TEL", "E_TEL", {.width = 130, .max_length = 14, .input = InputMode::disabled}},
    {"FAX", "E_FAX", {.width = 130, .max_length = 14, .input = InputMode::disabled}},
};

}  // namespace

OfficeMaster::OfficeMaster(db::Connection& shared)
    : ListDialog{"Form_SITEN_TOUROKU", "本支店マスター登録", {1160, 480}, shared, columns} {
    for (const Field& field : fields) edits_.emplace_back(field.column, new ui::Edit{field.name, field.options});
    auto* store = new ui::ToolButton{"SpeedButton2", "F･3 登　録", [this] { register_office(); }};
    auto* erase = new ui::ToolButton{"SpeedButton1", "F･4 削　除", [this] { delete_office(); }};
    ui::set_text_color(store, ui::colors::blue);
    ui::set_text_color(erase, Qt::magenta);
    Column{
        Table{
            {"支店CD", edit_of("CD"), "支店名", Grow{edit_of("NAME")}, "代表者名", Grow{edit_of("DAIHYOU")}},
            {"〒", edit_of("ZIP"), "会社住所", edit_of("ADD1"), "住所２", edit_of("ADD2")},
            {"TEL", edit_of("TEL"), "FAX", edit_of("FAX"), none, Row{stretch, store, erase}},
        },
        Grow{grid_},
    }
        .fill(this);
    grid_->set_tab_stop(false);
    arrows_move_focus = true;
    ignore_enter_in_list();
    install_focus_rules(*this, FocusRules::tint_only());

    ui::Edit* name = edit_of("NAME");
    name->on_exit += [name] { name->set_text(text::cut_pixels(name->text(), name_pixels)); };
    on_key += [this](ui::Key& key) {
        if (key.is(Qt::Key_F3)) register_office();
        if (key.is(Qt::Key_F4)) delete_office();
    };
    on_show += [this] {
        list_.open(offices(shared_).query());
        edit_of("CD")->set_focus();
    };
}

ui::Edit* OfficeMaster::edit_of(const QString& column) const {
    return std::ranges::find(edits_, column, &std::pair<QString, ui::Edit*>::first)->second;
}

/// The office is called up as it is stored now, with what its registration or deletion must still find.
void OfficeMaster::take() {
    const CodeTable table = offices(shared_);
    const int code = list_["CD"].integer();
    called_up_ = {code, table.version(code)};
    const db::Row office = table.find(code).value_or(list_.row());
    for (const auto& [column, edit] : edits_) edit->set_text(office[column].text());
}

/// A code typed without calling it up is taken as it stands now.
db::Value OfficeMaster::version_called_up(int code) const {
    return called_up_ && called_up_->code == code ? called_up_->version : offices(shared_).version(code);
}

void OfficeMaster::register_office() {
    // Nothing would be kept, and the user is to know why.
    if (edit_of("NAME")->is_empty()) {
        throw text::Refusal{Failure{"「支店名」を入力してください。"}, edit_of("NAME")->objectName()};
    }
    const int code = typed_code();
    // What another PC deleted since it was called up comes back only when the user says so, and only as long as no
    // PC has registered that code since.
    if (deleted_since_called_up(code)) {
        const db::Value deleted = offices(shared_).version(code);
        list_.open(offices(shared_).query());
        if (!ui::confirm("この支店は他のパソコンで削除されています。\n新しい支店として登録しますか？")) return;
        called_up_->version = deleted;
    }
    db::Values office;
    for (const auto& [column, edit] : edits_) {
        if (column != "CD") office.push_back({column, edit->text()});
    }
    offices(shared_).replace(
        code, office, version_called_up(code),
        "この支店は他のパソコンで登録されています。\n一覧から呼び出し直してから登録してください。");
    start_afresh();
}

void OfficeMaster::delete_office() {
    const int code = typed_code();
    if (!ui::confirm("削除しますか？", ui::Default::yes)) return;
    // Gone already, as the user wants it.
    if (deleted_since_called_up(code)) return start_afresh();
    offices(shared_).remove(code, version_called_up(code),
                            "この支店は他のパソコンで登録されています。\n一覧から呼び出し直してから削除してください。");
    start_afresh();
}

bool OfficeMaster::deleted_since_called_up(int code) const {
    return called_up_ && called_up_->code == code && offices(shared_).is_deleted_since(code, called_up_->version);
}

int OfficeMaster::typed_code() const {
    return int(edit_of("CD")->stored_integer("支店CD", text::small_code_column).value_or(0));
}

void OfficeMaster::start_afresh() {
    called_up_.reset();
    list_.open(offices(shared_).query());
    for (const auto& [column, edit] : edits_) edit->clear();
}

}  // namespace common
