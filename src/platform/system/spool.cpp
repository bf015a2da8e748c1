#include "platform/system/spool.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/paths.h"
#include "platform/text/failure.h"

namespace sys {
namespace {

/// A short list never makes a file; a long one writes and reads it in pieces of this size.
constexpr qsizetype buffer_bytes = 1 << 20;

void written_or_fail(bool written) {
    if (!written) throw temporary_file_failure("一時ファイルに書き出せませんでした。", errno);
}

}  // namespace

Spool::Spool() = default;
Spool::Spool(Spool&&) noexcept = default;
Spool& Spool::operator=(Spool&&) noexcept = default;
Spool::~Spool() = default;

void Spool::put(const QString& text) {
    if (taking_) throw std::logic_error{"a spool is written before it is read"};
    const auto length = static_cast<quint32>(text.size());
    buffer_.append(reinterpret_cast<const char*>(&length), sizeof length);
    buffer_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype{sizeof(char16_t)});
    if (buffer_.size() >= buffer_bytes) write_buffer();
}

void Spool::write_buffer() {
    if (!file_) {
        file_ = std::make_unique<QTemporaryFile>();
        errno = 0;
        written_or_fail(file_->open());
    }
    errno = 0;
    written_or_fail(file_->write(buffer_) == buffer_.size());
    buffer_.truncate(0);
}

QString Spool::take() {
    if (!taking_) {
        taking_ = true;
        if (file_) {
            // What is still in the buffer goes after what the file holds, and all is read from the start.
            write_buffer();
            errno = 0;
            written_or_fail(file_->flush() && file_->seek(0));
        }
    }
    quint32 length = 0;
    if (!holds(sizeof length)) throw Failure{"一時ファイルを読み戻せませんでした。"};
    std::memcpy(&length, buffer_.constData() + taken_, sizeof length);
    const qsizetype bytes = qsizetype{length} * qsizetype{sizeof(char16_t)};
    if (!holds(sizeof length + bytes)) throw Failure{"一時ファイルを読み戻せませんでした。"};
    QString text{static_cast<qsizetype>(length), Qt::Uninitialized};
    std::memcpy(text.data(), buffer_.constData() + taken_ + sizeof length, bytes);
    taken_ += sizeof length + bytes;
    return text;
}

bool Spool::holds(qsizetype bytes) {
    if (buffer_.size() - taken_ >= bytes) return true;
    if (!file_) return false;
    buffer_.remove(0, taken_);
    taken_ = 0;
    const QByteArray more = file_->read(std::max(buffer_bytes, bytes - buffer_.size()));
    if (file_->error() != QFileDevice::NoError)
        throw Failure{"一時ファイルを読み戻せませんでした。", file_->errorString()};
    buffer_.append(more);
    return buffer_.size() >= bytes;
}

}  // namespace sys
