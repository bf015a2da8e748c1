#include "obcustomers/screens/job_page.h"

#include "obcustomers/screens/list_page.h"
#include "obcustomers/store/job_details.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"

namespace obcustomers {
namespace {

using namespace ui::layout;

const ui::GridColumn job_columns[] = {
    {.field = "X_DATE07", .title = "完成日", .width = 76, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "K_NO", .title = "工事番号", .width = 90},
    {.field = "K_NAME1", .title = "工事名称", .stretch = true},
    {.field = "KIN_05", .title = "請負金額", .width = 110, .format = "#,###"},
};

const ui::GridColumn trader_columns[] = {
    {.field = "NAME01", .title = "工種名", .width = 160},
    {.field = "T_NAME01", .title = "業者名", .stretch = true},
};

}  // namespace

JobPage::JobPage(db::Connection& shared, db::Dataset& targets, InspectionCommands& commands)
    : Page{"TabSheet2", " 工事情報 "}, shared_{shared}, targets_{targets}, commands_{commands} {
    const auto text = [&](const char* field) { return new ui::BoundEdit{field, targets, field}; };
    const auto figure = [&](const char* field) {
        return new ui::BoundEdit{field, targets, field, {.width = 90, .align = ui::Align::right}};
    };
    auto* number = new ui::BoundEdit{"DBEdit2", targets, "K_NO"};
    Column{
        Table{
            {"工事番号", Grow{number, 3}, "敷地 面 積", figure("MEN_TOTI"), "主要用途", Grow{text("TEKIYOU_YOUTO"), 2},
             "容 積 率", figure("YOUSEKI_RITU")},
            {"工事名称", text("K_NAME1"), "１Ｆ床面積", figure("MEN_1F"), "工法構造", text("TEKIYOU_KOUZOU"),
             "建ペイ率", figure("KENPEI_RITU")},
            {"得意先名", Row{figure("T_CD_1"), text("T_NAME01")}, "２Ｆ床面積", figure("MEN_2F"), "用途地域",
             text("youtotiiki"), "道路幅員", figure("DOURO_HABA")},
            {"TEL", Row{text("T_TEL"), "携帯電話", mobile_}, "３Ｆ床面積", figure("MEN_3F"), "防火指定",
             text("boukasitei")},
            {"携帯ﾒｰﾙ", mobile_mail_, "延床 面 積", figure("MENSEKI"), "道路種別", text("dourosyubetu")},
            {"E_ﾒｰﾙ", mail_, none, none, "営業", Row{text("EIGYOU"), "工務", text("KOUMU")}},
        },
        Grow{Row{
            Grow{new ui::Grid{"DBGrid6", jobs_, job_columns, ui::Grid::Kind::list}, 3},
            Grow{Column{source_, Grow{new ui::Grid{"DBGrid5", traders_, trader_columns, ui::Grid::Kind::list}}}, 2}}},
    }
        .fill(this);

    on_show += [this] { load(); };
    number->on_change += [this] {
        if (is_active()) load();
    };
    source_->on_change += [this] { load_traders(); };
}

std::vector<ui::PageKey> JobPage::keys() {
    std::vector<ui::PageKey> keys = list_keys(commands_);
    keys.push_back({ui::keys::F6, "←前工事", [this] {
                        if (commands_.has_targets()) targets_.previous();
                    }});
    keys.push_back({ui::keys::F7, "次工事→", [this] {
                        if (commands_.has_targets()) targets_.next();
                    }});
    return keys;
}

void JobPage::load() {
    const int customer = targets_["T_CD_1"].integer();
    const CustomerContacts contacts = targets_.is_empty() ? CustomerContacts{} : customer_contacts(shared_, customer);
    mobile_->set_text(contacts.mobile);
    mobile_mail_->set_text(contacts.mobile_mail);
    mail_->set_text(contacts.mail);
    targets_.is_empty() ? jobs_.close() : open_customer_jobs(jobs_, customer);
    load_traders();
}

void JobPage::load_traders() {
    if (targets_.is_empty()) return traders_.close();
    open_job_traders(traders_, targets_["K_NO"].text(), static_cast<TraderSource>(source_->index()));
}

}  // namespace obcustomers
