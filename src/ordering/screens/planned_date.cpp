#include "ordering/screens/planned_date.h"

#include <algorithm>
#include <iterator>

#include "common/screens/ask_confirm.h"
#include "common/screens/calendar_dialog.h"
#include "platform/text/failure.h"

namespace ordering {
namespace {

QString question(PlannedDate which) {
    switch (which) {
        case PlannedDate::start: return "工事の着工予定日を更新してよろしいですか？";
        case PlannedDate::sill: return "工事の土台敷予定日を更新してよろしいですか？";
        case PlannedDate::framing: return "工事の上棟予定日を更新してよろしいですか？";
        case PlannedDate::completion: break;
    }
    return "工事の完成予定日を更新してよろしいですか？";
}

/// In the order of the work, with the captions of their fields.
constexpr std::pair<PlannedDate, const char*> in_order[] = {{PlannedDate::start, "着工予定日"},
                                                            {PlannedDate::sill, "土台敷"},
                                                            {PlannedDate::framing, "上棟日"},
                                                            {PlannedDate::completion, "完成予定日"}};

/// A planned date comes on the day of those before it in the work or later, and on that of those after it or
/// earlier, where they are set.
void check_order(const common::Job& job, PlannedDate which, QDate date) {
    const auto* const picked = std::ranges::find(in_order, which, &std::pair<PlannedDate, const char*>::first);
    const QString caption = QString{"「%1」"}.arg(picked->second);
    for (const auto* other = std::begin(in_order); other != std::end(in_order); ++other) {
        const QDate planned = planned_date(job, other->first);
        if (other == picked || !planned.isValid()) continue;
        const QString others = QString{"「%1」"}.arg(other->second);
        if (other < picked && date < planned) {
            throw Failure{caption + "が" + others + "より前になっています。\n" + others +
                          "と同じか、それより後の日付を選んでください。"};
        }
        if (other > picked && date > planned) {
            throw Failure{caption + "が" + others + "より後になっています。\n" + others +
                          "と同じか、それより前の日付を選んでください。"};
        }
    }
}

}  // namespace

void pick_planned_date(common::DateField& field, Desk& desk, PlannedDate which) {
    field.on_double_click += [&field, &desk, which] {
        if (!desk.has_job()) return;
        const auto date = common::calendar_of(&field).pick();
        if (!date) return;
        check_order(desk.job, which, *date);
        planned_date(desk.job, which) = *date;
        field.set_date(*date);
        if (common::ask_confirm(question(which))) set_planned_date(desk.shared, desk.job.K_NO, which, *date);
    };
}

}  // namespace ordering
