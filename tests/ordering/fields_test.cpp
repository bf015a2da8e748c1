#include "common/rules/date_entry.h"
#include "platform/system/clock.h"
#include "platform/text/cp932.h"
#include "platform/text/date_edits.h"
#include "platform/text/formula.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "small_job.h"
#include "support/field_sweep.h"

namespace {

using namespace ui::keys;

test::SmallJob& job_of(test::Office& office) {
    return static_cast<test::SmallJob&>(office);
}

/// The job called up afresh, as a user who comes back to it does.
void call_up_job(test::Office& office) {
    test::SmallJob& job = job_of(office);
    job.restart();
    job.call_up("77");
}

/// The lines of 構造材 that no order holds, put back where a round has taken them away: one that empties every cell
/// drops them as it is kept, and the values after it are typed into them again.
void restore_unordered_lines(test::Office& office) {
    const QString unordered =
        "select S_KUBUN from DAT_JIKKOU_MEISAI where K_NO = '77' and L_KUBUN = 3 and M_KUBUN = 1 and HT_NO = 0";
    if (!office.rows(unordered).isEmpty()) return;
    db::run_script(office.shared(), R"(
        update DAT_JIKKOU_MEISAI set S_KUBUN = S_KUBUN + 1000 where K_NO = '77' and L_KUBUN = 3 and M_KUBUN = 1;
        insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, TAN, J_KAZU, KIN_01, KIN_03,
                                       KIN_05, T_CD_2, HT_NO)
            values ('77', 3, 1, 1, 0, '土台', '本', 10, 10000, 100000, 100000, 5, 0);
        insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, TAN, J_KAZU, KIN_01, KIN_03,
                                       KIN_05, T_CD_2, HT_NO)
            values ('77', 3, 1, 2, 0, '柱', '本', 20, 3000, 60000, 0, 5, 0);)");
}

/// The first line of 構造材, which no order holds yet, ready to type.
void open_breakdown(test::Office& office) {
    restore_unordered_lines(office);
    call_up_job(office);
    job_of(office).edit_work_type(301);
    job_of(office).click_line(1, "T_NAME01");
}

void open_slip_header(test::Office& office) {
    call_up_job(office);
    job_of(office).show_page("発注書発行");
}

/// A dialog of the first order of 構造材, opened from its cell in the breakdown: the stages from its start, where the
/// dialog shows the amounts that the stages keep; the amount's calculator from its amount, which a new start shows
/// as the job keeps it, 160,000.
void open_from_order(test::Office& office, const QString& field) {
    call_up_job(office);
    job_of(office).edit_work_type(301);
    office.focus("DBGrid4");
    test::double_click_cell(office.grid("DBGrid4"), 1, field);
}

/// The calculator of a new number for the first order that has one, whose key it tells.
void open_order_number(test::Office& office, QString* renumbered = nullptr) {
    call_up_job(office);
    office.focus("DBGrid1");
    office.press(Qt::Key_Down);
    const db::Record order = office.grid("DBGrid1").dataset().current();
    if (renumbered)
        *renumbered = QStringList{order["KOUSYU"].text(), order["T_CD_2"].text(), order["HT_NO"].text()}.join('|');
    // The number is asked for once the calculator has closed.
    office.noting_messages([&] { office.press(Shift + F12); }, test::Driver::Answer::yes);
}

void open_statutory_settings(test::Office& office) {
    test::SmallJob& job = job_of(office);
    call_up_job(office);
    job.show_page("発注書発行");
    job.fill("E_TAX_RATE", "10");
    job.choose("ComboBox1", "日本法令書式");
    job.click("Button16");
    job.press(F11);
}

/// The slips' head with the orders read, to be printed as order forms on trial, which leaves them unordered for the
/// next print.
void open_slip_print(test::Office& office) {
    test::SmallJob& job = job_of(office);
    open_slip_header(office);
    job.choose("ComboBox1", "注文請書");
    job.click("CheckBox2");
    job.click("Button16");
}

/// Fields that the screen fills itself whenever it shows, from what other screens keep.
std::vector<test::FieldRule> filled_elsewhere(std::initializer_list<const char*> names, const QString& reason) {
    std::vector<test::FieldRule> rules;
    for (const char* name : names) rules.push_back({.name = name, .skip = true, .reason = reason});
    return rules;
}

