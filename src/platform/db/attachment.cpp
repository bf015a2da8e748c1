#include "platform/db/attachment.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include "platform/db/work_file.h"
#include "platform/system/paths.h"

namespace db {
namespace {

constexpr int page_size = 8192;
constexpr int seconds_to_connect = 10;
constexpr int seconds_for_a_row = 5;
constexpr int seconds_for_the_schema = 60;

/// Options as the client library takes them: a version, then tags, some with a counted value.
class Options {
public:
    explicit Options(char version) : bytes_(1, version) {}

    Options& add(char tag) {
        bytes_ += tag;
        return *this;
    }
    Options& add(char tag, const QByteArray& value) {
        const QByteArray kept = value.left(255);
        bytes_.append(tag).append(static_cast<char>(kept.size())).append(kept);
        return *this;
    }
    Options& add(char tag, qint32 number) {
        const qint32 little = qToLittleEndian(number);
        return add(tag, QByteArray{reinterpret_cast<const char*>(&little), sizeof little});
    }

    const char* data() const { return bytes_.constData(); }
    short size() const { return static_cast<short>(bytes_.size()); }

private:
    QByteArray bytes_;
};

QString location_of(const Address& address) {
    return address.server.isEmpty() ? address.path : address.server + ':' + address.path;
}

Options options_for(const Address& address) {
    Options options{isc_dpb_version1};
    options.add(isc_dpb_utf8_filename, QByteArray{})
        .add(isc_dpb_lc_ctype, "CP943C")
        .add(isc_dpb_sql_dialect, SQL_DIALECT_V6)
        .add(isc_dpb_user_name, address.user.isEmpty() ? "SYSDBA" : address.user.toUtf8());
    if (address.server.isEmpty()) {
        if (address.cache_pages > 0) options.add(isc_dpb_num_buffers, address.cache_pages);
        return options.add(isc_dpb_config, "Providers = Engine12");
    }
    return options.add(isc_dpb_config, "Providers = Remote")
        .add(isc_dpb_password, address.password.toUtf8())
        .add(isc_dpb_connect_timeout, seconds_to_connect);
}

/// The database as the user knows it.
Address known_of(const Address& address) {
    Address known = address;
    if (!address.known_as.isEmpty()) known.path = address.known_as;
    return known;
}

/// The failure with the file that is made under a name of its own, `file`, named as the user knows it.
Error named_as_known(const Error& error, const QString& file, const QString& known) {
    if (file == known) return error;
    const auto known_in = [&](QString text) { return text.replace(file, known); };
    return {error.kind(), known_in(error.message()), known_in(error.details())};
}

/// A failure names `known`, the database as the user knows it, rather than the file that is made in its stead.
isc_db_handle create_database(const Address& address, const Address& known) {
    Options options = options_for(address);
    options.add(isc_dpb_set_db_charset, "CP943C").add(isc_dpb_page_size, page_size).add(isc_dpb_force_write, 1);
    Status status;
    isc_db_handle handle{};
    isc_create_database(status, 0, location_of(address).toUtf8(), &handle, options.size(), options.data(), 0);
    if (status.failed()) {
        throw named_as_known(status.creation_error(location_of(known), known.server, known.named_in),
                             location_of(address), location_of(known));
    }
    return handle;
}

/// The file appears complete or not at all, also when two programs start at once or one dies half way. Returns whether
/// it was missing.
bool create_missing_file(const Address& address, const MakingWatch* making) {
    const auto is_missing = [&] { return QFileInfo{address.path}.size() == 0; };
    if (!is_missing()) return false;
    if (making) making->tell(address.path, {});  // before the turn: the one who hears may show it meanwhile

    const QString folder = QFileInfo{address.path}.absolutePath();
    QDir{}.mkpath(folder);
    const int turn = open(folder.toUtf8(), O_RDONLY | O_CLOEXEC);
    const auto end_turn = qScopeGuard([turn] { close(turn); });
    flock(turn, LOCK_EX);
    if (!is_missing()) return false;

    Address draft = address;
    draft.path += ".new";
    // One that a program left when it died half way; the empty file, if there is one, the rename replaces.
    sys::remove_file(draft.path);
    // What a full disk let the engine make of it would only take the room that the next try needs; the failure stands.
    auto drop_draft = qScopeGuard([&] { ::unlink(QFile::encodeName(draft.path).constData()); });
    isc_db_handle handle = create_database(draft, known_of(address));
    Status status;
    if (isc_detach_database(status, &handle))
        throw named_as_known(status.creation_error(known_of(address).path), draft.path, known_of(address).path);
    sys::rename_file(draft.path, address.path);
    drop_draft.dismiss();
    return true;
}

}  // namespace

Attachment::Attachment(const Address& address, Connection::IfMissing if_missing, MakingWatch* making)
    : file_{location_of(address)}, known_{location_of(known_of(address))}, on_server_{!address.server.isEmpty()} {
    prepare_engine();
    const auto afterwards = qScopeGuard(take_back_signals);
    const bool embedded = address.server.isEmpty();
    // A program killed while it attached or made a file can hold the engine's locks; a server has its own.
    std::optional<StallWatch> watch;
    if (embedded) watch.emplace();
    // Checks what the lock folder holds, clears what dead processes left, and keeps that from others until attached.
    std::optional<LockTurn> turn;
    if (embedded) turn.emplace(lock_folder());
    const bool may_create = if_missing == Connection::IfMissing::create;
    if (embedded && may_create) made_the_file_ = create_missing_file(address, making);
    if (embedded) claim_.emplace(address.path);

    const Options options = options_for(address);
    Status status;
    if (!isc_attach_database(status, 0, location_of(address).toUtf8(), &handle_, options.size(), options.data()))
        return;
    if (embedded || !may_create || !status.has(isc_io_open_err))
        throw named_as_known(status.connection_error(file_, address.server, address.named_in), file_, known_);
    handle_ = create_database(address, known_of(address));
}

void Attachment::drop() {
    end_reader();
    Status status;
    isc_drop_database(status, &handle_);
    check(status);
}

Attachment::~Attachment() {
    end_reader();
    isc_detach_database(Status{}, &handle_);
}

void Attachment::check(const Status& status) {
    if (!status.failed()) return;
    // The engine names the file as it was attached.
    const Error error = named_as_known(status.error(), file_, known_);
    // A connection that broke while answers of a long read were still due on it is told as out of step with its
    // server at the next call, rather than as broken. Nothing more can be said on it, so it is lost as well.
    if (on_server_ && status.has(isc_req_sync)) {
        lost_ = true;
        throw Error{Error::Kind::lost_connection, lost_connection().message(), error.details()};
    }
    if (error.kind() == Error::Kind::lost_connection) lost_ = true;
    throw error;
}

isc_tr_handle Attachment::begin(Purpose purpose, bool undo_log) {
    Options options{isc_tpb_version3};
    options.add(isc_tpb_read_committed).add(isc_tpb_rec_version).add(isc_tpb_wait);
    options.add(purpose == Purpose::reading ? isc_tpb_read : isc_tpb_write);
    options.add(isc_tpb_lock_timeout, seconds_for_a_row);
    if (!undo_log) options.add(isc_tpb_no_auto_undo);

    Status status;
    isc_tr_handle transaction{};
    isc_start_transaction(status, &transaction, 1, &handle_, options.size(), options.data());
    check(status);
    return transaction;
}

isc_tr_handle Attachment::begin_schema_change() {
    for (const QDeadlineTimer patience{std::chrono::seconds{seconds_for_the_schema}};;) {
        // This writes the one row of RDB$DATABASE, whose lock serves as the turn.
        isc_tr_handle transaction = begin(Purpose::writing);
        const Status status = run(transaction, "comment on database is null");
        // After any other failure the change itself may still work, or else says what is wrong.
        if (!status.failed() || status.error().kind() != Error::Kind::conflict) return transaction;
        const Error conflict = status.error();
        roll_back(transaction);
        if (patience.hasExpired()) throw conflict;
    }
}

Status Attachment::run(isc_tr_handle transaction, const char* sql) {
    Status status;
    isc_dsql_execute_immediate(status, &handle_, &transaction, 0, sql, SQL_DIALECT_V6, nullptr);
    return status;
}

void Attachment::commit(isc_tr_handle& transaction) {
    Status status;
    isc_commit_transaction(status, &transaction);
    check(status);
}

void Attachment::roll_back(isc_tr_handle& transaction) noexcept {
    if (transaction && isc_rollback_transaction(Status{}, &transaction)) give_up();
    transaction = {};
}

isc_tr_handle Attachment::reader() {
    if (!reader_) reader_ = begin(Purpose::reading);
    return reader_;
}

void Attachment::end_reader() {
    if (reader_ && isc_commit_transaction(Status{}, &reader_)) roll_back(reader_);
}

}  // namespace db
