#include "platform/text/delimited.h"

#include <algorithm>
#include <utility>

namespace text {
namespace {

constexpr QChar quote = u'"';

bool needs_quotes(const QString& field, QChar separator) {
    return std::ranges::any_of(field, [&](QChar character) {
        return character == separator || character == quote || character == u'\r' || character == u'\n';
    });
}

/// Takes the quoted text off the front of `rest`. Without a closing quote it runs to the end.
QString take_quoted(QStringView& rest) {
    QString field;
    while (rest.startsWith(quote)) {
        const qsizetype closing = rest.indexOf(quote, 1);
        if (closing < 0) return field.append(std::exchange(rest, {}).sliced(1));
        field += rest.sliced(1, closing - 1);
        rest = rest.sliced(closing + 1);
        if (rest.startsWith(quote)) field += quote;
    }
    return field;
}

}  // namespace

QStringList split_fields(QStringView line, QChar separator) {
    QStringList fields;
    if (line.isEmpty()) return fields;
    while (true) {
        QString field = take_quoted(line);
        const qsizetype end = line.indexOf(separator);
        field += end < 0 ? line : line.first(end);
        fields.append(std::move(field));
        if (end < 0) return fields;
        line = line.sliced(end + 1);
    }
}

QString join_fields(const QStringList& fields, QChar separator, Quoting quoting) {
    QString line;
    for (const QString& field : fields) {
        const bool in_quotes =
            quoting == Quoting::always || (quoting == Quoting::when_needed && needs_quotes(field, separator));
        line += in_quotes ? quoted(field) : field;
        line += separator;
    }
    line.chop(1);
    return line;
}

QString quoted(QString field) {
    return quote + field.replace(quote, QStringLiteral("\"\"")) + quote;
}

}  // namespace text
