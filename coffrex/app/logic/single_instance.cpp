#include "coffrex/app/logic/single_instance.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace coffrex {
namespace {

constexpr char kRaise[] = "raise\n";

bool AskToRaise(const QString& socketName, int waitMs) {
    QDeadlineTimer deadline(waitMs);
    // The running one may still be starting up and not listen yet.
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(500)) {
            socket.write(kRaise);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return written;
        }
        if (deadline.hasExpired()) return false;
        QThread::msleep(100);
    }
}

}  // namespace

QString SingleInstance::SocketName(const QString& name) {
    return QStringLiteral("coffrex-%1-%2").arg(::getuid()).arg(name);
}

SingleInstance::SingleInstance(std::unique_ptr<InstanceLock> lock) : lock_(std::move(lock)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Anything but the one request is ignored; a client cannot make us do more.
                if (socket->readAll().startsWith(QByteArrayLiteral("raise"))) {
                    emit raiseRequested();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::listen(const QString& name) {
    // We hold the lock, so a socket file left there belongs to an instance that has ended.
    QLocalServer::removeServer(SocketName(name));
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(SocketName(name));
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const QString& name, Outcome* outcome,
                                                      int waitMs) {
    if (auto lock = InstanceLock::TryAcquire(name)) {
        std::unique_ptr<SingleInstance> instance(new SingleInstance(std::move(lock)));
        // Without the socket a second start cannot raise us, but this one still runs.
        instance->listen(name);
        *outcome = Outcome::kFirst;
        return instance;
    }
    *outcome =
        AskToRaise(SocketName(name), waitMs) ? Outcome::kOtherRaised : Outcome::kOtherUnreachable;
    return nullptr;
}

}  // namespace coffrex
