#include "customercare/screens/list_page.h"

#include "platform/system/clock.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/bound_input.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/label.h"
#include "platform/ui/messages.h"

namespace customercare {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "T_NO", .title = "受付№", .width = 64},
    {.field = "お客様名", .title = "お客様名", .width = 227},
    {.field = "摘要", .title = "摘要", .width = 152},
    {.field = "S_DATE1", .title = "受付日", .width = 74, .align = ui::Align::center},
    {.field = "E_DATE1", .title = "対応日", .width = 74, .align = ui::Align::center},
    {.field = "受付担当", .title = "受付担当", .width = 84},
    {.field = "処理担当", .title = "処理担当", .width = 84},
    {.field = "BIKOU1", .title = "受付内容", .width = 200, .stretch = true},
    {.field = "BIKOU2", .title = "処理内容", .width = 200},
    {.field = "T_CD", .title = "T_CD", .width = 64},
};

const ui::GridColumn export_columns[] = {
    {"T_NO", "受付№"},        {"T_CD", "客CD"},       {"お客様名", "お客様名"}, {"U_CD", "受付CD"},
    {"摘要", "受付種別"},     {"S_DATE1", "受付日"},  {"E_DATE1", "対応日"},    {"U_TANTOU", "担当CD"},
    {"受付担当", "受付担当"}, {"S_TANTOU", "担当CD"}, {"処理担当", "処理担当"}, {"BIKOU1", "受付内容"},
    {"MEMO1", "受付メモ"},    {"BIKOU2", "処理内容"}, {"MEMO2", "処理メモ"},
};

ui::Memo* memo_of(const QString& name, db::Dataset& list, const QString& field) {
    return new ui::BoundInput<ui::Memo>{name, list, field,
                                        ui::MemoOptions{.lines = 5, .read_only = true, .tab_stop = false}};
}

}  // namespace

struct ListPage::Look {
    QString name;
    QString caption;
    QString suffix;
    QString category;
    QString grid;
    QString advice;
    QStringList left_out;

    static Look of(Kind kind) {
        if (kind == Kind::all) {
            return {"TabSheet3", " 受付一覧 ",
                    "",          "ComboBox2",
                    "DBGrid5",   "列をクリックしてソート出来ます。　ダブルクリックで受付内容を呼び出し編集できます。"};
        }
        return {"TabSheet4",
                "未処理一覧",
                "_2",
                "ComboBox3",
                "DBGrid3",
                "列をクリックしてソート出来ます。　ダブルクリックで受付内容を呼び出し対応を入力できます。",
                {"E_DATE1", "処理担当", "BIKOU2", "T_CD"}};
    }
};

ListPage::ListPage(Desk& desk, Kind kind, EntryPage& entry, ui::ProgressBar& progress)
    : ListPage{desk, kind, entry, progress, Look::of(kind)} {}

ListPage::ListPage(Desk& desk, Kind kind, EntryPage& entry, ui::ProgressBar& progress, const Look& look)
    : Page{look.name, look.caption},
      desk_{desk},
      progress_{progress},
      kind_{kind},
      received_by_{new StaffField{"TAN_01" + look.suffix, "TAN_NAME01" + look.suffix, desk, StaffField::Use::filter}},
      passed_to_{new StaffField{"TAN_02" + look.suffix, "TAN_NAME02" + look.suffix, desk, StaffField::Use::filter}},
      category_{new ui::ComboBox{look.category, {.width = 150, .text = "全て"}}},
      grid_{new ui::Grid{look.grid, list_, columns, ui::Grid::Kind::list}} {
    declare_list_fields(list_, desk.shared, desk.categories);
    Column{
        Row{"受付担当", received_by_, "担当", passed_to_, category_, stretch},
        new ui::Label{"advice", look.advice, ui::colors::blue},
        Grow{grid_},
        Row{"お客様名", new ui::BoundEdit{"customer_name", list_, "お客様名", {.width = 360}}, stretch},
        Row{memo_of("reception_memo", list_, "MEMO1"), memo_of("handling_memo", list_, "MEMO2")},
    }
        .fill(this, 6);

    for (const QString& field : look.left_out)
        grid_->change_column(field, [](auto& column) { column.visible = false; });
    grid_->set_row_colors([this](const db::Record& contact) { return colors_of(contact); });
    grid_->on_title_click += [this](const ui::GridColumn& column) { sort_by(column); };
    grid_->on_double_click += [this, &entry] {
        if (list_["T_CD"].integer() > 0) entry.open_listed(db::Row{list_.row()});
    };
}

