#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/connection.h"

namespace db {

/// The tables, generators and indexes of a database, by their names in upper case.
struct CatalogueEntries {
    QHash<QString, std::vector<Column>> tables;
    QSet<QString> generators;
    QSet<QString> indexes;
    QSet<QString> commented;  ///< Tables that carry a comment, such as the mark of their first rows.
    /// Tables that a stop left half made, without the format that their rows need: they hold none, and are not
    /// among `tables`, so that they are made again.
    QSet<QString> half_made;
};

/// That the database lacks these steps of the schema and the account may not take them.
Error outdated_schema(const QStringList& missing_steps);

/// What a connection knows of its schema. It is read once, and afterwards only in part: where something seems missing.
class Catalogue {
public:
    explicit Catalogue(Connection& connection);

    const CatalogueEntries* operator->() const { return entries_.get(); }
    /// Reads again what bears this name, which another program may have changed.
    void refresh(const QString& name);
    /// Has the connection read everything again at the next question.
    void forget();

    /// Runs the definitions that `missing_steps` asks for. It is asked again once it is this program's turn, since
    /// another may just have taken the same steps. Returns whether any ran. An account that does not own the schema
    /// takes none: it is refused with `outdated_schema`.
    bool complete(const QString& name, const std::function<QStringList()>& missing_steps);

private:
    /// Takes away what a creation of a table that was stopped half way left behind, which would fail the next one:
    /// a half-made table that `steps` create again, and the pages of one that the catalogue no longer has.
    void clear_remains(const QStringList& steps);

    Connection& connection_;
    std::shared_ptr<CatalogueEntries> entries_;
};

}  // namespace db
