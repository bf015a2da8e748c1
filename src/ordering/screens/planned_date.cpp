#include "ordering/screens/planned_date.h"

#include <map>

#include "common/screens/ask_confirm.h"
#include "common/screens/calendar_dialog.h"

namespace ordering {
namespace {

struct Planned {
    QDate common::Job::*date;
    const char* question;
};

const std::map<PlannedDate, Planned> planned_dates{
    {PlannedDate::start, {&common::Job::X_date02, "工事の着工予定日を更新してよろしいですか？"}},
    {PlannedDate::sill, {&common::Job::X_date04, "工事の土台敷予定日を更新してよろしいですか？"}},
    {PlannedDate::framing, {&common::Job::X_date05, "工事の上棟予定日を更新してよろしいですか？"}},
    {PlannedDate::completion, {&common::Job::X_date06, "工事の完成予定日を更新してよろしいですか？"}},
};

}  // namespace

void pick_planned_date(common::DateField& field, Desk& desk, PlannedDate which) {
    field.on_double_click += [&field, &desk, which] {
        if (!desk.has_job()) return;
        const auto date = common::calendar_of(&field).pick();
        if (!date) return;
        const Planned& planned = planned_dates.at(which);
        desk.job.*planned.date = *date;
        field.set_date(*date);
        if (common::ask_confirm(planned.question)) set_planned_date(desk.shared, desk.job.K_NO, which, *date);
    };
}

}  // namespace ordering