void ListPage::offer_categories() {
    category_->set_items(QStringList{"全て"} + desk_.categories.names());
    category_->setMaxVisibleItems(category_->count());
}

ContactFilter ListPage::filter() {
    // A staff code of 0, like an empty one, lists everyone's; one that is no code is refused, since the list would
    // show everyone's under it.
    const auto staff = [](StaffField& field, const QString& caption) {
        return int(field.code_edit->stored_integer(caption, text::small_code_column).value_or(0));
    };
    return {.only_open = kind_ == Kind::open,
            .received_by = staff(*received_by_, "受付担当"),
            .passed_to = staff(*passed_to_, "担当"),
            .category = category_->index() > 0 ? desk_.categories.code_of(category_->text()) : std::nullopt};
}

db::Query ListPage::listed_query() const {
    return contact_query(listed_filter_).order_by(listed_order_);
}

void ListPage::load() {
    listed_filter_ = filter();
    listed_order_.clear();
    listed_query().open(list_);
    if (list_.is_empty()) list_.close();
}

void ListPage::sort_by(const ui::GridColumn& column) {
    desk_.sorts_descending = !desk_.sorts_descending;
    if (!list_.is_open()) return;
    const ui::Busy busy;
    listed_filter_ = filter();
    listed_order_ = contact_order(column.field, desk_.sorts_descending);
    listed_query().open(list_);
    grid_->set_focus();
}

ui::CellColors ListPage::colors_of(const db::Record& contact) const {
    if (kind_ == Kind::all && !contact["E_DATE1"].is_null()) return {};
    const Delay delay = delay_of(contact["U_CD"].integer(), contact["S_DATE1"].date(), sys::today());
    if (delay == Delay::none) return {};
    constexpr QColor light_yellow{255, 255, 128};
    constexpr QColor light_cyan{128, 255, 255};
    return {.background = delay == Delay::over_a_week ? light_yellow : light_cyan, .text = ui::colors::red};
}

std::vector<ui::PageKey> ListPage::keys() {
    return {
        {F2, "読　込", [this] { load(); }},
        {F10, "ﾌｧｲﾙ", [this] { export_list(); }},
    };
}

void ListPage::export_list() {
    // A list that is not read, or read empty, is closed.
    if (!list_.is_open()) return ui::inform("一覧に受付がありません。");
    const auto file = ui::choose_file_to_save("受付一覧.CSV", "Text File (*.csv *.CSV)");
    if (!file || list_.is_empty()) return;
    const ui::Busy busy;
    const ui::ShownProgress shown{progress_};
    // The file's rows come through a cursor of their own and go once written, so that neither the list, which keeps
    // what it has fetched, nor the export holds a hundred thousand contacts.
    db::Dataset contacts{desk_.shared};
    declare_list_fields(contacts, desk_.shared, desk_.categories);
    const int count = count_contacts(desk_.shared, listed_filter_);
    // The count and the opening of the cursor, which sorts the rows of a sorted list, each count as a tenth of the
    // rows, so that the bar moves before the first of them.
    const qsizetype statement = count / 10 + 1;
    const qsizetype total = count + 2 * statement;
    progress_.show_step(statement, total);
    listed_query().open(contacts);
    progress_.show_step(2 * statement, total);
    ui::grid_to_text_file(
        *file, ui::Grid{kind_ == Kind::all ? "DBGrid8" : "DBGrid9", contacts, export_columns, ui::Grid::Kind::list},
        {.forget_written_rows = true,
         .on_row = [&](int written) { progress_.set_progress(2 * statement + written, total); }});
    list_.first();
}

}  // namespace customercare
