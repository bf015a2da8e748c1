#pragma once

#include "platform/db/connection.h"
#include "platform/db/rows_version.h"

namespace db {

/// The writes of one user action: all of them, or none. It rolls back unless it is committed.
/// Inside another one it is a savepoint: leaving it uncommitted undoes only its own writes, and only the outermost
/// commit is final.
class Transaction {
public:
    /// Whether the engine logs each write so that a rollback can undo it. Without the log a transaction of very many
    /// writes costs less per write, and a rollback undoes them by their record versions instead, all the same. A
    /// savepoint keeps the log of the transaction around it.
    enum class UndoLog { kept, none };

    explicit Transaction(Connection& connection, UndoLog undo_log = UndoLog::kept);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    /// Returns the number of rows changed.
    int run(const QString& sql, const Values& parameters = {});

    // Table and column names come from the program, never from input.
    void insert(const QString& table, const Values& values);
    /// Sets `values` in the rows whose columns equal `key`, and returns their number.
    int update(const QString& table, const Values& values, const Values& key);
    /// Updates the rows of `key`, or inserts `key` and `values` when there is none.
    void update_or_insert(const QString& table, const Values& values, const Values& key);
    /// The next value of a generator.
    int next_id(const QString& generator);

    void commit();
    /// Commits a registration that wrote the record of `sets`, and returns their version as it left them: what the next
    /// registration of this PC must find. `new_number` is the number of a new record that it drew.
    /// Should the connection be lost once the outermost commit was sent, the rows of the last registration that it
    /// holds tell whether it is stored. Stored, the commit returns as any does; not stored, it fails as a lost
    /// connection that registered nothing. While the database cannot be reached it fails as `Error::Kind::unsettled`,
    /// and the connection keeps what was written, to be found later as this PC's own (`expect_version`, `are_own`,
    /// `own_new_record`). A transaction that names no rows fails as unsettled at once.
    Value commit(std::span<const RowSet> sets, const Value& new_number = null);

private:
    Session& open_session();

    Connection& connection_;
    Session& session_;
    int depth_ = 0;
    bool open_ = true;
};

/// "insert into T (A, B) values (:A, :B)": one statement for many rows of a wide table. A column that a row gives no
/// value stays NULL.
QString insert_statement(const QString& table, const QStringList& columns);
/// "update T set A = :A, B = :B where `condition`": sets `values`, each column once, in the rows of the condition.
QString update_statement(const QString& table, const Values& values, const QString& condition);

}  // namespace db