std::vector<test::FieldRule> joined(std::initializer_list<std::vector<test::FieldRule>> parts) {
    std::vector<test::FieldRule> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// The five stages of an order's work period, row by row under the titles of their columns. A stage's name is kept as
/// far as its box on the chart shows it. The titles stand above the first two rows alone within the sweep's reach: the
/// fields of the last three are named by them here.
std::vector<test::FieldRule> stage_rules() {
    std::vector<test::FieldRule> rules;
    const QString beyond_reach = "its column's title stands further above it than the sweep looks for a label";
    const auto two_digits = [](int number) { return QString::number(number).rightJustified(2, '0'); };
    for (int stage = 1; stage <= 5; ++stage) {
        const QString number = two_digits(stage);
        const QString name_title = stage > 2 ? "工事内容" : "";
        rules.push_back({.name = "KOUTEI_" + number,
                         .comes_back = [](const QString& left) { return text::first_display_line(left, 332); },
                         .caption = name_title,
                         .reason = "a stage's name is kept as far as its box on the chart shows it" +
                                   (stage > 2 ? "; " + beyond_reach : QString{})});
        for (const auto& [place, title] : {std::pair{stage, "開始日"}, {stage + 5, "完了日"}}) {
            const bool end = place > stage;
            for (const QString part : {"NEN", "TUKI", "HI"}) {
                test::FieldRule rule{.name = part + two_digits(place),
                                     .caption = stage > 2 ? title : "",
                                     .reason = stage > 2 ? beyond_reach : QString{}};
                if (end) {
                    // A stage refused for ending before it starts has its end put back empty.
                    rule.comes_back_beside = [start = part + number](const test::FieldTexts& shown,
                                                                     const QString& left) {
                        return left.isEmpty() && shown.contains(start) ? shown.at(start) : left;
                    };
                    rule.reason +=
                        QString{rule.reason.isEmpty() ? "" : "; "} +
                        "a stage with a start and no end lasts its first day: its end comes back as its start";
                }
                if (!rule.reason.isEmpty()) rules.push_back(std::move(rule));
            }
        }
        // An amount left beside its share is what the share gives: the two are put back together.
        const QString share_and_amount = "a stage's amount is refused unless its share gives it";
        if (stage > 2) rules.push_back({.name = "E_KINSATEI_" + number, .caption = "出来高", .reason = beyond_reach});
        rules.push_back({.name = "E_KIN_DEKI_" + number,
                         .caption = stage > 2 ? "出来高金額" : "",
                         .one_value_with = "E_KINSATEI_" + number,
                         .reason = stage > 2 ? beyond_reach + "; " + share_and_amount : share_and_amount});
    }
    return rules;
}

/// A line of the slips' terms: left empty, it gives way to the standard line.
test::FieldRule standard_terms(const char* name, const QString& standard) {
    return {.name = name,
            .comes_back = [standard](const QString& left) { return left.isEmpty() ? standard : left; },
            .reason = "a line of terms left empty gives way to the standard line"};
}

/// A field that the screen fills itself whenever it shows, whatever was typed.
test::FieldRule filled_with(const QString& name, const QString& text, const QString& reason) {
    return {.name = name, .comes_back = [text](const QString&) { return text; }, .reason = reason};
}

/// The fields of the slips' head that a print prints and does not keep, each of which comes back as the head showed it
/// as it opened.
std::vector<test::FieldRule> printed_and_not_kept(test::Office& office) {
    open_slip_print(office);
    std::vector<test::FieldRule> rules;
    for (const QString name :
         {"E_TAX_RATE", "NEN05",  "TUKI05", "HI05",   "NEN02",  "TUKI02", "HI02",   "NEN03",  "TUKI03", "HI03",
          "Edit49",     "Edit50", "Edit35", "Edit36", "Edit37", "Edit38", "Edit46", "Edit47", "Edit48", "E_CD_SITEN"}) {
        rules.push_back(
            filled_with(name, office.find<ui::Edit>(name).text(), "printed and not kept: the head shows it anew"));
    }
    const auto rule = [&rules](const QString& name) -> test::FieldRule& {
        return *std::ranges::find(rules, name, &test::FieldRule::name);
    };
    // The order date prints as one line, each part as its field showed it: today where any part is left empty, and a
    // day past its month's end the last one, as the slips take it. A part alone would be found in any figure of the
    // paper, so the line is judged by the month's field, and the year by itself as a year.
    const auto order_date = [](const test::FieldTexts& shown) {
        const text::DateEdits typed{shown.at("NEN05"), shown.at("TUKI05"), shown.at("HI05")};
        const QDate today = sys::today();
        const bool any_empty = typed.year.isEmpty() || typed.month.isEmpty() || typed.day.isEmpty();
        if (any_empty) return text::date_to_edits(today);
        // A year of two digits is of this century, as the slips take it.
        return text::edits_to_date({common::full_year(typed.year), typed.month, typed.day}, today).edits;
    };
    rule("NEN05").printed = [order_date](const test::FieldTexts& shown, const QString&) {
        return order_date(shown).year;
    };
    rule("TUKI05").printed = [order_date](const test::FieldTexts& shown, const QString&) {
        return "注文日付;" + text::kanji_date(order_date(shown));
    };
    rule("HI05").printed = [](const test::FieldTexts&, const QString&) { return QString{}; };
    // A planned date prints only with all three of its parts, as the date that they make, on its own line.
    for (const auto& [number, label] : {std::pair{"03", "土台敷；'"}, {"02", "上棟日；'"}}) {
        const auto parts = [number](const test::FieldTexts& shown) {
            QStringList texts;
            for (const QString each : {"NEN", "TUKI", "HI"}) texts << text::to_half_width(shown.at(each + number));
            return texts.contains("") ? QStringList{} : texts;
        };
        rule(QString{"NEN"} + number).printed = [parts](const test::FieldTexts& shown, const QString& left) {
            return parts(shown).isEmpty() ? QString{} : left;
        };
        rule(QString{"TUKI"} + number).printed = [parts, label](const test::FieldTexts& shown, const QString&) {
            const QStringList texts = parts(shown);
            if (texts.isEmpty()) return QString{};
            QStringList numbers;
            for (const QString& part : texts) numbers << QString::number(text::int_or(part));
            return label + numbers.join('/') + "'";
        };
        rule(QString{"HI"} + number).printed = [](const test::FieldTexts&, const QString&) { return QString{}; };
    }
    // The staff print after their captions.
    for (const auto& [staff, caption] : {std::pair{"Edit49", "発注担当;"}, {"Edit50", "設計担当;"}}) {
        rule(staff).printed = [caption](const test::FieldTexts&, const QString& left) { return caption + left; };
    }
    for (const char* staff : {"Edit49", "Edit50"}) {
        test::FieldRule& rule = *std::ranges::find(rules, staff, &test::FieldRule::name);
        rule.text = true;
        rule.reason += "; a name of the staff, though its caption says 担当";
    }
    rules.back() = {.name = "E_CD_SITEN",
                    .skip = true,
                    .reason =
                        "the office's code picks the letterhead and the form that the office keeps, which "
                        "replace the form chosen for this print; swept on the head"};
    for (const char* part : {"NEN01", "TUKI01", "HI01"})
        rules.push_back(
            {.name = part, .skip = true, .reason = "the date that the summary prints, which nothing keeps"});
    return rules;
}

TEST(Fields, EveryFieldOfEveryScreen) {
    const sys::FixedClock clock{QDate{2024, 4, 15}};
    test::SmallJob job;
    db::run_script(job.shared(), R"(
        insert into LOOK_KIHON (CD, JOUHOU) values (901, '20');
        insert into LOOK_KIHON (CD, JOUHOU) values (902, '125');)");

    const auto work_database = [](test::Office& office) -> db::Connection& { return job_of(office).desk().local; };
    const QString summary_date = "the date that the summary prints, which nothing keeps: each start shows today";
    const test::FieldScreen breakdown{
        .page = "発注内訳書",
        .open = open_breakdown,
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_breakdown(office); },
        .stored =
            "select S_KUBUN, T_NAME01, T_NAME02, T_NAME03, J_KAZU, TAN, KIN_01, KIN_03, KIN_05, H_DATE, T_CD_2"
            " from DAT_JIKKOU_MEISAI where K_NO = '77' order by L_KUBUN, M_KUBUN, S_KUBUN",
        .fields =
            {
                {.name = "DBGrid2.J_KAZU",
                 .range = text::NumberRange{-9999999.99, 9999999.99},
                 .reason = "a line may take work back, with a quantity and an amount below 0"},
                {.name = "DBGrid2.KIN_01",
                 .range = text::NumberRange{-99999999, 99999999},
                 .reason = "a line of deduction is priced below 0, as the order's discount line is"},
                {.name = "NEN01", .skip = true, .reason = summary_date},
                {.name = "TUKI01", .skip = true, .reason = summary_date},
                {.name = "HI01", .skip = true, .reason = summary_date},
            },
        // A line without a name, description or remarks is dropped as its work type is left.
        .emptied_rows_go = true,
        // The last line of 構造材 is ordered, and an ordered line is locked.
        .later_row = 2,
        .other_dialogs = {{.name = "Form_mitu_sel",
                           .reason = "the picker of the estimate's lines, which keeps nothing but the lines that it "
                                     "brings into the breakdown, swept there"}},
    };

    const QString trader_split = "the trader's own split of cash and bill replaces it whenever the dialog shows";
    const QString order_date = "the slips' order date replaces it whenever the dialog shows, until a print takes it";
    const test::FieldScreen statutory{
        .page = "法令発注書設定",
        .open = open_statutory_settings,
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        // Called up in a program started afresh, so that what the dialog holds cannot stand in for what is stored.
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_statutory_settings(office); },
        .stored = "select CD, JOUHOU from LOOK_KIHON where CD between -19010 and -19001 order by CD",
        .fields =
            {
                filled_with("E_TAX_RATE", "10",
                            "the rate of the slips' head, which the dialog takes whenever it shows"),
                filled_with("SaNumEdit2", "100", trader_split),
                filled_with("SaNumEdit3", "0", trader_split),
                filled_with("SaNumEdit9", "20", "the company's closing day replaces it whenever the dialog shows"),
                filled_with("SaNumEdit10", "25", "the company's payment day replaces it whenever the dialog shows"),
                filled_with("NEN01", "2024", order_date),
                filled_with("TUKI01", "04", order_date),
                filled_with("HI01", "15", order_date),
                {.name = "SaNumEdit7",
                 .range = text::NumberRange{1900, 2100},
                 .reason = "the year that the warranty runs to, under the caption of its period"},
                {.name = "SaNumEdit8",
                 .range = text::NumberRange{1, 12},
                 .reason = "the month that the warranty runs to, after its year"},
            },
        .dialog = "Form_H_PRI_S",
    };
    // The same dialog's 印刷 prints the statutory form of the first order from what the dialog shows, on trial.
    test::FieldScreen statutory_print = statutory;
    statutory_print.page = "法令発注書設定 印刷";
    statutory_print.open = [](test::Office& office) {
        call_up_job(office);
        test::SmallJob& job = job_of(office);
        job.show_page("発注書発行");
        job.fill("E_TAX_RATE", "10");
        job.choose("ComboBox1", "日本法令書式");
        job.click("CheckBox2");
        job.click("Button16");
        job.press(F11);
    };
    statutory_print.call_up = [open = statutory_print.open](test::Office& office, const test::FieldTexts&) {
        open(office);
    };
    statutory_print.keep = [](test::Office& office) { office.click("SpeedButton1"); };
    statutory_print.paper = "注文書";
    // The paper prints the company's closing day, which the dialog shows whenever it opens.
    std::ranges::find(statutory_print.fields, QString{"SaNumEdit9"}, &test::FieldRule::name)->printed =
        [](const test::FieldTexts&, const QString&) { return QString{}; };
    // The order date prints as one line, in numbers without their leading zeros: today where any of its parts is left
    // empty, and a year of two digits of this century. The line is judged by the month's field, the year by itself,
    // on the order's own page, below its title: the breakdown sheet after it prints the same line.
    const auto statutory_date = [](const test::FieldTexts& shown) {
        text::DateEdits typed{common::full_year(shown.at("NEN01")), shown.at("TUKI01"), shown.at("HI01")};
        if (typed.year.isEmpty() || typed.month.isEmpty() || typed.day.isEmpty())
            typed = text::date_to_edits(sys::today());
        const text::DateEdits date = text::edits_to_date(typed, sys::today()).edits;
        QStringList numbers;
        for (const QString& part : {date.year, date.month, date.day})
            numbers << (text::parse_int(part) ? QString::number(*text::parse_int(part)) : part);
        return numbers;
    };
    const auto statutory_rule = [&statutory_print](const QString& name) -> test::FieldRule& {
        return *std::ranges::find(statutory_print.fields, name, &test::FieldRule::name);
    };
    statutory_rule("NEN01").printed = [statutory_date](const test::FieldTexts& shown, const QString&) {
        return statutory_date(shown).at(0);
    };
    statutory_rule("TUKI01").printed = [statutory_date](const test::FieldTexts& shown, const QString&) {
        const QStringList date = statutory_date(shown);
        return "注文書発注日付:" + date[0] + "年" + date[1] + "月" + date[2] + "日";
    };
    statutory_rule("HI01").printed = [](const test::FieldTexts&, const QString&) { return QString{}; };
    // The means of payment print the shares and the bill's term as the numbers that the dialog took: "16." is 16.
    // The term is printed only beside a share of the bill, where the cash is not the whole.
    const auto whole = [](const test::FieldTexts& shown, const char* name) {
        return static_cast<int>(std::lround(text::read_amount(shown.at(name)).value_or(0)));
    };
    statutory_rule("SaNumEdit2").printed = [whole](const test::FieldTexts& shown, const QString&) {
        return QString::number(whole(shown, "SaNumEdit2"));
    };
    statutory_rule("SaNumEdit3").printed = [whole](const test::FieldTexts& shown, const QString&) {
        return whole(shown, "SaNumEdit2") == 100 ? QString{} : QString::number(whole(shown, "SaNumEdit3"));
    };
    statutory_print.fields.push_back({.name = "SaNumEdit4",
                                      .printed =
                                          [whole](const test::FieldTexts& shown, const QString&) {
                                              const int term = whole(shown, "SaNumEdit4");
                                              return whole(shown, "SaNumEdit2") == 100 || term <= 0
                                                         ? QString{}
                                                         : QString::number(term);
                                          },
                                      .reason = "the bill's term, printed as a number beside the bill's share"});
    // Of the slips' head the company keeps its two lines of terms; the rest is the job's, the company's or today's.
    const test::FieldScreen slip_header{
        .page = "発注書発行",
        .open = open_slip_header,
        .keep = [](test::Office& office) { office.press(F12); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_slip_header(office); },
        .stored = "select CD, NAME, JOUHOU from LOOK_KIHON where CD > 32006 order by CD",
        .fields = joined({
            {standard_terms("Edit47", "支払条件：従来通り"),
             standard_terms("Edit48", "(＊)注文請書は４日以内にＦＡＸで返送してください。")},
            filled_elsewhere({"NEN01", "TUKI01", "HI01"}, summary_date),
            filled_elsewhere({"NEN05", "TUKI05", "HI05"}, "the slips' order date, which each start sets to today"),
            filled_elsewhere({"E_TAX_RATE"}, "the rate of the order date's month, from the table of tax rates"),
            filled_elsewhere({"Edit49", "Edit50"}, "the job's staff, which the staff picker alone changes in the job"),
            filled_elsewhere({"Edit35", "Edit36", "Edit37", "Edit38", "Edit46"},
                             "the company's or the office's lines, which their settings keep"),
            filled_elsewhere({"E_CD_SITEN"}, "the job's office, which the job's search brings along"),
            filled_elsewhere({"NEN02", "TUKI02", "HI02", "NEN03", "TUKI03", "HI03"},
                             "the job's planned dates, which the calendar of a double click alone stores in the job"),
        }),
        .other_dialogs = {{.name = "trad_sen2",
                           .reason = "the trader picker, which keeps nothing but the code picked"}},
    };
    const test::FieldScreen slip_print{
        .page = "発注書発行 印刷",
        .open = open_slip_print,
        .keep =
            [](test::Office& office) {
                office.expect_dialog("Form6", [&] {
                    office.click("SpeedButton2");
                    office.click("BitBtn1");
                });
                office.press(F11);
            },
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_slip_print(office); },
        .stored = "select T_CD_2, HT_NO, H_DATE from DAT_JIKKOU order by 1, 2",
        .fields = printed_and_not_kept(job),
        .paper = "注文書",
        .other_dialogs = {{.name = "Form_tantou_sel",
                           .reason = "the staff picker, which keeps nothing but the code picked into the field"},
                          {.name = "Form6",
                           .reason = "the orders to print, marked in a list: its OK is how this screen prints"}},
    };
    // The stages of an order stay in the edit tables of its work type until it is left.
    const test::FieldScreen work_period{
        .page = "工期設定",
        .open = [](test::Office& office) { open_from_order(office, "S_DATE_0"); },
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        .call_up = [](test::Office& office,
                      const test::FieldTexts&) { test::double_click_cell(office.grid("DBGrid4"), 1, "S_DATE_0"); },
        .stored = "select * from DAT_JIKKOU2 order by T_CD_2, HT_NO",
        .fields = stage_rules(),
        .dialog = "Form_KOUKI2",
        .database = work_database,
    };
    // From the chart of the whole job the dialog shows the amounts that the shares give today, and opens afresh. With
    // no stage's amount typed, the whole order amount is the first stage's.
    std::vector<test::FieldRule> chart_stages = stage_rules();
    test::FieldRule& first_amount = *std::ranges::find(chart_stages, QString{"E_KIN_DEKI_01"}, &test::FieldRule::name);
    first_amount.comes_back_beside = [](const test::FieldTexts& shown, const QString& left) {
        for (int stage = 1; stage <= 5; ++stage) {
            if (!shown.at(QString{"E_KIN_DEKI_0%1"}.arg(stage)).isEmpty()) return left;
        }
        return QString{"160,000"};
    };
    first_amount.reason += "; with no stage's amount, the job's lists give the first the order's amount, 160,000";
    const test::FieldScreen chart_period{
        .page = "工期設定 発注工程表",
        .open =
            [](test::Office& office) {
                call_up_job(office);
                job_of(office).show_page("発注工程表");
                office.press(F10);
            },
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { office.press(F10); },
        .stored = "select * from DAT_JIKKOU order by T_CD_2, HT_NO",
        .fields = chart_stages,
        .dialog = "Form_KOUKI2",
        .database = work_database,
    };
    const test::FieldScreen order_amount{
        .page = "発注金額",
        .open = [](test::Office& office) { open_from_order(office, "KIN_04"); },
        .keep = [](test::Office& office) { office.press(Qt::Key_Return); },
        .call_up = [](test::Office& office,
                      const test::FieldTexts&) { test::double_click_cell(office.grid("DBGrid4"), 1, "KIN_04"); },
        .stored = "select T_CD_2, HT_NO, H_DATE, KIN_03, KIN_04 from DAT_JIKKOU2 order by T_CD_2, HT_NO",
        .fields = {{.name = "Edit1",
                    .comes_back =
                        [](const QString& left) {
                            if (left.isEmpty()) return QString{"160000"};  // an empty formula changes nothing
                            const double yen = std::round(text::equ_to_double(text::to_half_width(left)).value());
                            return yen == 0 ? QString{} : text::general(yen);
                        },
                    .reason = "the calculator shows the order's amount that its formula came to, in whole yen"}},
        .dialog = "keisan_in",
        .database = work_database,
    };
    // The order that the new number goes to, as the list showed it when the calculator opened.
    const auto renumbered = std::make_shared<QString>();
    const test::FieldScreen order_number{
        .page = "注番変更",
        .open = [renumbered](test::Office& office) { open_order_number(office, renumbered.get()); },
        .keep = [](test::Office& office) { office.press(Qt::Key_Return); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { office.press(Shift + F12); },
        .stored = "select KOUSYU, T_CD_2, HT_NO from DAT_JIKKOU order by 1, 2, 3",
        .fields = {{.name = "Edit1",
                    .comes_back = [](const QString&) { return QString{}; },
                    .reason = "a new number starts from an empty formula; the list shows the number taken"}},
        .dialog = "keisan_in",
        .database = work_database,
        .stores =
            [renumbered](const test::FieldTexts& shown, const QStringList& before) {
                // The order takes the whole number that the formula comes to, and none that is not one.
                const auto number = text::equ_to_double(text::to_half_width(shown.at("Edit1")));
                if (!number || *number != std::floor(*number) || *number < 1 ||
                    *number > std::numeric_limits<int>::max())
                    return before;
                QStringList after = before;
                for (QString& row : after) {
                    if (row == *renumbered) row = row.section('|', 0, 1) + '|' + text::general(*number);
                }
                return after;
            },
    };

    // The company's own terms of the order form are kept in a file of the office's.
    const auto open_terms = [](test::Office& office) {
        open_slip_header(office);
        office.click("Button18");
    };
    const test::FieldScreen order_terms{
        .page = "注文書要領",
        .open = open_terms,
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        .call_up = [open_terms](test::Office& office, const test::FieldTexts&) { open_terms(office); },
        .stored = "select count(*) from RDB$DATABASE",
        .memos = true,
        .dialog = "Form7",
    };
    test::sweep_fields(job, "ordering",
                       {statutory_print, slip_print, order_amount, order_number, order_terms, work_period, chart_period,
                        slip_header, statutory, breakdown});
}

}  // namespace

