#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include "platform/db/connection.h"

namespace test {

/// A port of 127.0.0.1 that no other test's server takes while this claim lives, even while its own is stopped.
class PortClaim {
public:
    PortClaim();
    ~PortClaim();
    PortClaim(const PortClaim&) = delete;
    PortClaim& operator=(const PortClaim&) = delete;

    quint16 port() const { return port_; }

private:
    int file_ = -1;
    quint16 port_ = 0;
};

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
    PortClaim port_;
    QProcess process_;
};

}  // namespace test
