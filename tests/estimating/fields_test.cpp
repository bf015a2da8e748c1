#include <cmath>

#include "estimator.h"
#include "platform/system/clock.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "support/field_sweep.h"

namespace estimating {
namespace {

/// A new estimate of the small house, with a job name and no number yet, on its cover.
void begin_estimate(test::Office& office) {
    auto& window = office.start<EstimatingWindow>();
    replace_lines(window.desk().local, small_house());
    window.desk().local.run("delete from M_1");
    office.start<EstimatingWindow>();
    office.fill("E_KOUJI_NAME", "山田邸");
}

double number_in(const QString& text) {
    return text::read_amount(text).value_or(0);
}

/// The estimate just registered, from the list of estimates: it is the newest.
void recall_newest(test::Office& office) {
    office.expect_dialog("Form_MITU_IN", [&] {
        office.fill("NEN01", "");
        office.fill("E_KOUJI_NAME", "\n");
        office.click("SpeedButton8");
    });
    office.click("N1");
}

/// A line of the small house on each page: the overheads, the gravel under the foundation, the digging; and on a page
/// of lines other than the first, the structure under the woodwork.
struct LinePage {
    const char* page;
    const char* grid;
    int levels;  ///< Down from the cover.
    int record;
    int parent = 1;  ///< The line of the summary whose page it is.
};
constexpr LinePage line_pages[] = {{"集計表", "DBGrid1", 1, 3},
                                   {"内訳書", "DBGrid2", 2, 2},
                                   {"明細書", "DBGrid3", 3, 1},
                                   {"内訳書 木工", "DBGrid2", 2, 1, 2}};

/// What the cells of a line's figures admit.
std::vector<test::FieldRule> line_rules(const QString& grid) {
    const QString signed_figure =
        "a discount or a rounding line is priced below 0, or counted so, and its amount is too";
    constexpr double largest = 999'999'999'999'999;
    std::vector<test::FieldRule> rules;
    for (const char* field : {"M_KAZU", "J_KAZU", "KIN_01", "KIN_02"}) {
        rules.push_back(
            {.name = grid + '.' + field, .range = text::NumberRange{-largest, largest}, .reason = signed_figure});
    }
    return rules;
}

void open_line(test::Office& office, const LinePage& line) {
    for (int level = 0; level < line.levels; ++level) {
        if (level == 1 && line.parent > 1) test::click_cell(office.grid(office.focused()), line.parent, "NAME01");
        office.press(F6);
    }
    ui::Grid& grid = office.grid(office.focused());
    // Every column, the costs beside the prices.
    while (office.text("SB09") != u"→見積" || grid.find_column("粗利益") < 0) office.press(F9);
    // A line emptied of everything is none, and is gone once it is registered.
    test::click_cell(grid, std::min(line.record, grid.dataset().count()), "NAME01");
}

/// A margin below 0 is a sale at a loss, which offices make. A price of a margin of 100 or more would be nothing or
/// less; a cost can be all margin.
test::FieldRule margin_rule(const QString& name, double largest) {
    return {.name = name,
            .range = text::NumberRange{-999'999'999'999'999, largest},
            .reason = "a margin below 0 is a sale at a loss, which offices make"};
}

db::Connection& work_database(test::Office&) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* estimating = dynamic_cast<EstimatingWindow*>(window)) return estimating->desk().local;
    }
    throw std::logic_error{"the estimating window is not open"};
}

const QString registered_lines =
    "select M_NO, L_KUBUN, M_KUBUN, S_KUBUN, NAME01, NAME02, NAME03, TAN, M_KAZU, J_KAZU, KIN_01, KIN_02, KIN_03, "
    "KIN_04, KAMOKU, S_CD, KU_TAX, E_DATE02, E_DATE03 from DAT_MITUMORI_M where E_DATE04 is null "
    "order by M_NO, L_KUBUN, M_KUBUN, S_KUBUN";

