#include "materialsmaster/screens/list_page.h"

#include <QRegularExpression>
#include <memory>
#include "common/screens/ask_confirm.h"
#include "materialsmaster/store/upkeep.h"
#include "platform/text/failure.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/busy.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/messages.h"

namespace materialsmaster {

using namespace ui::keys;

ListPage::ListPage(const QString& name, const QString& caption, Desk& desk, WorkList& list, const QString& grid_name,
                   std::span<const ui::GridColumn> columns)
    : Page{name, caption}, desk_{desk}, list_{list}, grid_{new ui::Grid{grid_name, list.view(), columns}} {
    grid_->setFont(ui::font(ui::mincho, 16));
    grid_->set_always_editing(true);
}

std::vector<ui::PageKey> ListPage::keys() {
    const bool offered = offers_shift_keys();
    std::vector<ui::PageKey> keys{
        {F3, "登　録", [this] { register_list(); }},
        {F4, "挿　入", [this] { list_.insert_row(); }},
        {Shift + F4, "行削除",
         [this] {
             if (common::ask_confirm("行削除してよろしいですか？")) list_.remove_row();
         }},
        // The template's middles are taken on every page, though only the majors page offers them.
        {Shift + F11, "M",
         [this] {
             const ui::Busy busy;
             desk_.write_at_once(template_middles_taken, [this] { take_template_middles(desk_.shared); });
         },
         offered},
        {Shift + F12, {}, {}, offered},
    };
    std::ranges::move(own_keys(), std::back_inserter(keys));  // a page's own keys hold over these
    return keys;
}

QString ListPage::unregistered_change() {
    try {
        if (!list_.is_changed()) return {};
    } catch (const Failure&) {
        // What is being typed cannot be taken in as it stands, and is a change all the same.
    }
    return QString{caption()}.remove(u'　');
}

bool ListPage::may_replace(const QString& by, const QString& asked, bool keeps_clipboard) {
    const QString change = unregistered_change();
    if (change.isEmpty()) return true;
    // Rows are moved to another category by cutting them and choosing it: that alone asks nothing. Whatever else
    // has been typed would be lost all the same, so it is asked about, and the rows can still be pasted after it.
    const bool moves = keeps_clipboard && list_.has_clipboard();
    try {
        if (moves && list_.is_changed_only_by_cut()) return true;
    } catch (const Failure&) {
        // What is being typed cannot be taken in as it stands, and is a change all the same.
    }
    const QString pasting = moves ? "切取・コピーした行は、このあとも貼り付けられます。\n" : "";
    return ui::confirm(
        change + "の変更が登録されていません。\n" + by + "と、この変更は失われます。\n" + pasting + "\n" + asked,
        ui::Default::no);
}

void ListPage::focus_names() {
    grid_->set_focus();
    grid_->select_column(1);
}

void ListPage::mark_rows_by_number() {
    grid_->on_cell_click += [this](const ui::GridColumn& column) {
        const bool marks = column.field == "№";
        grid_->set_multi_select(marks);
        if (marks && grid_->marked_records().empty()) grid_->set_marked(list_.view().record_number());
    };
}

void ListPage::export_list(const QString& master, QString file_name) {
    if (list_.view().is_empty() || !common::ask_confirm(master + "をＣＳＶファイルに変換しますか？")) return;
    // A category such as "給排水/ガス" names a file, not a folder.
    file_name.replace(QRegularExpression{R"([/\\:])"}, "_");
    if (const auto path = ui::choose_file_to_save(file_name + ".csv", "Text File (*.csv)"))
        ui::grid_to_text_file(*path, *grid_);
}

ui::layout::Item ListPage::category_chooser(const CategoryControls& names, CategoryList& list,
                                            const QString& code_field, std::function<bool()> pick,
                                            std::function<void()> reload) {
    auto* code = new ui::BoundEdit{names.code_edit, list.view(), code_field, {.width = 40, .align = ui::Align::right}};
    auto* name = new ui::BoundEdit{
        names.name_edit, list.view(), "NAME01", {.width = 292, .hint = "ダブルクリックで一覧から選択できます。"}};
    auto* navigator = new ui::Navigator{names.navigator, list.view(), names.caption};
    const QString by = "ほかの" + names.caption + "を選ぶ";
    name->on_double_click += [this, by, pick = std::move(pick), reload] {
        if (may_replace(by, "選びますか？", true) && pick()) reload();
    };
    // The step is taken before it can be asked about, and taken back when the user keeps the change.
    auto left = std::make_shared<int>(0);
    navigator->before_move += [left, &list] { *left = list.view().record_number(); };
    navigator->after_move += [this, by, left, &list, reload = std::move(reload)] {
        if (list.view().record_number() == *left) return;
        if (may_replace(by, "選びますか？", true)) return reload();
        list.view().go_to(*left);
    };
    return ui::layout::Row{names.caption, code, name, navigator};
}

void ListPage::paste_rows(const QString& advice) {
    if (!list_.view().is_open()) return;
    // With nothing cut the list is still tidied, as a paste always leaves it, and the user is told why no row came.
    const bool had_rows = list_.has_clipboard();
    list_.paste();
    if (!had_rows) ui::inform("貼り付ける行がありません。" + advice);
}

void ListPage::report_registered() {
    ui::inform("登録しました。");
}

void ListPage::warn_of_immediate_change() {
    ui::inform("文字列の置き換えは、マスターに即時更新されます。");
}

}  // namespace materialsmaster
