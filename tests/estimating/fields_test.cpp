#include "estimator.h"
#include "platform/system/clock.h"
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

const QString empty_date_part = "a part of the date left empty is today's, as the registration takes it";

std::function<QString(const QString&)> today_if_empty(int (QDate::*part)() const) {
    return [part](const QString& left) { return left.isEmpty() ? QString::number((sys::today().*part)()) : left; };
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
    office.press(F2);
}

const QString registered =
    "select M_NO, NAME01, NAME02, NAME03, NAME04, NAME05, NAME06, E_DATE03, CD_SITEN, KIN_01, "
    "KIN_02, KIN_03, KIN_04, KIN_05, ZEI_RITU, KU_TAX_K, MITU_KU from DAT_MITUMORI_H order by M_NO";

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office{test::Office::Contents::sample};
    const test::FieldScreen cover{
        .page = "表題",
        .open = begin_estimate,
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { recall_newest(office); },
        .stored = registered,
        .fields =
            {
                {.name = "NEN01", .comes_back = today_if_empty(&QDate::year), .reason = empty_date_part},
                {.name = "TUKI01",
                 .comes_back = today_if_empty(&QDate::month),
                 .to_mend =
                     "the month takes digits alone, as in every date of the system, so a minus typed never shows",
                 .reason = empty_date_part},
                {.name = "HI01", .comes_back = today_if_empty(&QDate::day), .reason = empty_date_part},
                {.name = "E_EIGYOU", .text = true, .reason = "the salesperson's name, typed or picked from the staff"},
                {.name = "E_SEKISAN", .text = true, .reason = "the estimator's name, typed or picked from the staff"},
                {.name = "E_ZEI_RITU",
                 .comes_back = [](const QString& left) { return text::format_number(number_in(left), "#,##0.00"); },
                 .reason = "the rate in force that a change of the tax mode writes is shown as plain as it can be, and "
                           "a stored rate in the pattern of a rate that the focus has left"},
            },
        .answer = test::Driver::Answer::no,
    };
    test::sweep_fields(office, "estimating", {cover});
}

}  // namespace
}  // namespace estimating
