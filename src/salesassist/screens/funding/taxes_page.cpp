#include "salesassist/screens/funding/taxes_page.h"

namespace salesassist::funding {

using namespace ui::layout;

namespace {

Item side_by_side(const Item& building, const Item& land) {
    return Row{Grow{building}, Grow{land}}.spacing(12);
}

}  // namespace

TaxesPage::TaxesPage(Plan& plan, Calculator& calculator, CustomerKeys& keys)
    : PlanPage{"TabSheet5", "税金概算", plan, calculator, keys, PlanSheet::taxes} {
    const Column contents{
        head(),        assessments(), acquisition_taxes(), yearly_taxes(property_tax), yearly_taxes(city_planning_tax),
        loan_relief(), stretch};
    Scroll{contents}.fill(this, 8);

    on_show += [this] {
        calculator_.calculate_loans();
        calculator_.calculate_taxes();
        balance_->set_focus();
    };
}

Item TaxesPage::head() {
    auto* note = new ui::Label{
        "Label356", "新築住宅の1,200万円控除に代えて1,300万円とする。（平成24年3月31日までの特例） ", ui::colors::red};
    note->hide();
    plan_.on_change("CheckBox3") += [this, note] { note->setVisible(plan_.is_ticked("CheckBox3")); };
    auto* certified = tie_to(plan_, new ui::CheckBox{"CheckBox3", "認定長期優良住宅"}, [this] {
        set_long_life_housing(plan_, plan_.is_ticked("CheckBox3"));
        calculator_.calculate_costs();
        calculator_.calculate_taxes();
    });

    constexpr Space apart{14};
    return Column{
        Row{ui::heading("マイホーム購入後にかかる税金（概算計算書）"), apart, certified, note, stretch},
        Row{"建築価格", edit("E_01"),          "円",   apart,  "土地価格", land_price(),     "円", apart,
            "延床面積", edit("E_03", 72),      "㎡",   apart,  "土地面積", edit("E_04", 72), "㎡", apart,
            "借入金額", edit("kin_zei03", 72), "万円", stretch},
    };
}

Item TaxesPage::assessments() {
    const Item building = fill_in("建物概算固定資産評価額＝建築価格×    ％", {parameter("kin_zei_s01")});
    const Item land = fill_in("土地概算固定資産評価額＝土地価格×    ％", {parameter("kin_zei_s02")});
    return side_by_side(Group{"建物", Row{Grow{building}, edit("kin_tatehyouka"), "円"}},
                        Group{"土地", Row{Grow{land}, assessed_land_value(), "円"}});
}

Item TaxesPage::acquisition_taxes() {
    return side_by_side(
        tax("不動産取得税（建物）", "kin1_zei_ritu01",
            {line("床面積　　　㎡までの建物　　　　万円まで控除", {"kin_zei_s03", "kin_zei_s04"}, "kin_zei04"),
             line("床面積　　　㎡超える建物　原則通り", {"kin_zei_s05"}, "kin_zei06")}),
        tax("不動産取得税（土地）", "kin1_zei_ritu02",
            {line("固定資産税評価額　 ×        ×        ％", {"E_zei_ritu07", "kin1_zei_ritu08"}, "kin_zei05"),
             line("住宅軽減　　　　円又は課税標準×床面積×２×　　　% 　　　㎡まで",
                  {"kin_zei_s15", "kin1_zei_ritu09", "kin_zei_s16"}, "kin_zei07"),
             line("差 引 計", {}, "kin_zei08")}));
}

Item TaxesPage::yearly_taxes(const YearlyTax& fields) {
    const auto& [name, house, land] = fields;
    return side_by_side(
        tax(QString{name} + "（建物）", house.rate,
            {line("床面積　　　㎡までの部分　税額　　　　に", {house.relieved_area, house.fraction},
                  house.relieved_tax),
             line("床面積　　　㎡超える建物　原則通り", {house.large_above}, house.full_tax)}),
        tax(QString{name} + "（土地）", land.rate,
            {line("土地面積　　　㎡までの部分　税額　　　　に", {land.small_area, land.small_fraction}, land.small_tax),
             line("土地面積　　　㎡超える部分　税額　　　　に", {land.rest_above, land.rest_fraction},
                  land.rest_tax)}));
}

Item TaxesPage::loan_relief() {
    return Group{"所得税", Row{Grow{fill_in("住宅取得減税　年末借入残高×　　　　%　　　　万円まで",
                                            {parameter("kin1_zei_ritu07"), parameter("kin_zei_s14")})},
                               "年末借入残高", balance_, "円", Space{14}, "減税額", edit("kin_syutoku_genzei"), "円"}};
}

ui::Edit* TaxesPage::land_price() {
    return input("E_02", amount_width, [this] {
        plan_.reformat("E_02", yen);
        calculator_.calculate_taxes();
    });
}

ui::Edit* TaxesPage::assessed_land_value() {
    ui::Edit* value = input("kin_totihyouka", amount_width, [this] {
        plan_.reformat("kin_totihyouka", yen);
        calculator_.calculate_taxes();
    });
    value->on_enter += [this, value] {
        plan_.reformat("kin_totihyouka", "#");
        value->selectAll();
    };
    return value;
}

Table::Line TaxesPage::line(const QString& text, const QStringList& parameters, const QString& result) {
    std::vector<QWidget*> edits;
    for (const QString& name : parameters) edits.push_back(parameter(name));
    Table::Line cells{Grow{fill_in(text, edits)}};
    if (!result.isEmpty()) cells.insert(cells.end(), {edit(result), "円"});
    return cells;
}

Item TaxesPage::tax(const QString& name, const QString& rate, std::vector<Table::Line> lines) {
    lines.insert(lines.begin(), line("固定資産評価額　×　　　　％ ＝ 税額", {rate}));
    return Group{name, Column{Table{lines}, stretch}};
}

ui::Edit* TaxesPage::parameter(const QString& name) {
    ui::Edit* made = input(name, name == "kin_zei_s15" ? 60 : 50, [this] { calculator_.calculate_taxes(); });
    // What the program writes there itself, as the long-life housing tick does, is no change of the user's.
    QObject::connect(made, &QLineEdit::textEdited, this, [this] { has_typed_parameters_ = true; });
    return made;
}

}  // namespace salesassist::funding
