#include <cmath>
#include <memory>

#include "platform/system/clock.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "salesassist/rules/funding/comparisons.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/loans.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/rules/funding/simulation.h"
#include "salesassist/screens/sales_window.h"
#include "support/field_sweep.h"
#include "support/grid_driver.h"

namespace {

using namespace ui::keys;

/// The customer's record and plan, as they are stored.
const QString customer_rows =
    "select S.*, M.* from DAT_SOVAN_S S join MAS_TOKUI M on M.T_CD = S.T_CD2 where S.T_CD2 = 1";

const QString plan_rows = "select * from DAT_SOVAN_S4 where T_CD2 = 1";
const QString defaults_rows = "select * from MAS_SOVAN_S3";

/// The reductions of the taxes are fractions such as 1/2, kept as texts.
std::vector<test::FieldRule> fractions() {
    std::vector<test::FieldRule> rules;
    for (int number = 1; number <= 7; ++number) {
        rules.push_back({.name = salesassist::funding::numbered("E_zei_ritu", number),
                         .text = true,
                         .reason = "a reduction written as a fraction such as 1/2, kept as its text"});
    }
    return rules;
}

/// The tax estimate's defaults are its rates and parameters; the figures of a house it takes or works out.
std::vector<test::FieldRule> tax_default_rules() {
    std::vector<test::FieldRule> rules = fractions();
    // The land's assessed value stands after the unit of the sentence that works it out, which names it, rather than
    // under the title of its frame.
    for (const auto& [name, caption] :
         {std::pair{"E_02", ""}, {"kin_totihyouka", "土地概算固定資産評価額"}, {"kin_zei17", ""}}) {
        rules.push_back({.name = name,
                         .skip = true,
                         .caption = caption,
                         .reason = "no default: the land price is the customer's land funds, the land's assessed "
                                   "value is worked out from it and the year-end balance from the loans, each time "
                                   "the tab is shown"});
    }
    return rules;
}

void defaults_on(test::Office& office, const QString& tab) {
    office.start<salesassist::SalesWindow>();
    office.choose("PageControl1", tab);
}

/// The plan's fields that no customer keeps: the company's parameters, which 初期登録 keeps for all, and what the
/// tax estimate works out each time its tab is shown.
std::vector<test::FieldRule> of_no_customer() {
    std::vector<test::FieldRule> rules;
    // A check box, a choice of buttons or a line of words that the figures colour: nothing that is typed into.
    const QStringList not_typed{"CheckBox1", "CheckBox3", "RadioGroup1", "Label332", "QRLabel175", "ratio_is_high"};
    for (const salesassist::funding::Field& field : salesassist::funding::plan_fields()) {
        if (!field.column.isEmpty() || field.read_only || not_typed.contains(field.name)) continue;
        rules.push_back({.name = field.name,
                         .skip = true,
                         .reason = "the same for every customer: 初期登録 keeps it, where it is swept, or the tax "
                                   "estimate works it out anew"});
    }
    return rules;
}

/// The loans' rates stand under headings that end in 年, "当初10年" and "11年目～", and are no years.
std::vector<test::FieldRule> with_loan_rates(std::vector<test::FieldRule> rules) {
    for (int loan = 1; loan <= salesassist::funding::loan_count; ++loan) {
        for (const char* suffix : {"", "_2"}) {
            rules.push_back({.name = salesassist::funding::numbered("kin3_ritu_", loan, suffix),
                             .range = text::NumberRange{0, 100},
                             .reason = "a loan's rate in per cent, under a heading of the years it holds for"});
        }
    }
    return rules;
}

/// Gives each field named the caption that the screen shows for it, where the sweep cannot find it by place.
std::vector<test::FieldRule> with_captions(std::vector<test::FieldRule> rules,
                                           const std::vector<std::pair<QString, QString>>& captions,
                                           const QString& why) {
    for (const auto& [name, caption] : captions) {
        const auto found = std::ranges::find(rules, name, &test::FieldRule::name);
        if (found != rules.end()) {
            found->caption = test::folded_caption(caption);
            found->reason += "; " + why;
        } else {
            rules.push_back({.name = name, .caption = test::folded_caption(caption), .reason = why});
        }
    }
    return rules;
}

/// What only a customer's 資金計画 does: it proposes a first loan, and takes a deduction as a cost of its own line.
std::vector<test::FieldRule> with_deductions(std::vector<test::FieldRule> rules) {
    for (const char* name : {"kin_kariire01", "kin_hensai_01"}) {
        rules.push_back({.name = name,
                         .skip = true,
                         .reason = "showing the tab proposes a first loan, and its monthly part, for a plan with a "
                                   "purchase amount and no borrowing, from the plan's other figures"});
    }
    for (int line = salesassist::funding::first_named_cost; line <= salesassist::funding::last_named_cost; ++line) {
        rules.push_back({.name = salesassist::funding::numbered("kin_hiyou_", line),
                         .range = text::NumberRange{-999'999'999'999'999, 999'999'999'999'999},
                         .reason = "a cost of a line that the user names, which may be a deduction written with ▲"});
    }
    return rules;
}

/// The loans' table and the costs' lines of 資金計画, on a customer's plan and on the company's defaults alike.
std::vector<test::FieldRule> loans_and_costs(std::vector<test::FieldRule> rules) {
    rules = with_captions(std::move(with_loan_rates(std::move(rules))),
                          {{"kin_kariire03", "金額(万)"},
                           {"kin_nen_03", "年数"},
                           {"kin3_ritu_03", "当初10年"},
                           {"kin3_ritu_03_2", "11年目～"},
                           {"kin_hensai_03", "月々分"}},
                          "the third loan's line stands too far below the headings of the table's columns for the "
                          "sweep to take them as its own");
    rules = with_captions(std::move(rules),
                          {{"kin_kouki01", "つなぎ融資費用 日数"}, {"E_KINRI_TUNAGI", "つなぎ融資費用 金利"}},
                          "the bridging loan's days and rate, within the words of its line: the words before each "
                          "belong to the figure before it, and the line's heading names them");
    for (const QString& rate : salesassist::funding::interest_fields()) {
        const auto found = std::ranges::find(rules, rate, &test::FieldRule::name);
        found->comes_back = [](const QString& left) { return left.isEmpty() ? QString{"0.000"} : left; };
        found->reason +=
            "; a rate of 0 shows empty once the costs are worked out, and 0.000 once the tab is shown, "
            "which writes every rate with three decimals";
    }
    for (int line = salesassist::funding::first_named_cost; line <= salesassist::funding::last_named_cost; ++line) {
        rules.push_back({.name = salesassist::funding::numbered("E_k", line),
                         .range = text::NumberRange{},
                         .text = true,
                         .reason = "the name of a cost, under the frame 概算諸費用"});
    }
    for (const char* fee :
         {"kin_tesuu01", "kin_tesuu02", "kin_tesuu03", "kin_hiyou_01_07k", "kin_hiyou_01_11k", "kin_hiyou_01_15k"}) {
        rules.push_back({.name = fee,
                         .range = text::NumberRange{0, 999'999'999'999'999},
                         .reason = "a fee in yen, after the words \"%+手数料\" of its line"});
    }
    rules.push_back({.name = "ComboBox1",
                     .text = true,
                     .reason =
                         "the prefecture of the fire insurance, as its number and name (\"13,東京都\"), picked or "
                         "typed"});
    return with_captions(std::move(rules), {{"ComboBox3", "火災保険 年数"}, {"ComboBox5", "地震保険 年数"}},
                         "an insurance's years, named by the line's heading, stand before their unit 年 and under "
                         "the words of the guarantee's fee above");
}

/// The payments' table of 工程と資金.
std::vector<test::FieldRule> schedule_rules() {
    using namespace salesassist::funding;
    std::vector<test::FieldRule> rules = of_no_customer();
    for (int payment = 1; payment <= payment_count; ++payment) {
        for (const char* part : {"_2", "_3"}) {
            rules.push_back({.name = numbered("kin_siharai", payment, part),
                             .skip = true,
                             .reason = "a payment's own and borrowed funds, which the payment schedule overwrites "
                                       "whenever it runs"});
        }
    }
    rules.push_back({.name = "kin_s_09",
                     .skip = true,
                     .reason = "the hand-over payment's share, what the other shares leave of 100, which the payment "
                               "schedule works out"});
    for (int number = 1; number <= milestone_count; ++number) {
        if (payment_at(number) > 1) {
            rules.push_back({.name = numbered("koutei_", number, "_3"),
                             .text = true,
                             .caption = "お支払い",
                             .reason = "a payment's note, on the line under its name in the column お支払い; the % "
                                       "beside the line above is its share's"});
        }
        const QString days = interval_after(number);
        if (number >= milestone::start_of_works && number < milestone::hand_over) {
            rules.push_back({.name = days,
                             .caption = "までの日数",
                             .reason = "the days of the ▼ between two milestones, which a refusal names by the "
                                       "milestone that they lead to, \"…までの日数\""});
        }
    }
    for (int payment = 1; payment < payment_count; ++payment) {
        if (const QString share = share_of(payment); !share.isEmpty()) {
            rules.push_back({.name = share,
                             .caption = "%",
                             .reason = "a payment's share, which a refusal names by the payment typed beside it and "
                                       "the % after it"});
        }
    }
    return with_captions(std::move(rules), {{"kin_siharai01", "お支払金額"}},
                         "the land payment's amount stands past its date, under the heading お支払金額");
}

/// 資金計画 of the company's defaults, from which each plan starts.
std::vector<test::FieldRule> default_loans_and_costs() {
    std::vector<test::FieldRule> rules;
    for (int loan = 1; loan <= salesassist::funding::loan_count; ++loan) {
        for (const QString& name : {salesassist::funding::numbered("kin_kariire", loan),
                                    salesassist::funding::numbered("kin_hensai_", loan)}) {
            rules.push_back({.name = name,
                             .comes_back = [](const QString&) { return QString{}; },
                             .reason = "no customer starts with a loan: calling up the defaults empties the loans' "
                                       "amounts and monthly parts"});
        }
    }
    for (const char* name : {"kin_hiyou_01_09", "kin_hiyou_01_13"}) {
        rules.push_back({.name = name,
                         .skip = true,
                         .reason = "a guarantee fee of the second or third loan, which the costs work out from the "
                                   "loan and no default keeps"});
    }
    return loans_and_costs(std::move(rules));
}

/// A tab of the company's defaults, which F8 registers for every customer to come.
test::FieldScreen defaults_tab(const QString& tab, const QString& stored, std::vector<test::FieldRule> fields = {}) {
    return {
        .page = tab + " 初期登録",
        .open = [tab](test::Office& office) { defaults_on(office, tab); },
        .keep = [](test::Office& office) { office.press(F8); },
        .call_up = [tab](test::Office& office, const test::FieldTexts&) { defaults_on(office, tab); },
        .stored = stored,
        .fields = std::move(fields),
    };
}

void call_up_on(test::Office& office, const QString& tab) {
    office.start<salesassist::SalesWindow>().desk().call_up(1);
    office.choose("PageControl1", tab);
}

/// A tab of the customer, which F3 registers with the rest of the customer.
test::FieldScreen customer_tab(const QString& tab, const QString& stored, std::vector<test::FieldRule> fields = {}) {
    return {
        .page = tab,
        .open = [tab](test::Office& office) { call_up_on(office, tab); },
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [tab](test::Office& office, const test::FieldTexts&) { call_up_on(office, tab); },
        .stored = stored,
        .fields = std::move(fields),
    };
}

/// The pickers that the customer's fields bring up keep nothing but what they pick.
test::FieldScreen with_customer_picker(test::FieldScreen tab) {
    tab.other_dialogs = {
        {.name = "KYAKU_SEL", .reason = "the customer picker, which keeps nothing but the customer that it calls up"},
        {.name = "Form_memo", .reason = "the phrases, of which the one picked goes into the field"},
        {.name = "Form_tantou_sel",
         .reason = "the staff picker, which keeps nothing but the code picked into the field"},
        {.name = "Form_hasuu_sel", .reason = "the list of the field's codes, which keeps nothing but the code picked"}};
    return tab;
}

/// The simulation keeps six terms for the whole company; the rest it takes from the customer or works out.
std::vector<test::FieldRule> simulation_rules() {
    std::vector<test::FieldRule> rules;
    for (const char* name : {"NEN01", "TUKI01", "HI01", "E_TOSI", "KIN_nensyuu1", "KIN_nensyuu2", "KIN_tuki_hen",
                             "KIN_bou_hen", "KIN_yachin", "SaNumEdit6"}) {
        rules.push_back({.name = name,
                         .skip = true,
                         .reason = "taken from the customer's record or worked out each time the dialog opens"});
    }
    const salesassist::funding::Sheet first = salesassist::funding::simulation_sheet();
    for (const char* name : {"hensainensuu", "hiritu", "SaNumEdit4", "KIN_RITU_1", "SaNumEdit2", "SaNumEdit5"}) {
        const QString start = first.text(name);
        const bool rate = QString{name} == "KIN_RITU_1";
        rules.push_back({.name = name,
                         .comes_back =
                             [start, rate](const QString& left) {
                                 const double kept = text::read_amount(left).value_or(0);
                                 if (kept == 0) return start;
                                 return rate ? text::format_number(kept, "#,###.###") : left;
                             },
                         .reason = "0 is a term never stored, which leaves the field as the program starts it; a "
                                   "stored rate opens under #,###.###, where the plan has no loan's rate to show"});
    }
    return rules;
}

/// A registration whose steps hold no date keeps the customer's steps as they were stored, so that the master's
/// steps, read in for a customer who has none, are not registered as the customer's own. A step emptied of everything,
/// its date too, therefore comes back as it was last registered.
std::vector<test::FieldRule> step_rules() {
    std::vector<test::FieldRule> rules;
    for (const char* name : {"DBEdit67", "DBG_01.E_DATE1", "DBG_01.E_KOUTEI_1", "DBG_01.E_KOUTEI_2"}) {
        rules.push_back({.name = name,
                         .comes_back_in_row =
                             [registered = std::make_shared<std::map<int, QString>>()](int row, const QString& left) {
                                 if (left.isEmpty()) return (*registered)[row];
                                 (*registered)[row] = left;
                                 return left;
                             },
                         .reason = "steps without a date are not registered over those stored, so an emptied step "
                                   "comes back as its row was last registered"});
    }
    return rules;
}

/// The bracket that the stamp duties' line showed when it was registered, once the dialog is opened again to call it
/// up; none while it is opened to be typed into.
using ShownBracket = std::shared_ptr<std::optional<test::FieldTexts>>;

double amount_in(const QString& text) {
    return text::read_amount(text::to_half_width(text)).value_or(0);
}

/// The stamp duties are entered a bracket at a time, into the table below the line, and a bracket is called up by a
/// double click on its row there.
std::vector<test::FieldRule> stamp_duty_rules(const ShownBracket& shown) {
    std::vector<test::FieldRule> rules;
    for (const char* name : {"E_KIN_01", "E_KIN_02", "E_KIN_TAX"}) {
        rules.push_back({.name = name,
                         .comes_back =
                             [shown](const QString& left) {
                                 const bool kept = *shown && amount_in((**shown).at("E_KIN_TAX")) > 0;
                                 return kept ? left : QString{};
                             },
                         .reason = "a bracket of no duty is taken off the table, and the line opens empty"});
    }
    // The heading 請負金額 stands over both bounds, and only ～ beside the upper one.
    rules[1].caption = "請負金額";
    return rules;
}

/// The comparisons keep one input of each kind: the like fields of the other pages are read from it at each showing,
/// and the rest are worked with while the program runs, with no column to keep them. Reopened while the program runs,
/// the dialog shows every field as it was left; restarted, only what its row keeps.
std::vector<test::FieldRule> comparison_rules(bool restarted) {
    std::vector<test::FieldRule> rules;
    for (const char* name : {"NEN_95", "NEN_96_2", "KIN_RITU_1_2", "KIN_RITU_1_3", "KIN_RITU_2_2", "KIN_yachin2"}) {
        rules.push_back({.name = name,
                         .skip = true,
                         .reason = "the like field of another page is what is kept, and it is read into this one each "
                                   "time the dialog is shown"});
    }
    if (restarted) {
        for (const char* name :
             {"KIN_MANSYON", "KIN_KYOUEKI", "nennrei", "nennrei_3", "E_NEN_00", "KIN_01", "KIN_TOCHI", "KIN_TATE",
              "KIN_ATAMA", "KIN_KEI_2", "KIN_KEI_2_2", "NEN_94", "NEN_93"}) {
            rules.push_back({.name = name,
                             .skip = true,
                             .reason = "no column keeps it: the dialog holds it only while the program runs"});
        }
    }
    for (const char* name : {"KIN_ATAMA", "KIN_KEI_2", "KIN_KEI_2_2", "NEN_93"}) {
        if (restarted) break;
        rules.push_back({.name = name,
                         .skip = true,
                         .reason = "a figure of buying later that may be typed over, and is worked out anew from the "
                                   "inputs each time the dialog is shown"});
    }
    if (!restarted) {
        rules.push_back({.name = "KIN_MANSYON",
                         .comes_back =
                             [](const QString& left) {
                                 const auto amount = text::read_amount(left);
                                 if (!amount) return left;
                                 return text::format_number(*amount,
                                                            *amount == std::trunc(*amount) ? "#,###" : "###.##");
                             },
                         .reason = "the page starts in it, so it holds the caret when the dialog is closed, and opens "
                                   "again with what it showed then: its amount as it is edited, without separators, "
                                   "but for a whole amount, which the key that closes the dialog gives its "
                                   "separators as it is released"});
    }
    const salesassist::funding::Sheet first = salesassist::funding::comparison_sheet();
    const auto as_opened = [&first, restarted](const QString& name, const QString& format) {
        return [start = first.text(name), format, restarted](const QString& left) {
            const double kept = text::read_amount(left).value_or(0);
            if (kept == 0) return restarted ? start : left;
            return format.isEmpty() ? left : text::format_number(kept, format);
        };
    };
    const QString whole_reason = "0 is a figure never stored, which leaves the field as the program starts it";
    for (const char* name : {"NEN_96", "NEN_97", "NEN_98", "SaNumEdit1", "SaNumEdit2", "SaNumEdit5"}) {
        rules.push_back({.name = name, .comes_back = as_opened(name, {}), .reason = whole_reason});
    }
    rules.push_back({.name = "NEN_99",
                     .comes_back = as_opened("NEN_99", {}),
                     .range = text::NumberRange{0, 100, true},
                     .reason = whole_reason +
                               "; the years from now of the rent shown, \"…年後\": no calendar year, but "
                               "as many years as a life can mean"});
    rules.push_back({.name = "KIN_YACHIN", .comes_back = as_opened("KIN_YACHIN", "#,###"), .reason = whole_reason});
    for (const auto& [name, caption] : {std::pair{"SaNumEdit3", "坪単価"}, {"SaNumEdit6", "耐用年数"}}) {
        rules.push_back({.name = name,
                         .comes_back = as_opened(name, {}),
                         .caption = caption,
                         .reason = whole_reason + "; the cheap house's figure, beside the recommended one's under "
                                                  "the caption of their line"});
    }
    rules.push_back({.name = "KIN_RITU_1",
                     .skip = true,
                     .reason = "the rate of the plan's first loan is copied into it each time the dialog is shown"});
    for (const char* name : {"KIN_RITU_2", "KIN_RITU_1_4", "KIN_RITU_1_5", "KIN_RITU_1_6"}) {
        rules.push_back({.name = name,
                         .comes_back = as_opened(name, "#,##0.00#"),
                         .reason = whole_reason + "; a stored rate opens with two decimals at least"});
    }
    // The future rate stands in the column of buying later, under the frame's title.
    std::ranges::find(rules, QString{"KIN_RITU_1_4"}, &test::FieldRule::name)->caption = "金利";
    return rules;
}

/// A page of the talk's comparisons, which the simulation's menu of doubts opens. The dialog keeps its inputs for the
/// whole company when it is closed, and reads them again each time it is shown.
test::FieldScreen comparison(int topic, const QString& page, const std::function<void(test::Office&)>& simulation,
                             bool restarted) {
    return {
        .page = "不安疑問 " + page + (restarted ? "" : " 開き直し"),
        .open = simulation,
        .keep = [](test::Office& office) { office.press(Qt::Key_Escape); },
        .call_up =
            [simulation, restarted](test::Office& office, const test::FieldTexts&) {
                if (restarted) return simulation(office);
                office.click("SpeedButton13");
            },
        .stored = "select * from MAS_SOVAN_X2 where P_NO > 0",
        .fields = comparison_rules(restarted),
        .dialog = "Form_QA",
        .outer_dialog = "Form_hensai",
        .from_outer =
            [topic](test::Office& office) {
                office.click("SpeedButton1");
                office.click(salesassist::funding::numbered("step", topic));
            },
    };
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    office.shared().run("insert into LOOK_TAX_RATE (E_DATE01, RATE) values ('2019-10-01', 10)");
    office.shared().run("insert into MAS_SYAIN (CD, NAME, KU_E) values (3, '鈴木', 1)");
    office.shared().run("insert into LOOK_TIKU (CD, NAME) values (2, '北区')");
    // The first start registers the company's defaults of the plan.
    office.expect_message("登録しました。");
    auto& window = office.start<salesassist::SalesWindow>();
    // A customer with every date whole, so that a date part put back makes a date again.
    office.fill("E_T_NAME01", "山田");
    for (const auto& [name, typed] : {std::pair{"NEN99", "1980"},
                                      {"TUKI99", "5"},
                                      {"HI99", "5"},
                                      {"NEN06_2", "2024"},
                                      {"TUKI06_2", "4"},
                                      {"HI06_2", "1"}})
        office.fill(name, typed);
    // With a step done, the customer keeps the steps of its own.
    window.desk().steps.fill({{{{.task = "自己紹介", .points = "挨拶", .done = QDate{2024, 6, 10}}}}});
    office.expect_message("登録しました。");
    office.press(F3);

    const std::vector<test::FieldScreen> screens{
        with_customer_picker(customer_tab("基本情報", customer_rows)),
        customer_tab("詳細情報", customer_rows,
                     {{.name = "E_T_X_01",
                       .range = text::NumberRange{0, 1300},
                       .reason = "the floor-area ratio of a zoning goes up to 1300 %"}}),
        customer_tab("資金計画", plan_rows, loans_and_costs(with_deductions(of_no_customer()))),
        // The customer's 税金概算 shows the company's rates and what they work out, which no customer keeps: they are
        // swept where 初期登録 keeps them.
        customer_tab("工程と資金", plan_rows, schedule_rules()),
        customer_tab("営業タスク", "select * from DAT_E_KOUTEI where T_CD2 = 1 order by CNT", step_rules()),
        defaults_tab("資金計画", defaults_rows, default_loans_and_costs()),
        defaults_tab("税金概算", defaults_rows, tax_default_rules()),
    };
    const auto simulation = [](test::Office& office) {
        office.start<salesassist::SalesWindow>();
        office.click("SpeedButton13");
    };
    const auto stamp_duties = [](test::Office& office) {
        office.start<salesassist::SalesWindow>();
        office.choose("PageControl1", "資金計画");
        office.double_click("Label263");
    };
    const auto bracket = std::make_shared<std::optional<test::FieldTexts>>();
    const std::vector<test::FieldScreen> dialogs{
        {
            .page = "返済シミュレーション",
            .open = simulation,
            .keep = [](test::Office& office) { office.press(Qt::Key_Escape); },
            .call_up = [simulation](test::Office& office, const test::FieldTexts&) { simulation(office); },
            .stored = "select * from MAS_SOVAN_X2 order by P_NO",
            .fields = simulation_rules(),
            .dialog = "Form_hensai",
        },
        {
            .page = "印紙税額",
            .open =
                [stamp_duties, bracket](test::Office& office) {
                    bracket->reset();
                    stamp_duties(office);
                },
            .keep = [](test::Office& office) { office.click("BitBtn1"); },
            .call_up =
                [stamp_duties, bracket](test::Office& office, const test::FieldTexts& shown) {
                    *bracket = shown;
                    stamp_duties(office);
                },
            .stored = "select * from LOOK_INSHI order by KIN_01",
            .fields = stamp_duty_rules(bracket),
            .dialog = "Form6",
            .ready =
                [bracket](test::Office& office) {
                    if (!*bracket) return;
                    ui::Grid& brackets = office.grid("DBGrid1");
                    const QStringList from = test::column_texts(brackets, "KIN_01");
                    for (int row = 1; row <= from.size(); ++row) {
                        if (amount_in(from[row - 1]) == amount_in((**bracket).at("E_KIN_01")))
                            return test::double_click_cell(brackets, row, "KIN_01");
                    }
                },
            // The line replaces the bracket of its lower bound, or takes it off where it has no duty; an upper bound
            // left empty is none.
            .stores =
                [](const test::FieldTexts& shown, const QStringList& before) {
                    const auto amount = [&](const char* name) { return text::general(amount_in(shown.at(name))); };
                    QStringList after;
                    for (const QString& row : before) {
                        if (row.section('|', 0, 0) != amount("E_KIN_01")) after << row;
                    }
                    if (amount_in(shown.at("E_KIN_TAX")) != 0)
                        after << QStringList{amount("E_KIN_01"), amount("E_KIN_02"), amount("E_KIN_TAX")}.join('|');
                    std::ranges::sort(after, {}, [](const QString& row) { return row.section('|', 0, 0).toDouble(); });
                    return after;
                },
        },
    };
    std::vector<test::FieldScreen> all = screens;
    all.insert(all.end(), dialogs.begin(), dialogs.end());
    for (const auto& [topic, page] :
         {std::pair{1, "賃貸との比較"}, {2, "マンションとの比較"}, {4, "安い住宅との比較"}, {5, "先に延ばした場合"}}) {
        for (const bool restarted : {true, false}) {
            // No column keeps an input of the condominium's page: it is swept where the dialog is opened again.
            if (topic != 2 || !restarted) all.push_back(comparison(topic, page, simulation, restarted));
        }
    }
    test::sweep_fields(office, "salesassist", all);
}

}  // namespace

