#include "common/screens/pickers/phrase_picker.h"

#include <algorithm>

#include "common/store/phrases.h"
#include "platform/ui/buttons.h"
#include "platform/ui/errors.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

using namespace ui::layout;

constexpr int blank_rows = 10;

const ui::GridColumn columns[] = {
    {.field = "CNT", .title = "№", .width = 24, .input = ui::InputMode::disabled},
    {.field = "NAME", .title = "メモ", .input = ui::InputMode::hiragana, .stretch = true},
};

}  // namespace

PhrasePicker::PhrasePicker(db::Connection& shared, const PickerSettings& settings)
    : Dialog{"Form_memo", "メモ"},
      shared_{shared},
      settings_{settings},
      grid_{new ui::Grid{"DBGrid1", phrases_, columns}} {
    Column{
        Row{Column{ui::note("メモ書きはここで手入力で追加修正できます。"),
                   ui::note("№を書き換えると起動時の並び順が変わります。")}
                .spacing(0),
            stretch, cancel_button("BitBtn1"), new ui::Button{"BitBtn2", "OK", [this] { take(); }}},
        grid_,
    }
        .fill(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(643, 420);
    grid_->set_titles_visible(false);

    grid_->on_return += [this] { take(); };
    grid_->on_double_click += [this] { take(); };
    grid_->on_enter += [this] { grid_->select_field("NAME"); };
    grid_->on_column_enter +=
        [this](const ui::GridColumn& column) { grid_->set_always_editing(column.field == "NAME"); };
    may_close = [this] { return store(); };
    write_phrase_table_definition();
}

std::optional<QString> PhrasePicker::pick(int category) {
    category_ = category;
    load();
    grid_->set_multi_select(!settings_.uses_work_categories);
    grid_->set_focus();
    grid_->select_field("NAME");
    return run() ? std::optional{chosen_} : std::nullopt;
}

void PhrasePicker::load() {
    // The version first: a change made between the two reads is then one that registering here must not undo.
    const db::RowSet stored_rows = phrase_rows(category_);
    version_ = db::version_of(shared_, {&stored_rows, 1});
    const QStringList stored = load_phrases(shared_, category_);
    loaded_ = stored;
    std::vector<std::vector<db::Value>> rows;
    for (int i = 0; i < stored.size() + blank_rows; ++i) rows.push_back({i + 1, db::null_if_empty(stored.value(i))});
    phrases_.fill({{"CNT", db::Type::integer}, {"NAME", db::Type::text, phrase_length}}, std::move(rows));
}

void PhrasePicker::take() {
    // Read now: storing drops a blank new row, and the cursor then stands on another phrase.
    phrases_.edit();
    chosen_ = phrases_["NAME"].text();
    accept();
}

bool PhrasePicker::store() {
    phrases_.finish_editing();
    db::Rows rows;
    for (const db::Record phrase : phrases_.records()) {
        if (!phrase["NAME"].is_null()) rows.push_back(phrase.row());
    }
    // A row that was added without a number comes first.
    std::ranges::stable_sort(rows, {}, [](const db::Row& row) { return row["CNT"].optional_integer(); });
    QStringList edited;
    for (const db::Row& row : rows) edited << row["NAME"].text();

    if (edited == loaded_) return true;
    if (ui::guarded([&] { replace_phrases(shared_, category_, edited, version_); })) return true;
    return ui::confirm("メモの変更を保存せずに閉じますか？");
}

}  // namespace common
