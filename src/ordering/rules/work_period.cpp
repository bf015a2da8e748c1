#include "ordering/rules/work_period.h"

#include <algorithm>

#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/rounding.h"

namespace ordering {

Progress follow_percentage(Progress boxes, int stage, double order_amount) {
    const int percent = text::int_or(boxes.percent[stage]);
    const bool says_all = boxes.percent[stage] == "100";
    int percent_so_far = percent;
    double rest = order_amount;
    for (int earlier = 0; earlier < stage; ++earlier) {
        percent_so_far += text::int_or(boxes.percent[earlier]);
        rest -= text::text_to_double(boxes.amount[earlier]);
    }

    const auto write = [&](double amount) { boxes.amount[stage] = text::format_number(amount, amount_format); };
    if (stage == 0 ? says_all : percent_so_far == 100) {
        write(rest);
        std::fill(boxes.percent.begin() + stage + 1, boxes.percent.end(), QString{});
        std::fill(boxes.amount.begin() + stage + 1, boxes.amount.end(), QString{});
    } else if (percent >= 1 && percent <= 99) {
        write(text::round_value(percent * order_amount / 100'000, text::Rounding::cut, -1) * 1000);
    } else if (says_all && rest > 0) {
        write(rest);
    }
    return boxes;
}

Progress reopened(Progress boxes, double order_amount) {
    for (int stage = 0; stage < stages_per_order; ++stage) {
        if (!boxes.percent[stage].isEmpty()) boxes = follow_percentage(boxes, stage, order_amount);
    }
    return boxes;
}

std::optional<ProgressMismatch> progress_mismatch(const Progress& typed, double order_amount) {
    const auto amount = [](const QString& text) { return text::text_to_double(text); };
    Progress boxes = typed;
    for (int stage = 0; stage < stages_per_order; ++stage) {
        if (boxes.percent[stage].isEmpty()) continue;
        boxes = follow_percentage(boxes, stage, order_amount);
        if (amount(boxes.amount[stage]) != amount(typed.amount[stage])) {
            return ProgressMismatch{
                stage, true,
                QString{"出来高%1％のとおり%2円になります。\n出来高のとおりの金額にするか、出来高を空"
                        "にしてから金額を入力してください。"}
                    .arg(typed.percent[stage], boxes.amount[stage])};
        }
        const QString completed =
            QString{"%1段階目までで出来高が100％になるため入力できません。\n空にしてください。"}.arg(stage + 1);
        for (int later = stage + 1; later < stages_per_order; ++later) {
            if (boxes.percent[later] != typed.percent[later]) return ProgressMismatch{later, false, completed};
            if (boxes.amount[later] != typed.amount[later]) return ProgressMismatch{later, true, completed};
        }
    }
    return std::nullopt;
}

int ChartPeriod::day_width() const {
    constexpr int from_two_months[] = {14, 9, 7, 5, 4, 4, 3, 3, 2, 2, 2};
    return from_two_months[months - 2];
}

std::optional<ChartPeriod> chart_period(QDate start, QDate completion) {
    const QDate first_day{start.year(), start.month(), 1};
    if (completion <= first_day) return ChartPeriod{first_day, 2};
    const int months = (completion.year() - start.year()) * 12 + completion.month() - start.month() + 1;
    if (months > 12) return std::nullopt;
    return ChartPeriod{first_day, std::clamp(months + 1, 3, 12)};  // with a month to spare
}

QString stage_caption(const Stage& stage) {
    const QString start = stage.name + " " + text::format_date(stage.start, "m/d");
    if (!stage.end.isValid() || stage.end == stage.start) return start;
    return start + "～" + text::format_date(stage.end, stage.end.month() == stage.start.month() ? "d" : "m/d");
}

}  // namespace ordering
