#include "sitesetup/passwords.h"

#include <QDir>

#include "common/store/databases.h"
#include "platform/system/password.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"
#include "platform/text/failure.h"

namespace sitesetup {

void enter_site(const QString& site_folder) {
    const QString program_folder = QDir{site_folder}.absoluteFilePath("exe");
    if (!sys::folder_exists(program_folder) || !QDir::setCurrent(program_folder)) {
        throw Failure{"HOLVENTA のフォルダーではありません。\n" + program_folder};
    }
}

void set_maintenance_login(const Login& login) {
    const QString hash = sys::hash_password(login.password);
    sys::set_setting("maintenance_password", hash);
    sys::set_setting("maintenance_login", login.id);
}

namespace {

// A staff member who has left, or whose login has ended, keeps the ID but no longer logs in with it.
constexpr auto current_staff = "USER_ID = :ID and DATE_02 is null and E_DATE04 is null";

Failure no_such_staff(const QString& id) {
    return Failure{"このログインIDの社員はいません。\n" + id};
}

}  // namespace

void require_staff_login(const QString& id) {
    db::Connection shared{common::shared_database()};
    if (shared.value(QString{"select count(*) from MAS_SYAIN where "} + current_staff, {{"ID", id}}).integer() == 0)
        throw no_such_staff(id);
}

void set_staff_password(const Login& login) {
    db::Connection shared{common::shared_database()};
    const int changed = shared.run(QString{"update MAS_SYAIN set USER_PASS = :PASS where "} + current_staff,
                                   {{"PASS", sys::hash_password(login.password)}, {"ID", login.id}});
    if (changed == 0) throw no_such_staff(login.id);
}

}  // namespace sitesetup
