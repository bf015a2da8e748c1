#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryFile;

namespace sys {

/// Texts that wait for a later step of a long action, in a temporary file of their own rather than in memory: put
/// them all, then take them back once each, in the order they were put. What waits takes a buffer's memory however
/// many texts there are.
class Spool {
public:
    Spool();
    Spool(Spool&&) noexcept;
    Spool& operator=(Spool&&) noexcept;
    ~Spool();

    void put(const QString& text);
    /// The first text not yet taken. Throws `Failure` when there is none, or when the file cannot be read.
    QString take();

private:
    void write_buffer();
    /// Whether so many bytes lie in the buffer from `taken_` on, after reading what the file has for them.
    bool holds(qsizetype bytes);

    std::unique_ptr<QTemporaryFile> file_;  ///< made when the buffer first fills
    QByteArray buffer_;                     ///< written to the file when it fills; after the first take, what is read
    qsizetype taken_ = 0;                   ///< of the buffer, once taking has begun
    bool taking_ = false;
};

}  // namespace sys
