#include "pictureledger/rules/jpeg.h"

namespace pictureledger {
namespace {

constexpr unsigned char marker_start = 0xFF;
constexpr unsigned char start_of_image = 0xD8;
constexpr unsigned char end_of_image = 0xD9;
constexpr unsigned char start_of_scan = 0xDA;

unsigned char byte_at(QByteArrayView file, qsizetype at) {
    return static_cast<unsigned char>(file[at]);
}

/// Markers without a length: the restart markers of a scan, and TEM.
bool stands_alone(unsigned char marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

/// Where the marker after the scan's coded data starts, or -1 when the data runs to the end of the file.
qsizetype after_coded_data(QByteArrayView file, qsizetype at) {
    // The search for the marker byte is what takes the time of a large photo.
    for (at = file.indexOf(char(marker_start), at); at >= 0 && at + 1 < file.size();
         at = file.indexOf(char(marker_start), at + 1)) {
        const unsigned char next = byte_at(file, at + 1);
        // A zero stuffs a data byte 0xFF; a restart marker and fill bytes belong to the scan.
        if (next != 0x00 && next != marker_start && !stands_alone(next)) return at;
    }
    return -1;
}

}  // namespace

bool is_whole_jpeg(QByteArrayView file) {
    if (file.size() < 4 || byte_at(file, 0) != marker_start || byte_at(file, 1) != start_of_image) return false;
    qsizetype at = 2;
    while (at + 1 < file.size()) {
        if (byte_at(file, at) != marker_start) return false;
        const unsigned char marker = byte_at(file, at + 1);
        at += 2;
        if (marker == marker_start) {
            --at;  // a fill byte before the marker
            continue;
        }
        if (marker == end_of_image) return true;
        if (stands_alone(marker)) continue;
        if (at + 2 > file.size()) return false;
        const qsizetype length = byte_at(file, at) << 8 | byte_at(file, at + 1);
        if (length < 2 || at + length > file.size()) return false;
        at += length;
        if (marker == start_of_scan) {
            // Coded data stuffs every 0xFF it holds, so a file that ends in the end marker past a whole first scan
            // head is there to its end: the search through its data is left for those with a trailer.
            if (file.endsWith("\xFF\xD9")) return true;
            at = after_coded_data(file, at);
            if (at < 0) return false;
        }
    }
    return false;
}

}  // namespace pictureledger
