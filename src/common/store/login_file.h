#pragma once

#include <QString>
#include <array>
#include <optional>

#include "platform/db/connection.h"

namespace common {

/// "USER.inf": who is logged in at this PC. The login of `salesassist` writes it, and the menu deletes it on closing.
struct LoginFile {
    std::array<bool, 4> rights{};  ///< `KANRI_01` to `KANRI_04`.
    int staff_code = 0;
    QString login_id;
    /// Stands in for the password: see `sys::make_login_proof`.
    QString proof;
    /// Lines 9 and 10: the computer name after a login; the customer's code and name for the document archive.
    std::array<QString, 2> hand_over;

    bool is_administrator() const { return rights[3]; }
};

bool login_file_exists();
/// Lines that the file lacks read as empty.
std::optional<LoginFile> read_login_file();
void write_login_file(const LoginFile& login);
void remove_login_file();
/// Names a customer for the document archive, and keeps the login in the file. Without a file it writes `in_force`.
void write_hand_over(const LoginFile& in_force, int customer, const QString& name);

/// The login of a current staff member, or the maintenance login, which holds every right. Nothing for a wrong id or
/// password.
std::optional<LoginFile> authenticate(db::Connection& shared, const QString& login_id, const QString& password);

/// The login that a row of `MAS_SYAIN` gets once its password is checked.
LoginFile login_of_staff(const db::Row& staff);

/// Of a row of `MAS_SYAIN`.
std::array<bool, 4> rights_of(const db::Row& staff);

/// Whether the login was made with the maintenance password that is set now.
bool is_maintenance_login(const LoginFile& login);
/// The row of `MAS_SYAIN` that has the login's id and staff code, provided that its password is still the one logged
/// in with.
std::optional<db::Row> proven_staff(db::Connection& shared, const LoginFile& login);

/// The login that somebody has made on this PC since the menu last closed, provided that it still holds. Anybody can
/// edit the file, so the rights are those of the staff row, and every right for the maintenance login.
std::optional<LoginFile> login_in_force(db::Connection& shared);

}  // namespace common
