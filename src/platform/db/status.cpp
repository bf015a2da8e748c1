#include "platform/db/status.h"

#include <QStringDecoder>
#include <algorithm>
#include <vector>

#include "platform/text/cp932.h"

namespace db {
namespace {

using enum Error::Kind;

struct Wording {
    std::vector<ISC_STATUS> codes;
    Error::Kind kind;
    const char* message;
};

const Wording wordings[] = {
    {{isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_shutdown, isc_att_shutdown},
     Error::Kind::lost_connection,
     "データベースとの接続が切れました。もう一度操作してください。"},
    {{isc_deadlock, isc_lock_conflict, isc_update_conflict, isc_lock_timeout, isc_obj_in_use},
     conflict,
     "他の利用者が同じデータを更新中です。しばらくしてからもう一度操作してください。"},
    {{isc_unique_key_violation, isc_no_dup}, duplicate_key, "同じキーのデータが既に登録されています。"},
    {{isc_string_truncation}, text_too_long, "文字列が長すぎます。"},
    {{isc_transliteration_failed, isc_malformed_string}, bad_character, "使用できない文字が含まれています。"},
    {{isc_numeric_out_of_range, isc_exception_integer_overflow}, other, "数値が大きすぎます。"},
};

/// File names come back in UTF-8, and everything else in the connection's character set.
QString decoded(const char* bytes) {
    QStringDecoder utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    const QString text = utf8(QByteArrayView{bytes});
    return utf8.hasError() ? text::decode(QByteArray{bytes}) : text;
}

const ISC_STATUS* next_entry(const ISC_STATUS* entry) {
    return entry + (entry[0] == isc_arg_cstring ? 3 : 2);
}

const ISC_STATUS* find_code(const ISC_STATUS* entry, ISC_STATUS code) {
    while (entry[0] != isc_arg_end && !(entry[0] == isc_arg_gds && entry[1] == code)) entry = next_entry(entry);
    return entry;
}

}  // namespace

bool Status::has(ISC_STATUS code) const {
    return *find_code(vector_, code) != isc_arg_end;
}

QStringList Status::arguments(ISC_STATUS code) const {
    QStringList texts;
    if (!has(code)) return texts;
    for (const auto* entry = next_entry(find_code(vector_, code)); entry[0] == isc_arg_string; entry += 2) {
        texts << decoded(reinterpret_cast<const char*>(entry[1]));
    }
    return texts;
}

QString Status::details() const {
    QStringList lines;
    char line[1024];
    for (const ISC_STATUS* rest = vector_; fb_interpret(line, sizeof line, &rest) > 0;) lines << decoded(line);
    return lines.join('\n');
}

Error Status::error() const {
    if (const QStringList refused = arguments(isc_not_valid); refused.value(1) == "*** null ***") {
        return {other, QString{"項目 %1 に値が必要です。"}.arg(refused[0].section('.', -1).remove('"'))};
    }
    for (const Wording& wording : wordings) {
        if (std::ranges::any_of(wording.codes, [this](ISC_STATUS code) { return has(code); })) {
            return {wording.kind, QString{wording.message} + "\n\n" + details()};
        }
    }
    return {other, "データベースの処理に失敗しました。\n\n" + details()};
}

Error Status::connection_error(const QString& location) const {
    const QString reason = has(isc_login) ? "ユーザー名またはパスワードが違います。" : "\n" + details();
    return {cannot_connect, QString{"データベース %1 に接続できません。\n%2"}.arg(location, reason)};
}

Error lost_connection() {
    return {wordings[0].kind, wordings[0].message};
}

}  // namespace db
