#include "common/screens/pickers/materials_picker.h"

#include <algorithm>
#include <map>

#include "common/screens/focus_rules.h"
#include "common/store/materials.h"
#include "common/store/pick_list.h"
#include "common/store/traders.h"
#include "platform/text/rounding.h"
#include "platform/ui/busy.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;
using Kind = MaterialsTake::Kind;

const ui::GridColumn category_columns[] = {{.field = "NAME01", .stretch = true}};

const ui::GridColumn material_columns[] = {
    {.field = "NAME01", .title = "名称", .width = 267},
    {.field = "NAME02", .title = "摘要", .width = 242},
    {.field = "TAN", .title = "単位", .width = 37},
    {.field = "KIN_01", .title = "原　価", .width = 80, .format = "#,###"},
    {.field = "KIN_02", .title = "単　価", .width = 80, .format = "#,###"},
    {.field = "NAME03", .title = "備考", .width = 140, .stretch = true},
};

struct ListTexts {
    const char* all_caption;
    const char* all_hint;
    const char* help;
};

const std::map<Kind, ListTexts> list_texts = {
    {Kind::major_categories,
     {"大工種ALL", "全ての大工種を選択し取り込みます。",
      "【大項目選択中】\n\n右矢印またはダブルクリックで\n中項目選択へ\n\n"
      "ＥｎｔｅｒキーまたはＯＫボタン\nで選択大項目を見積書に出力\n\n"
      "工種ＡＬＬボタンで大項目を\n全て選択見積書に出力"}},
    {Kind::middle_categories,
     {"中工種ALL", "表示中の全ての中工種を選択し取り込みます。",
      "【中項目選択中】\n\n右矢印またはダブルクリックで\n部材選択へ\n\n左矢印で大項目選択へ\n\n"
      "ＥｎｔｅｒキーまたはＯＫボタン\nで選択中項目を見積書に出力\n\n"
      "工種ＡＬＬボタンで中項目を\n全て選択見積書に出力"}},
    {Kind::materials,
     {"部材ALL", "表示中の全ての部材を選択し取り込みます。",
      "【 部材 / 工賃　選択中】\n検索キーで名称と摘要で部分検索出来ます。\nＥｎｔｅｒキーまたはＯＫボタンで選択"}},
};

/// These keys, pressed in `from`, lead to `to`.
void lead(ui::Control* from, std::vector<Qt::Key> keys, ui::Control* to) {
    from->on_key += [keys, to](ui::Key& key) {
        if (std::ranges::find(keys, key.code()) == keys.end()) return;
        key.consume();
        to->set_focus();
    };
}

}  // namespace

MaterialsPicker::MaterialsPicker(db::Connection& shared, db::Connection& local, const PickerSettings& settings)
    : Dialog{"Form_bu_sel", "部材選択"},
      shared_{shared},
      local_{local},
      settings_{settings},
      major_grid_{new ui::Grid{"DBGrid1", majors_, category_columns, ui::Grid::Kind::list}},
      middle_grid_{new ui::Grid{"DBGrid2", middles_, category_columns, ui::Grid::Kind::list}},
      material_grid_{new ui::Grid{"DBGrid3", materials_, material_columns, ui::Grid::Kind::list}} {
    lay_out();
    set_hints_shown(true);
    connect_categories();
    connect_search();
    install_focus_rules(*this, FocusRules::tint_only());
}

void MaterialsPicker::lay_out() {
    resize(891, 609);
    setFont(ui::font(ui::p_gothic, 12));
    for (ui::Grid* grid : {major_grid_, middle_grid_, material_grid_}) grid->set_multi_select(true);
    for (ui::Grid* grid : {major_grid_, middle_grid_}) {
        grid->set_titles_visible(false);
        grid->setFixedHeight(400);
    }
    for (ui::Edit* name : {major_name_, middle_name_}) name->set_tab_stop(true);
    for (ui::Button* button : {ok_, all_}) ui::set_text_color(button, ui::colors::blue);
    material_grid_->setFont(ui::font(ui::mincho, 16));
    for (ui::Edit* key : {first_key_, second_key_}) key->setFont(material_grid_->font());
    ok_->setFont(ui::font(ui::p_gothic, 12, true));
    help_->setAlignment(Qt::AlignTop);
    help_->setFixedWidth(280);

    Column{
        Row{ok_, reset_, all_, any_category_, stretch},
        Row{Grow{Column{"大項目名", major_name_, major_grid_, stretch}.spacing(2)},
            Grow{Column{"中項目名", middle_name_, middle_grid_, stretch}.spacing(2)}, help_},
        Row{"検索キー 名称・摘要の文字列の一部を検索で絞り込みます。", first_key_, "＆", second_key_, order_},
        Grow{material_grid_},
    }
        .fill(this, 4);
}

