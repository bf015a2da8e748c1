#include "support/private_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUuid>
#include <csignal>

#include "platform/db/engine.h"
#include "support/patience.h"

namespace test {
namespace {

/// Ports below those that the kernel hands out by itself, so that no outgoing connection and no other listener
/// that asks for any port can take one while its server is stopped.
constexpr quint16 first_port = 20000;
constexpr quint16 last_port = 32767;

bool bindable(quint16 port) {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

}  // namespace

PortClaim::PortClaim() {
    // Shared by every user that runs tests, as the temporary folder itself is.
    const QString claims = QDir::temp().filePath("holventa-test-ports");
    if (::mkdir(QFile::encodeName(claims).constData(), 0777) == 0) {
        ::chmod(QFile::encodeName(claims).constData(), 01777);
    }
    for (int tries = 0; tries < 1000; ++tries) {
        const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(first_port, last_port + 1));
        const QByteArray path = QFile::encodeName(QString{"%1/%2"}.arg(claims).arg(port));
        const int file = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0) continue;
        if (::flock(file, LOCK_EX | LOCK_NB) == 0 && bindable(port)) {
            file_ = file;
            port_ = port;
            return;
        }
        ::close(file);
    }
    throw Failure{"No port is free for a private server."};
}

PortClaim::~PortClaim() {
    ::close(file_);
}

namespace {

bool answers(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

}  // namespace

PrivateServer::PrivateServer(Route route) : password_{QUuid::createUuid().toString(QUuid::Id128).left(20)}, port_{} {
    if (route == Route::relayed) relay_ = std::make_unique<Relay>(port_.port());
    write_configuration();

    QProcessEnvironment environment;
    environment.insert("FIREBIRD", folder_.path());
    environment.insert("FIREBIRD_LOCK", folder_.filePath("lock"));
    environment.insert("LC_ALL", "C.UTF-8");
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(folder_.path());
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });

    process_.start("/usr/bin/isql-fb", {"-quiet", "-bail", "-user", "SYSDBA"});
    process_.write(QString{"create database '%1'; create user SYSDBA password '%2'; commit;\n"}
                       .arg(folder_.filePath("security.fdb"), password_)
                       .toUtf8());
    process_.closeWriteChannel();
    if (!process_.waitForFinished(patience_ms()) || process_.exitCode() != 0) {
        throw Failure{"The private server got no account: " + process_.readAllStandardError()};
    }
    start();
}

PrivateServer::~PrivateServer() {
    stop();
}

void PrivateServer::write_configuration() const {
    const QDir folder{folder_.path()};
    folder.mkdir("lock");
    folder.mkdir("intl");
    QFile::copy(db::engine_folder() + "/intl/libfbintl.so", folder.filePath("intl/libfbintl.so"));
    QFile settings{folder.filePath("firebird.conf")};
    settings.open(QFile::WriteOnly);
    settings.write(QString{"RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\nSecurityDatabase = %2\n"}
                       .arg(port_.port())
                       .arg(folder.filePath("security.fdb"))
                       .toUtf8());
    // The relay reads the commits and answers that it passes.
    if (relay_) settings.write("WireCrypt = Disabled\n");
}

db::Address PrivateServer::address(const QString& file_name) const {
    db::Address address = direct_address(file_name);
    if (relay_) address.server = QString{"127.0.0.1/%1"}.arg(relay_->port());
    return address;
}

db::Address PrivateServer::direct_address(const QString& file_name) const {
    return {QString{"127.0.0.1/%1"}.arg(port_.port()), folder_.filePath(file_name), "SYSDBA", password_};
}

QString PrivateServer::location(const QString& file_name) const {
    const db::Address where = address(file_name);
    return where.server + ':' + where.path;
}

void PrivateServer::stop() {
    process_.kill();
    process_.waitForFinished(patience_ms());
}

void PrivateServer::shut_down() {
    process_.terminate();
    if (!process_.waitForFinished(patience_ms())) stop();
}

void PrivateServer::start() {
    process_.start("/usr/sbin/firebird", {});
    if (!eventually([this] { return answers(port_.port()); })) throw Failure{"The private server does not answer."};
}

}  // namespace test
