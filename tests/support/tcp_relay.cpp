// A TCP relay in front of the local cloud.
#include "support/tcp_relay.h"

#include <QHostAddress>

#include <utility>

namespace hortana::test {

TcpRelay::TcpRelay(quint16 targetPort)
    : m_target(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *inbound = m_server.nextPendingConnection())
            relay(inbound);
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

void TcpRelay::relay(QTcpSocket *inbound)
{
    inbound->setParent(this);
    if (m_line == Line::down) {
        inbound->abort();
        inbound->deleteLater();
        return;
    }
    auto *outbound = new QTcpSocket(this);
    m_sockets << inbound << outbound;
    connect(inbound, &QTcpSocket::readyRead, outbound, [this, inbound, outbound] { forward(inbound, outbound); });
    connect(outbound, &QTcpSocket::connected, inbound, [this, inbound, outbound] { forward(inbound, outbound); });
    connect(outbound, &QTcpSocket::readyRead, inbound, [this, inbound, outbound] {
        if (m_line == Line::up || m_line == Line::noRealtime || (m_line == Line::cutOff && !m_doomed.contains(inbound))) {
            // The cloud's frames to the app go unmasked: their events read as they are.
            const QByteArray bytes = outbound->readAll();
            m_realtimeReplies += int(bytes.count("\"phx_reply\""));
            inbound->write(bytes);
            return;
        }
        m_doomed.removeAll(inbound);
        drop(inbound, outbound);
    });
    connect(inbound, &QTcpSocket::disconnected, outbound, &QTcpSocket::disconnectFromHost);
    connect(outbound, &QTcpSocket::disconnected, inbound, &QTcpSocket::disconnectFromHost);
    outbound->connectToHost(QHostAddress::LocalHost, m_target);
}

void TcpRelay::forward(QTcpSocket *inbound, QTcpSocket *outbound)
{
    const QByteArray bytes = inbound->readAll();
    // A connection opened before the line went down carries nothing more: a request sent on
    // it would reach the cloud, which would act on it, and only its answer would be lost.
    if (m_line == Line::down) {
        drop(inbound, outbound);
        return;
    }
    // A request line names its path after the method: "GET /rest/v1/gardens?... HTTP/1.1".
    if (m_line == Line::cutOff && bytes.contains(" /rest/v1/") && !m_doomed.contains(inbound))
        m_doomed << inbound;
    if (m_line == Line::noRealtime && bytes.contains(" /realtime/v1/")) {
        drop(inbound, outbound);
        return;
    }
    outbound->write(bytes);
}

void TcpRelay::drop(QTcpSocket *inbound, QTcpSocket *outbound)
{
    m_sockets.removeAll(inbound);
    m_sockets.removeAll(outbound);
    inbound->abort();
    outbound->abort();
}

void TcpRelay::cutAll()
{
    for (QTcpSocket *socket : std::exchange(m_sockets, {}))
        socket->abort();
}

} // namespace hortana::test
