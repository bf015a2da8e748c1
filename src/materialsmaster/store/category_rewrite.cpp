#include "materialsmaster/store/category_rewrite.h"

#include <algorithm>

namespace materialsmaster {
namespace {

/// The names of the keys that a statement of a step takes, as they stand in it without their colon.
const std::vector<QString>& key_names() {
    static const std::vector<QString> names = [] {
        std::vector<QString> names;
        for (int key = 0; key < Rewrite::step_rows; ++key) names.push_back("KEY" + QString::number(key));
        return names;
    }();
    return names;
}

const QString& key_list() {
    static const QString list = [] {
        QStringList places;
        for (const QString& name : key_names()) places << ":" + name;
        return places.join(", ");
    }();
    return list;
}

}  // namespace

/// The first half of the bar is the statements that `run` foresees, each of `parts`, so that a step rewritten in
/// several statements moves it in between.
class Rewrite::Count {
public:
    static constexpr qsizetype parts = 1'000;

    Count(qsizetype planned, const Progress& progress) : planned_{planned}, progress_{progress} {}

    /// Of the statement under way, `done` of `all`.
    void share(qsizetype done, qsizetype all) {
        show(ran_ * parts + std::min(done, all) * parts / std::max(all, qsizetype{1}));
    }
    void ran() {
        ++ran_;
        show(ran_ * parts);
    }
    void end() const { progress_(planned_ * parts, 2 * planned_ * parts); }

private:
    void show(qsizetype done) const { progress_(std::min(done, planned_ * parts), 2 * planned_ * parts); }

    qsizetype planned_;
    const Progress& progress_;
    qsizetype ran_ = 0;
};

void Rewrite::add(db::Connection& shared, Sweep sweep) {
    const qsizetype rows = shared.value("select count(*) from " + sweep.table).big_integer();
    // The last range holds fewer rows, and the rows without a key are a statement of their own.
    planned_ += rows / sweep_rows + 2;
    sweeps_.push_back(std::move(sweep));
}

void Rewrite::run(db::Connection& shared, db::Transaction& tx, const Progress& progress) {
    Count count{std::ssize(steps_) + planned_ + std::ssize(statements_), progress};
    for (const Step& step : steps_) run(shared, tx, step, count);
    for (const Sweep& sweep : sweeps_) run(shared, tx, sweep, count);
    for (const QString& statement : statements_) {
        tx.run(statement);
        count.ran();
    }
    count.end();
}

void Rewrite::run(db::Connection& shared, db::Transaction& tx, const Step& step, Count& count) {
    const db::Rows found =
        shared.rows(QString{"select rdb$db_key from %1 where %2"}.arg(step.table, step.condition), step.values);
    // Every statement names as many keys, so that it is prepared once: the last repeats its last key. The condition
    // is not repeated: the engine would then walk the category's index again for each statement.
    const QString update =
        QString{"update %1 set %2 where rdb$db_key in (%3)"}.arg(step.table, step.assignments, key_list());
    const QString visit = QString{"select count(*) from %1 where rdb$db_key in (%2)"}.arg(step.table, key_list());
    const qsizetype rows = std::ssize(found);
    for (qsizetype first = 0; first < rows; first += step_rows) {
        db::Values keys;
        for (qsizetype key = 0; key < step_rows; ++key)
            keys.push_back({key_names()[key], found[std::min(first + key, rows - 1)].at(0)});
        db::Values values = step.values;
        values.insert(values.end(), keys.begin(), keys.end());
        rewrote(tx.run(update, values), visit, std::move(keys));
        count.share(first + step_rows, rows);
    }
    count.ran();
}

void Rewrite::run(db::Connection& shared, db::Transaction& tx, const Sweep& sweep, Count& count) {
    const QString visit = QString{"select count(*) from %1 where "}.arg(sweep.table);
    const auto rewrite = [&](const QString& range, const db::Values& ends) {
        db::Values values = sweep.values;
        values.insert(values.end(), ends.begin(), ends.end());
        rewrote(tx.run(sweep.rewrite + " and " + range, values), visit + range, ends);
        count.ran();
    };
    // A range ends at the key that lies `sweep_rows` rows on, and takes all rows of that key.
    QString lower = sweep.key + " is not null";
    db::Values from;
    while (const auto end = shared.first(QString{"select first 1 skip %1 %2 from %3 where %4 order by %2"}.arg(
                                             QString::number(sweep_rows - 1), sweep.key, sweep.table, lower),
                                         from)) {
        db::Values ends = from;
        ends.push_back({"KEY_TO", end->at(0)});
        rewrite(lower + " and " + sweep.key + " <= :KEY_TO", ends);
        lower = sweep.key + " > :KEY_FROM";
        from = {{"KEY_FROM", end->at(0)}};
    }
    rewrite(lower, from);
    rewrite(sweep.key + " is null", {});
}

void Rewrite::rewrote(int rows, QString visit, db::Values values) {
    if (rows > 0) visits_.push_back({.sql = std::move(visit), .values = std::move(values)});
}

void Rewrite::collect(db::Connection& shared, const Progress& progress) {
    const qsizetype visits = std::ssize(visits_);
    try {
        // Collecting changes the pages that held the old versions, and a connection writes a changed page only as it
        // needs the room or ends: left in this one's cache, they were written by the next statement here, and the
        // first search after a renumbering of every line wrote 1,700 pages. This one ends with the registration.
        db::Connection collector{shared.address()};
        for (qsizetype visit = 0; visit < visits; ++visit) {
            collector.value(visits_[visit].sql, visits_[visit].values);
            progress(visits + visit + 1, 2 * visits);
        }
    } catch (const db::Error&) {
    }
    progress(1, 1);
}

}  // namespace materialsmaster
