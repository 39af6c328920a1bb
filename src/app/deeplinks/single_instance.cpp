// One running app per user.
#include "app/deeplinks/single_instance.h"

#include "domain/core/logger.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace hortana::app {

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
    // Only the same user may connect.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

QString SingleInstance::defaultName()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(u"hortana-instance"_qs);
}

bool SingleInstance::sendToRunning(const std::optional<QUrl> &link, int timeoutMs)
{
    QByteArray message("show\n");
    if (link)
        message = QByteArray("link ") + link->toEncoded() + QByteArray("\n");
    return send(message, timeoutMs);
}

bool SingleInstance::sendShareToRunning(const SharedIntentPayload &payload, int timeoutMs)
{
    const QByteArray message = payload.toMessage() + QByteArray("\n");
    if (message.size() > maxMessageBytes) {
        domain::logger.error(u"Shared content too large to hand to the running app"_qs);
        return false;
    }
    return send(message, timeoutMs);
}

bool SingleInstance::send(const QByteArray &message, int timeoutMs)
{
    // One deadline for the whole exchange: a running app busy drawing a page answers late,
    // and only one that misses the whole of it counts as stuck.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    // The running app answers once it has taken the message.
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine().trimmed() == "ok";
}

bool SingleInstance::listen()
{
    m_heldByAnother = false;
    // An app that still accepts connections runs, if stuck: asked first, as the server binds
    // its user-only socket elsewhere and renames it into place, over a running app's socket.
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(500)) {
            m_heldByAnother = true;
            return false;
        }
    }
    if (m_server.listen(m_name))
        return true;
    // A socket left by an app that ended without closing it: take it over.
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_name);
        return m_server.listen(m_name);
    }
    domain::logger.error(u"Single-instance socket unavailable"_qs, m_server.errorString());
    return false;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxMessageBytes) {
            domain::logger.error(u"Dropped an oversized message from another start of the app"_qs);
            socket->abort();
        }
        return;
    }
    const QByteArray line = socket->readLine(maxMessageBytes + 1).trimmed();
    std::optional<QUrl> link;
    std::optional<SharedIntentPayload> payload;
    if (line.startsWith("link ")) {
        link = QUrl::fromEncoded(line.mid(5), QUrl::StrictMode);
    } else if (line.startsWith("share ")) {
        payload = SharedIntentPayload::fromMessage(line);
        if (!payload)
            domain::logger.error(u"Dropped shared content without text or existing files"_qs);
    } else if (line != "show") {
        domain::logger.error(u"Dropped an unknown message from another start of the app"_qs);
        socket->abort();
        return;
    }
    // Answered before the window acts on it: opening the linked page may take longer than
    // the other start waits, which would then report this app as stuck.
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    emit activationRequested();
    if (link && link->isValid())
        emit linkReceived(*link);
    if (payload)
        emit shareReceived(*payload);
}

} // namespace hortana::app
