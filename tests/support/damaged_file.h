#pragma once

#include <QFile>

#include "platform/db/connection.h"

namespace test {

/// Blanks the index pages of a table in a database that nobody has open, as writes that never reached the disk leave
/// them. Returns how many there were.
inline int blank_index_pages(const QString& path, const QString& table) {
    const qint64 relation =
        db::Connection{{.path = path}}
            .value("select RDB$RELATION_ID from RDB$RELATIONS where RDB$RELATION_NAME = :TABLE", {{"TABLE", table}})
            .integer();
    constexpr qint64 page_size = 8192;
    constexpr char index_page = 7;
    QFile file{path};
    if (!file.open(QFile::ReadWrite)) return 0;
    int blanked = 0;
    for (qint64 page = 1; page * page_size < file.size(); ++page) {
        file.seek(page * page_size);
        // The page's type comes first; an index page names its table after its header and three page numbers.
        const QByteArray header = file.read(32);
        const int owner = static_cast<unsigned char>(header[28]) | static_cast<unsigned char>(header[29]) << 8;
        if (header[0] != index_page || owner != relation) continue;
        file.seek(page * page_size);
        file.write(QByteArray(page_size, '\0'));
        ++blanked;
    }
    return blanked;
}

}  // namespace test
