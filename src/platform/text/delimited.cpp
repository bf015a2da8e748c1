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

bool is_line_end(QChar character) {
    return character == u'\r' || character == u'\n';
}

/// A tab is the separator of a tab-separated file and a character of a field in any other.
bool is_stray_control(QChar character) {
    return character < u' ' && character != u'\t';
}

/// CR LF counts once.
int line_ends_in(QStringView text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) ++count;
    }
    return count;
}

/// Where the quoted text that opens at `open` closes, or -1 when no quote does. Two quotes stand for one.
qsizetype closing_quote(QStringView text, qsizetype open) {
    qsizetype at = text.indexOf(quote, open + 1);
    while (at >= 0 && at + 1 < text.size() && text[at + 1] == quote) at = text.indexOf(quote, at + 2);
    return at;
}

/// Hands each record to `take`, with whether it holds a tab outside quotes, until `take` answers false. A quote opens
/// a quoted field where `separates` has just started one.
template <typename Separates, typename Take>
void cut_records(QStringView text, Separates separates, Take take) {
    const qsizetype size = text.size();
    int line = 1;
    int record_line = 1;
    qsizetype start = 0;
    qsizetype at = 0;
    bool field_start = true;
    bool tab_outside_quotes = false;
    while (at < size) {
        const QChar character = text[at];
        if (field_start && character == quote) {
            if (const qsizetype closing = closing_quote(text, at); closing >= 0) {
                line += line_ends_in(text.sliced(at, closing - at));
                at = closing + 1;
                field_start = false;
                continue;
            }
        }
        if (is_line_end(character)) {
            if (!take(Record{record_line, text.sliced(start, at - start).toString()}, tab_outside_quotes)) return;
            at += character == u'\r' && at + 1 < size && text[at + 1] == u'\n' ? 2 : 1;
            record_line = ++line;
            start = at;
            field_start = true;
            tab_outside_quotes = false;
            continue;
        }
        tab_outside_quotes = tab_outside_quotes || character == u'\t';
        field_start = separates(character);
        ++at;
    }
    if (start < size) take(Record{record_line, text.sliced(start).toString()}, tab_outside_quotes);
}

/// Known by the first line that holds anything, where a quote may open after a comma or a tab.
QChar separator_of(QStringView text) {
    QChar separator = u',';
    cut_records(
        text, [](QChar character) { return character == u',' || character == u'\t'; },
        [&](const Record& record, bool tab_outside_quotes) {
            if (record.text.isEmpty()) return true;
            if (tab_outside_quotes) separator = u'\t';
            return false;
        });
    return separator;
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

void skip_stray_controls(QStringView& rest) {
    while (!rest.isEmpty() && is_stray_control(rest.front())) rest = rest.sliced(1);
}

}  // namespace

DelimitedText split_records(QStringView text) {
    DelimitedText delimited{.separator = separator_of(text)};
    cut_records(
        text, [separator = delimited.separator](QChar character) { return character == separator; },
        [&](Record&& record, bool) {
            delimited.records.push_back(std::move(record));
            return true;
        });
    return delimited;
}

QStringList split_fields(QStringView line, QChar separator, Controls controls) {
    const bool controls_separate = controls == Controls::separate;
    if (controls_separate) {
        skip_stray_controls(line);
        while (!line.isEmpty() && is_stray_control(line.back())) line.chop(1);
    }
    const auto ends_field = [&](QChar character) {
        return character == separator || (controls_separate && is_stray_control(character));
    };
    QStringList fields;
    if (line.isEmpty()) return fields;
    while (true) {
        QString field = take_quoted(line);
        const qsizetype end = std::ranges::find_if(line, ends_field) - line.begin();
        field += line.first(end);
        fields.append(std::move(field));
        if (end == line.size()) return fields;
        line = line.sliced(end);
        if (!controls_separate) {
            line = line.sliced(1);
            continue;
        }
        skip_stray_controls(line);
        if (line.startsWith(separator)) line = line.sliced(1);
        skip_stray_controls(line);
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
