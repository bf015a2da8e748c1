#include "salesassist/screens/lists/board_page.h"

#include <QHash>

#include "common/screens/sales_status/sales_status_dialog.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/text/failure.h"
#include "platform/ui/busy.h"
#include "platform/ui/buttons.h"
#include "platform/ui/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "salesassist/reports/progress_report.h"
#include "salesassist/store/open_board.h"

namespace salesassist {
namespace {

using namespace ui::layout;

ui::GridColumns board_columns() {
    ui::GridColumns columns{
        {.field = "T_NAME01", .title = "お客様名", .width = 170},
        {.field = "LAST_DATE", .title = "最終履歴", .width = 74, .align = ui::Align::center},
        {.field = "MEN_RITU_1", .title = "ﾀｽｸC", .width = 50},
        {.field = "MEN_RITU_2", .title = "ﾀｽｸB", .width = 50},
        {.field = "MEN_RITU_3", .title = "ﾀｽｸA", .width = 50},
        {.field = "TANTOU_NAME", .title = "営業担当", .width = 95},
    };
    for (int day = 1; day <= board_days; ++day) {
        columns.push_back(
            {.field = done_column(day), .title = QString::number(day), .width = 43, .align = ui::Align::center});
    }
    return columns;
}

ui::CellColors colors_of(const db::Record& lead) {
    static const QHash<QString, int> grounds{{"▲", 0xFFFFB0}, {"▲▲", 0x00FFFF}, {"▲▲▲", 0xFFC8FF}};
    const auto ground = grounds.find(lead["サイン"].text());
    return ground == grounds.end() ? ui::CellColors{} : ui::CellColors{ui::color(*ground), ui::colors::black};
}

}  // namespace

BoardPage::BoardPage(Desk& desk) : Page{"Tab_K02", "営業進捗一覧"}, desk_{desk} {
    declare_board_fields(board_);
    auto* grid = new ui::Grid{"DBGrid3", board_, board_columns(), ui::Grid::Kind::list};
    Column{
        Row{ui::heading("オープンボード"), Space{10}, year_, "年", month_, "月度", Space{10}, "営業担当", salesperson_,
            Space{10}, ui::note("F・2読込ボタンで表示します。"), stretch,
            new ui::ToolButton{"SpeedButton1", "プレビュー", [this] { preview(); }},
            new ui::ToolButton{"SpeedButton5", "月度営業状況", [this] { show_sales_status(); }}},
        Grow{grid},
    }
        .fill(this, 6);

    grid->set_row_colors(colors_of);
    grid->on_double_click += [this] { desk_.open_customer(board_["T_CD2"].integer()); };
    salesperson_->on_change += [this] {
        try {
            load();
        } catch (const text::Refusal&) {
            // Said once the field is left.
        }
    };
    refuse_no_code_when_left(*salesperson_, "営業担当");
}

void BoardPage::propose_month() {
    if (year_->is_empty()) year_->set_integer(sys::today().year());
    if (month_->is_empty()) month_->set_integer(sys::today().month());
}

void BoardPage::load() {
    propose_month();
    const auto year = year_->stored_integer("年", {1, 9999, true});
    const auto month = month_->stored_integer("月度", {1, 12, true});
    board_.close();
    const int salesperson = filter_code(*salesperson_, "営業担当");
    first_day_ = {int(year.value_or(0)), int(month.value_or(0)), 1};

    // The leads are listed even when their marks cannot be read.
    DayMarks marks;
    if (first_day_.isValid()) ui::guarded([&] { marks = day_marks(desk_.shared, first_day_); });
    const ui::Busy busy;
    build_board(desk_.shared, desk_.local, marks);
    open_board(board_, salesperson);
}

void BoardPage::preview() {
    if (!board_.is_open() || !report::choose_printer()) return;
    report::preview(progress_report({year_->text(), month_->text(), first_day_, salesperson_->name()}, board_));
}

void BoardPage::show_sales_status() {
    month_->set_focus();
    if (!sales_status_) sales_status_ = std::make_unique<common::SalesStatusDialog>(desk_.shared, desk_.local);
    sales_status_->run();
}

}  // namespace salesassist
