#include "platform/system/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <algorithm>
#include <cerrno>

#include "platform/system/paths.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"

namespace sys {
namespace {

QString cannot_write(const QString& written_path) {
    return "ファイルに書き込めません。\n" + resolve(written_path);
}

/// The file named in full, and why the system refused it in words that say what to change. A write that stops short,
/// as on a full disk, leaves the file's error unset; the reason is then the one the system gave last, so it is taken
/// at once, before any other call.
Failure write_failure(const QString& written_path, int error) {
    QString message = cannot_write(written_path);
    // Refused before the system is asked, so that it gives no reason of its own.
    if (error == 0 && QFileInfo{resolve(written_path)}.isDir()) error = EISDIR;
    if (error == 0) return Failure{message + "\n書き込める場所か、ディスクの空きが足りているかを確かめてください。"};
    const QString folder = QFileInfo{resolve(written_path)}.absolutePath();
    if (error == ENOENT) return Failure{message + QString{"\nフォルダー %1 がありません。"}.arg(folder)};
    return Failure{message + '\n' + why_not_written(folder, std::error_code{error, std::generic_category()})};
}

QByteArray encoded(const QString& written_path, const QString& text) {
    try {
        return text::encode(text);
    } catch (const Failure& failure) {
        throw Failure{cannot_write(written_path) + '\n' + failure.message()};
    }
}

/// Unbuffered, so that every write says how much of it reached the file. A buffered one would hand its last bytes
/// over only in `commit`, which does not notice when they do not fit, and a file cut short would replace the old one.
constexpr QIODevice::OpenMode writing = QIODevice::WriteOnly | QIODevice::Unbuffered;

/// Bytes handed to the file at once.
constexpr qsizetype write_size = 1 << 16;

}  // namespace

/// A file made in many small pieces, which replaces the old one at `commit` or not at all. The pieces are gathered
/// and handed to the file in large ones, each of which must reach it whole: a disk that fills up shows at the piece
/// that did not fit, the last one as much as any other.
class Draft final : public QIODevice {
public:
    explicit Draft(const QString& written_path) : path_{written_path}, file_{resolve(written_path)} {
        if (!file_.open(writing)) throw write_failure(path_, errno);
        waiting_.reserve(write_size + write_size / 4);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    /// Our own writers hear of a failure at once. Those that write through the device, and often pay no heed to what
    /// a write answers, hear of it at `commit` all the same.
    void put(QByteArrayView bytes) {
        if (writeData(bytes.data(), bytes.size()) < 0) throw failure();
    }

    void commit() {
        if (!hand_over()) throw failure();
        if (!file_.commit()) throw write_failure(path_, errno);
        sync_folder_of(file_.fileName());
    }

    Failure failure() const { return write_failure(path_, error_); }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        if (error_ != 0) return -1;
        waiting_.append(data, size);
        if (waiting_.size() >= write_size && !hand_over()) return -1;
        return size;
    }

private:
    bool hand_over() {
        if (error_ == 0 && file_.write(waiting_) != waiting_.size()) error_ = errno != 0 ? errno : EIO;
        waiting_.clear();
        return error_ == 0;
    }

    QString path_;
    QSaveFile file_;
    QByteArray waiting_;
    int error_ = 0;
};

std::optional<QByteArray> read_bytes(const QString& written_path) {
    QFile file{resolve(written_path)};
    if (!QFileInfo{file}.isFile()) return std::nullopt;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (file.error() != QFile::NoError) throw Failure{"ファイルを読み込めません。\n" + written_path};
    return bytes;
}

FileView::FileView(const QString& written_path) : file_{std::make_unique<QFile>(resolve(written_path))} {
    if (!QFileInfo{*file_}.isFile()) return;
    if (!file_->open(QIODevice::ReadOnly)) throw Failure{"ファイルを読み込めません。\n" + written_path};
    // A file that cannot be mapped, or an empty one, is read.
    if (uchar* mapped = file_->size() > 0 ? file_->map(0, file_->size()) : nullptr) {
        bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file_->size());
    } else {
        bytes_ = read_bytes(written_path);
    }
}

