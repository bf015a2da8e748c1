#include "common/store/company_settings.h"

#include "platform/text/number.h"

namespace common {
namespace {

int number_setting(db::Connection& shared, CompanySetting code, int unless_set) {
    const QString setting = company_setting(shared, code);
    return setting.isEmpty() ? unless_set : text::int_or(setting);
}

}  // namespace

QString company_setting(db::Connection& shared, CompanySetting code) {
    return shared.value("select NAME from LOOK_KIHON where CD = :CD", {{"CD", code}}).text();
}

int closing_month(db::Connection& shared) {
    return number_setting(shared, CompanySetting::closing_month, 3);
}

int closing_day(db::Connection& shared) {
    return number_setting(shared, CompanySetting::closing_day, 31);
}

}  // namespace common
