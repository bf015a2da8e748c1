#include "platform/text/date.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {
namespace {

/// Sundays, the New Year, Golden Week and Obon.
bool is_holiday(QDate date) {
    const int day = date.month() * 100 + date.day();
    return date.dayOfWeek() == Qt::Sunday || day >= 1229 || day <= 104 || (day >= 503 && day <= 505) ||
           (day >= 813 && day <= 816);
}

}  // namespace

void add_calendar(const Books& books) {
    const int year = books.today.year();
    for (QDate date{year - 1, 1, 1}; date.year() <= year + 2; date = date.addDays(1)) {
        books.tx.insert("LOOK_CALENDER", {{"E_DATE01", date},
                                          {"K_WEEK", text::format_date(date, "ddd")},
                                          {"K_OFF", is_holiday(date) ? db::Value{"休"} : db::null}});
    }
}

}  // namespace sitesetup::sample
