#include "salesassist/screens/customer_keys.h"

#include <utility>

namespace salesassist {
namespace {

using namespace ui::keys;

QString named(bool is_named, const char* caption) {
    return is_named ? QString{caption} : QString{};
}

}  // namespace

std::vector<ui::PageKey> CustomerKeys::offer(const Offer& offer) {
    shown_ = offer;
    const bool right = login_.is_administrator();
    const Papers papers = offer.papers;
    const bool has_papers = papers.sheet.has_value();
    // Keys that need the right keep it while their buttons are blank.
    std::vector<ui::PageKey> keys{
        {F2, "初期化", [this] { on_reset(); }},
        {F3, "登　録", [this] { on_register(); }},
        {F5, named(offer.names_search, "検　索"), [this] { on_search(); }},
        {F7, archive_caption(), [this] { on_archive(); }},
        {F8, {}, {}, right},
        {F9, "頁 印 刷", [this, papers] { on_print_page(papers); }, has_papers},
        {F10, "全 印 刷", [this, papers] { on_print_plan(papers); }, has_papers},
        {F11, "契約書", [this] { on_print_contract(); }, has_papers},
        {Shift + F2, named(offer.names_master_steps, "MAS読込"), [this] { on_master_steps(); }, right},
        {Shift + F3, {}, {}, right},
        {Shift + F4, named(offer.names_deletion, "削　除"), [this] { on_delete(); }, right},
    };
    if (offer.registers_plan_defaults) {
        keys.push_back({F8, "初期登録", [this] { on_register_plan_defaults(); }, right,
                        "画面の設定項目と計算値を、会社の初期値として登録します。"});
    }
    return keys;
}

ui::PageKey CustomerKeys::for_administrators(ui::PageKey key) const {
    key.enabled = login_.is_administrator();
    return key;
}

void CustomerKeys::follow_customer(bool is_registered) {
    if (std::exchange(is_registered_, is_registered) != is_registered) on_change();
}

QString CustomerKeys::archive_caption() const {
    return named(shown_.names_archive && is_registered_, "書　庫");
}

}  // namespace salesassist
