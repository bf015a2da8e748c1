#pragma once

#include <functional>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/rows_version.h"
#include "platform/db/statement.h"

namespace db {

struct CatalogueEntries;

/// What stands behind a `Connection`: its attachment, its prepared statements and its open transaction.
class Session {
public:
    Session(Address address, Connection::IfMissing if_missing, MakingWatch* making);

    const Address& address() const { return address_; }
    /// Attaches when there is no attachment or it was lost; but a lost transaction stays lost until it has ended.
    /// `to_write` is for the start of a transaction, whose failure to attach says that nothing was registered.
    Attachment& attachment(bool to_write = false);
    /// Attaches on a thread of its own until `attachment` is asked for.
    void attach_ahead();
    void redirect(Address address);
    void drop_database();
    /// The program's start is over. See `Connection::set_in_use`.
    void set_in_use() { in_use_ = true; }

    /// Runs a statement that is known to be a query, or any statement inside a transaction.
    std::shared_ptr<Statement> execute(const QString& sql, const Values& values);
    /// Executes a statement whose rows are wanted, and fetches the first of them.
    std::shared_ptr<Result> query(const QString& sql, const Values& values);
    Verb verb_of(const QString& sql) const;
    /// Has a result fetched ahead before a change of the schema ends the reader.
    void watch(const std::shared_ptr<Result>& result);

    bool in_transaction() const { return writer_.depth > 0; }
    /// Begins the transaction or a savepoint in it, and returns its depth. A savepoint keeps its undo log.
    int begin(bool undo_log = true);
    /// Once the connection is lost after the commit was sent, what the transaction wrote tells whether it is stored:
    /// see `Transaction::commit`.
    void commit(int depth);
    /// What a registration in the open transaction wrote, as it names it.
    void note_written(Written written) { written_.push_back({std::move(written), writer_.depth}); }
    void roll_back(int depth) noexcept;
    /// Runs `steps` in a transaction of their own, apart from an open one, while no other program does the same.
    void change_schema(const std::function<void()>& steps);

    std::function<void(const QString& sql)> observer;
    std::shared_ptr<CatalogueEntries> catalogue;  ///< Dropped by every definition that runs.
    /// Registrations whose commit was sent as the connection was lost, while the rows have not told whether they are
    /// stored.
    std::vector<Written> unsettled;

private:
    struct Writer {
        isc_tr_handle handle{};
        int depth = 0;
        bool defines = false;  ///< Whether it ran a definition.
    };
    struct Kept {
        std::shared_ptr<Statement> statement;
        quint64 last_use = 0;
    };
    struct WrittenAt {
        Written written;
        int depth = 0;  ///< Of the savepoint that committed it, which a rollback takes back.
    };

    void detach();
    /// Takes the first step of an action. Outside a transaction nothing is lost with the connection, so after a lost
    /// one the step is taken again on a new attachment.
    template <typename Step>
    auto reattaching(Step step);
    std::shared_ptr<Statement> execute_once(const QString& sql, const Values& values);
    isc_tr_handle transaction();
    std::shared_ptr<Statement> prepared(const QString& sql);
    void run_on_savepoint(const char* command, int depth);
    void release_tables();
    /// After the answer to the commit of what `written` names was lost: returns if the rows say it is stored.
    void settle(const std::vector<Written>& written, const Error& loss);

    Address address_;
    Connection::IfMissing if_missing_;
    MakingWatch* making_;
    std::shared_ptr<Attachment> attachment_;
    /// Since an attachment was lost, until the next one is made: a step that cannot attach meanwhile has written
    /// nothing, and says so.
    bool after_outage_ = false;
    /// Since the program's start: a step that cannot attach is then the user's, and has written nothing.
    bool in_use_ = false;
    /// Since a registration became unsettled, until the next attachment: a step that cannot attach meanwhile says
    /// that it cannot tell yet, rather than that nothing was registered.
    bool unsettled_since_loss_ = false;
    std::unordered_map<QString, Kept> statements_;
    quint64 uses_ = 0;
    std::vector<std::weak_ptr<Result>> watched_;
    Writer writer_;
    std::vector<WrittenAt> written_;
    /// Last, so that it is waited for before the rest goes.
    std::future<std::shared_ptr<Attachment>> ahead_;
};

}  // namespace db