const QString registered =
    "select M_NO, NAME01, NAME02, NAME03, NAME04, NAME05, NAME06, E_DATE03, CD_SITEN, KIN_01, "
    "KIN_02, KIN_03, KIN_04, KIN_05, ZEI_RITU, KU_TAX_K, MITU_KU from DAT_MITUMORI_H order by M_NO";

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office{test::Office::Contents::sample};
    std::vector<test::FieldRule> cover_rules = test::parts_left_empty_are_today(
        "01", "a part of the estimate's date left empty is today's, as the registration takes it");
    cover_rules.insert(
        cover_rules.end(),
        {
            {.name = "E_EIGYOU", .text = true, .reason = "the salesperson's name, typed or picked from the staff"},
            {.name = "E_SEKISAN", .text = true, .reason = "the estimator's name, typed or picked from the staff"},
            {.name = "E_ZEI_RITU",
             .comes_back = [](const QString& left) { return text::format_number(number_in(left), "#,##0.00"); },
             .reason = "the rate in force that a change of the tax mode writes is shown as plain as it can be, and a "
                       "stored rate in the pattern of a rate that the focus has left"},
        });
    const test::FieldScreen cover{
        .page = "表題",
        .open = begin_estimate,
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { recall_newest(office); },
        .stored = registered,
        .fields = cover_rules,
        .answer = test::Driver::Answer::no,
        // The pickers of the estimate's pages keep nothing but what they call up or bring in.
        .other_dialogs = {{.name = "Form_memo", .reason = "the phrases, of which the one picked goes into the field"},
                          {.name = "Form_kouzou_sel",
                           .reason = "the list of the field's codes, which keeps nothing but the code picked"},
                          {.name = "Form_tantou_sel",
                           .reason = "the staff picker, which keeps nothing but the code picked into the field"},
                          {.name = "KYAKU_SEL",
                           .reason = "the customer picker, which keeps nothing but the customer that it calls up"},
                          {.name = "Form_MITU_IN", .reason = "the estimate picker, which calls up the estimate chosen"},
                          {.name = "Form_kako_tanka",
                           .reason = "the past prices of a line, of which the one chosen goes into the line swept"},
                          {.name = "Form_mitu_sel",
                           .reason = "the picker of another estimate's lines, which go into the lines swept"}},
    };
    std::vector<test::FieldScreen> screens{cover};
    for (const LinePage& line : line_pages) {
        screens.push_back({
            .page = line.page,
            .open =
                [line](test::Office& office) {
                    begin_estimate(office);
                    open_line(office, line);
                },
            .keep = [](test::Office& office) { office.press(F3); },
            .call_up =
                [line](test::Office& office, const test::FieldTexts&) {
                    recall_newest(office);
                    open_line(office, line);
                },
            .stored = registered_lines,
            .fields = line_rules(line.grid),
            .answer = test::Driver::Answer::no,
            .emptied_rows_go = true,
        });
    }
    const auto open_tax_rates = [](test::Office& office) {
        office.start<EstimatingWindow>();
        office.click("TAX_HENKOU");
    };
    screens.push_back({
        .page = "税率表",
        .open = open_tax_rates,
        .keep = [](test::Office& office) { office.click("SpeedButton1"); },
        // Called up in a program started afresh, so that what the dialog holds cannot stand in for what is stored.
        .call_up = [open_tax_rates](test::Office& office, const test::FieldTexts&) { open_tax_rates(office); },
        .stored = "select E_DATE01, RATE from LOOK_TAX_RATE order by E_DATE01",
        .dialog = "FROM_TAX_RATE",
        .emptied_rows_go = true,
        // The table is stored as the grid shows it: the first row, the last and one added are those typed into.
        .stores =
            [](const test::FieldTexts& shown, const QStringList& before) {
                std::vector<QStringList> rows;
                for (const QString& row : before) rows.push_back(row.split('|'));
                const auto cells = [&](const QString& row) {
                    const QString date = shown.at("DBGrid1.E_DATE01" + row);
                    const QString rate = text::to_half_width(shown.at("DBGrid1.RATE" + row));
                    const auto number = text::read_amount(rate);
                    return QStringList{date.isEmpty() ? "NULL" : date, rate.isEmpty() ? "NULL"
                                                                       : number       ? text::general(*number)
                                                                                      : rate};
                };
                for (const auto& [name, text] : shown) {
                    if (!name.startsWith("DBGrid1.RATE")) continue;
                    const QString row = name.mid(QString{"DBGrid1.RATE"}.size());
                    const int record = row.isEmpty() ? 1 : row == ":added" ? 0 : row.mid(1).toInt();
                    if (record == 0) {
                        rows.push_back(cells(row));
                    } else if (record <= static_cast<int>(rows.size())) {
                        rows[record - 1] = cells(row);
                    }
                }
                QStringList after;
                for (const QStringList& row : rows) {
                    if (row != QStringList{"NULL", "NULL"}) after << row.join('|');
                }
                after.sort();
                return after;
            },
    });
    // The margin's 原価→見積 works every price out again; the dialog keeps the rates that it was left with.
    const auto open_rates = [](test::Office& office) {
        begin_estimate(office);
        office.press(Shift + F9);
    };
    screens.push_back({
        .page = "掛率計算",
        .open = open_rates,
        // Enter in a rate asks to work the prices out at once, as 計算 does, and the dialog closes on the answer.
        .keep =
            [](test::Office& office) {
                const QWidget* dialog = QApplication::activeModalWidget();
                if (dialog && dialog->objectName() == "Form_kakeritu") office.click("SB_5");
            },
        .call_up = [](test::Office& office, const test::FieldTexts&) { office.press(Shift + F9); },
        .stored = "select L_KUBUN, M_KUBUN, S_KUBUN, KIN_01, KIN_02, KIN_03, KIN_04 from M_2W "
                  "order by L_KUBUN, M_KUBUN, S_KUBUN",
        .fields = {margin_rule("E_RITU_5", std::nextafter(100.0, 0.0)), margin_rule("E_RITU_6", 100)},
        .dialog = "Form_kakeritu",
        .database = work_database,
    });
    // The offices, which a double click on the office's caption opens, call their rows up from their own list.
    const auto choose_first_office = [](test::Office& office) {
        test::double_click_cell(office.grid("DBGrid1"), 1, "NAME");
    };
    const auto open_offices = [](test::Office& office) {
        office.start<EstimatingWindow>();
        office.double_click("Label134");
    };
    screens.push_back({
        .page = "本支店マスター登録",
        .open = open_offices,
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [open_offices](test::Office& office, const test::FieldTexts&) { open_offices(office); },
        .stored = "select CD, NAME, DAIHYOU, ZIP, ADD1, ADD2, TEL, FAX from LOOK_SITEN order by CD",
        .fields = {{.name = "Edit1",
                    .skip = true,
                    .reason = "the office's code: another one registers another office"}},
        .dialog = "Form_SITEN_TOUROKU",
        .ready = choose_first_office,
    });
    test::sweep_fields(office, "estimating", screens);
}

