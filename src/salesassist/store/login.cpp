#include "salesassist/store/login.h"

namespace salesassist {

std::optional<common::LoginFile> login_in_force(db::Connection& shared) {
    auto login = common::read_login_file();
    if (!login) return std::nullopt;
    if (common::is_maintenance_login(*login)) {
        login->rights.fill(true);
        return login;
    }
    const auto staff = common::proven_staff(shared, *login);
    if (!staff) return std::nullopt;
    login->staff_code = (*staff)["CD"].integer();
    login->rights = common::rights_of(*staff);
    return login;
}

}  // namespace salesassist
