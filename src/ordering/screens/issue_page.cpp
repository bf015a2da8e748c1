#include "ordering/screens/issue_page.h"

#include "common/screens/pickers/trader_picker.h"
#include "ordering/screens/slip_header.h"
#include "ordering/store/budget_rows.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::keys;
using namespace ui::layout;

constexpr auto center = ui::Align::center;

const ui::GridColumn slip_columns[] = {
    {.field = "T_CD_2", .title = "業者CD", .width = 56},
    {.field = "S_NAME", .title = "業者名", .width = 141, .stretch = true},
    {.field = "KIN_05", .title = "設計予算", .width = 109},
    {.field = "KIN_03", .title = "実行予算", .width = 109},
    {.field = "KIN_04", .title = "発注金額", .width = 109},
    {.field = "S_DATE_0", .title = "開始", .width = 72, .align = center},
    {.field = "E_DATE_0", .title = "完了", .width = 72, .align = center},
    {.field = "HT_NO", .title = "注番", .width = 44},
    {.field = "H_DATE", .title = "発注日", .width = 72, .align = center},
};

}  // namespace

IssuePage::IssuePage(Desk& desk) : DeskPage{desk, "TabSheet3", "発注書発行"}, header_{new SlipHeader{desk}} {
    format_budget_rows(slips_);
    auto* slip_list = new ui::Grid{"DBGrid6", slips_, slip_columns, ui::Grid::Kind::list};
    slip_list->setFont(ui::font(ui::mincho, 16));
    Column{header_, Grow{slip_list}}.fill(this, 6);

    on_show += [this] {
        desk_.keys.set(F5, "検　索", [this] { find_trader(); });
        slips_.close();
        header_->refresh();
    };
}

void IssuePage::find_trader() {
    desk_.on_back_to_job_number();
    desk_.pickers.trader().place_at(desk_.window.at(50, 150));
    const auto trader = desk_.pickers.trader().pick();
    if (!trader || slips_.locate({{"T_CD_2", trader->T_CD}})) return;
    ui::inform("該当無し。");
    slips_.first();
}

}  // namespace ordering
