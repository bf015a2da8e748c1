#include "platform/system/password.h"

#include <sodium.h>

#include <QByteArray>

#include "platform/system/settings.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"

namespace sys {
namespace {

const QString key_setting = QStringLiteral("login_key");
constexpr int key_bytes = crypto_auth_KEYBYTES;
constexpr int salt_bytes = 16;

void start_library() {
    if (sodium_init() < 0) throw Failure{"パスワードを処理できません。"};
}

/// Folded like every stored text, so that it does not matter which input method typed it.
QByteArray bytes_of(const QString& password) {
    return text::fold(password).toUtf8();
}

const unsigned char* unsigned_data(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

bool equal_in_constant_time(const QByteArray& left, const QByteArray& right) {
    return left.size() == right.size() && sodium_memcmp(left.constData(), right.constData(), left.size()) == 0;
}

QByteArray random_hex(int bytes) {
    QByteArray random{bytes, Qt::Uninitialized};
    randombytes_buf(random.data(), random.size());
    return random.toHex();
}

QByteArray login_key() {
    return QByteArray::fromHex(setting(key_setting).toLatin1());
}

/// "salt:code", both in hexadecimal.
QByteArray proof_with(const QByteArray& key, const QByteArray& salt, const QString& stored) {
    const QByteArray message = salt + ':' + bytes_of(stored);
    QByteArray code{crypto_auth_BYTES, Qt::Uninitialized};
    crypto_auth(reinterpret_cast<unsigned char*>(code.data()), unsigned_data(message), message.size(),
                unsigned_data(key));
    return salt + ':' + code.toHex();
}

}  // namespace

QString hash_password(const QString& password) {
    start_library();
    const QByteArray bytes = bytes_of(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Failure{"パスワードを処理できません。"};
    }
    return QString::fromLatin1(hash);
}

QString random_password() {
    start_library();
    return QString::fromLatin1(random_hex(16));
}

bool verify_password(const QString& stored, const QString& typed) {
    start_library();
    const QByteArray bytes = bytes_of(typed);
    if (!stored.startsWith(crypto_pwhash_STRPREFIX)) return equal_in_constant_time(bytes_of(stored), bytes);
    return crypto_pwhash_str_verify(stored.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

QString make_login_proof(const QString& stored) {
    start_library();
    if (login_key().size() != key_bytes) set_setting(key_setting, random_hex(key_bytes));
    return proof_with(login_key(), random_hex(salt_bytes), stored);
}

bool verify_login_proof(const QString& proof, const QString& stored) {
    start_library();
    const QByteArray key = login_key();
    const QByteArray given = proof.toLatin1();
    return key.size() == key_bytes &&
           equal_in_constant_time(given, proof_with(key, given.left(2 * salt_bytes), stored));
}

}  // namespace sys
