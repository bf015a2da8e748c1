#include "ordering/screens/planned_date.h"

#include "common/screens/ask_confirm.h"
#include "common/screens/calendar_dialog.h"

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

}  // namespace

void pick_planned_date(common::DateField& field, Desk& desk, PlannedDate which) {
    field.on_double_click += [&field, &desk, which] {
        if (!desk.has_job()) return;
        const auto date = common::calendar_of(&field).pick();
        if (!date) return;
        planned_date(desk.job, which) = *date;
        field.set_date(*date);
        if (common::ask_confirm(question(which))) set_planned_date(desk.shared, desk.job.K_NO, which, *date);
    };
}

}  // namespace ordering
