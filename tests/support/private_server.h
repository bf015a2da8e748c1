#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "platform/db/connection.h"
#include "support/relay.h"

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
    /// Whether the programs reach it through a `Relay`, which can lose an answer.
    enum class Route { direct, relayed };

    explicit PrivateServer(Route route = Route::direct);
    ~PrivateServer();

    /// A database of this name in the server's folder, with the administrator's account, as the programs reach it.
    db::Address address(const QString& file_name) const;
    /// The same, past the relay, for a test that looks at what is stored while the relay lets nobody through.
    db::Address direct_address(const QString& file_name) const;
    /// Only for a relayed server.
    Relay& relay() { return *relay_; }
    /// The same as a line of "NET.TXT".
    QString location(const QString& file_name) const;
    /// Where its databases, settings and log are.
    QString folder() const { return folder_.path(); }

    /// Kills the server, as a power cut would.
    void stop();
    /// Ends the server as its service is stopped: it is told to, and closes its connections itself.
    void shut_down();
    /// Starts it again on the same port, and returns once it answers.
    void start();

private:
    void write_configuration() const;

    QTemporaryDir folder_;
    QString password_;
    PortClaim port_;
    QProcess process_;
    std::unique_ptr<Relay> relay_;
};

}  // namespace test
