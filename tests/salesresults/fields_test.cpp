#include "platform/system/clock.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "salesresults/results_window.h"
#include "support/field_sweep.h"

namespace {

using namespace ui::keys;

/// The month's results are read, not kept: what they are read for comes back by reading them again.
void load(test::Office& office) {
    office.press(F2);
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    office.shared().run("insert into MAS_SYAIN (CD, NAME) values (1, '佐藤')");
    office.shared().run(
        "insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06, E_DATE03, KIN_05) values (1, 1, 1, 10, "
        "'2025-02-01', 3000)");

    // A reading sets the cumulation's month and day from the closing of the business year, whatever they showed.
    office.start<salesresults::ResultsWindow>();
    load(office);
    const QString start_month = office.text("TUKI02");
    const QString start_day = office.text("HI02");
    const auto from_closing = [](const QString& shown) { return [shown](const QString&) { return shown; }; };
    const auto or_today = [](int today) {
        return [today](const QString& left) { return left.isEmpty() ? QString::number(today) : left; };
    };
    const QDate today = sys::today();
    const text::NumberRange year{1900, 2100, true};

    const test::FieldScreen status{
        .page = "月度営業実績",
        .open = [](test::Office& office) { office.start<salesresults::ResultsWindow>(); },
        .keep = load,
        .call_up = [](test::Office& office, const test::FieldTexts&) { load(office); },
        .stored = "select * from DAT_SOVAN_S order by T_CD2",
        .fields =
            {
                {.name = "NEN01",
                 .comes_back = or_today(today.year()),
                 .range = year,
                 .caption = "月度実績",
                 .reason = "its caption follows it, 年 月度実績; an empty year is this year's"},
                {.name = "TUKI01",
                 .comes_back = or_today(today.month()),
                 .caption = "月度実績",
                 .reason = "its caption follows it; an empty month is this month"},
                {.name = "NEN02",
                 .comes_back = or_today(today.year()),
                 .range = year,
                 .caption = "累計",
                 .reason = "the year of the cumulation, 年 月 日からの累計; an empty year is this year's"},
                {.name = "TUKI02",
                 .comes_back = from_closing(start_month),
                 .caption = "累計",
                 .reason = "a reading sets it anew from the closing month of the business year"},
                {.name = "HI02",
                 .comes_back = from_closing(start_day),
                 .caption = "累計",
                 .reason = "a reading sets it anew from the closing day of the business year"},
            },
    };
    // The list printed names the period read: from the cumulation's start, which the closing gives its month and day,
    // to the last day of the month read, each year and month as its field showed it, or today's where left empty.
    test::FieldScreen printed = status;
    printed.page = "月度営業実績 印刷";
    printed.keep = [](test::Office& office) {
        load(office);
        office.press(F11);
    };
    printed.paper = "担当者別営業実績表";
    const auto number_or = [](const QString& shown, int today) {
        return shown.trimmed().isEmpty() ? std::optional<int>{today} : text::parse_int(text::to_half_width(shown));
    };
    for (test::FieldRule& rule : printed.fields) {
        if (rule.name == "TUKI01") {
            rule.printed = [=](const test::FieldTexts& shown, const QString&) {
                const auto year = number_or(shown.at("NEN01"), today.year());
                const auto month = number_or(shown.at("TUKI01"), today.month());
                const auto start_year = number_or(shown.at("NEN02"), today.year());
                if (!year || !month || !start_year) return QString{};
                const QDate end = QDate{*year, *month, 1}.addMonths(1).addDays(-1);
                return QString{"%1年%2月%3日から%4年%5月%6日迄"}
                    .arg(*start_year)
                    .arg(start_month, start_day)
                    .arg(end.year())
                    .arg(end.month())
                    .arg(end.day());
            };
        } else if (rule.name != "NEN01" && rule.name != "NEN02") {
            rule.printed = [](const test::FieldTexts&, const QString&) { return QString{}; };
        }
    }
    test::sweep_fields(office, "salesresults", {status, printed});
}

}  // namespace
