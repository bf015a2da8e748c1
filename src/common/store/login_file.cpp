#include "common/store/login_file.h"

#include "platform/system/files.h"
#include "platform/system/password.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/settings.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"
#include "platform/text/number.h"

namespace common {
namespace {

const QString file_name = "USER.inf";

enum Line { condition, first_right, staff_code = 5, login_id, proof, first_hand_over };

QString maintenance_password() {
    return sys::setting("maintenance_password");
}

db::Rows current_staff_with(db::Connection& shared, const QString& id) {
    return shared.rows(
        "select * from MAS_SYAIN where USER_ID = :ID and DATE_02 is null and E_DATE04 is null order by CD",
        {{"ID", id}});
}

/// A proof stands for the stored password together with the id and staff code that were logged in with, so that
/// copying it beside another staff member's id proves nothing, even where two share a password.
QString proven(const QString& id, int staff_code, const QString& stored_password) {
    return id + '\n' + QString::number(staff_code) + '\n' + stored_password;
}

LoginFile login_of(const QString& id, int staff_code, const QString& stored_password) {
    return {.staff_code = staff_code,
            .login_id = id,
            .proof = sys::make_login_proof(proven(id, staff_code, stored_password)),
            .hand_over = {sys::computer_name()}};
}

}  // namespace

bool login_file_exists() {
    return sys::file_exists(file_name);
}

std::optional<LoginFile> read_login_file() {
    const auto lines = sys::read_first_lines(file_name, first_hand_over + 2);
    if (!lines) return std::nullopt;
    LoginFile login{.staff_code = text::int_or(lines->value(staff_code)),
                    .login_id = lines->value(login_id),
                    .proof = lines->value(proof),
                    .hand_over = {lines->value(first_hand_over), lines->value(first_hand_over + 1)}};
    for (int i = 0; i < std::ssize(login.rights); ++i) login.rights[i] = !lines->value(first_right + i).isEmpty();
    return login;
}

void write_login_file(const LoginFile& login) {
    // The first line is for outside programs; none of ours reads it.
    const QString quoted_id = QString{login.login_id}.replace('\'', "''");
    QStringList lines{login.login_id.isEmpty() ? "" : "USER_ID='" + quoted_id + "'"};
    for (const bool held : login.rights) lines << (held ? "1" : "");
    lines << (login.login_id.isEmpty() ? "" : QString::number(login.staff_code)) << login.login_id << login.proof;
    lines << login.hand_over[0] << login.hand_over[1];
    sys::write_lines(file_name, lines, sys::Readers::owner_only);
}

void write_hand_over(const LoginFile& in_force, int customer, const QString& name) {
    if (!login_file_exists()) write_login_file(in_force);
    QStringList lines = sys::read_first_lines(file_name, first_hand_over).value_or(QStringList{});
    if (lines.size() <= staff_code) throw Failure{"ログイン情報を読み込めません。\n" + file_name};

    lines.resize(first_hand_over);
    for (int line = first_right; line < staff_code; ++line) lines[line] = lines[line].isEmpty() ? "" : "1";
    lines[staff_code] = QString::number(text::int_or(lines[staff_code]));
    // One value a line, for the programs that take the customer over.
    sys::write_lines(file_name, lines << QString::number(customer) << text::one_line(name), sys::Readers::owner_only);
}

void remove_login_file() {
    sys::remove_file(file_name);
}

std::optional<LoginFile> authenticate(db::Connection& shared, const QString& id, const QString& password) {
    if (id.isEmpty()) return std::nullopt;
    if (id == sys::setting("maintenance_login") && !password.isEmpty() &&
        sys::verify_password(maintenance_password(), password)) {
        LoginFile login = login_of(id, 0, maintenance_password());
        login.rights.fill(true);
        return login;
    }
    for (const db::Row& staff : current_staff_with(shared, id)) {
        const QString stored = staff["USER_PASS"].text();
        if (sys::verify_password(stored, password)) return login_of_staff(staff);
    }
    return std::nullopt;
}

LoginFile login_of_staff(const db::Row& staff) {
    LoginFile login = login_of(staff["USER_ID"].text(), staff["CD"].integer(), staff["USER_PASS"].text());
    login.rights = rights_of(staff);
    return login;
}

std::array<bool, 4> rights_of(const db::Row& staff) {
    const auto holds = [&](const char* right) { return staff[right].integer() > 0; };
    return {holds("KANRI_01"), holds("KANRI_02"), holds("KANRI_03"), holds("KANRI_04")};
}

bool is_maintenance_login(const LoginFile& login) {
    return !maintenance_password().isEmpty() && login.login_id == sys::setting("maintenance_login") &&
           sys::verify_login_proof(login.proof, proven(login.login_id, login.staff_code, maintenance_password()));
}

std::optional<db::Row> proven_staff(db::Connection& shared, const LoginFile& login) {
    for (const db::Row& staff : current_staff_with(shared, login.login_id)) {
        if (staff["CD"].integer() != login.staff_code) continue;
        if (sys::verify_login_proof(login.proof, proven(login.login_id, login.staff_code, staff["USER_PASS"].text()))) {
            return staff;
        }
    }
    return std::nullopt;
}

std::optional<LoginFile> login_in_force(db::Connection& shared) {
    auto login = read_login_file();
    if (!login) return std::nullopt;
    if (is_maintenance_login(*login)) {
        login->rights.fill(true);
        return login;
    }
    const auto staff = proven_staff(shared, *login);
    if (!staff) return std::nullopt;
    login->rights = rights_of(*staff);
    return login;
}

}  // namespace common
