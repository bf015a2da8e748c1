#pragma once

#include <map>
#include <optional>
#include <vector>

#include "materialsmaster/store/category_rewrite.h"
#include "materialsmaster/store/registration.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace materialsmaster {

/// A table with a major and a middle code.
struct CodedTable {
    QString name;
    QString major;
    QString middle;
    QString work_type;  ///< Where there is one, it counts, and the two codes are split from it afresh.
    QString index;  ///< By the work type, or else by major and middle code: only the rows of the codes that move are
                    ///< visited.
    QString key;    ///< Of a past line's document, with an index: the order in which a sweep takes the table.
};

/// Adds the indexes by category or work type through which a registration finds the rows whose codes move.
void ensure_category_indexes(db::Connection& shared);

/// The way from old codes to new ones, and the plan of the statements that take every table there: which codes move,
/// in which order, and which tables are swept in the order of their documents instead.
class Renumbering {
public:
    /// Of the middle categories of `major`, or without one of the major categories.
    explicit Renumbering(std::optional<int> major = {}) : major_{major} {}

    /// Returns whether the category takes over the rows of `old_code`. Code 0 means "not set", and of two categories
    /// with one code the first takes all.
    bool add(int old_code, int new_code) { return old_code > 0 && new_codes_.emplace(old_code, new_code).second; }

    /// All rows of a small table in one statement.
    void apply(db::Transaction& tx, const CodedTable& table) const { tx.run(update(table), parameters()); }

    /// The rows of every table that carries the codes, in steps that `rewrite` runs.
    void plan_everywhere(Rewrite& rewrite, db::Connection& shared, PastLines past_lines) const;

private:
    /// The codes above 0 that a table holds, and those of them that change.
    struct HeldCodes {
        std::vector<int> moving;
        qsizetype held = 0;

        /// Whether most codes move: then the rows that move lie on nearly every page of a table of past lines, and a
        /// sweep writes each page once.
        bool most_move() const { return 2 * std::ssize(moving) > held; }
    };

    int new_code(int old_code) const;

    /// The moving codes in an order in which each moves only into a code that none of the rows still to move hold, so
    /// that a statement never takes rows that one before it has moved. Codes that change places among themselves move
    /// together.
    std::vector<std::vector<int>> in_moving_order(const std::vector<int>& moving) const;

    /// The rows of a table with an index by category, as steps in that order: a million past lines are not all looked
    /// at to move a few, or none when no code changes. A step is the rows of one code, or of codes that change places
    /// together, and for the majors of one middle code in it.
    void plan_moving(Rewrite& rewrite, db::Connection& shared, const CodedTable& table,
                     const std::vector<int>& moving) const;

    /// The middle codes that rows of a major hold, each found through the index at once, and none if some have none.
    std::vector<std::optional<int>> middles_of(db::Connection& shared, const CodedTable& table, int major) const;

    /// A table with a work type moves the rows of each moving code through its index, as those of the categories do,
    /// by the range of work types that the code spans. The rows of a removed middle category, whose work type lies in
    /// another major's range, and those whose work type keeps its code, where only the split codes may need mending,
    /// are a statement of their own.
    void plan_work_types(Rewrite& rewrite, const CodedTable& table, const std::vector<int>& moving) const;

    /// The codes of the work types above 0 that the table holds, each found through the index at once.
    HeldCodes held_work_type_codes(db::Connection& shared, const CodedTable& table) const;

    /// The codes above 0 that the table holds: each next one is found through the index at once. Its lower bound is
    /// inclusive: the engine would read every row of the last code to pass over them.
    HeldCodes held_codes(db::Connection& shared, const CodedTable& table) const;

    QString code_of(const CodedTable& table) const { return major_ ? table.middle : table.major; }
    QString scope_of(const CodedTable& table) const { return major_ ? table.major + " = :MAJOR and " : ""; }

    db::Values parameters() const;

    /// The expression of the new code for that of an old one.
    QString renumbered(const QString& code) const;

    /// Every row of the table that the renumbering changes, as one step.
    Step step_of(const CodedTable& table) const;

    QString update(const CodedTable& table) const;

    Step work_type_step(const CodedTable& table) const;

    /// The work types that the renumbering changes, as ranges of the composite code: for the majors those above 99,
    /// for the middles those of the major, each without the runs of codes that stay. The codes are small integers.
    std::vector<std::pair<int, int>> moving_work_types() const;

    QString work_type_moves(const CodedTable& table) const;

    std::optional<int> major_;
    std::map<int, int> new_codes_;
};

}  // namespace materialsmaster
