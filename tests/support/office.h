#pragma once

#include <gmock/gmock.h>

#include "platform/report/recorder.h"
#include "platform/system/programs.h"
#include "support/driver.h"
#include "support/site.h"

namespace test {

/// How an action meets a failed write.
struct Failing {
    /// An action that tries again meets the failed statement at each attempt, as it would a lasting fault.
    bool at_each_attempt = false;
    /// What the action says of the failure, when it is not an error message.
    QString message = {};
    /// What it asks after the failure, to be answered no.
    QString question = {};
};

/// Where a program's test takes place: a fresh site with its administrator logged in, the driver, and what the program
/// starts and prints.
class Office : public Site, public Driver {
public:
    explicit Office(Contents contents = Contents::empty);
    ~Office() override;

    /// Rows of the shared database as text, for comparing: "101|木材|NULL".
    QStringList rows(const QString& sql, const db::Values& parameters = {});

    /// Runs `action` again and again, with the first of its writes to `database` failing, then the second, and so on to
    /// its commit. Each time the error must be the only message of the action, and `check` must find everything as it
    /// was. The last run goes through. Returns the number of failures, of which there must be one at least.
    int fail_each_write(db::Connection& database, const std::function<void()>& action,
                        const std::function<void()>& check, const Failing& failing = {});
    /// The same for an action that ends its program, such as a save on closing: `open` starts the program afresh
    /// before each run, and gives the database whose writes fail.
    int fail_each_write(const std::function<db::Connection&()>& open, const std::function<void()>& action,
                        const std::function<void()>& check, const Failing& failing = {});

    sys::StartRecorder programs;
    report::Recorder printer;
};

/// The same for any database.
QStringList rows_as_text(db::Connection& database, const QString& sql, const db::Values& parameters = {});

}  // namespace test
