#include "platform/db/work_file.h"

#include <fcntl.h>
#include <ibase.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include "platform/db/engine.h"
#include "platform/db/status.h"
#include "platform/system/paths.h"

namespace db {
namespace {

/// A parameter block of the client library: tags, each with its value.
class Block {
public:
    explicit Block(std::initializer_list<char> start) : bytes_{start.begin(), static_cast<qsizetype>(start.size())} {}

    /// A text with a length of one byte, as attaching takes it, or of two, as a service's action does.
    Block& text(char tag, const QByteArray& value, int length_bytes = 1) {
        bytes_ += tag;
        if (length_bytes == 1) {
            bytes_ += static_cast<char>(value.size());
        } else {
            const quint16 little = qToLittleEndian(static_cast<quint16>(value.size()));
            bytes_.append(reinterpret_cast<const char*>(&little), sizeof little);
        }
        bytes_ += value;
        return *this;
    }
    Block& number(char tag, qint32 value, bool counted = false) {
        bytes_ += tag;
        if (counted) bytes_ += static_cast<char>(sizeof value);
        const qint32 little = qToLittleEndian(value);
        bytes_.append(reinterpret_cast<const char*>(&little), sizeof little);
        return *this;
    }

    const char* data() const { return bytes_.constData(); }
    short size() const { return static_cast<short>(bytes_.size()); }

private:
    QByteArray bytes_;
};

/// Runs a backup or a restore in this process's own engine, and waits for its end. False when it failed.
bool run_service(const Block& action) {
    Block attaching{isc_spb_version, isc_spb_current_version};
    attaching.text(isc_spb_user_name, "SYSDBA").text(isc_spb_config, "Providers = Engine12");
    Status status;
    isc_svc_handle service{};
    if (isc_service_attach(status, 0, "service_mgr", &service, attaching.size(), attaching.data())) return false;
    const auto detach = qScopeGuard([&] { isc_service_detach(Status{}, &service); });
    if (isc_service_start(status, &service, nullptr, action.size(), action.data())) return false;

    // The output is read to its end, which comes with the service's own end; a failure is told at the last read.
    const char wanted[] = {isc_info_svc_line};
    char answer[1024];
    for (;;) {
        if (isc_service_query(status, &service, nullptr, 0, nullptr, sizeof wanted, wanted, sizeof answer, answer))
            return false;
        if (answer[0] != isc_info_svc_line) return false;
        if (isc_vax_integer(answer + 1, 2) == 0) return true;
    }
}

/// A copy of every row that can still be read, with its indices built afresh, in place of the file.
bool restore(const QString& path) {
    const QByteArray file = path.toUtf8();
    const QByteArray copy = (path + ".copy").toUtf8();
    const QByteArray made = (path + ".made").toUtf8();
    QFile::remove(copy);
    QFile::remove(made);
    const auto clean_up = qScopeGuard([&] {
        QFile::remove(copy);
        QFile::remove(made);
    });
    Block backup{isc_action_svc_backup};
    backup.text(isc_spb_dbname, file, 2)
        .text(isc_spb_bkp_file, copy, 2)
        .number(isc_spb_options,
                isc_spb_bkp_ignore_checksums | isc_spb_bkp_ignore_limbo | isc_spb_bkp_no_garbage_collect);
    Block restoring{isc_action_svc_restore};
    restoring.text(isc_spb_bkp_file, copy, 2).text(isc_spb_dbname, made, 2).number(isc_spb_options, isc_spb_res_create);
    if (!run_service(backup) || !run_service(restoring) || validation_errors(path + ".made") != 0) return false;
    if (::rename(made.constData(), file.constData()) != 0) return false;
    sys::sync_folder_of(path);
    return true;
}

/// Whether any other process holds a lock on the file.
bool held_by_another(const QFile& file) {
    struct flock range {
        .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0
    };
    return fcntl(file.handle(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

void hold(const QFile& file, short type) {
    struct flock range {
        .l_type = type, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0
    };
    fcntl(file.handle(), F_OFD_SETLK, &range);
}

/// One process at a time opens or closes the work files of a folder.
class FolderTurn {
public:
    explicit FolderTurn(const QString& path) {
        const QString folder = QFileInfo{path}.absolutePath();
        QDir{}.mkpath(folder);
        handle_ = open(folder.toUtf8(), O_RDONLY | O_CLOEXEC);
        flock(handle_, LOCK_EX);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;
    ~FolderTurn() { close(handle_); }

private:
    int handle_;
};

}  // namespace

void MakingWatch::tell(const QString& path, const QString& made) const {
    if (heard_) heard_(QFileInfo{path}.fileName(), made);
}

std::optional<int> validation_errors(const QString& path) {
    prepare_engine();
    const auto afterwards = qScopeGuard(take_back_signals);
    Block options{isc_dpb_version1};
    options.text(isc_dpb_utf8_filename, {})
        .text(isc_dpb_user_name, "SYSDBA")
        .text(isc_dpb_config, "Providers = Engine12")
        .number(isc_dpb_verify, isc_dpb_pages | isc_dpb_records | isc_dpb_indices, true);
    Status status;
    isc_db_handle handle{};
    if (isc_attach_database(status, 0, path.toUtf8(), &handle, options.size(), options.data())) {
        const bool in_use = status.has(isc_cant_validate) || status.has(isc_lock_timeout) || status.has(isc_obj_in_use);
        return in_use ? std::nullopt : std::optional{1};  // A file that the engine cannot even open is damaged.
    }
    const auto detach = qScopeGuard([&] { isc_detach_database(Status{}, &handle); });

    const char counts[] = {isc_info_page_errors,  isc_info_record_errors, isc_info_bpage_errors, isc_info_dpage_errors,
                           isc_info_ipage_errors, isc_info_ppage_errors,  isc_info_tpage_errors, isc_info_end};
    char answer[256] = {};
    if (isc_database_info(status, &handle, sizeof counts, counts, sizeof answer, answer)) return 1;
    int errors = 0;
    for (const char* item = answer; *item != isc_info_end && item < answer + sizeof answer - 3;) {
        const int length = static_cast<int>(isc_vax_integer(item + 1, 2));
        errors += static_cast<int>(isc_vax_integer(item + 3, static_cast<short>(length)));
        item += 3 + length;
    }
    return errors;
}

WorkFile::WorkFile(const QString& path) : path_{path}, in_use_{path + ".open"} {
    const FolderTurn turn{path};
    const bool left_by_the_dead = in_use_.exists() && in_use_.open(QFile::ReadWrite) && !held_by_another(in_use_);
    const std::optional<int> errors =
        left_by_the_dead && QFileInfo{path}.size() > 0 ? validation_errors(path) : std::nullopt;
    if (errors) {
        if (*errors == 0) {
            mending_ = Mending::checked;
        } else if (restore(path)) {
            mending_ = Mending::restored;
        } else {
            // The program makes its tables again in an empty file; what the damaged one held is left for the expert,
            // in place of one damaged before. A file that cannot be put aside is not opened as if it were empty.
            sys::rename_file(path, path + ".damaged");
            mending_ = Mending::emptied;
        }
    }
    if (!in_use_.isOpen()) in_use_.open(QFile::ReadWrite);
    hold(in_use_, F_RDLCK);
}

WorkFile::~WorkFile() {
    const FolderTurn turn{path_};
    hold(in_use_, F_UNLCK);
    // The last to close it says that nobody died with it open.
    if (!held_by_another(in_use_)) QFile::remove(in_use_.fileName());
}

}  // namespace db
