#include "support/private_server.h"

#include <sys/prctl.h>

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUuid>
#include <csignal>

#include "platform/db/engine.h"
#include "support/patience.h"

namespace test {
namespace {

quint16 free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool answers(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

}  // namespace

PrivateServer::PrivateServer() : password_{QUuid::createUuid().toString(QUuid::Id128).left(20)}, port_{free_port()} {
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
                       .arg(port_)
                       .arg(folder.filePath("security.fdb"))
                       .toUtf8());
}

db::Address PrivateServer::address(const QString& file_name) const {
    return {QString{"127.0.0.1/%1"}.arg(port_), folder_.filePath(file_name), "SYSDBA", password_};
}

QString PrivateServer::location(const QString& file_name) const {
    const db::Address where = address(file_name);
    return where.server + ':' + where.path;
}

void PrivateServer::stop() {
    process_.kill();
    process_.waitForFinished(patience_ms());
}

void PrivateServer::start() {
    process_.start("/usr/sbin/firebird", {});
    if (!eventually([this] { return answers(port_); })) throw Failure{"The private server does not answer."};
}

}  // namespace test
