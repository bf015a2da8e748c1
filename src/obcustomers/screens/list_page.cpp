#include "obcustomers/screens/list_page.h"

#include "platform/ui/layout.h"

namespace obcustomers {
namespace {

using namespace ui::keys;

const ui::GridColumn columns[] = {
    {.field = "SENTAKU", .title = "選", .width = 24, .align = ui::Align::center},
    {.field = "K_NO", .title = "工事番号", .width = 80},
    {.field = "T_CD_1", .title = "顧客CD", .width = 60},
    {.field = "T_KEY", .title = "ﾌﾘｶﾞﾅ", .width = 100},
    {.field = "T_NAME01", .title = "名前", .width = 150},
    {.field = "K_NAME1", .title = "工事名", .width = 230},
    {.field = "TEKIYOU", .title = "点検摘要", .width = 92},
    {.field = "T_TEL", .title = "TEL", .width = 116},
    {.field = "ZIP_CD", .title = "〒", .width = 76},
    {.field = "K_BASYO1", .title = "工事場所", .width = 240},
    {.field = "X_DATE03", .title = "契約日", .width = 76, .align = ui::Align::center},
    {.field = "X_DATE06", .title = "完成予定", .width = 76, .align = ui::Align::center},
    {.field = "X_DATE07", .title = "完成日", .width = 76, .align = ui::Align::center},
    {.field = "KIN_02", .title = "契約金額", .width = 100},
    {.field = "KIN_03", .title = "追加工事", .width = 90},
    {.field = "KIN_04", .title = "減少工事", .width = 90},
    {.field = "KIN_05", .title = "請負金額", .width = 100},
    {.field = "EIGYOU", .title = "営業担当", .width = 100},
    {.field = "KOUMU", .title = "工事担当", .width = 100},
};

}  // namespace

const std::span<const ui::GridColumn> list_columns = columns;

std::vector<ui::PageKey> list_keys(InspectionCommands& commands) {
    return {
        {F2, "読　込", [&commands] { commands.load(); }},
        {F5, "検　索", [&commands] { commands.find_job(); }},
        {F8, "全選択", [&commands] { commands.mark_all(true); }},
        {F9, "全解除", [&commands] { commands.mark_all(false); }},
        {F11, "印　刷", [&commands] { commands.print(); }},
    };
}

ListPage::ListPage(db::Dataset& targets, InspectionCommands& commands)
    : Page{"TabSheet1", "点検先一覧"}, commands_{commands} {
    auto* grid = new ui::Grid{"DBGrid1", targets, columns, ui::Grid::Kind::list};
    ui::layout::Item{grid}.fill(this, 4);
    grid->on_double_click += [this] { commands_.toggle_mark(); };
}

std::vector<ui::PageKey> ListPage::keys() {
    std::vector<ui::PageKey> keys = list_keys(commands_);
    keys.push_back({F10, "ファイル", [this] { commands_.export_list(); }});
    return keys;
}

}  // namespace obcustomers
