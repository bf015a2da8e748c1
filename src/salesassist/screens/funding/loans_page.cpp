#include "salesassist/screens/funding/loans_page.h"

#include "platform/ui/fonts.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/insurance.h"
#include "salesassist/rules/funding/loans.h"

namespace salesassist::funding {

using namespace ui::layout;

namespace {

constexpr int count_width = 42;
constexpr int rate_width = 56;
constexpr int fee_width = 72;

}  // namespace

LoansPage::LoansPage(Plan& plan, Calculator& calculator, CustomerKeys& keys, Action edit_stamp_duties)
    : PlanPage{"TabSheet4", "資金計画", plan, calculator, keys, PlanSheet::calculation},
      edit_stamp_duties_{std::move(edit_stamp_duties)} {
    Scroll{Column{
               Row{loan_table(), Space{12}, method_and_ratio(), stretch},
               Row{Group{"概算諸費用", cost_table()}, Group{"借入に係る概算諸費用", loan_cost_table()}, summary(),
                   stretch},
               stretch,
           }
               .spacing(4)}
        .fill(this, 6);

    on_show += [this] {
        calculator_.prepare_loans();
        first_loan_->set_focus();
    };
}

Item LoansPage::loan_table() {
    std::vector<Line> lines{
        {Span{3, none}, Span{2, centred("利率")}, Span{2, centred("返済")}, Span{2, centred("当初10年間返済額")},
         Span{2, centred("11年目以降返済額")}},
        {},
    };
    for (const char* caption : {"借入先", "金額(万)", "年数", "当初10年", "11年目～", "月々分", "ﾎﾞｰﾅｽ分", "月々返済額",
                                "ﾎﾞｰﾅｽ返済額", "月々返済額", "ﾎﾞｰﾅｽ返済額"}) {
        lines.back().push_back(centred(caption));
    }
    for (int row = 1; row <= loan_count + 1; ++row) lines.push_back(loan_line(row));
    return Table{lines}.spacing(2);
}

LoansPage::Line LoansPage::loan_line(int row) {
    constexpr int share_width = 76;
    const auto term = [this](const QString& name, int width) {
        return input(name, width, [this] { calculator_.calculate_loans(); });
    };
    ui::Edit* amount = term(numbered("kin_kariire", row), share_width);
    if (row == 1) first_loan_ = amount;

    Line line = row > loan_count
                    ? Line{Aligned{Qt::AlignRight | Qt::AlignVCenter, "借入合計"}, amount, Span{3, none}}
                    : Line{edit(numbered("E_k", row), 200), amount, term(numbered("kin_nen_", row), 48),
                           term(numbered("kin3_ritu_", row), 66), term(numbered("kin3_ritu_", row, "_2"), 66)};
    const QString share = numbered("kin_hensai_", row);
    line.insert(line.end(), {term(share, share_width), edit(share + "_2", share_width)});
    for (const char* payment : {"_3", "_4", "_5", "_6"}) line.push_back(edit(share + payment, 88));
    return line;
}

Item LoansPage::method_and_ratio() {
    auto* method = new ui::RadioGroup{"RadioGroup1", "返済方法", repayment_names, {.columns = 2}};
    method->on_change += [this, method] {
        plan_.set_text("RadioGroup1", repayment_names[method->index()]);
        calculator_.calculate_loans();
    };

    ui::Label* ratio = tie_to(plan_, new ui::Label{"Label332", {}, ui::colors::blue});
    ratio->setFont(ui::font(ui::gothic, 20, true));
    plan_.on_change("ratio_is_high") += [this, ratio] {
        ui::set_text_color(ratio, plan_.is_ticked("ratio_is_high") ? ui::colors::red : ui::colors::blue);
    };
    return Column{Space{8}, method, ratio};
}

Item LoansPage::cost_table() {
    const auto amount = [this](int line) { return cost(numbered("kin_hiyou_", line)); };
    const QStringList registrations{
        "建物表題登記 建物×　　%×　　　%+手数料　　 　　円",
        "所有権保存   建物×　　%×　　　%+手数料　　 　　円",
        "所有権移転   土地×　　%×　　　%+手数料　　 　　円",
    };

    std::vector<Line> lines;
    for (int n = 1; n <= registrations.size(); ++n) {
        lines.push_back({fill_in(registrations[n - 1],
                                 {cost(numbered("kin_ritu", n), count_width), cost(numbered("kin2_ritu", n), 48),
                                  cost(numbered("kin_tesuu", n), fee_width)}),
                         amount(n)});
    }
    for (int n = 4; n <= 12; ++n) lines.push_back({edit(numbered("E_k", n), 0), amount(n)});
    lines.insert(lines.end(), {
                                  stamp_duty_line(),
                                  {fill_in("つなぎ融資費用 借入の　　　%　　　日 金利　    　％",
                                           {cost("kin_ritu05", count_width), cost("kin_kouki01", count_width),
                                            cost("E_KINRI_TUNAGI", rate_width)}),
                                   amount(14)},
                                  {"設計費用・構造計算", amount(15)},
                                  {"借入に係る諸費用", amount(16)},
                                  {fill_in("予備費　購入資金の　　　　％", {cost("yobi_ritu04", 48)}), amount(17)},
                                  {ui::heading("概算諸費用合計"), amount(18)},
                              });
    return Table{lines}.spacing(line_gap);
}

LoansPage::Line LoansPage::stamp_duty_line() {
    ui::Edit* duty = cost("kin_hiyou_13");
    auto* caption = new ui::Label{"Label263", "契約印紙代", ui::colors::blue};
    caption->set_hint("ダブルクリックで印紙税額の表を開きます");
    caption->on_double_click += [this, duty] {
        duty->set_focus();
        edit_stamp_duties_();
    };
    return {caption, duty};
}

Item LoansPage::loan_cost_table() {
    std::vector<Line> lines;
    int number = 0;
    QString loan;
    // Each takes the next line, and the fee in it is named after that line's amount.
    const auto fee = [&] { return cost(numbered("kin_hiyou_01_", number + 1, "k"), fee_width); };
    const auto add = [&](const Item& terms) {
        ui::Edit* amount = edit(numbered("kin_hiyou_01_", ++number));
        lines.push_back({ui::heading(std::exchange(loan, {})), terms, as_result(amount)});
    };

    for (int row = 1; row <= loan_count; ++row) {
        loan = QString{"借入%1 "}.arg(row);
        add(Row{"借入申込金・事務手数料", stretch, fee(), Space{4}});
        ui::Edit* years = cost(row == 1 ? "kin_h_nen" : "kin_h_nen" + QString::number(row), count_width);
        add(Row{"保証料", years, "年　100万円当り", stretch, fee(), Space{4}});
        if (row == 1) {
            auto* joint =
                tie_to(plan_, new ui::CheckBox{"CheckBox1", "ﾃﾞｭｴｯﾄ"}, [this] { calculator_.calculate_costs(); });
            add(Row{"団信保険料 初年度", joint, stretch, fee(), Space{4}});
            add(Row{"火災保険", choice("ComboBox2", 120, structures), choice("ComboBox3", 56, {"1", "3", "5", "10"}),
                    "年", stretch});
            add(Row{"地震保険",
                    choice("ComboBox4", 120,
                           {no_earthquake_cover, "建築年割引", "耐震等級１", "耐震等級２", "耐震等級３", " "}),
                    choice("ComboBox5", 56, {"1", "2", "3", "4", "5"}), "年", stretch});
        }
        add("契約印紙");
        add(Row{"抵当権設定費用　0.1%＋手数料", stretch, fee(), Space{4}});
    }
    add(ui::heading("借入諸費用合計"));
    return Column{
        Table{lines}.spacing(line_gap),
        stretch,
        Row{"火災保険地域区分", choice("ComboBox1", 130, prefectures() << QString{}), stretch},
    };
}

Item LoansPage::summary() {
    const auto sum = [this](const char* caption, const char* name) {
        return Line{Grow{caption}, edit(name, 104), "円"};
    };
    return Column{
        Group{"必要な資金",
              Table{std::vector{sum("購入金額", "E_KIN_SOUKEI_2"), sum("諸　費　用", "E_KIN_SYOHIYOU_KEI_2"),
                                sum("必要資金", "E_kin_hituyou_sikin")}}},
        Group{"資金の内訳", Table{std::vector{sum("自己資金\n贈与資金", "kin_temoti"),
                                              sum("借　入　金", "kin_kariire_kei"), sum("資金合計", "sikin_kei")}}},
        stretch,
    };
}

ui::Edit* LoansPage::cost(const QString& name, int width) {
    return input(name, width, [this] { calculator_.calculate_costs(); });
}

ui::ComboBox* LoansPage::choice(const QString& name, int width, const QStringList& items) {
    auto* combo = tie_to(
        plan_, new ui::ComboBox{name, {.width = width, .max_length = plan_field(name).max_length, .items = items}});
    combo->setFixedHeight(line_height);
    combo->on_select += [this] { calculator_.calculate_costs(); };
    combo->on_exit += [this, combo, &field = plan_field(name)] {
        combo->set_text(shown_as_kept(combo->text(), field));
        calculator_.calculate_costs();
    };
    return combo;
}

}  // namespace salesassist::funding
