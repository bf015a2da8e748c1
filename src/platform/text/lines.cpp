#include "platform/text/lines.h"

#include <QStringDecoder>

#include "platform/text/cp932.h"

namespace text {

QString decode_file(QByteArrayView bytes) {
    constexpr QChar end_of_file = u'\x1A';
    const auto marked = QStringConverter::encodingForData(bytes);
    QString text = marked ? fold(QStringDecoder{*marked}.decode(bytes)) : decode(bytes);
    if (text.endsWith(end_of_file)) text.chop(1);
    return text;
}

QStringList split_lines(QStringView text) {
    QStringList lines;
    const char16_t* start = text.utf16();
    const char16_t* const end = start + text.size();
    while (start != end) {
        const char16_t* stop = start;
        while (stop != end && *stop != u'\r' && *stop != u'\n') ++stop;
        lines.append(QStringView{start, stop}.toString());
        if (stop != end && *stop == u'\r') ++stop;
        if (stop != end && *stop == u'\n') ++stop;
        start = stop;
    }
    return lines;
}

QString join_lines(const QStringList& lines) {
    const QString line_end = QStringLiteral("\r\n");
    return lines.isEmpty() ? QString{} : lines.join(line_end) + line_end;
}

}  // namespace text
