#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

#include "platform/db/connection.h"

namespace db {

struct StoredRow {
    Row row;
    Value place;  ///< Where the engine keeps the row. In a table without a key nothing else tells equal rows apart.
};
/// Fetching more rows leaves the references to earlier ones valid.
using StoredRows = std::deque<StoredRow>;

/// The statements behind a dataset that edits a table.
class DatasetTable {
public:
    DatasetTable(Connection& connection, QString name, QString order_by);

    StoredRows read_all();
    /// Known once `read_all` has run.
    std::shared_ptr<const Columns> columns() const { return columns_; }

    // A row that is gone is an `Error`. The writes return the row as it is stored afterwards.
    StoredRow read(const StoredRow& stored);
    StoredRow insert(const Values& values);
    StoredRow update(const StoredRow& stored, const Values& changes);
    void remove(const StoredRow& stored);

private:
    struct Condition {
        QString sql;
        Values parameters;
    };

    static Condition at_place(const Value& place);
    Condition identify(const StoredRow& stored) const;
    QString select() const;
    StoredRow read(const Condition& condition);
    StoredRow split(const Row& selected) const;

    Connection& connection_;
    QString name_;
    QStringList key_;
    QString order_by_;
    std::shared_ptr<const Columns> columns_;
};

}  // namespace db
