#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/error.h"
#include "platform/db/row.h"

namespace db {

class MakingWatch;
class Result;
class Session;

/// Where a database is, and the account that opens it.
struct Address {
    QString server;  ///< "host" or "host/port"; empty for a file that the embedded engine opens.
    QString path;
    QString user;
    QString password;
    QString named_in;  ///< The file that names this location, if one does, such as "NET.TXT".
    /// The database as the user knows it, where a program makes it under another name until it is whole; empty where
    /// that is `path`. A database that cannot be made is named by it.
    QString known_as;
    /// Whether the account may change the schema. A file that the embedded engine opens is its own; on a server only
    /// the owner of the database may, and every other account has the data rights alone.
    bool owns_schema = true;
    /// The pages that the embedded engine keeps of the file in memory while it is open, 0 for its default. A server's
    /// cache is the server's own setting.
    int cache_pages = 0;

    /// From a line such as "..\HOLVENTA.FDB" or "server:c:\data\HOLVENTA.FDB". A local path is resolved. An account on
    /// a server is not taken for the owner.
    static Address parse(const QString& location, const QString& user, const QString& password);
};

/// The rows of a query, fetched as they are asked for. Commits on its connection do not close it.
class Cursor {
public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    std::shared_ptr<const Columns> columns() const;
    std::optional<Row> next();

private:
    friend class Connection;
    explicit Cursor(std::shared_ptr<Result> result);
    std::shared_ptr<Result> result_;
};

/// One database. It attaches at first use, and again at the first use after a lost connection.
///
/// SQL names its parameters (":CD"); one that is given no value is NULL, a value that it does not name is ignored, and
/// a value is converted to the type of its parameter (a blank text is NULL as a number or date). Of two values with
/// one name the last counts. Statements are prepared once and kept. A read sees what the open `Transaction` has
/// written, and otherwise all that is committed at that moment. Every failure throws `Error`.
class Connection {
public:
    enum class IfMissing { fail, create };

    /// A `making` watch hears what it makes of a file that was missing.
    explicit Connection(Address address, IfMissing if_missing = IfMissing::fail, MakingWatch* making = nullptr);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// Attaches now, to learn at once whether the database can be reached.
    void connect();
    /// Begins to attach on a thread of its own, for a program that has other work to do meanwhile. The first use waits
    /// for it, and meets its failure as it would its own. Not for a file that is made when missing: that is told here.
    void connect_ahead();
    const Address& address() const;
    /// The program's start, which is told only that the database cannot be reached, is over: from now on every step on
    /// a server that cannot reach it is the user's, and says that nothing of it was registered.
    void set_in_use();
    /// Leads to another database from now on. A cursor that is open goes on reading the former one.
    void redirect(Address address);
    /// Removes the database, for one that was made in vain. It fails while another connection uses it.
    void drop_database();

    Rows rows(const QString& sql, const Values& parameters = {});
    std::optional<Row> first(const QString& sql, const Values& parameters = {});
    /// The first column of the first row; NULL when there is no row.
    Value value(const QString& sql, const Values& parameters = {});
    /// A cursor opened inside a `Transaction` takes all its rows at once, since they may be gone afterwards.
    Cursor open(const QString& sql, const Values& parameters = {});

    /// A write that is a whole action: a `Transaction` of this one statement. Returns the number of rows changed.
    int run(const QString& sql, const Values& parameters = {});

    bool in_transaction() const;

    /// Is told each statement before it runs, and "commit" before each commit. It fails the step by throwing.
    void set_observer(std::function<void(const QString& sql)> observer);

private:
    friend class Catalogue;
    friend class Transaction;
    friend class UnsettledOf;
    std::unique_ptr<Session> session_;
};

}  // namespace db
