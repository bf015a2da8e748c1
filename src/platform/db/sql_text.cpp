#include "platform/db/sql_text.h"

#include <algorithm>

namespace db {
namespace {

bool is_word_character(QChar character) {
    return character.isLetterOrNumber() || character == '_' || character == '$';
}

bool is_comment(QStringView token) {
    return token.startsWith(u"--") || token.startsWith(u"/*");
}

bool is_word(QStringView token, QStringView word) {
    return token.compare(word, Qt::CaseInsensitive) == 0;
}

/// Takes a comment, a quotation, a word, a ":NAME" or else one character from the front of `rest`.
QStringView take_token(QStringView& rest) {
    const auto through = [&](QStringView end, qsizetype from) {
        const qsizetype found = rest.indexOf(end, from);
        return found < 0 ? rest.size() : found + end.size();
    };
    qsizetype length = 1;
    if (rest.startsWith(u"--")) {
        length = through(u"\n", 2);
    } else if (rest.startsWith(u"/*")) {
        length = through(u"*/", 2);
    } else if (rest[0] == '\'' || rest[0] == '"') {
        length = through(rest.first(1), 1);
    } else if (rest[0] == ':' || is_word_character(rest[0])) {
        while (length < rest.size() && is_word_character(rest[length])) ++length;
    }
    const QStringView token = rest.first(length);
    rest = rest.sliced(length);
    return token;
}

int change_of_depth(QStringView token) {
    return (token[0] == '(') - (token[0] == ')');
}

QStringView first_word(QStringView sql) {
    while (!sql.isEmpty()) {
        const QStringView token = take_token(sql);
        if (is_word_character(token[0])) return token;
    }
    return {};
}

Verb verb_of(QStringView word) {
    static constexpr QStringView definitions[] = {u"create",  u"alter", u"drop",  u"recreate",
                                                  u"comment", u"set",   u"grant", u"revoke"};
    if (is_word(word, u"select") || is_word(word, u"with")) return Verb::select;
    const bool defines = std::ranges::any_of(definitions, [&](QStringView known) { return is_word(word, known); });
    return defines ? Verb::definition : Verb::write;
}

}  // namespace

ParsedSql parse_sql(const QString& sql) {
    const QStringView word = first_word(sql);
    ParsedSql parsed{.verb = verb_of(word), .is_block = is_word(word, u"execute"), .pieces = {QString{}}};
    bool names_parameters = parsed.verb != Verb::definition;
    int depth = 0;
    for (QStringView rest = sql; !rest.isEmpty();) {
        const QStringView token = take_token(rest);
        depth += change_of_depth(token);
        if (parsed.is_block && depth == 0 && is_word(token, u"as")) names_parameters = false;
        if (names_parameters && token[0] == ':' && token.size() > 1) {
            parsed.parameters << token.sliced(1).toString().toUpper();
            parsed.pieces << QString{};
        } else {
            parsed.pieces.last() += is_comment(token) ? QStringView{u" "} : token;
        }
    }
    return parsed;
}

QStringList split_sql(const QString& sql, QChar separator) {
    QStringList parts{QString{}};
    int depth = 0;
    for (QStringView rest = sql; !rest.isEmpty();) {
        const QStringView token = take_token(rest);
        depth += change_of_depth(token);
        if (depth == 0 && token[0] == separator) {
            parts << QString{};
        } else {
            parts.last() += is_comment(token) ? QStringView{u" "} : token;
        }
    }
    for (QString& part : parts) part = part.trimmed();
    parts.removeIf([](const QString& part) { return part.isEmpty(); });
    return parts;
}

}  // namespace db
