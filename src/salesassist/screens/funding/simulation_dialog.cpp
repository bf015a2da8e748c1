#include "salesassist/screens/funding/simulation_dialog.h"

#include "platform/system/clock.h"
#include "platform/ui/fonts.h"
#include "salesassist/rules/funding/simulation.h"

namespace salesassist::funding {

using namespace ui::layout;

namespace {

constexpr int count_width = 56;
constexpr int amount_width = 112;

const KeptInput kept_inputs[] = {
    {"hensainensuu", "返済年数", {0, longest_years, true}, "0"},
    {"hiritu", "返済比率", {0, 100, true}, "0"},
    {"KIN_RITU_1", "金利", {0, 100}, nullptr},
    {"SaNumEdit2", "もしも今の金利が　％上がったら", {0, 100}, "0.0#####"},
    {"SaNumEdit4", "今この低金利を生かせば坪単価　万円", {0, largest_count, true}, "0"},
    {"SaNumEdit5", "家賃上昇率　年　％", {0, 100}, "0.0#####"},
    // What no column keeps, but the dialog shows again at its next opening.
    {"KIN_nensyuu1", "税込年収", {0, largest_amount}, nullptr},
    {"KIN_nensyuu2", "所得合算", {0, largest_amount}, nullptr},
    {"KIN_tuki_hen", "月々返済額", {0, largest_amount}, nullptr},
    {"KIN_bou_hen", "ボーナス分", {0, largest_amount}, nullptr},
    {"KIN_yachin", "家賃＋駐車場＋共益費", {0, largest_amount}, nullptr},
    {"SaNumEdit6", "あと　年済みつづけたとしたら", {0, longest_years, true}, "0"},
};

const std::pair<Topic, const char*> doubts[] = {
    {Topic::renting, "借金したくない！アパート住まいは気楽だ！！"},
    {Topic::condominium, "やっぱり予算が　マンションが安そうだからマンションにしようかと思う。"},
    {Topic::used_house, "予算の関係で中古住宅に　　　　　　　　　　"},
    {Topic::cheap_house, "安い価格の住宅がいろいろあるけどどうなの？"},
    {Topic::saving_first, "もう少し先でも　住宅は欲しいがもう少し自己資金をためてからにしようと思う。"},
    {Topic::education_first, "今はまだ子供にお金が掛かるからもう少し先に"},
    {Topic::acquaintance, "知り合いが建築屋・工務店だ！"},
    {Topic::asset, "住宅は財産であり保険になる。"},
};

}  // namespace

SimulationDialog::SimulationDialog(db::Connection& shared, const Plan& plan)
    : TalkDialog{"Form_hensai", "不安疑問にお答えします！", simulation_sheet(), shared, TalkSettings::simulation},
      simulate_{[this] { simulate(sheet_); }},
      comparisons_{shared, plan} {
    auto* to_menu = new ui::ToolButton{"SpeedButton1", "不安疑問にお答えします！", [this] { menu_page_->activate(); }};
    Column{
        Group{"いくらまで借入できるの？", from_income()},
        Group{"いくらなら返済できるの？", from_repayments()},
        Group{"今の家賃と同じ返済金額でいくらまで借りれるの？", from_rent()},
        stretch,
        Row{to_menu, stretch, cancel_button("BitBtn1", "閉じる(&C)")},
    }
        .fill(simulation_page_);
    menu().fill(menu_page_);

    auto* pages = new ui::Pages{"PageControl1"};
    pages->add(simulation_page_);
    pages->add(menu_page_);
    Column{pages}.fill(this, 4);

    install_focus_rules("###.###", "#,##0.00#", true);
    keep_inputs(kept_inputs);
    on_show += [this, &plan] {
        simulation_page_->activate();
        // First, since the field that had the focus last time is tidied as it is left.
        birth_date_->set_focus();
        take_customer_into_simulation(sheet_, plan);
        simulate(sheet_);
        blank_refused_results();
        remember_as_shown();
        birth_date_->year->selectAll();
    };
}

void SimulationDialog::forget_customer() {
    birth_date_->set_focus();
    clear_customer_in_simulation(sheet_);
    comparisons_.forget_customer();
}

Item SimulationDialog::from_income() {
    ui::Edit* age = input("E_TOSI", count_width, simulate_);
    age->set_tab_stop(false);
    const Item birth = birth_date();
    return Table{
        {"生年月日", Span{5, birth}},
        {"満年齢", with_unit(age, "才"), "返済年数", with_unit(input("hensainensuu", count_width, simulate_), "年")},
        {"税込年収", with_unit(amount("KIN_nensyuu1", 72, simulate_), "万円"), "所得合算",
         with_unit(amount("KIN_nensyuu2", 72, simulate_), "万円"), "合計年収", with_unit(result("nensyuu3"), "万円")},
        {"返済比率", with_unit(input("hiritu", count_width, simulate_), "％"), none, none, "年間返済金額",
         with_unit(result("hensaikin"), "円")},
        {"金利", with_unit(input("KIN_RITU_1", count_width, simulate_), "％"), none, none, ui::heading("借入可能金額"),
         with_unit(result("kariire"), "円")},
    };
}

Item SimulationDialog::birth_date() {
    auto* advice = new ui::Label{"Label56", "和暦で入力する場合は、昭和=S、平成=Hを付けて年を入力", ui::colors::blue};
    advice->hide();
    for (ui::Edit* part : birth_date_->edits()) tie_to(sheet_, part);
    birth_date_->year->set_hint(advice->text());
    birth_date_->year->on_enter += [advice] { advice->show(); };
    birth_date_->year->on_exit += [advice] { advice->hide(); };
    birth_date_->day->on_exit += [this] {
        derive_age_and_term(sheet_, sys::today());
        simulate(sheet_);
        blank_refused_results();
    };
    return Row{birth_date_, advice, stretch};
}

Item SimulationDialog::from_repayments() {
    return Column{
        Row{"月々返済額", amount("KIN_tuki_hen", 88, simulate_), "円", Space{14}, "ボーナス分",
            amount("KIN_bou_hen", 88, simulate_), "円", stretch, ui::heading("借入可能金額"), result("kariire2"), "円"},
        ui::note("借入可能金額と返済可能金額から無理のない予算を立てましょう。"),
        fill_in("もしも今の金利が　　　  　％上がったら借入可能金額は　　円になります。",
                {input("SaNumEdit2", count_width, simulate_), result("kariire3")}),
        fill_in("同じ返済金額でも差額　　円になります。", {result("SaNumEdit1")}),
        fill_in("今この低金利を生かせば坪単価　　  　万円の建物でも　　畳分大きな家が建てられます。",
                {input("SaNumEdit4", count_width, simulate_), result("SaNumEdit3", count_width)}),
    };
}

Item SimulationDialog::from_rent() {
    return Column{
        Row{"家賃＋駐車場＋共益費", amount("KIN_yachin", 88, simulate_), "円", ui::note("（税込みで入力）"), stretch,
            ui::heading("借入可能金額"), result("kariire4"), "円"},
        "このまま賃貸に済みつづけた場合",
        fill_in("家賃上昇率　年　　　　％　あと　　　年済みつづけたとしたら家賃支払総額は　　円",
                {input("SaNumEdit5", count_width, simulate_), input("SaNumEdit6", count_width, simulate_),
                 result("KIN_yachin_kei", amount_width)}),
    };
}

Item SimulationDialog::menu() {
    std::vector<Item> items;
    for (const auto& [topic, doubt] : doubts) {
        auto* button = new ui::Button{numbered("step", int(items.size()) + 1), doubt,
                                      [this, about = topic] { comparisons_.show_topic(about); }};
        button->setFont(ui::font(ui::gothic, 18));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        items.emplace_back(button);
    }
    auto* back = new ui::ToolButton{"SpeedButton2", "借入シミュレーションへ", [this] { simulation_page_->activate(); }};
    items.emplace_back(Row{back, stretch, cancel_button("BitBtn5", "閉じる(&C)")});
    return Column{items};
}

}  // namespace salesassist::funding