void MaterialsPicker::set_hints_shown(bool shown) {
    const std::pair<ui::Control*, const char*> hints[] = {
        {ok_, "選択された工種又は、部材を取込みます。"},
        {reset_, "大項目・中項目に関係なく全ての部材を表示します。"},
        {material_grid_,
         "ダブルクリック又は、Enterキーで部材を取込みます。\n"
         "複数行の選択は、Ctrlキーを押しながらマウスをクリックするかShiftキーを押しながら↑↓キーで選択します。"},
    };
    for (const auto& [control, hint] : hints) control->set_hint(shown ? hint : "");
}

void MaterialsPicker::set_price_formats(const QString& cost, const QString& price) {
    material_grid_->change_column("KIN_01", [&](ui::GridColumn& column) { column.format = cost; });
    material_grid_->change_column("KIN_02", [&](ui::GridColumn& column) { column.format = price; });
}

void MaterialsPicker::connect_categories() {
    major_name_->on_enter += [this] { open_majors(); };
    middle_name_->on_enter += [this] { open_middles(); };
    major_grid_->on_enter += [this] { entered_ = Kind::major_categories; };
    middle_grid_->on_enter += [this] { entered_ = Kind::middle_categories; };
    major_grid_->on_exit += [this] {
        if (!setting_up_) start_major_ = majors_["BL_KUBUN"].integer();
    };

    lead(major_grid_, {Qt::Key_Right}, middle_name_);
    lead(middle_grid_, {Qt::Key_Right}, first_key_);
    lead(middle_grid_, {Qt::Key_Left}, major_name_);
    for (const auto& [grid, next] :
         {std::pair<ui::Grid*, ui::Edit*>{major_grid_, middle_name_}, {middle_grid_, first_key_}}) {
        grid->on_double_click += [next] { next->set_focus(); };
        grid->on_return +=
            [this, grid, next] { settings_.uses_work_categories ? take_current(grid) : next->set_focus(); };
    }
    any_category_->on_change += [this] {
        if (any_category_->checked()) restart_categories();
        first_key_->has_focus() ? search() : first_key_->set_focus();
    };
}

void MaterialsPicker::connect_search() {
    for (ui::Edit* key : {first_key_, second_key_}) {
        key->on_enter += [this] {
            show_list(Kind::materials);
            search();
        };
    }
    order_->on_change += [this] { search(); };

    lead(first_key_, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}, second_key_);
    lead(first_key_, {Qt::Key_Up}, middle_name_);
    lead(second_key_, {Qt::Key_Down}, material_grid_);
    lead(second_key_, {Qt::Key_Up, Qt::Key_Left}, first_key_);
    second_key_->on_return += [this] {
        search();
        if (!materials_.is_empty()) material_grid_->set_focus();
    };

    material_grid_->on_enter += [this] { show_list(entered_ = Kind::materials); };
    material_grid_->on_key += [this](ui::Key& key) {
        if (!key.is(Qt::Key_Up) || !materials_.at_begin()) return;
        key.consume();
        second_key_->set_focus();
    };
    const auto take_if_named = [this] {
        if (!(materials_["NAME01"].text() + materials_["NAME02"].text()).isEmpty()) take_current(material_grid_);
    };
    material_grid_->on_return += take_if_named;
    material_grid_->on_double_click += take_if_named;
}

void MaterialsPicker::start_at(int major, int middle) {
    start_major_ = major;
    start_middle_ = middle;
}

std::optional<MaterialsTake> MaterialsPicker::pick() {
    clear_pick_list(local_);
    material_grid_->change_column("KIN_01", [](ui::GridColumn& cost) { cost.visible = !is_face_to_face(); });
    open_at_start();
    const bool taken = run();
    for (db::Dataset* list : {&majors_, &middles_, &materials_}) list->close();
    return taken ? std::optional{taken_} : std::nullopt;
}

void MaterialsPicker::open_at_start() {
    {
        const auto quiet = setting_up_.hold();
        ok_->set_focus();  // so that whichever list comes first is entered anew
    }
    first_key_->clear();
    second_key_->clear();
    if (start_major_ == 0) {
        major_name_->set_focus();
    } else {
        major_categories(CategoryOrder::listed, start_major_).open(majors_);
        middle_categories(CategoryOrder::listed, start_major_, start_middle_).open(middles_);
        start_middle_ != 0 ? first_key_->set_focus() : middle_name_->set_focus();
    }
    if (any_category_->checked()) first_key_->set_focus();
    if (!settings_.uses_work_categories) major_name_->set_focus();
}

void MaterialsPicker::open_majors() {
    materials_.close();
    major_categories(CategoryOrder::listed).open(majors_);
    show_list(Kind::major_categories);
    major_grid_->set_focus();
}

