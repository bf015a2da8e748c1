#include "platform/system/single_instance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

#include "platform/system/paths.h"

namespace sys {
namespace {

constexpr int patience_ms = 1000;

QString socket_name(const QString& name) {
    const QByteArray identity = (program_folder() + '/' + name.toLower()).toUtf8();
    return "holventa-" + QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex();
}

}  // namespace

// An abstract socket has no file that a crash could leave behind, and the kernel gives it to exactly one claimant.
SingleInstance::SingleInstance(const QString& name) {
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        delete server_.nextPendingConnection();
        if (on_second_start) on_second_start();
    });
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (server_.listen(socket_name(name))) return;

    is_first_ = server_.serverError() != QAbstractSocket::AddressInUseError;
    QLocalSocket first;
    first.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    first.connectToServer(socket_name(name));
    first.waitForConnected(patience_ms);
}

}  // namespace sys