/// Estimates whose customers, jobs and staff hold a wildcard of LIKE and whose twins do not, dated apart, and one
/// undated.
void seed_estimates(test::Office& office) {
    const QDate today = sys::today();
    const std::tuple<int, const char*, const char*, QDate> estimates[] = {
        {1, "山田%工務店", "山田%邸", today.addDays(-20)},
        {2, "山田工務店", "山田邸", today.addDays(-10)},
        {3, "佐藤_建設", "佐藤_邸", today.addDays(-5)},
        {4, "佐藤建設", "佐藤邸", today},
        {5, "鈴木建設", "鈴木邸", QDate{}},
    };
    for (const auto& [number, customer, job, day] : estimates) {
        office.shared().run(
            "insert into DAT_MITUMORI_H (M_NO, NAME01, NAME02, NAME07, NAME08, E_DATE03) "
            "values (:M_NO, :NAME01, :NAME02, :NAME07, :NAME08, :E_DATE03)",
            {{"M_NO", number},
             {"NAME01", customer},
             {"NAME02", job},
             {"NAME07", number < 3 ? "鈴%木" : "鈴木"},
             {"NAME08", number % 2 ? "田_中" : "田中"},
             {"E_DATE03", day.isValid() ? db::Value{day} : db::null}});
    }
}

