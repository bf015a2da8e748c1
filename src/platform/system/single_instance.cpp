#include "platform/system/single_instance.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QLocalSocket>

#include "platform/system/paths.h"

namespace sys {
namespace {

constexpr int patience_ms = 1000;

/// Each account has its own: a start by another cannot come to the front of this one's desktop, and goes on to the
/// databases, which say that another account uses them.
QString socket_name(const QString& name) {
    const QByteArray identity = (program_folder() + '/' + name.toLower() + '/' + QString::number(geteuid())).toUtf8();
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