FileView::~FileView() = default;

void write_bytes(const QString& written_path, QByteArrayView bytes, Readers readers) {
    QSaveFile file{resolve(written_path)};
    errno = 0;
    const bool is_written = file.open(writing) &&
                            (readers == Readers::anyone || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                            file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    if (!is_written) throw write_failure(written_path, errno);
    sync_folder_of(file.fileName());
}

void write_through(const QString& written_path, const std::function<bool(QIODevice&)>& write) {
    Draft draft{written_path};
    if (!write(draft)) throw draft.failure();
    draft.commit();
}

LineWriter::LineWriter(const QString& written_path)
    : path_{written_path}, draft_{std::make_unique<Draft>(written_path)} {}

LineWriter::~LineWriter() = default;

void LineWriter::write(const QString& line) {
    draft_->put(encoded(path_, line));
    draft_->put("\r\n");
}

void LineWriter::commit() {
    draft_->commit();
}

std::optional<QString> read_text(const QString& written_path) {
    const auto bytes = read_bytes(written_path);
    if (!bytes) return std::nullopt;
    return text::decode_file(*bytes, resolve(written_path));
}

std::optional<QStringList> read_lines(const QString& written_path) {
    const auto text = read_text(written_path);
    if (!text) return std::nullopt;
    return text::split_lines(*text);
}

namespace {

/// Where the last whole line of a file's beginning ends, in UTF-16 by its code units, or 0 before the first line end.
qsizetype end_of_whole_lines(QByteArrayView head) {
    const auto marked = QStringConverter::encodingForData(head);
    const bool big_end = marked == QStringConverter::Utf16BE;
    if (marked == QStringConverter::Utf16LE || big_end) {
        for (qsizetype unit = (head.size() & ~qsizetype{1}) - 2; unit >= 2; unit -= 2) {
            const char low = head[big_end ? unit + 1 : unit];
            if (head[big_end ? unit : unit + 1] == '\0' && (low == '\n' || low == '\r')) return unit + 2;
        }
        return 0;
    }
    const qsizetype last = std::max(head.lastIndexOf('\n'), head.lastIndexOf('\r'));
    return last + 1;
}

}  // namespace

std::optional<QStringList> read_first_lines(const QString& written_path, int count) {
    QFile file{resolve(written_path)};
    if (!QFileInfo{file}.isFile()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) throw Failure{"ファイルを読み込めません。\n" + file.fileName()};
    const qsizetype most = qsizetype{count} * longest_first_line;
    QByteArray head;
    qsizetype piece = 4096;
    while (true) {
        // Never further than the lines may reach, so that one too long is found as such.
        const QByteArray more = file.read(std::min(piece, most - head.size()));
        if (file.error() != QFile::NoError) throw Failure{"ファイルを読み込めません。\n" + file.fileName()};
        head += more;
        piece = std::min<qsizetype>(piece * 2, 1 << 20);
        const bool is_whole = file.atEnd();
        // Read as text only once it may hold the lines: a line end of UTF-16 holds the byte too.
        if (!is_whole && head.count('\n') < count && head.size() < most) continue;
        // The beginning's last line may be cut, inside a character too, unless the file ends there.
        const qsizetype end = is_whole ? head.size() : end_of_whole_lines(head);
        QStringList lines = text::split_lines(text::decode_file(QByteArrayView{head}.first(end), file.fileName()));
        if (is_whole || lines.size() >= count) return lines.mid(0, count);
        if (head.size() >= most) {
            throw Failure{"ファイルを読み込めません。\n" + file.fileName() +
                          QString{"\n行が長すぎます。1 行を %1 バイトまでで書いてください。"}.arg(longest_first_line)};
        }
    }
}

void write_lines(const QString& written_path, const QStringList& lines, Readers readers) {
    write_bytes(written_path, encoded(written_path, text::join_lines(lines)), readers);
}

}  // namespace sys
