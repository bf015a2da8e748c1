#include "accountsmaster/accounts_window.h"

#include "common/screens/program.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/label.h"
#include "platform/ui/messages.h"

namespace accountsmaster {
namespace {

using namespace ui::keys;
using namespace ui::layout;

struct CostKind {
    const char* page;
    const char* caption;
    const char* grid;
    CodeRange codes;
};

const CostKind cost_kinds[] = {
    {"TabSheet1", "材料費", "DBGrid1", {100, 199}},  {"TabSheet2", "労務費", "DBGrid9", {200, 299}},
    {"TabSheet3", "外注費", "DBGrid13", {300, 399}}, {"TabSheet4", " 経費 ", "DBGrid17", {400, 499}},
    {"TabSheet5", "その他", "DBGrid21", {500}},
};

const ui::GridColumn columns[] = {
    {.field = "CD", .title = "CD", .width = 43},
    {.field = "NAME", .title = "科目名", .width = 160},
    {.field = "BANGOU", .title = "課税", .width = 60, .format = "非課税;'';''"},
    {.field = "KUBUN", .title = "経理CD", .width = 63},
};

const char* const numbering_rule =
    "以下のルールに沿って登録して下さい。\n\n"
    "CD 100～199;材料費\n"
    "CD 200～299;労務費\n"
    "CD 300～399;外注費\n"
    "CD 400～499;経　費\n"
    "CD 500～599;その他";

}  // namespace

AccountsWindow::AccountsWindow()
    : CodeMasterWindow{"科目マスター " + common::product_title("HOLVENTA VER2021"), "LOOK_KAMOKU", 30, "科目名",
                       "科目"},
      listed_codes_{cost_kinds[0].codes} {
    add_pages();
    set_contents(Column{
        Row{"CD", code_, "科目名", name_, "課税", tax_free_, "経理CD", ledger_code_,
            ui::note("←　CD・科目名を入力しF・3登録ボタンで登録します。"), stretch},
        Row{Space{320}, ui::note("非課税のマスターには、課税区分に１を入力"), stretch},
        pages_,
    });
    keys_.set(F10, "ファイル", [this] { export_list(); });
    // Any number above 0 marks the item non-taxable, which is kept as 1: once left, the field shows the mark as it
    // is kept. What the registration refuses stays as typed, for it to refuse by the field's name.
    tax_free_->on_exit += [this] {
        const auto typed = text::parse_int(text::to_half_width(tax_free_->text()));
        if (typed && *typed >= 0 && *typed <= text::small_code_column.max) {
            tax_free_->set_text(*typed > 0 ? "1" : "");
        }
    };
}

void AccountsWindow::add_pages() {
    for (const CostKind& kind : cost_kinds) {
        std::vector<Item> notes{ui::note("←覧をダブルクリックで上段入力部へデーターをコピーします。"), deletion_note()};
        if (pages_->count() == 0) notes.push_back(new ui::Label{{}, numbering_rule, ui::colors::red});
        notes.push_back(stretch);

        auto* page = new ui::Page{kind.page, kind.caption};
        grids_.push_back(make_list(kind.grid, columns));
        Row{Grow{grids_.back(), 2}, Grow{Column{notes}.spacing(20), 3}}.fill(page);
        page->on_show += [this, &kind] {
            listed_codes_ = kind.codes;
            open_list();
        };
        pages_->add(page);
    }
}

void AccountsWindow::open_list() {
    open_account_items(list_, listed_codes_);
}

void AccountsWindow::show_row(const db::Row& row) {
    CodeMasterWindow::show_row(row);
    ledger_code_->set_text(row["KUBUN"].text());
    tax_free_->set_text(row["BANGOU"].text());
}

db::Values AccountsWindow::further_values() {
    const auto tax_free = tax_free_->stored_integer("課税", text::small_code_column);
    const auto ledger_code = ledger_code_->stored_integer("経理CD", text::small_code_column);
    return {{"KUBUN", ledger_code ? db::Value{int(*ledger_code)} : db::null},
            {"BANGOU", tax_free.value_or(0) > 0 ? 1 : db::null}};
}

void AccountsWindow::registered() {
    ui::inform("登録しました。");
}

text::NumberRange AccountsWindow::registered_codes() const {
    // The codes of the five pages, as the first page states the rule: a code outside them would be listed on none.
    return {double(cost_kinds[0].codes.first), 599, true};
}

void AccountsWindow::export_list() {
    const auto file = ui::choose_file_to_save("科目一覧表.csv");
    if (!file) return;
    ui::grid_to_text_file(*file, *grids_.front());
    list_.first();
}

}  // namespace accountsmaster
