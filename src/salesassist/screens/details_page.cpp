#include "salesassist/screens/details_page.h"

#include "common/screens/pickers/tax_rate_dialog.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"
#include "salesassist/screens/funding/sheet_controls.h"

namespace salesassist {

using namespace ui::layout;
using funding::tie_to;

DetailsPage::DetailsPage(Desk& desk) : RecordPage{"TabSheet2", "詳細情報", desk} {
    Scroll{Row{
               Grow{Column{Group{"建設地", land()}, Group{"備考", remarks()}, stretch}},
               Column{Group{"資金概要", budget()}, stretch},
           }}
        .fill(this);
}

Item DetailsPage::land() {
    return Table{
        {"建設地住所", Span{3, phrase("E_TEKIYOU_05", 201)}},
        {"敷地面積", Grow{Row{latin("E_MEN_TOTI", figure_width), "㎡", figure("kin_2", "坪")}.spacing(3)}, "坪単価",
         Grow{figure("E_KIN_01", "万円")}},
        {"用途地域", choice("youtotiiki", 220), "容 積 率", figure("E_T_X_01", "％")},
        {"防火指定", choice("boukasitei", 220), "建ﾍﾟｲ 率", figure("E_T_X_02", "％")},
        {"道路種別", choice("dourosyubetu", 220), "道路幅員", figure("E_T_X_03", "ｍ")},
        {"土地所有者", Span{3, phrase("E_TEKIYOU_06", 206)}},
        {"抵当権設定", Span{3, phrase("E_TEKIYOU_07", 207)}},
        {"抵当設定者", Span{3, phrase("E_TEKIYOU_08", 208)}},
    };
}

Item DetailsPage::remarks() {
    return Table{
        {none, Grow{ui::note("提案書に印刷します。")}},
        {"備考1", phrase("E_BIKOU_05", 209)},
        {"備考2", edit("E_BIKOU_06")},
        {"備考3", edit("E_BIKOU_07")},
        {none, ui::note("印刷しません。")},
        {"備考4", edit("E_BIKOU_08")},
        {"備考5", edit("E_BIKOU_09")},
        {"備考6", edit("E_BIKOU_10")},
    };
}

ui::Panel* DetailsPage::budget() {
    constexpr int amount_width = 170;
    const auto price = [this](const char* name) { return figure(name, "円", amount_width); };
    const auto total = [this](const char* name) {
        auto* shown = new ui::Edit{name, {.width = amount_width, .align = ui::Align::right, .read_only = true}};
        return funding::with_unit(tie_to(desk_.sheet, shown), "円");
    };
    auto* tax_caption = new ui::Label{"Label_TAX_RATE", "消費税率"};
    tax_caption->set_hint("ダブルクリックで税率表を開きます。");
    tax_caption->on_double_click += [this] { desk_.pickers.tax_rates().run(); };
    ui::Edit* tax_rate = latin("E_TAX_RATE", 48);
    // An emptied rate is the current one again once the user is done with the field.
    tax_rate->on_exit += [this, tax_rate] {
        if (const auto rate = text::read_amount(tax_rate->text())) tax_rate->set_text(text::general(*rate));
        desk_.funding.calculator().recalculate_all();
    };
    ui::ComboBox* rounding = choice("ComboBox17", 102);
    rounding->on_drop_down += [this] { desk_.funding.calculator().recalculate_all(); };

    auto* panel = new ui::Panel{"Panel9"};
    Table{
        {tax_caption, Row{tax_rate, "％", rounding, stretch}.spacing(3)},
        {"土地資金", price("E_KIN_03")},
        {tie_to(desk_.sheet, new ui::CheckBox{"CheckBox5", "仲介料"}), price("E_KIN_04")},
        {"建築工事", price("E_KIN_05")},
        {"解体工事", price("E_KIN_06")},
        {"地盤改良", price("E_KIN_07")},
        {"土木工事", price("E_KIN_08")},
        {"付帯工事", price("E_KIN_09")},
        {"外構造園", price("E_KIN_10")},
        {"建設資金", total("E_KIN_KENSETU")},
        {"消費税額", total("E_KIN_TAX")},
        {"合計金額", total("E_GOUKEIKINGAKU")},
        {"諸 費 用", total("E_KIN_SYOHIYOU_KEI")},
        {"総 合 計", total("E_KIN_SOUKEI")},
        {"自己資金", total("E_KINTEMOTI1")},
        {"贈与資金", total("E_KINTEMOTI2")},
        {"借入費用", total("E_KINKARIIRE_KEI")},
    }
        .fill(panel, 0);
    return panel;
}

}  // namespace salesassist