TEST(Fields, EverySearchWordAndFilter) {
    test::Office office;
    office.start<EstimatingWindow>();
    seed_estimates(office);
    // The list starts at a day, and keeps the estimates not yet dated.
    std::vector<test::SearchRule> since;
    for (const char* part : {"NEN01", "TUKI01", "HI01"}) {
        since.push_back({.name = part,
                         .bound = 1,
                         .lists = [](const QString&, const db::Row& row) -> std::optional<bool> {
                             if (row["見積日付"].is_null()) return true;
                             return std::nullopt;
                         },
                         .reason = "the first day listed, after which come the estimates not yet dated"});
    }
    const test::SearchScreen recall{
        .page = "見積呼出",
        .open =
            [](test::Office& office) {
                office.start<EstimatingWindow>();
                office.click("N1");
            },
        .search = [](test::Office& office) { office.click("SpeedButton1"); },
        .dialog = "Form_MITU_IN",
        .list = "DBGrid1",
        .key = "M_NO",
        .rows = R"(select M_NO, E_DATE03 as "見積日付", NAME01 as "得意先名", NAME02 as "工事名称"
                   from DAT_MITUMORI_H where E_DATE04 is null)",
        .fields = since,
    };
    // The lines of another estimate, taken into the one on screen: only estimates with a job name are listed.
    const test::SearchScreen lines{
        .page = "見積部材選択",
        .open =
            [](test::Office& office) {
                auto& window = office.start<EstimatingWindow>();
                replace_lines(window.desk().local, small_house());
                office.start<EstimatingWindow>();
                // Down from the cover to the lines of a detail, where Shift+F6 takes lines from another estimate.
                for (int level = 0; level < 3; ++level) office.press(ui::keys::F6);
                office.press(ui::keys::Shift + ui::keys::F6);
            },
        .search = [](test::Office& office) { office.click("Button1"); },
        .dialog = "Form_mitu_sel",
        .list = "DBGrid1",
        .key = "M_NO",
        .rows = R"(select M_NO, NAME01 as "得意先名", NAME02 as "工事名称", NAME07 as "担当者名",
                   NAME08 as "担当者名", M_NO as "見積番号" from DAT_MITUMORI_H
                   where E_DATE04 is null and NAME02 is not null)",
        .fields =
            {{.name = "SaNumEdit1", .bound = 1, .reason = "the lowest number of a range"},
             {.name = "SaNumEdit2", .caption = "見積番号", .bound = -1, .reason = "the highest number of a range"}},
    };
    test::sweep_searches(office, "estimating", {recall, lines});
}

TEST(Fields, EveryPastPriceSearchWord) {
    test::Office office;
    office.start<EstimatingWindow>();
    db::run_script(office.shared(), R"(
        insert into DAT_JIKKOU_MEISAI (K_NO, S_KUBUN, H_DATE, T_NAME01, T_NAME02, TAN, KIN_01)
            values ('1', 1, '2024-01-10', '石膏%ボード', null, '枚', 400);
        insert into DAT_JIKKOU_MEISAI (K_NO, S_KUBUN, H_DATE, T_NAME01, T_NAME02, TAN, KIN_01)
            values ('1', 1, '2024-01-11', '石膏ボード', null, '枚', 410);
        insert into DAT_JIKKOU_MEISAI (K_NO, S_KUBUN, H_DATE, T_NAME01, T_NAME02, TAN, KIN_01)
            values ('1', 1, '2024-01-12', '合板_一', '12mm', '枚', 900);
        insert into DAT_JIKKOU_MEISAI (K_NO, S_KUBUN, H_DATE, T_NAME01, T_NAME02, TAN, KIN_01)
            values ('1', 1, '2024-01-13', '合板二', '12_mm', '枚', 910);
        insert into DAT_JIKKOU_MEISAI (K_NO, S_KUBUN, H_DATE, T_NAME01, T_NAME02, TAN, KIN_01)
            values ('1', 1, '2024-01-14', '合板三', '9%mm', '枚', 920);)");
    // A line of no name, from which the prices of past orders are looked up with both words empty.
    const test::SearchScreen past_prices{
        .page = "過去単価参照",
        .open =
            [](test::Office& office) {
                auto& window = office.start<EstimatingWindow>();
                replace_lines(window.desk().local, Lines{priced(1, 0, 0, "", 1, 10)});
                office.start<EstimatingWindow>();
                office.press(F6);
                office.press(F7);
            },
        .search = [](test::Office& office) { office.click("Button1"); },
        .dialog = "Form_kako_tanka",
        .list = "DBGrid2",
        .key = "T_NAME01",
        .rows = R"(select T_NAME01, T_NAME01 as "名称", T_NAME02 as "摘要" from DAT_JIKKOU_MEISAI
                   where E_DATE04 is null and S_KUBUN is not null and H_DATE is not null)",
        .fields = {{.name = "E_name1",
                    .caption = "名称",
                    .lists = [](const QString&, const db::Row& row) -> std::optional<bool> {
                        if (!row["摘要"].is_null()) return false;
                        return std::nullopt;
                    },
                    .reason = "the name, which with no description finds the orders of no description"},
                   {.name = "E_name2", .caption = "摘要", .reason = "the description, in either width"}},
    };
    test::sweep_searches(office, "estimating", {past_prices});
}

}  // namespace
}  // namespace estimating
