#include "materialsmaster/store/category_rewrite.h"

#include <algorithm>

namespace materialsmaster {

void Rewrite::add(db::Connection& shared, Sweep sweep) {
    const qsizetype rows = shared.value("select count(*) from " + sweep.table).big_integer();
    // The last range holds fewer rows, and the rows without a key are a statement of their own.
    planned_ += rows / sweep_rows + 2;
    sweeps_.push_back(std::move(sweep));
}

void Rewrite::run(db::Connection& shared, db::Transaction& tx, const Progress& progress) {
    const qsizetype planned = std::ssize(steps_) + planned_;
    const auto ran = [&] {
        ++ran_;
        progress(std::min(ran_, planned), 2 * planned);
    };
    for (const Step& step : steps_) {
        rewrote(tx.run(step.rewrite, step.values), step.visit, step.visit_values);
        ran();
    }
    for (const Sweep& sweep : sweeps_) run(shared, tx, sweep, ran);
    progress(planned, 2 * planned);
}

void Rewrite::run(db::Connection& shared, db::Transaction& tx, const Sweep& sweep, const std::function<void()>& ran) {
    const QString visit = QString{"select count(*) from %1 where "}.arg(sweep.table);
    const auto rewrite = [&](const QString& range, const db::Values& ends) {
        db::Values values = sweep.values;
        values.insert(values.end(), ends.begin(), ends.end());
        rewrote(tx.run(sweep.rewrite + " and " + range, values), visit + range, ends);
        ran();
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
    if (rows > 0) visits_.push_back({.visit = std::move(visit), .visit_values = std::move(values)});
}

void Rewrite::collect(db::Connection& shared, const Progress& progress) {
    const qsizetype visits = std::ssize(visits_);
    try {
        const db::Transaction after_the_commit{shared};
        for (qsizetype visit = 0; visit < visits; ++visit) {
            shared.value(visits_[visit].visit, visits_[visit].visit_values);
            progress(visits + visit + 1, 2 * visits);
        }
    } catch (const db::Error&) {
    }
    progress(1, 1);
}

}  // namespace materialsmaster
