#include "support/login.h"

#include "common/store/login_file.h"

namespace test {

// Straight from the stored hash: checking a password is slow on purpose.
void log_in(db::Connection& shared) {
    const QString& id = Site::administrator.id;
    const db::Row staff = *shared.first("select * from MAS_SYAIN where USER_ID = :ID", {{"ID", id}});
    common::write_login_file(common::login_of_staff(staff));
}

}  // namespace test
