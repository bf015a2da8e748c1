#pragma once

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/engine.h"
#include "platform/db/status.h"

namespace db {

/// One stay in a database, from attaching until detaching or the loss of the connection.
class Attachment {
public:
    enum class Purpose { reading, writing };

    /// A `making` watch hears of the file, should it be missing and made.
    Attachment(const Address& address, Connection::IfMissing if_missing, MakingWatch* making);
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment();

    isc_db_handle* handle() { return &handle_; }
    bool is_lost() const { return lost_; }
    /// Whether it created its file, which was missing.
    bool made_the_file() const { return made_the_file_; }
    /// Throws for a call that failed.
    void check(const Status& status);

    /// Without an undo log a rollback undoes the writes by their record versions: slower, and as complete.
    isc_tr_handle begin(Purpose purpose, bool undo_log = true);
    /// Begins to write once no other program is changing the schema, and keeps the others waiting until it ends.
    isc_tr_handle begin_schema_change();
    /// For a command without parameters or a result.
    Status run(isc_tr_handle transaction, const char* sql);
    void commit(isc_tr_handle& transaction);
    /// A connection that cannot even roll back is given up, which rolls back as well.
    void roll_back(isc_tr_handle& transaction) noexcept;
    void give_up() { lost_ = true; }

    /// The transaction of all reads outside a write. It sees every commit, and keeps no old row versions alive.
    isc_tr_handle reader();
    /// Lets go of the tables that were read, so that they can be changed.
    void end_reader();
    /// Removes the database, which ends the attachment.
    void drop();

private:
    QString file_;   ///< As it was attached.
    QString known_;  ///< As the user knows it.
    std::optional<FileClaim> claim_;
    isc_db_handle handle_{};
    isc_tr_handle reader_{};
    bool lost_ = false;
    bool made_the_file_ = false;
    bool on_server_ = false;
};

}  // namespace db
