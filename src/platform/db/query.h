#pragma once

#include <QStringList>

#include "platform/db/dataset.h"

namespace db {

/// A column of a list and its direction. The column comes from the program, never from input.
struct SortOrder {
    QString column;
    bool descending = false;

    QString sql() const { return descending ? column + " desc" : column; }
};

/// A search whose conditions depend on what the user has filled in.
class Query {
public:
    explicit Query(QString select) : select_{std::move(select)} {}

    /// All conditions must hold; an "or" stays inside its own.
    Query& where(const QString& condition, const Values& parameters = {});
    /// One of the columns contains the text, unless that is empty. A "%" or "_" in it is a character searched for.
    Query& where_contains(const QStringList& columns, const QString& text);
    Query& order_by(const QString& columns);

    QString sql() const;
    const Values& parameters() const { return parameters_; }

    /// A failure leaves the list empty, rather than showing the hits of an earlier search.
    void open(Dataset& list) const;
    Rows rows(Connection& connection) const { return connection.rows(sql(), parameters_); }

private:
    QString select_;
    QStringList conditions_;
    QString order_;
    Values parameters_;
};

// Patterns for LIKE.
inline QString containing(const QString& text) {
    return '%' + text + '%';
}
inline QString starting_with(const QString& text) {
    return text + '%';
}
inline QString ending_with(const QString& text) {
    return '%' + text;
}

/// What LIKE reads as the text itself, under `like_escape`.
QString literally(QString text);
inline const QString like_escape = QStringLiteral(" escape '\\'");

}  // namespace db
