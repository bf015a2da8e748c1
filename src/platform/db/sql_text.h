#pragma once

#include <QString>
#include <QStringList>

// The little that the layer has to understand of SQL. Quotes and comments are respected throughout.

namespace db {

enum class Verb { select, write, definition };

/// A statement taken apart at its named parameters: `pieces` has one entry more than `parameters`.
struct ParsedSql {
    Verb verb = Verb::select;
    bool is_block = false;  ///< EXECUTE BLOCK or EXECUTE PROCEDURE.
    QStringList pieces;
    QStringList parameters;
};

/// In a definition and in the body of an EXECUTE BLOCK, ":NAME" is a variable and stays.
ParsedSql parse_sql(const QString& sql);

/// The trimmed parts between the separators that stand outside parentheses, without comments and empty parts.
QStringList split_sql(const QString& sql, QChar separator);

}  // namespace db