namespace {

using namespace ui::keys;

/// Jobs and estimates whose names hold a wildcard of LIKE and whose twins do not, of two customers.
void seed_jobs_and_estimates(test::Office& office) {
    const std::tuple<int, const char*, const char*, const char*> rows[] = {
        {901, "90%1", "山田%工務店", "山田%邸"},
        {902, "9021", "山田工務店", "山田邸"},
        {903, "90_3", "佐藤_建設", "佐藤_邸"},
        {904, "9043", "佐藤建設", "佐藤邸"},
    };
    for (const auto& [number, job, customer, name] : rows) {
        office.shared().run(
            "insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, T_NAME01) values (:K_NO, :K_NAME1, :T_CD_1, :T_NAME01)",
            {{"K_NO", job}, {"K_NAME1", name}, {"T_CD_1", number % 2 + 1}, {"T_NAME01", customer}});
        office.shared().run(
            "insert into DAT_MITUMORI_H (M_NO, NAME01, NAME02, NAME07, NAME08) "
            "values (:M_NO, :NAME01, :NAME02, :NAME07, :NAME08)",
            {{"M_NO", number},
             {"NAME01", customer},
             {"NAME02", name},
             {"NAME07", number < 903 ? "鈴%木" : "鈴木"},
             {"NAME08", number % 2 ? "田_中" : "田中"}});
    }
}

TEST(Fields, EverySearchWordAndFilter) {
    test::OrderingOffice office;
    seed_jobs_and_estimates(office);
    db::run_script(office.shared(), R"(
        insert into MAS_SIIRE (T_CD, T_NAME01, T_KEY, KU_KOUSYU) values (901, '山田%工務店', 'ﾔﾏﾀﾞ%', 301);
        insert into MAS_SIIRE (T_CD, T_NAME01, T_KEY, KU_KOUSYU) values (902, '山田工務店', 'ﾔﾏﾀﾞｺｳﾑﾃﾝ', 302);
        insert into MAS_SIIRE (T_CD, T_NAME01, T_KEY, KU_KOUSYU) values (903, '佐藤_建設', 'ｻﾄｳ_', 301);
        insert into MAS_SYAIN (CD, NAME, CD_KEY) values (901, '山田', 'ﾔﾏ%ﾀﾞ');
        insert into MAS_SYAIN (CD, NAME, CD_KEY) values (902, '山下', 'ﾔﾏｼﾀ');
        insert into MAS_SYAIN (CD, NAME, CD_KEY) values (903, '佐藤', 'ｻ_ﾄｳ');)");
    // Undated and unpaid, every job falls in any year that the search starts from, of every state.
    office.shared().run("update DAT_KOUJI set X_date06 = null, X_date07 = null, X_date09 = null, X_date10 = null");
    const test::SearchScreen jobs{
        .page = "工事検索",
        .open =
            [](test::Office& office) {
                office.start<ordering::OrderingWindow>();
                office.press(F5);
            },
        .dialog = "work_sel",
        .list = "DBGrid1",
        .key = "K_NO",
        .rows = R"(select K_NO, K_NO as "工事番号", T_CD_1 as "請負先名", T_NAME01 as "請負先名",
                   K_NAME1 as "工事名", K_BIKOU0 as "工事名", cast(null as integer) as "年度"
                   from DAT_KOUJI where E_DATE04 is null and K_NO <> '-999')",
        .fields =
            {{.name = "NEN01",
              .code = true,
              .caption = "年度",
              .lists = [](const QString&, const db::Row&) { return true; },
              .reason = "the fiscal year from which the jobs begun or completed are listed, with those not yet "
                        "dated: these are not"},
             {.name = "E_T_CD", .code = true, .reason = "the customer's code, beside the name"},
             {.name = "T_NAME", .code = false, .caption = "請負先名", .reason = "the customer's name, after the code"}},
    };
    const test::SearchScreen estimates{
        .page = "見積検索",
        .open =
            [](test::Office& office) {
                office.start<ordering::OrderingWindow>();
                office.fill("KOUJI_NO", "1010\n");
                office.press(F9);
            },
        .dialog = "Form_mitu_kensaku",
        .list = "DBGrid1",
        .key = "M_NO",
        .rows = R"(select M_NO, NAME01 as "請負先名", NAME02 as "工事名称", NAME07 as "営業担当",
                   NAME08 as "見積担当", M_NO as "見積番号" from DAT_MITUMORI_H
                   where E_DATE04 is null and coalesce(MITU_KU, 0) >= 0)",
        .fields =
            {{.name = "ComboBox1", .skip = true, .reason = "the state of the estimates, chosen from its list"},
             {.name = "DBE_K_NO1", .bound = 1, .reason = "the lowest number of a range"},
             {.name = "DBE_K_NO2", .caption = "見積番号", .bound = -1, .reason = "the highest number of a range"}},
    };
    const auto on_slips = [](test::Office& office) {
        office.start<ordering::OrderingWindow>();
        office.fill("KOUJI_NO", "1010\n");
        office.choose("PageControl1", "発注書発行");
    };
    const test::SearchScreen traders{
        .page = "業者選択",
        .open =
            [on_slips](test::Office& office) {
                on_slips(office);
                office.press(F5);
            },
        // The search key's Enter searches, by the work type where the key is empty.
        .search =
            [](test::Office& office) {
                office.focus("Edit1");
                office.press(Qt::Key_Return);
            },
        .dialog = "trad_sen2",
        .list = "DBGrid1",
        .key = "T_CD",
        .rows = R"(select T_CD, T_NAME01 as "検索キー", T_KEY as "検索キー", KU_KOUSYU as "工種CD", T_TEL
                   from MAS_SIIRE where E_DATE04 is null)",
        .fields = {{.name = "Edit1",
                    .lists = [](const QString& typed, const db::Row& row) -> std::optional<bool> {
                        const QString number = text::to_half_width(typed);
                        if (row["T_CD"].integer() <= 0) return false;
                        if (text::int_or(number) > 0)
                            return row["T_CD"].text() == number ||
                                   (number.size() == 4 && row["T_TEL"].text().endsWith(number));
                        if (number.contains('-') && number.size() > 5) return row["T_TEL"].text().endsWith(number);
                        return std::nullopt;
                    },
                    .reason = "a number is a trader's code, or the end of a telephone number"},
                   {.name = "Edit3",
                    .lists = [&office](const QString& typed, const db::Row&) -> std::optional<bool> {
                        const int work_type = text::int_or(text::to_half_width(typed));
                        const bool none =
                            office.rows("select T_CD from MAS_SIIRE where KU_KOUSYU = :KU", {{"KU", work_type}})
                                .isEmpty();
                        return work_type > 0 && none ? std::optional{true} : std::nullopt;
                    },
                    .reason = "a work type that no trader has lists every trader, as the list does where it finds "
                              "none"}},
    };
    const test::SearchScreen staff{
        .page = "担当者名検索",
        .open =
            [on_slips](test::Office& office) {
                on_slips(office);
                office.double_click("Edit50");
            },
        .search = [](test::Office& office) { office.press(Qt::Key_Return); },
        .dialog = "Form_tantou_sel",
        .list = "DBGrid1",
        .key = "CD",
        .rows = R"(select CD, CD_KEY as "ﾌﾘｶﾞﾅ" from MAS_SYAIN where CD > 0 and E_DATE04 is null and DATE_02 is null)",
        .fields = {{.name = "E_KEY",
                    .from_start = true,
                    .lists = [](const QString& typed, const db::Row& row) -> std::optional<bool> {
                        const int code = text::int_or(text::to_half_width(typed));
                        if (code <= 0) return std::nullopt;
                        return row["CD"].integer() == code || row["ﾌﾘｶﾞﾅ"].text().startsWith(typed);
                    },
                    .reason = "the start of a reading, or once Enter is pressed a staff code"}},
    };
    test::sweep_searches(office, "ordering", {jobs, estimates, traders, staff});
}

