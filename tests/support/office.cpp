#include "support/office.h"

#include <QScopeGuard>

#include "platform/report/painting.h"
#include "support/login.h"

namespace test {

Office::Office(Contents contents) : Site{contents} {
    log_in(shared());
}

Office::~Office() {
    quit();
    for (const report::Recorder::Job& job : printer.jobs) {
        const QString path = picture_path("paper", "pdf");
        if (!path.isEmpty()) report::write_pdf(job.document, path);
    }
}

QStringList Office::rows(const QString& sql, const db::Values& parameters) {
    return rows_as_text(shared(), sql, parameters);
}

int Office::fail_each_write(db::Connection& database, const std::function<void()>& action,
                            const std::function<void()>& check, const Failing& failing) {
    return fail_each_write([&]() -> db::Connection& { return database; }, action, check, failing);
}

int Office::fail_each_write(const std::function<db::Connection&()>& open, const std::function<void()>& action,
                            const std::function<void()>& check, const Failing& failing) {
    for (int failures = 0;; ++failures) {
        db::Connection& database = open();
        auto stop_observing = qScopeGuard([&] { database.set_observer({}); });
        int writes = 0;
        QString failed;
        const std::size_t mark = expectations_made();
        database.set_observer([&](const QString& sql) {
            if (sql.trimmed().startsWith("select", Qt::CaseInsensitive)) return;
            const bool fails = writes++ == failures || (failing.at_each_attempt && sql == failed);
            if (!fails) return;
            failed = sql;
            forget_expectations(mark);
            failing.message.isEmpty() ? expect_error() : expect_message(failing.message);
            if (!failing.question.isEmpty()) expect_question(failing.question, Answer::no);
            throw db::Error{db::Error::Kind::other, "書き込みの失敗"};
        });
        action();
        stop_observing.dismiss();
        database.set_observer({});  // `check` may end the program
        if (writes <= failures) {
            // An action that writes nothing where it is watched would pass without a single failure.
            EXPECT_GT(failures, 0) << "the action made no write to the database that fails";
            return failures;
        }
        SCOPED_TRACE("after a failure of write " + std::to_string(failures + 1));
        check();
    }
}

QStringList rows_as_text(db::Connection& database, const QString& sql, const db::Values& parameters) {
    QStringList lines;
    for (const db::Row& row : database.rows(sql, parameters)) {
        QStringList cells;
        for (const auto& [name, value] : row.values()) cells << (value.is_null() ? "NULL" : value.text());
        lines << cells.join('|');
    }
    return lines;
}

}  // namespace test
