#include "platform/system/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/system/paths.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"

namespace sys {
namespace {

QString cannot_write(const QString& written_path) {
    return "ファイルに書き込めません。\n" + written_path;
}

QByteArray encoded(const QString& written_path, const QString& text) {
    try {
        return text::encode(text);
    } catch (const Failure& failure) {
        throw Failure{cannot_write(written_path) + '\n' + failure.message()};
    }
}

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
    const bool is_written = file.open(QIODevice::WriteOnly) &&
                            (readers == Readers::anyone || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                            file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    if (!is_written) throw Failure{cannot_write(written_path)};
}

LineWriter::LineWriter(const QString& written_path)
    : path_{written_path}, file_{std::make_unique<QSaveFile>(resolve(written_path))} {
    if (!file_->open(QIODevice::WriteOnly)) throw Failure{cannot_write(path_)};
    waiting_.reserve(write_size + write_size / 4);
}

LineWriter::~LineWriter() = default;

void LineWriter::write(const QString& line) {
    waiting_ += encoded(path_, line);
    waiting_ += "\r\n";
    if (waiting_.size() >= write_size) flush();
}

void LineWriter::flush() {
    if (file_->write(waiting_) != waiting_.size()) throw Failure{cannot_write(path_)};
    waiting_.clear();
}

void LineWriter::commit() {
    flush();
    if (!file_->commit()) throw Failure{cannot_write(path_)};
}

std::optional<QStringList> read_lines(const QString& written_path) {
    const auto bytes = read_bytes(written_path);
    if (!bytes) return std::nullopt;
    return text::split_lines(text::decode_file(*bytes));
}

void write_lines(const QString& written_path, const QStringList& lines) {
    write_bytes(written_path, encoded(written_path, text::join_lines(lines)));
}

}  // namespace sys