TEST(Fields, EveryMaterialSearchWord) {
    test::SmallJob job;
    db::run_script(job.shared(), R"(
        insert into MAS_BUZAI (BS_KUBUN, NAME01, NAME02) values (1, '垂木%一', '杉');
        insert into MAS_BUZAI (BS_KUBUN, NAME01, NAME02) values (2, '垂木二', '杉_赤');
        insert into MAS_BUZAI (BS_KUBUN, NAME01, NAME02) values (3, '母屋三', '檜');
        insert into MAS_BUZAI (BS_KUBUN, NAME01, NAME02) values (4, '母屋四', null);)");
    std::vector<test::SearchRule> keys;
    for (const char* key : {"Edit8", "Edit1"})
        keys.push_back({.name = key,
                        .caption = "検索キー",
                        .reason = "two words, each searched for in the name and "
                                  "the description"});
    const test::SearchScreen materials{
        .page = "部材選択",
        .open =
            [](test::Office& office) {
                job_of(office).restart();
                job_of(office).call_up("77");
                job_of(office).edit_work_type(301);
                // Enter in the name of a line inserted empty brings up the materials.
                job_of(office).click_line(2, "T_NAME01");
                office.press(Qt::Key_Insert);
                office.press(Qt::Key_Return);
            },
        .search =
            [](test::Office& office) {
                office.focus("Edit1");
                office.press(Qt::Key_Return);
            },
        .dialog = "Form_bu_sel",
        .list = "DBGrid3",
        .key = "NAME01",
        .rows = R"(select NAME01, NAME01 as "検索キー", NAME02 as "検索キー" from MAS_BUZAI
                   where E_DATE04 is null and (NAME01 is not null or NAME02 is not null))",
        .fields = keys,
    };
    test::sweep_searches(job, "ordering", {materials});
}

}  // namespace
