#include "platform/system/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "platform/system/paths.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"

namespace sys {
namespace {

QString cannot_write(const QString& written_path) {
    return "ファイルに書き込めません。\n" + written_path;
}

/// What to do, and the system's own words as the details. A write that stops short, as on a full disk, leaves the
/// file's error unset: then the reason is the one the system gave last.
Failure write_failure(const QString& written_path, const QFileDevice& file) {
    const QString reason =
        file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(std::strerror(errno));
    return Failure{cannot_write(written_path) + "\n書き込める場所か、ディスクの空きが足りているかを確かめてください。",
                   reason};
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

std::optional<QByteArray> read_bytes(const QString& written_path) {
    QFile file{resolve(written_path)};
    if (!QFileInfo{file}.isFile()) return std::nullopt;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (file.error() != QFile::NoError) throw Failure{"ファイルを読み込めません。\n" + written_path};
    return bytes;
}

void write_bytes(const QString& written_path, QByteArrayView bytes, Readers readers) {
    QSaveFile file{resolve(written_path)};
    const bool is_written = file.open(writing) &&
                            (readers == Readers::anyone || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                            file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    if (!is_written) throw write_failure(written_path, file);
}

void write_through(const QString& written_path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file{resolve(written_path)};
    // Buffered: what writes a file as it makes it writes it in many small pieces.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) throw write_failure(written_path, file);
}

LineWriter::LineWriter(const QString& written_path)
    : path_{written_path}, file_{std::make_unique<QSaveFile>(resolve(written_path))} {
    if (!file_->open(writing)) throw write_failure(path_, *file_);
    waiting_.reserve(write_size + write_size / 4);
}

LineWriter::~LineWriter() = default;

void LineWriter::write(const QString& line) {
    waiting_ += encoded(path_, line);
    waiting_ += "\r\n";
    if (waiting_.size() >= write_size) flush();
}

void LineWriter::flush() {
    if (file_->write(waiting_) != waiting_.size()) throw write_failure(path_, *file_);
    waiting_.clear();
}

void LineWriter::commit() {
    flush();
    if (!file_->commit()) throw write_failure(path_, *file_);
}

std::optional<QStringList> read_lines(const QString& written_path) {
    const auto bytes = read_bytes(written_path);
    if (!bytes) return std::nullopt;
    return text::split_lines(text::decode_file(*bytes));
}

void write_lines(const QString& written_path, const QStringList& lines, Readers readers) {
    write_bytes(written_path, encoded(written_path, text::join_lines(lines)), readers);
}

}  // namespace sys
