#pragma once

#include <vector>

#include "materialsmaster/store/registration.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace materialsmaster {

/// A statement of a renumbering: what it sets in which rows of a table.
struct Step {
    QString table;
    QString assignments;  ///< As they follow "set".
    QString condition;    ///< As it follows "where".
    db::Values values;
};

/// A statement over a whole table, run on a few thousand rows at a time in the order of a key. Where most codes move,
/// the rows of each code lie on nearly every page of the table: a statement a code would read and write every page
/// again for each code, many more than the engine keeps at hand, where this writes each page once.
struct Sweep {
    QString table;
    QString key;      ///< Has an index.
    QString rewrite;  ///< Ends in its conditions, to which the range of keys is added.
    db::Values values;
};

/// The statements of a renumbering, each of at most some thousands of rows so that the bar moves between them, and
/// what collects the old versions of the rewritten rows afterwards. Left to themselves, those are collected by
/// whichever statement reads the rows next: the next user's first search through a million past lines would take
/// many times as long as it does.
class Rewrite {
public:
    /// The rows of one statement of a sweep, at most. An index entry and a record each are read to find its end.
    static constexpr int sweep_rows = 4'000;
    /// The rows of a step that one statement rewrites, at most. A step's rows are found before any of them moves,
    /// so that codes that change places among themselves can move a share at a time. The engine compares each row
    /// that it fetches by key with every key of the list, so a long list costs more than its statements save.
    static constexpr int step_rows = 100;

    void add(Step step) { steps_.push_back(std::move(step)); }
    /// Counts the table's rows, so that the bar knows how far the sweep goes.
    void add(db::Connection& shared, Sweep sweep);
    /// A statement after all steps and sweeps, whose rows need no collecting.
    void then(QString statement) { statements_.push_back(std::move(statement)); }

    /// The bar counts the statements, and the second half of it is left to `collect`.
    void run(db::Connection& shared, db::Transaction& tx, const Progress& progress);

    /// After the commit: a read of a row whose old versions no transaction can see any more drops them, and their
    /// index entries with them. It reads through a connection of its own, whose transactions begin after the commit,
    /// and which writes the pages that the dropping changed as it ends. The registration is done by then, so a lost
    /// connection only leaves the rest to the next reader, as before.
    void collect(db::Connection& shared, const Progress& progress);

private:
    /// What the bar has reached, in parts of a statement.
    class Count;
    /// A read that visits what a statement rewrote once it is committed.
    struct Visit {
        QString sql;
        db::Values values;
    };

    /// Finds the step's rows, then rewrites them `step_rows` at a time through their record keys.
    void run(db::Connection& shared, db::Transaction& tx, const Step& step, Count& count);
    /// Runs the sweep's statement on each range of keys in turn, which a walk through the key's index finds as it
    /// goes, and last on the rows without a key.
    void run(db::Connection& shared, db::Transaction& tx, const Sweep& sweep, Count& count);
    /// Keeps the read that visits what a statement rewrote, unless it rewrote nothing.
    void rewrote(int rows, QString visit, db::Values values);

    std::vector<Step> steps_;
    std::vector<Sweep> sweeps_;
    std::vector<QString> statements_;
    qsizetype planned_ = 0;  ///< The statements of the sweeps that the bar foresees.
    std::vector<Visit> visits_;
};

}  // namespace materialsmaster
