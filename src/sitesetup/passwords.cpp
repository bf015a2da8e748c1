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

void set_staff_password(const Login& login) {
    db::Connection shared{common::shared_database()};
    const int changed = shared.run(
        "update MAS_SYAIN set USER_PASS = :PASS where USER_ID = :ID and DATE_02 is null and E_DATE04 is null",
        {{"PASS", sys::hash_password(login.password)}, {"ID", login.id}});
    if (changed == 0) throw Failure{"このログインIDの社員はいません。\n" + login.id};
}

}  // namespace sitesetup
