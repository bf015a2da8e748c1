#pragma once

#include <QByteArray>
#include <random>

namespace test {

/// A sound file after a few of the things that happen to files from outside: bytes flipped, cut or repeated, lines
/// cut short, a field grown huge, bytes that the code page has no character for, NUL, the end-of-file byte, a CR
/// without its LF, and now and then nothing at all. The same generator state always gives the same damage.
QByteArray damaged(QByteArray bytes, std::mt19937& random);

}  // namespace test
