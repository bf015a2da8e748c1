#include "salesassist/screens/basics_page.h"

#include "common/rules/short_names.h"
#include "platform/ui/buttons.h"
#include "salesassist/screens/code_fields.h"
#include "salesassist/screens/row_entry.h"

namespace salesassist {
namespace {

using namespace ui::layout;

const ui::GridColumn family_columns[] = {
    {.field = "NAME", .title = "氏　名", .width = 180, .input = ui::InputMode::hiragana, .stretch = true},
    {.field = "ZOKUGARA", .title = "続柄", .width = 110, .input = ui::InputMode::hiragana},
    {.field = "DATE_BIRTH",
     .title = "生年月日",
     .width = 120,
     .align = ui::Align::center,
     .input = ui::InputMode::closed},
};

}  // namespace

ui::Edit* BasicsPage::count(const QString& name) {
    // A text column, but it holds a number, and stands among the amounts.
    ui::Edit* made = edit(name, figure_width);
    made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return made;
}

BasicsPage::BasicsPage(Desk& desk) : RecordPage{"TabSheet1", "基本情報", desk} {
    auto* questions =
        new ui::ToolButton{"SpeedButton13", "不安疑問にお答えします！", [this] { desk_.funding.open_simulation(); }};
    Scroll{Row{
               Grow{Column{Group{"お客様", person()}, Group{"収入・住まい", means()}, Grow{Group{"ご家族", family()}}}},
               Grow{Column{Group{"商談", negotiation()}, Group{"建物", house()}, Group{"面積", areas()}, stretch,
                           Row{stretch, questions}}},
           }}
        .fill(this);
}

Item BasicsPage::person() {
    return Table{
        {"顧客CD", Grow{latin("E_T_CD", figure_width)}, "登録日", Grow{date(registration_date, {.read_only = true})}},
        {"お客様名", name_, "ﾌﾘｶﾞﾅ", reading()},
        {"電話番号", latin("E_T_TEL"), "FAX番号", latin("E_T_FAX")},
        {"郵便番号", latin("E_T_ZIP_CD", 96)},
        {"住所１", Span{3, edit("E_T_ADD_1")}},
        {"住所２", Span{3, edit("E_T_ADD_2")}},
        {"生年月日", Span{3, Row{date("99"), Space{8}, latin("E_nenrei", 40), "才", stretch}}},
        {"勤務先", edit("E_BIKOU_01"), "携帯電話", latin("E_BIKOU_02")},
        {"Eメール", latin("E_BIKOU_04"), "携帯メール", latin("E_BIKOU_03")},
    };
}

Item BasicsPage::means() {
    return Table{
        {"年収", Grow{figure("E_KIN_13", "万円")}, "年収(合算者)", Grow{figure("E_KIN_14", "万円")}},
        {"自己資金", figure("E_KIN_15", "万円"), "贈与資金", figure("E_KIN_16", "万円")},
        {"現在の住い", edit("E_GENKYO"), "家賃", figure("E_YATIN", "万円")},
        {"家族人数", count("E_KAZOKU_SU")},
    };
}

Item BasicsPage::family() {
    auto* grid = new ui::Grid{"DBGrid1", desk_.family.members(), family_columns};
    grid->set_hint("生年月日は 1990/4/1 のように入力します。Ctrl+Delete で行を削除します。");
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    grid->setMinimumHeight(100);
    enter_by_rows(*grid, 0);
    // Enter on an empty name ends the family, and goes on through the page.
    grid->on_key += [grid](ui::Key& key) {
        if (!key.is_enter() || grid->selected_field() != "NAME") return;
        db::Dataset& members = grid->dataset();
        if (members.is_editing()) members.edit();  // takes in the typing
        if (!members["NAME"].is_null()) return;
        key.consume();
        grid->focus_next();
    };
    return grid;
}

Item BasicsPage::negotiation() {
    const auto category = [this](const char* code, const char* combo, CodeList list) {
        return tied(category_field(desk_, code, combo, std::move(list), Picking::also_by_enter));
    };
    common::CodeField* sales_category = category("E_KU_EIGYOU", "ComboBox8", sales_categories(desk_.shared));
    sales_category->name_combo->on_change += [this] { desk_.follow_sales_category(); };
    // The fields keep their own widths; the room of a wide window is left beside them, not between caption and field.
    return Row{Table{
                   {"営業担当", tied(salesperson_field(desk_, "E_CD_TANTOU_1", "ComboBox9", any_staff_name)), "ランク",
                    rank()},
                   {"面談区分", category("E_KU_MENDAN", "ComboBox7", meeting_categories(desk_.shared)), "契約日",
                    date("06_2")},
                   {"営業区分", sales_category},
                   {"地区", category("E_CD_TIKU", "ComboBox11", districts(desk_.shared))},
               },
               stretch};
}

Item BasicsPage::house() {
    return Table{
        {"工事名称", Span{3, phrase("E_K_NAME1", 101)}},
        {"主要用途", Grow{phrase("E_TEKIYOU_01", 301)}, "工法構造", Grow{phrase("E_TEKIYOU_02", 302)}},
        {"付帯工事", Span{3, phrase("E_TEKIYOU_03", 303)}},
        {"特約事項", Span{3, phrase("E_TEKIYOU_04", 304)}},
        {"間取り", edit("E_MADORI"), "駐車台数", count("E_CAR_DAI")},
    };
}

Item BasicsPage::areas() {
    const auto area = [this](const char* name) { return figure(name, "㎡"); };
    return Row{
        Table{{"１F床面積", area("E_MEN_1F")},
              {"２F床面積", area("E_MEN_2F")},
              {"３F床面積", area("E_MEN_3F")},
              {"延床面積", area("E_MENSEKI_1")}},
        Table{{"ﾛﾌﾄ面積", area("E_MEN_01")},
              {"吹抜面積", area("E_MEN_02")},
              {"ﾎﾟｰﾁ面積", area("E_MEN_03")},
              {"ﾊﾞﾙｺﾆｰ", area("E_MEN_04")}},
        Table{{"建築面積", area("E_MEN_5F")},
              {"施工面積", area("E_MENSEKI_2")},
              {none, figure("E_MENSEKI_3", "坪")},
              {"単価", figure("E_TANKA_1", "万円")}},
    };
}

ui::Edit* BasicsPage::reading() {
    ui::Edit* key = edit("E_T_KEY", 0, ui::InputMode::half_width_katakana);
    key->on_exit += [key] { key->set_text(common::search_key(key->text())); };
    return key;
}

ui::ComboBox* BasicsPage::rank() {
    auto* combo = new ui::ComboBox{"ComboBox6", {.width = code_name_width, .list_only = true}};
    desk_.sheet.on_change(rank_code) += [this, combo] {
        if (desk_.sheet.is_empty(rank_code)) return combo->set_text({});
        const CodeList list = ranks(desk_.shared);
        combo->set_items(list.names());
        combo->set_text(list.name_of(desk_.sheet.integer(rank_code)));
    };
    combo->on_drop_down += [this, combo] {
        restore_contracted_rank(desk_.shared);
        combo->set_items(ranks(desk_.shared).names());
    };
    combo->on_select +=
        [this, combo] { desk_.sheet.set_integer(rank_code, ranks(desk_.shared).code_of(combo->text())); };
    return combo;
}

}  // namespace salesassist
