#include "materialsmaster/screens/materials_page.h"

#include <QScopeGuard>
#include <map>
#include <memory>

#include "common/screens/pickers/import_dialog.h"
#include "common/store/code_table.h"
#include "common/store/traders.h"
#include "materialsmaster/screens/rename_dialog.h"
#include "materialsmaster/store/replacements.h"
#include "platform/text/failure.h"
#include "platform/ui/messages.h"

namespace materialsmaster {
namespace {

using namespace ui::keys;
using namespace ui::layout;

constexpr auto closed = ui::InputMode::closed;
constexpr auto hiragana = ui::InputMode::hiragana;

/// A typed code that names no row of its master would be registered as it stands, and file the material under
/// nobody: it is refused, as the pickers could never have given it. 0 and nothing are no code.
std::function<void(const db::Value&)> known_code(const QString& caption, const QString& master,
                                                 std::function<bool(int code)> exists) {
    return [=](const db::Value& code) {
        if (code.integer() == 0 || exists(code.integer())) return;
        throw Failure{"「" + caption + "」には登録されている" + master + "のコードを入力してください。"};
    };
}

std::function<bool(int code)> trader_exists(db::Connection& shared) {
    return [&shared](int code) { return common::find_trader(shared, code).has_value(); };
}

std::function<bool(int code)> account_exists(db::Connection& shared) {
    return [&shared](int code) { return common::CodeTable{shared, "LOOK_KAMOKU"}.find(code).has_value(); };
}

/// A file names the same few codes on many lines: each is looked up once.
std::function<bool(int code)> remembered(std::function<bool(int code)> exists) {
    return [exists = std::move(exists), known = std::make_shared<std::map<int, bool>>()](int code) {
        const auto found = known->find(code);
        return found != known->end() ? found->second : known->emplace(code, exists(code)).first->second;
    };
}

// A price keeps its digits: it may be below 0, as the calculator gives it, but has no more than fifteen digits.
// A price typed is kept to the decimals that its cell shows, as the calculator's results are cut to them, so that an
// estimate that takes the material works with the price that the master showed.

/// A price column of the list, in its width.
ui::GridColumn price_column(const QString& field, const QString& title, int width) {
    return {
        .field = field, .title = title, .width = width, .input = closed, .range = price_range, .kept_as_shown = true};
}

// Texts take what the master keeps of them, so that a cell shows once it is left what will be registered.
std::vector<ui::GridColumn> columns(db::Connection& shared) {
    return {
        {.field = "№", .title = "№", .width = 34, .read_only = true, .input = closed},
        {.field = "NAME01", .title = "名称", .width = 260, .input = hiragana, .max_bytes = 40},
        {.field = "NAME02", .title = "摘要", .width = 260, .input = hiragana, .max_bytes = 40},
        {.field = "TANI", .title = "単位", .width = 51, .align = ui::Align::center, .input = hiragana, .max_bytes = 6},
        price_column("KIN_01", "原　価", 110),
        price_column("KIN_02", "単　価", 110),
        {.field = "利益率", .title = "利益率", .width = 75, .read_only = true},
        price_column("KIN_06", "定　価", 115),
        {.field = "NAME03", .title = "備考", .width = 138, .input = hiragana, .max_bytes = 20},
        {.field = "S_CD",
         .title = "業者CD",
         .width = 59,
         .input = closed,
         .range = text::code_column,
         .check = known_code("業者CD", "業者", trader_exists(shared))},
        {.field = "KU_KAMOKU",
         .title = "科目",
         .width = 44,
         .input = closed,
         .range = text::small_code_column,
         .check = known_code("科目", "科目", account_exists(shared))},
        {.field = "KETA", .title = "桁", .width = 21, .input = closed, .range = text::small_code_column},
        {.field = "B_CD", .title = "部材CD", .width = 124, .input = closed, .max_bytes = 20},
    };
}

}  // namespace

MaterialsPage::MaterialsPage(Desk& desk)
    : ListPage{"TabSheet3", "部　材", desk, desk.materials, "DBGrid3", columns(desk.shared)},
      materials_{desk.materials} {
    const Item major = category_chooser(
        {"大項目", "DBEdit3", "DBEdit4", "DBNavigator2"}, desk.majors, "BL_KUBUN",
        [this] { return desk_.pick_major(); },
        [this] {
            desk_.load_middles();
            desk_.load_materials();
        });
    const Item middle = category_chooser(
        {"中項目", "DBEdit5", "DBEdit6", "DBNavigator3"}, desk.middles, "BM_KUBUN",
        [this] { return desk_.pick_middle(); }, [this] { desk_.load_materials(); });
    Column{
        Row{major, Space{24}, stretch, search_and_bulk_tools()},
        Row{middle, Space{24}, stretch, price_tool()},
        Grow{grid_},
    }
        .fill(this);

    mark_rows_by_number();
    show_search_state();
    materials_.on_search_change += [this] { show_search_state(); };
    grid_->on_title_click += [this](const ui::GridColumn& column) { materials_.sort_by(column.field); };
    on_show += [this] {
        desk_.load_materials();
        focus_names();
    };
}

Item MaterialsPage::search_and_bulk_tools() {
    const auto set_all = [this](const QString& column, std::optional<int> code) {
        if (code) materials_.set_all(column, *code);
    };
    search_->setFixedWidth(100);
    // The page has no room for a caption, so each word says in its empty box what it is looked for in.
    for (ui::Edit* word : {first_word_, second_word_}) {
        word->setPlaceholderText("名称・摘要の一部");
        word->set_hint("名称か摘要にこの文字列を含む部材に絞り込みます。両方に入れると両方を含む部材です。");
    }
    return Row{
        first_word_,
        second_word_,
        search_,
        Space{18},
        new ui::ToolButton{"SpeedButton8", "部材CD初期化", [this] { materials_.clear_generated_codes(); }},
        new ui::ToolButton{"SpeedButton4", "科目セット",
                           [this, set_all] { set_all("KU_KAMOKU", desk_.pick_account()); }},
        new ui::ToolButton{"SpeedButton3", "業者セット", [this, set_all] { set_all("S_CD", desk_.pick_trader()); }},
    };
}

Item MaterialsPage::price_tool() {
    return Row{target_,
               "＝",
               base_,
               "×",
               rate_,
               "％",
               new ui::ToolButton{"SpeedButton2", "計算&K", [this] { calculate_prices(); }},
               rounding_};
}

void MaterialsPage::register_list() {
    // What is registered is always the whole list, and the user sees it first.
    if (materials_.is_narrowed()) return materials_.widen();
    const db::Rows list = materials_.rows();
    first_word_->clear();
    second_word_->clear();
    if (!desk_.middles.has_own_code() || !materials_.view().is_open()) throw Failure{"先に中項目を登録してください。"};
    if (!ui::confirm("部材マスターを登録しますか？")) return;
    desk_.with_progress([&](const Progress& progress) {
        register_materials(desk_.shared, materials_.category(), list, desk_.finishing_link, progress,
                           materials_.expectation());
    });
    desk_.load_materials();
    report_registered();
}

void MaterialsPage::export_materials() {
    // The file has always held the prices in whole yen, whatever decimals the list shows of them.
    materials_.show_whole_prices();
    const auto shown = qScopeGuard([this] { materials_.show_prices(desk_.settings.unit_price_decimals); });
    export_list("部材マスター", desk_.middles.name());
}

std::vector<ui::PageKey> MaterialsPage::own_keys() {
    return {
        {F5, "コピー", [this] { copy_rows(); }},
        {F6, "切　取", [this] { materials_.cut(mark_current_row()); }},
        {F7, "貼　付", [this] { paste_rows("先にコピーか切取をしてください。"); }},
        {F8, "前行ｺﾋﾟｰ", [this] { materials_.copy_previous_row(); }},
        {F10, "ﾌｧｲﾙ出力", [this] { export_materials(); }},
        {F11, "ﾌｧｲﾙ取込", [this] { import_file(); }},
        {Shift + F1, "置　換", [this] { offer_text_replacement(); }},
        {Shift + F2, "修　正", [this] { rename_current_material(); }},
    };
}

/// Gives all marked rows.
std::vector<int> MaterialsPage::mark_current_row() {
    materials_.view().finish_editing();
    if (materials_.view().is_empty()) return {};
    grid_->set_multi_select(true);
    grid_->set_marked(materials_.view().record_number());
    return grid_->marked_records();
}

void MaterialsPage::copy_rows() {
    const std::vector<int> records = mark_current_row();
    materials_.copy(records);
    if (records.size() < 2) return;
    materials_.view().go_to(records.front());
    grid_->clear_marks();
}

void MaterialsPage::toggle_search() {
    materials_.is_narrowed() ? materials_.widen() : materials_.narrow({first_word_->text(), second_word_->text()});
}

void MaterialsPage::show_search_state() {
    search_->setText(materials_.is_narrowed() ? "リセット" : "検索絞込 &S");
    if (materials_.is_narrowed()) return;
    first_word_->clear();
    second_word_->clear();
}

void MaterialsPage::calculate_prices() {
    const auto rounding = static_cast<PriceRounding>(rounding_->index());
    const int percent = text::read_at(rate_->objectName(), [&] { return price_rate(rate_->text(), base_->text()); });
    materials_.calculate_prices(price_calculation(target_->text(), base_->text(), percent, rounding));
}

void MaterialsPage::import_file() {
    materials_.view().finish_editing();
    if (!materials_.view().is_open() || !ui::confirm("ＣＳＶ形式で保存されたデータを読み込みますか？")) return;
    const auto path = ui::choose_file_to_open("CSV File (*.CSV *.csv)");
    if (!path) return;
    if (!path->contains("csv", Qt::CaseInsensitive) && !path->contains("txt", Qt::CaseInsensitive)) {
        throw Failure{"CSV・TEXTファイルを選択してください。\n" + *path};
    }
    // A line is judged as the list's cells judge what is typed into them, by the file's captions.
    const auto known_trader = known_code("発注先ＣＤ", "業者", remembered(trader_exists(desk_.shared)));
    const auto known_account = known_code("科目", "科目", remembered(account_exists(desk_.shared)));
    const auto check = [=](const common::ImportedValue& value) {
        const QString column = value.column;
        if (column == "S_CD") known_trader(std::get<int>(value.value));
        if (column == "KAMOKU") known_account(std::get<int>(value.value));
    };
    if (desk_.pickers.import().import_file(*path, check)) materials_.insert_picked();
}

void MaterialsPage::rename_current_material() {
    db::Dataset& view = materials_.view();
    if (!view.is_open()) return;
    view.finish_editing();
    const MaterialName before{view["NAME01"].text(), view["NAME02"].text(), view["TANI"].text()};
    RenameDialog{before,
                 [&](const MaterialName& after) {
                     materials_.follow(desk_.shared, [&] {
                         rename_material(desk_.shared, desk_.local, before, after, materials_.whole_rows(),
                                         desk_.finishing_link);
                         materials_.take_rename(before, after);
                     });
                     view.reload();
                 }}
        .run();
}

void MaterialsPage::offer_text_replacement() {
    materials_.view().finish_editing();
    if (!replace_dialog_)
        replace_dialog_.emplace([this](const TextReplacement& replacement) { return replace(replacement); });
    replace_dialog_->prepare(materials_.view().row(), grid_->selected_field());
    warn_of_immediate_change();
    // It comes back once with its texts, for a second replacement.
    replace_dialog_->run();
    replace_dialog_->run();
}

bool MaterialsPage::replace(const TextReplacement& replacement) {
    const db::Rows list = materials_.rows();
    if (replacement.searches_nothing() && !list.empty()) return false;
    const ui::Busy busy;
    replace_texts(desk_.shared, materials_.category(), list, materials_.whole_rows(), replacement,
                  desk_.finishing_link);
    desk_.load_materials();
    return true;
}

}  // namespace materialsmaster
