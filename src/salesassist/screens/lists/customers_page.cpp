#include "salesassist/screens/lists/customers_page.h"

#include "platform/report/output.h"
#include "platform/system/settings.h"
#include "platform/ui/busy.h"
#include "platform/ui/errors.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"
#include "salesassist/reports/address_labels.h"

namespace salesassist {
namespace {

using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "T_CD2", .title = "顧客CD", .width = 60},
    {.field = "KU_06", .title = "ﾗﾝｸ", .width = 38},
    {.field = "KU_04", .title = "営業区分", .width = 74},
    {.field = "KU_05", .title = "面談", .width = 44},
    {.field = "T_KEY", .title = "ﾌﾘｶﾞﾅ", .width = 120},
    {.field = "T_NAME01", .title = "得意先名", .width = 160},
    {.field = "T_TEL", .title = "TEL", .width = 116},
    {.field = "T_ZIP_CD", .title = "〒", .width = 76},
    {.field = "T_ADD_1", .title = "住所1", .width = 240},
    {.field = "T_ADD_2", .title = "住所2", .width = 140},
    {.field = "TEKIYOU_01", .title = "主要用途", .width = 100},
    {.field = "TEKIYOU_02", .title = "工法構造", .width = 100},
    {.field = "MENSEKI", .title = "施工面積", .width = 76, .format = "#,##0.00"},
    {.field = "KIN_14", .title = "合算年収", .width = 76, .format = "#,###.##"},
    {.field = "KIN_15", .title = "自己資金", .width = 76, .format = "#,###.##"},
    {.field = "KIN_05", .title = "建築資金", .width = 104, .format = "#,###"},
    {.field = "CD_TANTOU_1", .title = "担当CD", .width = 60},
    {.field = "M_TEL", .title = "携帯電話", .width = 116},
    {.field = "M_MAIL", .title = "携帯メール", .width = 200},
    {.field = "E_MAIL", .title = "Eメール", .width = 220},
};

}  // namespace

CustomersPage::CustomersPage(Desk& desk)
    : Page{"Tab_K01", "区分別顧客情報一覧"},
      desk_{desk},
      grid_{new ui::Grid{"DBGrid4", customers_, columns, ui::Grid::Kind::list}} {
    Column{
        Row{status_, ui::note("全ては、失注以外全て表示します。"), stretch,
            new ui::ToolButton{"Button12", "CSVファイル出力", [this] { export_list(); }},
            new ui::ToolButton{"SpeedButton14", "ラベル印刷", [this] { print_labels(); }}},
        Row{"営業担当", salesperson_, Space{10}, "営業区分", sales_category_, Space{10}, "面談区分", meeting_category_,
            stretch},
        ui::note("↓ 一覧からダブルクリックで顧客を基本登録へ呼び出します。 タイトルをクリックするとソート出来ます。"),
        progress_,
        Grow{grid_},
    }
        .fill(this, 6);

    // The meeting category waits for the next load. While a code is typed the list follows it quietly; once it is
    // left, one that is none is refused by its caption.
    for (Event<>* change : {&status_->on_change, &salesperson_->on_change, &sales_category_->on_change}) {
        *change += [this] { follow_filter(); };
    }
    for (const auto& [field, caption] : filter_codes()) refuse_no_code_when_left(*field, caption);
    grid_->on_title_click += [this](const ui::GridColumn& column) { sort_by(column); };
    grid_->on_double_click += [this] { desk_.open_customer(customers_["T_CD2"].integer()); };
}

std::vector<std::pair<common::CodeField*, QString>> CustomersPage::filter_codes() const {
    return {{salesperson_, "営業担当"}, {sales_category_, "営業区分"}, {meeting_category_, "面談区分"}};
}

ListFilter CustomersPage::filter() const {
    const auto code = [](common::CodeField* field, const QString& caption) {
        return field->code_edit->stored_integer(caption, text::small_code_column);
    };
    const auto meeting = code(meeting_category_, "面談区分");
    return {status_->index(), int(code(salesperson_, "営業担当").value_or(0)),
            int(code(sales_category_, "営業区分").value_or(0)), meeting ? std::optional{int(*meeting)} : std::nullopt};
}

void CustomersPage::open(const db::Query& query) {
    listed_ = filter();
    listed_query_ = query;
    query.open(customers_);
}

void CustomersPage::load() {
    // A code that cannot filter, such as abc or -5 for a salesperson, lists no one rather than everyone.
    customers_.close();
    listed_query_.reset();
    open(customer_list(filter()));
}

void CustomersPage::follow_filter() {
    try {
        load();
    } catch (const text::Refusal&) {
        // Said once the field is left.
    }
}

void CustomersPage::sort_by(const ui::GridColumn& column) {
    descending_ = !descending_;
    if (!customers_.is_open()) return;
    // The list may be of a meeting category that has been typed over since.
    customers_.close();
    // One statement, which sorts every customer of the list before the first comes: no bar can count it.
    const ui::Busy busy;
    open(customer_list(filter()).order_by(db::SortOrder{column.field, descending_}.sql() + ", T_CD"));
}

// A list of all customers takes seconds to write out on a large office: the bar counts the customers.
void CustomersPage::export_list() {
    const auto path = ui::choose_file_to_save("顧客.csv", "Text File (*.csv)");
    if (!path || customers_.is_empty()) return;
    const ui::Busy busy;
    const ui::ShownProgress shown{*progress_};
    // The file's rows come through a cursor of their own and go once written, so that the list keeps only the
    // customers it has shown, and the export none.
    db::Dataset customers{desk_.shared};
    // The count and the opening of the cursor, which sorts a sorted list, each count as a tenth of the rows, so that
    // the bar moves before the first of them.
    const int count = count_customers(desk_.shared, listed_);
    const qsizetype statement = count / 10 + 1;
    const qsizetype total = count + 2 * statement;
    progress_->show_step(statement, total);
    listed_query_->open(customers);
    progress_->show_step(2 * statement, total);
    ui::grid_to_text_file(*path, ui::Grid{grid_->objectName(), customers, grid_->columns(), ui::Grid::Kind::list},
                          {.forget_written_rows = true,
                           .on_row = [&](int written) { progress_->set_progress(2 * statement + written, total); }});
    customers_.first();
}

void CustomersPage::print_labels() {
    clear_labels(desk_.local);
    if (customers_.is_empty() || !report::choose_printer()) return;
    report::Document labels = [this] {
        const ui::Busy busy;
        const ui::ShownProgress shown{*progress_};
        // The customers come through a cursor of their own and go once copied, so that the list does not keep every
        // customer of a large office that it has not shown.
        db::Dataset customers{desk_.shared};
        listed_query_->open(customers);
        // Setting a pair of labels takes about twice as long as writing its row: the bar counts both.
        const int count = count_customers(desk_.shared, listed_);
        WrittenLabels pairs =
            write_labels(desk_.local, customers, [&](int copied) { progress_->set_progress(copied, 3 * count); });
        const int copied = customers.count();
        return address_labels(std::move(pairs),
                              [&](int set) { progress_->set_progress(copied + 4 * set, 3 * copied); });
    }();
    report::preview_or_print(std::move(labels), sys::setting_flag("report_preview"), report::Zoom::whole_page);
}

}  // namespace salesassist
