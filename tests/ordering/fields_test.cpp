#include "platform/system/clock.h"
#include "platform/text/cp932.h"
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

/// The first line of 構造材, which no order holds yet, ready to type.
void open_breakdown(test::Office& office) {
    call_up_job(office);
    job_of(office).edit_work_type(301);
    job_of(office).click_line(1, "T_NAME01");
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

/// A field that the screen fills itself whenever it shows, whatever was typed.
test::FieldRule filled_with(const QString& name, const QString& text, const QString& reason) {
    return {.name = name, .comes_back = [text](const QString&) { return text; }, .reason = reason};
}

TEST(Fields, EveryFieldOfEveryScreen) {
    const sys::FixedClock clock{QDate{2024, 4, 15}};
    test::SmallJob job;
    db::run_script(job.shared(), R"(
        insert into LOOK_KIHON (CD, JOUHOU) values (901, '20');
        insert into LOOK_KIHON (CD, JOUHOU) values (902, '125');)");

    const auto printed_width = [](int pixels) {
        return [pixels](const QString& left) { return text::cut_pixels(left, pixels); };
    };
    const QString cut_to_print = "a line's text is cut to the width that its paper prints, as Enter does to a line";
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
                {.name = "KOUJI_NO", .skip = true, .reason = "the job's number calls up another job"},
                {.name = "DBGrid2.T_NAME01",
                 .skip = true,
                 .reason = "the line's name keeps it in the job: a line without a name, description or remarks is "
                           "dropped as its work type is left, and could not be called up again"},
                {.name = "DBGrid2.J_KAZU",
                 .range = text::NumberRange{-9999999.99, 9999999.99},
                 .reason = "a line may take work back, with a quantity and an amount below 0"},
                {.name = "DBGrid2.KIN_01",
                 .range = text::NumberRange{-99999999, 99999999},
                 .reason = "a line of deduction is priced below 0, as the order's discount line is"},
                {.name = "DBGrid2.T_NAME02", .comes_back = printed_width(320), .reason = cut_to_print},
                {.name = "DBGrid2.T_NAME03", .comes_back = printed_width(172), .reason = cut_to_print},
                {.name = "DBGrid2.TAN", .comes_back = printed_width(172), .reason = cut_to_print},
                {.name = "NEN01", .skip = true, .reason = summary_date},
                {.name = "TUKI01", .skip = true, .reason = summary_date},
                {.name = "HI01", .skip = true, .reason = summary_date},
            },
    };

    const QString trader_split = "the trader's own split of cash and bill replaces it whenever the dialog shows";
    const QString order_date = "the slips' order date replaces it whenever the dialog shows, until a print takes it";
    const test::FieldScreen statutory{
        .page = "法令発注書設定",
        .open = open_statutory_settings,
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { office.press(F11); },
        .stored = "select CD, JOUHOU from LOOK_KIHON where CD between -19010 and -19001 order by CD",
        .fields =
            {
                filled_with("SaNumEdit2", "100", trader_split),
                filled_with("SaNumEdit3", "0", trader_split),
                filled_with("SaNumEdit9", "20", "the company's closing day replaces it whenever the dialog shows"),
                filled_with("SaNumEdit10", "25", "the company's payment day replaces it whenever the dialog shows"),
                filled_with("NEN01", "2024", order_date),
                filled_with("TUKI01", "04", order_date),
                filled_with("HI01", "15", order_date),
            },
        .dialog = "Form_H_PRI_S",
    };
    test::sweep_fields(job, "ordering", {statutory, breakdown});
}

}  // namespace