namespace {

/// Customers in talks whose names hold a wildcard of LIKE and whose twins do not, of two salespeople and two
/// categories each.
void seed_customers(test::Office& office) {
    office.shared().run("insert into MAS_SYAIN (CD, NAME, KU_E) values (3, '鈴木', 1)");
    office.shared().run("insert into MAS_SYAIN (CD, NAME, KU_E) values (4, '佐藤', 1)");
    const std::tuple<int, const char*, const char*, int, const char*> customers[] = {
        {1, "山田%工務店", "ﾔﾏﾀﾞ%", 3, "011-111-2345"},
        {2, "山田工務店", "ﾔﾏﾀﾞｺｳﾑﾃﾝ", 4, "011-111-6789"},
        {3, "佐藤_建設", "ｻﾄｳ_", 3, "022-222-2345"},
        {4, "佐藤建設", "ｻﾄｳｹﾝｾﾂ", 4, "022-222-6789"},
    };
    for (const auto& [code, name, key, staff, phone] : customers) {
        const db::Values customer{
            {"T_CD", code}, {"T_NAME01", name}, {"T_KEY", key}, {"CD_TANTOU_1", staff}, {"T_TEL", phone}};
        office.shared().run(
            "insert into MAS_TOKUI (T_CD, T_NAME01, T_KEY, CD_TANTOU_1, T_TEL) "
            "values (:T_CD, :T_NAME01, :T_KEY, :CD_TANTOU_1, :T_TEL)",
            customer);
        office.shared().run(
            "insert into DAT_SOVAN_S (T_CD, T_CD2, T_NAME01, T_KEY, CD_TANTOU_1, KU_04, KU_05, KU_06) "
            "values (:T_CD, :T_CD, :T_NAME01, :T_KEY, :CD_TANTOU_1, :KU_04, :KU_05, 1)",
            {{"T_CD", code},
             {"T_NAME01", name},
             {"T_KEY", key},
             {"CD_TANTOU_1", staff},
             {"KU_04", code % 2 + 1},
             {"KU_05", code <= 2 ? 1 : 2}});
    }
}

/// The name beside a code of a filter, which sets the code as it is chosen from its list.
test::SearchRule picked_name(const QString& name) {
    return {.name = name, .skip = true, .reason = "a name chosen from its list, which sets the code before it"};
}

TEST(Fields, EverySearchWordAndFilter) {
    test::Office office;
    office.expect_message("登録しました。");
    office.start<salesassist::SalesWindow>();
    seed_customers(office);
    const test::SearchScreen customer_search{
        .page = "顧客検索",
        .open =
            [](test::Office& office) {
                office.start<salesassist::SalesWindow>();
                office.press(F5);
            },
        .search = [](test::Office& office) { office.press(Qt::Key_Return); },
        .dialog = "KYAKU_SEL",
        .list = "DBGrid1",
        .key = "T_CD",
        .rows = R"(select T_CD, T_NAME01 as "検索キー", T_KEY as "検索キー", CD_TANTOU_1 as "営業担当", T_TEL
                   from MAS_TOKUI where E_DATE04 is null and T_CD > 0)",
        .fields = {{.name = "T_NAME",
                    .lists = [](const QString& typed, const db::Row& row) -> std::optional<bool> {
                        if (text::int_or(typed) <= 0) return std::nullopt;
                        return row["T_CD"].text() == text::to_half_width(typed) ||
                               (typed.size() == 4 && row["T_TEL"].text().endsWith(typed));
                    },
                    .reason = "a number is a customer's code, or the last four digits of a telephone number"},
                   picked_name("ComboBox1")},
    };
    const test::SearchScreen customers_list{
        .page = "区分別顧客情報一覧",
        .open =
            [](test::Office& office) {
                office.start<salesassist::SalesWindow>();
                office.choose("PageControl1", "顧客情報一覧");
                office.choose("PageControl3", "区分別顧客情報一覧");
                office.press(F2);
            },
        .search =
            [](test::Office& office) {
                office.press(Qt::Key_Tab);
                office.press(F2);
            },
        .list = "DBGrid4",
        .key = "T_CD2",
        .rows = R"(select T_CD2, CD_TANTOU_1 as "営業担当", KU_04 as "営業区分", KU_05 as "面談区分"
                   from DAT_SOVAN_S where E_DATE04 is null and (KU_06 is null or KU_06 < 98))",
        .fields = {picked_name("ComboBox13"), picked_name("ComboBox14"), picked_name("ComboBox18")},
    };
    // Each customer has a step planned today, which the agenda's period, this month, holds.
    for (int customer = 1; customer <= 4; ++customer) {
        office.shared().run("insert into DAT_E_KOUTEI (T_CD2, CD, S_DATE1) values (:T_CD2, 1, :S_DATE1)",
                            {{"T_CD2", customer}, {"S_DATE1", sys::today()}});
    }
    std::vector<test::SearchRule> agenda_rules{picked_name("ComboBox15")};
    for (const char* part : {"NEN_01", "TUKI_01", "HI_01", "NEN_02", "TUKI_02", "HI_02"}) {
        agenda_rules.push_back({.name = part,
                                .skip = true,
                                .reason = "the period, whose two ends together choose the steps listed: the agenda's "
                                          "tests try it"});
    }
    const test::SearchScreen agenda{
        .page = "個別日程表",
        .open =
            [](test::Office& office) {
                office.start<salesassist::SalesWindow>();
                office.choose("PageControl1", "顧客情報一覧");
                office.choose("PageControl3", "個別日程表");
                office.press(F2);
            },
        .search =
            [](test::Office& office) {
                office.press(Qt::Key_Tab);
                office.press(F2);
            },
        .list = "DBGrid7",
        .key = "T_CD2",
        .rows = R"(select T_CD, CD_TANTOU_1 as "営業担当" from MAS_TOKUI where E_DATE04 is null and T_CD > 0)",
        .fields = agenda_rules,
    };
    const test::SearchScreen board{
        .page = "営業進捗一覧",
        .open =
            [](test::Office& office) {
                office.start<salesassist::SalesWindow>();
                office.choose("PageControl1", "顧客情報一覧");
                office.choose("PageControl3", "営業進捗一覧");
                office.press(F2);
            },
        .search =
            [](test::Office& office) {
                office.press(Qt::Key_Tab);
                office.press(F2);
            },
        .list = "DBGrid3",
        .key = "T_CD2",
        .rows =
            R"(select a.T_CD2, a.CD_TANTOU_1 as "営業担当" from DAT_SOVAN_S a join MAS_SYAIN b on b.CD = a.CD_TANTOU_1
                   where a.E_DATE04 is null and (a.KU_06 between 1 and 9 or a.KU_06 between 11 and 19))",
        .fields = {picked_name("ComboBox10"),
                   {.name = "NEN00", .skip = true, .reason = "the year of the board, which chooses its days"},
                   {.name = "TUKI00", .skip = true, .reason = "the month of the board, which chooses its days"}},
    };
    test::sweep_searches(office, "salesassist", {customer_search, customers_list, agenda, board});
}

}  // namespace
