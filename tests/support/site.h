#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/connection.h"
#include "sitesetup/site.h"

namespace test {

/// A test's own site, as `sitesetup` makes it, in a temporary folder. While it lives, its "exe" folder is the working
/// folder. The sample's dates lie around the real day, whatever a `sys::FixedClock` says.
class Site {
public:
    /// `large` takes half a minute to make at its first use of the day: it is for benchmarks.
    using Contents = sitesetup::Contents;

    /// Staff member `sitesetup::administrator_code` of every site.
    static inline const sitesetup::Login administrator{"admin", "site-admin"};

    explicit Site(Contents contents = Contents::empty);
    Site(const Site&) = delete;
    Site& operator=(const Site&) = delete;
    ~Site();

    /// A connection of the test's own to the shared database.
    db::Connection& shared() { return *shared_; }
    /// Ends that connection for good, for a tool that must have the database to itself.
    void close_shared() { shared_.reset(); }

    /// The folder that holds "HOLVENTA.FDB" and "exe".
    QString folder() const { return folder_.path(); }

    void set_setting(const QString& key, const QString& value);

private:
    QTemporaryDir folder_;
    QString previous_working_folder_;
    std::unique_ptr<db::Connection> shared_;
};

}  // namespace test
