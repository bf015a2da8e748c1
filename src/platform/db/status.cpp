#include "platform/db/status.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/paths.h"
#include "platform/text/cp932.h"

namespace db {
namespace {

using enum Error::Kind;

struct Wording {
    std::vector<ISC_STATUS> codes;
    Error::Kind kind;
    const char* message;
};

// Each says what happened and what to do; the engine's own words follow as the details.
const Wording wordings[] = {
    {{isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_shutdown, isc_att_shutdown},
     Error::Kind::lost_connection,
     // The engine undoes a transaction whose connection is lost, so whatever the step was, none of it stands.
     "データベースとの接続が切れました。この操作の内容は何も登録されていません。もう一度操作してください。"},
    {{isc_deadlock, isc_lock_conflict, isc_update_conflict, isc_lock_timeout, isc_obj_in_use},
     conflict,
     "他の利用者が同じデータを更新中です。しばらくしてからもう一度操作してください。"},
    {{isc_unique_key_violation, isc_no_dup},
     duplicate_key,
     "同じキーのデータが既に登録されています。\nコードや番号を確かめてから、もう一度登録してください。"},
    {{isc_string_truncation},
     text_too_long,
     "文字列が長すぎます。\n入力した文字を短くしてから、もう一度操作してください。"},
    {{isc_transliteration_failed, isc_malformed_string},
     bad_character,
     "使用できない文字が含まれています。\n入力した文字を確かめてから、もう一度操作してください。"},
    // The engine reports a text too long as an arithmetic exception as well, so this comes after it.
    {{isc_numeric_out_of_range, isc_exception_integer_overflow, isc_exception_integer_divide_by_zero,
      isc_exception_float_overflow, isc_exception_float_divide_by_zero, isc_arith_except},
     overflow,
     "数値が大きすぎるか、計算できない値があります。\n入力した数値を確かめてから、もう一度操作してください。"},
};

const char* const failed_otherwise =
    "データベースの処理に失敗しました。\nもう一度操作しても同じときは、下の内容を管理者に知らせてください。";

/// Why a database cannot be attached, when the engine's words say it.
struct ConnectionWording {
    std::vector<ISC_STATUS> codes;
    Error::Kind kind;
    const char* message;  ///< With the location as %1, or the server where it names one.
    bool names_server = false;
};

const ConnectionWording connection_wordings[] = {
    {{isc_login}, refused_login, "データベース %1 に接続できません。\nユーザー名またはパスワードが違います。"},
    // The server answers, yet will not talk with this PC.
    {{isc_connect_reject},
     server_unreachable,
     "データベースのサーバー %1 に接続できません。サーバーが接続を断りました。\n"
     "サーバーの設定（版、認証、暗号化）がこのPCからの接続を受け付けることを確かめてから、もう一度操作してください。",
     true},
    {{isc_network_error, isc_net_connect_err, isc_net_lookup_err, isc_net_connect_listen_err},
     server_unreachable,
     "データベースのサーバー %1 に接続できません。\n"
     "サーバーが動いていること、ネットワークにつながっていることを確かめてから、もう一度操作してください。",
     true},
    {{isc_io_error, isc_io_open_err, isc_bad_db_format, isc_wrong_ods},
     no_database,
     "データベース %1 が無いか、開けません。\n"},
};

/// Where to look for a database that cannot be opened.
QString where_to_look(const QString& location, const QString& named_in) {
    if (!named_in.isEmpty())
        return QString{"「%1」に書かれた場所と、そこにあるファイルを確かめてください。"}.arg(named_in);
    const QString file = location.section('/', -1).section('\\', -1).section(':', -1);
    return QString{"ファイル「%1」がその場所にあることを確かめてください。"}.arg(file);
}

/// What the system's error number says, in the user's words: for a file of this PC, with what to change.
QString why_not_written(const QString& file, int error) {
    return sys::why_not_written(QFileInfo{file}.absolutePath(), std::error_code{error, std::generic_category()});
}

/// The engine's "open" of a file that is not there, which is no folder that cannot be made.
bool is_missing_file(const QStringList& operation_and_file, int error) {
    return error == ENOENT && operation_and_file.value(0) == "open";
}

/// What the system's error number says of the file that the engine named with what it did to it.
QString reason_of(const QStringList& operation_and_file, int error) {
    const QString file = operation_and_file.value(1);
    return is_missing_file(operation_and_file, error) ? QString{"ファイル %1 がありません。"}.arg(file)
                                                      : why_not_written(file, error);
}

bool means_full_disk(int error) {
    return error == ENOSPC || error == EDQUOT;
}

/// What the system says of the disk itself, whichever computer holds it: a file at the largest size that the disk
/// takes, a disk that has become read-only, one that fails.
bool is_about_the_disk(int error) {
    return error == EFBIG || error == EROFS || error == EIO;
}

/// File names come back in UTF-8, and everything else in the connection's character set.
QString decoded(const char* bytes) {
    QStringDecoder utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    const QString text = utf8(QByteArrayView{bytes});
    return utf8.hasError() ? text::decode(QByteArray{bytes}) : text;
}

/// A server sends the system's reason as its words, those of the C library of a Linux server, not as its number.
int error_worded(const ISC_STATUS* entry) {
    if (entry[0] != isc_arg_interpreted) return 0;
    static const std::pair<std::string_view, int> worded[] = {
        {"No space left on device", ENOSPC}, {"Disk quota exceeded", EDQUOT}, {"File too large", EFBIG},
        {"Read-only file system", EROFS},    {"Input/output error", EIO},     {"No such file or directory", ENOENT},
    };
    const std::string_view said{reinterpret_cast<const char*>(entry[1])};
    const auto found = std::ranges::find(worded, said, &std::pair<std::string_view, int>::first);
    return found == std::end(worded) ? 0 : found->second;
}

const ISC_STATUS* next_entry(const ISC_STATUS* entry) {
    return entry + (entry[0] == isc_arg_cstring ? 3 : 2);
}

const ISC_STATUS* find_code(const ISC_STATUS* entry, ISC_STATUS code) {
    while (entry[0] != isc_arg_end && !(entry[0] == isc_arg_gds && entry[1] == code)) entry = next_entry(entry);
    return entry;
}

/// The first wording whose codes the status has.
template <typename Wordings>
auto first_of(const Wordings& all, const Status& status) -> decltype(&all[0]) {
    const auto found = std::ranges::find_if(all, [&](const auto& wording) {
        return std::ranges::any_of(wording.codes, [&](ISC_STATUS code) { return status.has(code); });
    });
    return found == std::end(all) ? nullptr : &*found;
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

int Status::system_error() const {
    for (const ISC_STATUS* entry = vector_; entry[0] != isc_arg_end; entry = next_entry(entry)) {
        if (entry[0] == isc_arg_unix) return static_cast<int>(entry[1]);
        if (const int error = error_worded(entry)) return error;
    }
    return 0;
}

QString Status::details() const {
    QStringList lines;
    char line[1024];
    for (const ISC_STATUS* rest = vector_;;) {
        // The system's reason comes in the system's words, which are English here: it is said in the user's.
        const int error = rest[0] == isc_arg_unix ? static_cast<int>(rest[1]) : error_worded(rest);
        const bool is_system_error = error != 0;
        if (fb_interpret(line, sizeof line, &rest) <= 0) break;
        lines << (is_system_error ? reason_of(arguments(isc_io_error), error) : decoded(line));
    }
    return lines.join('\n');
}

Error Status::error() const {
    if (const QStringList refused = arguments(isc_not_valid); refused.value(1) == "*** null ***") {
        return {other, QString{"項目 %1 に値が必要です。"}.arg(refused[0].section('.', -1).remove('"'))};
    }
    if (const Wording* wording = first_of(wordings, *this)) return {wording->kind, wording->message, details()};
    // The engine names the file it could not write, on whichever computer holds it.
    if (const QStringList file = arguments(isc_io_error); file.size() == 2 && means_full_disk(system_error())) {
        return {other,
                QString{"データベース %1 に書き込めません。\nデータベースのあるディスクに空きがありません。\n"
                        "この操作の内容は登録されていません。ディスクに空きを作ってから、もう一度操作してください。"}
                    .arg(file[1]),
                details()};
    }
    if (const QStringList file = arguments(isc_io_error);
        file.size() == 2 && file[0] == "write" && is_about_the_disk(system_error())) {
        return {other,
                QString{"データベース %1 に書き込めません。\n%2\nこの操作の内容は登録されていません。"}.arg(
                    file[1], why_not_written(file[1], system_error())),
                details()};
    }
    return {other, failed_otherwise, details()};
}

Error Status::connection_error(const QString& location, const QString& server, const QString& named_in) const {
    if (const ConnectionWording* wording = first_of(connection_wordings, *this)) {
        const bool is_missing =
            wording->kind == no_database && is_missing_file(arguments(isc_io_error), system_error());
        QString message = is_missing ? QString{"データベース %1 のファイルがありません。\n"}.arg(location)
                                     : QString{wording->message}.arg(wording->names_server ? server : location);
        if (wording->kind == no_database) message += where_to_look(location, named_in);
        return {wording->kind, message, details()};
    }
    return {cannot_connect, QString{"データベース %1 に接続できません。"}.arg(location), details()};
}

Error Status::creation_error(const QString& location, const QString& server, const QString& named_in) const {
    const int error = system_error();
    // A reason of this PC's own: a server's disk is the server's to tell.
    if (error == 0 || !server.isEmpty()) return connection_error(location, server, named_in);
    return {cannot_connect,
            QString{"データベース %1 を作成できません。\n%2"}.arg(location, why_not_written(location, error)),
            details()};
}

Error lost_connection() {
    return {wordings[0].kind, wordings[0].message};
}

Error unsettled_commit(const Error& cause) {
    // Never that nothing was registered: the commit may be done, and a registration made again over it would be
    // stored twice, or refused as another PC's.
    return {unsettled,
            "データベースとの接続が切れたため、この操作の内容が登録されたかどうか、まだ確かめられません。\n"
            "サーバーに接続できるようになってから、呼び出し直して登録されているかを確かめてください。",
            cause.details().isEmpty() ? cause.message() : cause.message() + '\n' + cause.details()};
}

}  // namespace db
