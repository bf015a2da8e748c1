#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include "platform/db/connection.h"

namespace test {

/// A Firebird server of the test's own on 127.0.0.1, with a random password. It runs from its construction.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();

    /// A database of this name in the server's folder, with the administrator's account.
    db::Address address(const QString& file_name) const;
    /// The same as a line of "NET.TXT".
    QString location(const QString& file_name) const;
    /// Where its databases, settings and log are.
    QString folder() const { return folder_.path(); }

    /// Kills the server, as a power cut would.
    void stop();
    /// Starts it again on the same port, and returns once it answers.
    void start();

private:
    void write_configuration() const;

    QTemporaryDir folder_;
    QString password_;
    quint16 port_;
    QProcess process_;
};

}  // namespace test
