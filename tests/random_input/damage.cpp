#include "damage.h"

#include <QByteArrayList>

namespace test {
namespace {

/// What parsers trip over, apart by blanks here: separators, quotes and signs, numbers too large, a lead byte without
/// its trail byte, bytes that code page 932 lacks, half-width kana, byte-order marks, line ends alone, the end-of-file
/// byte, and NUL.
const QByteArrayList snags =
    QByteArray{
        "\" ' , = \t ( ) ^ - # . end ▲ 99999999999 1e999 -0 0x7FFFFFFF \x81 \x82\xA0 \x80 \xA0 \xFD \xFF \xB1 "
        "\xFF\xFE \xEF\xBB\xBF \r\n \r \n \x1A"}
        .split(' ')
    << QByteArray(1, '\0');

qsizetype below(qsizetype count, std::mt19937& random) {
    return count > 0 ? static_cast<qsizetype>(random() % count) : 0;
}

void change(QByteArray& bytes, std::mt19937& random) {
    const qsizetype place = below(bytes.size() + 1, random);
    const qsizetype length = below(20, random);
    switch (random() % 8) {
        case 0: bytes.remove(place, length); break;
        case 1: bytes.insert(place, bytes.mid(place, length).repeated(1 + below(40, random))); break;
        case 2:
            if (place < bytes.size()) bytes[place] = static_cast<char>(bytes[place] ^ (1 << below(8, random)));
            break;
        case 3: {
            // A line cut short, as by an editor that stopped or a file that was cut at a full disk.
            const qsizetype line_end = bytes.indexOf('\n', place);
            if (line_end < 0)
                bytes.truncate(place);
            else
                bytes.remove(place, line_end - place - below(2, random));
            break;
        }
        case 4: {
            static const QByteArrayList fillers{"9", "x", "\x82\xA0", ",", "\"", "\x81"};
            bytes.insert(place, fillers[below(fillers.size(), random)].repeated(1000 + below(70'000, random)));
            break;
        }
        case 5: bytes.replace("\r\n", random() % 2 ? "\r" : "\n"); break;
        default: bytes.insert(place, snags[below(snags.size(), random)]);
    }
}

}  // namespace

QByteArray damaged(QByteArray bytes, std::mt19937& random) {
    if (random() % 40 == 0) return {};
    for (int changes = 1 + below(6, random); changes > 0; --changes) change(bytes, random);
    return bytes;
}

}  // namespace test