void MaterialsPicker::open_middles() {
    materials_.close();
    middle_categories(CategoryOrder::listed, start_major_).open(middles_);
    show_list(Kind::middle_categories);
    middle_grid_->set_focus();
}

void MaterialsPicker::show_list(Kind list) {
    shown_ = list;
    major_grid_->setVisible(list == Kind::major_categories);
    middle_grid_->setVisible(list == Kind::middle_categories);
    const ListTexts& texts = list_texts.at(list);
    all_->setText(texts.all_caption);
    all_->set_hint(texts.all_hint);
    help_->set_text(texts.help);
}

void MaterialsPicker::search() {
    const ui::Busy busy;
    MaterialSearch wanted{.keys = {first_key_->text(), second_key_->text()}, .by_name = order_->index() == 1};
    if (!any_category_->checked()) {
        wanted.major = majors_["BL_KUBUN"].optional_integer();
        wanted.middle = middles_["BM_KUBUN"].optional_integer();
    }
    material_query(wanted).open(materials_);
}

void MaterialsPicker::reset_categories() {
    majors_.close();
    middles_.close();
    first_key_->has_focus() ? search() : first_key_->set_focus();
    any_category_->set_checked(true);
}

void MaterialsPicker::restart_categories() {
    majors_.reload();  // still narrowed to the category that the dialog opened on
    majors_.first();
    middle_categories(CategoryOrder::listed, majors_["BL_KUBUN"].integer()).open(middles_);
}

void MaterialsPicker::take_all() {
    if (shown_ == Kind::nothing) return;
    if (shown_ == Kind::materials && !materials_.is_open()) {
        restart_categories();
        search();
        if (!materials_.is_empty()) material_grid_->set_focus();
        return;
    }
    entered_ = shown_;
    ui::Grid* grid = material_grid_;
    if (shown_ == Kind::major_categories) grid = major_grid_;
    if (shown_ == Kind::middle_categories) grid = middle_grid_;
    grid->dataset().last();
    grid->mark_all();
    take();
}

void MaterialsPicker::take_current(ui::Grid* grid) {
    grid->set_marked(grid->dataset().record_number());
    take();
}

void MaterialsPicker::take() {
    if (entered_ == Kind::materials && materials_.is_empty()) return;
    taken_ = {.kind = entered_};
    if (entered_ == Kind::materials) take_materials();
    if (entered_ == Kind::major_categories) take_categories(*major_grid_);
    if (entered_ == Kind::middle_categories) take_categories(*middle_grid_);
    entered_ = Kind::major_categories;
    accept();
}

void MaterialsPicker::take_categories(const ui::Grid& grid) {
    const db::Dataset& categories = grid.dataset();
    const auto middle_of = [&](const db::Record& row) { return &grid == middle_grid_ ? row["BM_KUBUN"].integer() : 0; };
    std::vector<db::Values> lines;
    for (const int record : grid.chosen_records()) {
        const db::Record category = categories.record(record);
        if (category["NAME01"].text().isEmpty()) continue;
        lines.push_back({{"BL_KUBUN", category["BL_KUBUN"].integer()},
                         {"BM_KUBUN", middle_of(category)},
                         {"BS_KUBUN", 0},
                         {"NAME01", category["NAME01"]}});
    }
    fill_pick_list(local_, std::move(lines));

    taken_.BL_kubun = categories["BL_KUBUN"].integer();
    taken_.BM_kubun = middle_of(categories.current());
    taken_.NAME01 = categories["NAME01"].text();
    start_at(&grid == middle_grid_ ? taken_.BL_kubun : 0, 0);
}

void MaterialsPicker::take_materials() {
    const ui::Busy busy;
    db::Rows chosen;
    for (const int record : material_grid_->chosen_records()) chosen.push_back(materials_.record(record).row());
    fill_pick_list(local_, picked_materials(shared_, chosen));

    const int trader = materials_["S_CD"].integer();
    taken_ = {.kind = Kind::materials,
              .BL_kubun = materials_["BL_KUBUN"].integer(),
              .BM_kubun = materials_["BM_KUBUN"].integer(),
              .NAME01 = materials_["NAME01"].text(),
              .NAME02 = materials_["NAME02"].text(),
              .NAME03 = materials_["NAME03"].text(),
              .TAN = materials_["TAN"].text(),
              .S_CD = materials_["S_CD"].optional_integer(),
              .S_NAME = trader > 0 ? trader_short_name(shared_, trader) : QString{},
              .KIN_01 = text::round_value(materials_["KIN_01"].number(), text::Rounding::half, -100),
              .KIN_02 = text::round_value(materials_["KIN_02"].number(), text::Rounding::half, -100)};
    start_at(majors_["BL_KUBUN"].integer(), middles_["BM_KUBUN"].integer());
}

}  // namespace common
