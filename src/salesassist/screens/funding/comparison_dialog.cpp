#include "salesassist/screens/funding/comparison_dialog.h"

#include <QTabBar>
#include <map>

#include "platform/ui/fonts.h"
#include "salesassist/rules/funding/comparisons.h"

namespace salesassist::funding {

using namespace ui::layout;

namespace {

constexpr int count_width = 56;
constexpr int amount_width = 112;
constexpr int price_width = 72;

const std::map<Topic, int> pages_of_topics{
    {Topic::renting, 1},      {Topic::condominium, 2},     {Topic::used_house, 3},   {Topic::cheap_house, 4},
    {Topic::saving_first, 5}, {Topic::education_first, 5}, {Topic::acquaintance, 7}, {Topic::asset, 8},
};

const std::vector<const char*> later_totals{"KIN_KEI_2_2", "KIN_SAGAKU_2", "KIN_SON"};

const KeptInput kept_inputs[] = {
    {"NEN_96", "返済年数", {0, longest_years, true}, "0"},
    {"NEN_97", "これまでの賃貸年数", {0, longest_years, true}, "0"},
    {"NEN_98", "これからの賃貸年数", {0, longest_years, true}, "0"},
    {"NEN_99", "将来の家賃を見る年", {0, longest_years, true}, "0"},
    {"SaNumEdit1", "予定の床面積", {0, largest_count, true}, "0"},
    {"SaNumEdit2", "坪単価（おすすめの住宅）", {0, largest_count, true}, "0"},
    {"SaNumEdit3", "坪単価（他社の安い住宅）", {0, largest_count, true}, "0"},
    {"SaNumEdit5", "耐用年数（おすすめの住宅）", {0, longest_years, true}, "0"},
    {"SaNumEdit6", "耐用年数（他社の安い住宅）", {0, longest_years, true}, "0"},
    {"KIN_RITU_1", "金利", {0, 100}, nullptr},
    {"KIN_YACHIN", "家賃＋駐車場＋共益費", {0, largest_amount, true}, nullptr},
    {"KIN_RITU_2", "家賃上昇率　年　％", {0, 100}, nullptr},
    {"KIN_RITU_1_4", "金利", {0, 100}, nullptr, "Label126"},
    {"KIN_RITU_1_5", "土地価格の上昇率　年　％", {0, 100}, nullptr},
    {"KIN_RITU_1_6", "建築費の上昇率　年　％", {0, 100}, nullptr},
    // No column keeps these, but the dialog shows them again at its next opening.
    {"KIN_MANSYON", "マンションの価格", {0, largest_amount}, nullptr},
    {"KIN_KYOUEKI", "共益費＋駐車場など", {0, largest_amount}, nullptr},
    {"nennrei", "お客様の年齢", {0, oldest_age, true}, "0"},
    {"nennrei_3", "お客様の年齢", {0, oldest_age, true}, "0"},
    {"E_NEN_00", "あと　年", {0, longest_years, true}, "0"},
    {"KIN_01", "あと　年　毎月　円", {0, largest_amount}, nullptr},
    {"KIN_TOCHI", "土地価格", {0, largest_amount}, nullptr},
    {"KIN_TATE", "建築費", {0, largest_amount}, nullptr},
    // The like fields of the other pages: they take the kept ones at each opening, but are typed over for one talk.
    {"NEN_96_2", "返済年数", {0, longest_years, true}, "0"},
    {"KIN_RITU_1_2", "金利", {0, 100}, nullptr},
    {"KIN_RITU_2_2", "共益費の上昇率　年　％", {0, 100}, nullptr},
    {"NEN_95", "返済年数", {0, longest_years, true}, "0"},
    {"KIN_RITU_1_3", "金利（今すぐ購入した場合）", {0, 100}, nullptr},
    // Only the totals of buying later are worked out from these, and only they come back once these are mended.
    {"KIN_ATAMA", "頭金", {0, largest_amount}, nullptr, nullptr, later_totals},
    {"KIN_yachin2", "家賃＋駐車場＋共益費", {0, largest_amount, true}, nullptr, nullptr, later_totals},
};

}  // namespace

ComparisonDialog::ComparisonDialog(db::Connection& shared, const Plan& plan)
    : TalkDialog{"Form_QA", "不安疑問にお答えします！", comparison_sheet(), shared, TalkSettings::comparisons},
      plan_{plan} {
    add_page(renting());
    add_page(condominium());
    add_page(advice("Label24", "予算の関係で中古住宅にしようかと思う。",
                    {"中古住宅は価格を抑えやすく、実際の建物と周りの環境を見てから決められます。",
                     "一方で、耐震性・断熱性や配管の傷みは外から見えません。購入の前に建物の調査をおすすめします。",
                     "築年数によっては、ローンの期間や税の軽減に制限があります。",
                     "修繕やリフォーム、将来の建替えの費用も含めた総額で、新築と比べてみましょう。"}));
    add_page(cheap_house());
    add_page(waiting());
    add_page(stretch);
    add_page(advice("Label29", "知り合いが建築屋・工務店だ！",
                    {"お知り合いに頼む安心感がある一方で、要望や価格のことは言い出しにくいものです。",
                     "家とのお付き合いは、完成してから何十年も続きます。",
                     "プラン・見積・保証・点検の内容を同じ条件で比べ、ご家族が納得できる依頼先をお選びください。"}));
    add_page(advice("Label30", "住宅は財産であり保険になる。",
                    {"ローンを返し終えた住まいは、ご家族の財産として残ります。",
                     "団体信用生命保険に加入すれば、万一のときは保険金で残りのローンが返済されます。",
                     "老後には、住まいを担保に生活資金を借りるリバースモーゲージという方法もあります。",
                     "ご利用の条件は金融機関ごとに異なりますので、ご確認ください。"}));
    add_page(advice("Label31", "詳しい資金計画を立ててみましょう。", {}));
    pages_->tabs()->hide();

    ui::Button* back = cancel_button("BitBtn5", "戻　る　(&C)");
    back->set_tab_stop(false);
    Column{pages_, Row{stretch, back}}.fill(this, 6);

    install_focus_rules("#,##0.0##", "#,##0.0##", false);
    keep_inputs(kept_inputs);
    on_show += [this] {
        take_customer_into_comparisons(sheet_, plan_);
        compare_with_renting(sheet_);
        compare_with_condominium(sheet_);
        compare_with_cheap_house(sheet_);
        compare_with_waiting(sheet_, own_funds());
        blank_refused_results();
        remember_as_shown();
        if (first_field_) focus().move_to(first_field_);
    };
}

void ComparisonDialog::show_topic(Topic topic) {
    word_waiting_page(topic == Topic::education_first);
    pages_->page(pages_of_topics.at(topic) - 1)->activate();
    pages_->set_focus();  // so that the first field is entered afresh, once it has its text
    first_field_ = first_field_of(topic);
    run();
}

ui::Edit* ComparisonDialog::first_field_of(Topic topic) const {
    switch (topic) {
        case Topic::renting: return rented_years_;
        case Topic::condominium: return condominium_price_;
        case Topic::cheap_house: return age_;
        case Topic::saving_first:
        case Topic::education_first: return age_while_waiting_;
        case Topic::used_house:
        case Topic::acquaintance:
        case Topic::asset: break;
    }
    return nullptr;
}

void ComparisonDialog::forget_customer() {
    sheet_.clear("nennrei_3");
}

void ComparisonDialog::add_page(const Item& contents) {
    auto* page = new ui::Page{"TabSheet" + QString::number(pages_->count() + 1), {}};
    Column{contents}.fill(page, 12);
    pages_->add(page);
    pages_->set_tab_visible(page, false);
}

Item ComparisonDialog::renting() {
    const Action compare = [this] { compare_with_renting(sheet_); };
    const auto count = [&](const char* name) { return input(name, count_width, compare); };
    return Column{
        title("Label1", "借金したくないアパート住まいは気楽だ！"),
        Group{"条件",
              Table{
                  {"返済年数", with_unit(count("NEN_96"), "年"), "これまでの賃貸年数",
                   with_unit(rented_years_ = count("NEN_97"), "年")},
                  {"家賃＋駐車場＋共益費", with_unit(amount("KIN_YACHIN", 88, compare), "円（税込み）"),
                   "家賃上昇率　年", with_unit(count("KIN_RITU_2"), "％")},
                  {"これからの賃貸年数", with_unit(count("NEN_98"), "年"), "将来の家賃を見る年",
                   with_unit(count("NEN_99"), "年後")},
                  {"金利", with_unit(count("KIN_RITU_1"), "％")},
              }},
        Group{"家賃と同じ金額でローンを返すと",
              Table{
                  {Grow{"借入可能金額"}, result("kariire4"), "円"},
                  {"ローン支払総額", result("KIN_SIHARAI_KEI"), "円"},
              }},
        Group{"このまま賃貸に住みつづけると",
              Table{
                  {Grow{new ui::Label{"Label19", "これまでに支払った家賃"}}, result("KIN_SIHARAI_YACHIN"), "円"},
                  {new ui::Label{"Label4", "将来の１か月の家賃"}, result("KIN_YACHIN_2"), "円"},
                  {new ui::Label{"Label49", "これからの家賃支払総額"}, result("KIN_YACHIN_KEI"), "円"},
                  {new ui::Label{"Label50", "同じ支払いで返せる借入額"}, result("KIN_SHAKIN"), "円"},
              }},
        Group{"家賃支払総額とローン支払総額", Table{{Grow{ui::heading("差額")}, result("KIN_SAGAKU"), "円"}}},
        stretch,
    }
        .spacing(10);
}

Item ComparisonDialog::condominium() {
    const Action compare = [this] { compare_with_condominium(sheet_); };
    const auto count = [&](const char* name) { return input(name, count_width, compare); };
    return Column{
        title("Label21", "やっぱり予算が　マンションが安そうだからマンションにしようかと思う。"),
        Group{"条件",
              Table{
                  {"マンションの価格",
                   Grow{with_unit(condominium_price_ = amount("KIN_MANSYON", amount_width, compare), "円")}},
                  {"共益費＋駐車場など", with_unit(amount("KIN_KYOUEKI", amount_width, compare), "円／月")},
                  {"共益費の上昇率　年", with_unit(count("KIN_RITU_2_2"), "％")},
                  {"返済年数", with_unit(count("NEN_96_2"), "年")},
                  {"金利", with_unit(count("KIN_RITU_1_2"), "％")},
              }},
        Group{"マンションにかかるお金",
              Table{
                  {Grow{new ui::Label{"Label86", "全額をローンで購入したときの支払総額"}}, result("KIN_HARAI_1"), "円"},
                  {new ui::Label{"Label89", "返済期間中の共益費・駐車場の総額"}, result("KIN_HARAI_2"), "円"},
                  {new ui::Label{"Label90", "合計"}, result("KIN_HARAI_3"), "円"},
                  {new ui::Label{"Label88", "返済が終わってからも毎月かかる共益費など"}, result("KIN_HARAI_5"), "円"},
              }},
        Group{"一戸建てと比べると", Table{{Grow{new ui::Label{"Label87", "同じ支払いで購入できる一戸建ての価格"}},
                                           result("KIN_HARAI_4"), "円"}}},
        stretch,
    }
        .spacing(10);
}

Item ComparisonDialog::cheap_house() {
    const auto count = [this](const char* name) {
        return input(name, price_width, [this] { compare_with_cheap_house(sheet_); });
    };
    const auto pair = [](const char* caption, ui::Edit* recommended, ui::Edit* cheap, const char* unit) {
        return Table::Line{caption, Grow{with_unit(recommended, unit)}, Grow{with_unit(cheap, unit)}};
    };
    const auto results = [&](const char* caption, const char* recommended, const char* cheap, const char* unit) {
        return pair(caption, result(recommended, price_width), result(cheap, price_width), unit);
    };
    return Column{
        title("Label25", "安い価格の住宅がいろいろあるけどどうなの？"),
        Group{"条件", Row{"お客様の年齢", age_ = count("nennrei"), "才", Space{28}, "予定の床面積", count("SaNumEdit1"),
                          "坪", stretch}},
        Group{"長い目で比べると", Table{std::vector<Table::Line>{
                                            {Space{220}, ui::heading("おすすめの住宅"), ui::heading("他社の安い住宅")},
                                            pair("坪単価", count("SaNumEdit2"), count("SaNumEdit3"), "万円"),
                                            pair("耐用年数", count("SaNumEdit5"), count("SaNumEdit6"), "年"),
                                            results("建築費", "KIN_KENCHIKU_1", "KIN_KENCHIKU_2", "万円"),
                                            results("１年あたりの償却額", "KIN_KENCHIKU_3", "KIN_KENCHIKU_4", "万円"),
                                            results("建替え時の年齢", "nennrei_1", "nennrei_2", "才"),
                                            results("６５才で残る価値", "SaNumEdit9", "SaNumEdit10", "万円"),
                                        }}
                                      .spacing(10)},
        stretch,
    }
        .spacing(10);
}

Item ComparisonDialog::waiting() {
    const Action compare = [this] { compare_with_waiting(sheet_, own_funds()); };
    const Action ages = [this] { compare_ages_when_repaid(sheet_); };
    const Action totals = [this] { compare_total_payments(sheet_); };
    const Action loss = [this] { calculate_loss_by_waiting(sheet_); };
    const auto count = [&](const char* name) { return input(name, count_width, compare); };
    const auto rate = [&](const char* name) { return with_unit(input(name, price_width, compare), "％"); };
    const auto price = [&](const char* name, const Action& on_entry) {
        return with_unit(amount(name, price_width, on_entry), "万円");
    };
    const auto sum = [&](const char* name, const Action& on_entry = {}) {
        return with_unit(result(name, price_width, on_entry), "万円");
    };

    ui::Edit* down_payment = amount("KIN_ATAMA", price_width, totals);
    as_worked_out(down_payment);
    ui::Label* later = tie_to(sheet_, new ui::Label{"Label126"});
    QLabel* now = ui::heading("今すぐ購入した場合");
    later->setFont(now->font());
    later->setPalette(now->palette());
    return Column{
        waiting_title_,
        Row{"お客様の年齢", age_while_waiting_ = input("nennrei_3", count_width, ages), "才", stretch},
        Row{"あと", count("E_NEN_00"), "年　毎月", amount("KIN_01", 88, compare), waiting_purpose_, stretch},
        Row{"返済年数", count("NEN_95"), "年", Space{28}, education_advice_, stretch},
        Group{"比べてみると",
              Table{
                  {Space{170}, Grow{now}, Space{150}, Grow{later}},
                  {"金利", rate("KIN_RITU_1_3"), none, rate("KIN_RITU_1_4")},
                  {"土地価格", price("KIN_TOCHI", compare), fill_in("上昇率　年　　％", {count("KIN_RITU_1_5")}),
                   sum("KIN_TOCHI_2")},
                  {"建築費", price("KIN_TATE", compare), fill_in("上昇率　年　　％", {count("KIN_RITU_1_6")}),
                   sum("KIN_TATE_2")},
                  {"合計", sum("KIN_KEI_1"), none, sum("KIN_KEI_3")},
                  {"頭金", none, none, with_unit(down_payment, "万円")},
                  {"家賃＋駐車場＋共益費", none, none,
                   with_unit(amount("KIN_yachin2", price_width, totals), "円（税込み）")},
                  {"支払総額", sum("KIN_KEI_2", loss), none, sum("KIN_KEI_2_2", loss)},
                  {"完済時の年齢", with_unit(result("NEN_94", price_width, ages), "才"), none,
                   with_unit(result("NEN_93", price_width, [] {}), "才")},
              }},
        Row{ui::heading("差額"), result("KIN_SAGAKU_2", price_width), "万円", Space{28}, "待つ間の１か月あたり",
            result("KIN_SON"), "円", stretch},
        stretch,
    }
        .spacing(8);
}

Item ComparisonDialog::advice(const QString& name, const QString& heading, const QStringList& paragraphs) {
    std::vector<Item> items{title(name, heading)};
    for (const QString& paragraph : paragraphs) {
        auto* label = new QLabel{paragraph};
        label->setFont(ui::font(ui::gothic, 18));
        label->setWordWrap(true);
        items.emplace_back(label);
    }
    items.emplace_back(stretch);
    return Column{items}.spacing(24);
}

void ComparisonDialog::word_waiting_page(bool for_education) {
    waiting_title_->set_text(for_education
                                 ? "まだまだ子供にお金が掛かる。"
                                 : "もう少し先でも　住宅は欲しいがもう少し自己資金をためてからにしようと思う。");
    waiting_purpose_->set_text(for_education ? "円づつ教育費が必要。" : "円づつ貯めてからにすると。");
    education_advice_->setVisible(for_education);
}

double ComparisonDialog::own_funds() const {
    return plan_.number("E_KIN_15") + plan_.number("E_KIN_16");
}

}  // namespace salesassist::funding
