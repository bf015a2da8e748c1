#pragma once

#include <QString>

namespace sys {

/// A salted, deliberately slow hash (Argon2id) of at most 127 ASCII characters.
QString hash_password(const QString& password);

/// `stored` is such a hash, or the plain password where an outside program wrote it.
bool verify_password(const QString& stored, const QString& typed);

/// A new random password of 32 hexadecimal digits, for an account that no person types in.
QString random_password();

/// What the login file holds in place of the password: it shows that somebody passed the check against `stored` (the
/// staff row's `USER_PASS` or the maintenance password), and stops matching when that changes.
///
/// Every program checks it at its start, so it is a fast hash. It gives no handle for guessing the password because it
/// is keyed with the random setting `login_key`, which the first login creates.
QString make_login_proof(const QString& stored);
bool verify_login_proof(const QString& proof, const QString& stored);

}  // namespace sys
