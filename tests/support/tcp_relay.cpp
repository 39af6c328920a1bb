// A TCP relay in front of the local cloud.
#include "support/tcp_relay.h"

#include <QHostAddress>

#include <algorithm>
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
            m_answerBytes += bytes.size();
            if (m_spoiling.contains(inbound)) {
                passSpoiled(inbound, outbound, bytes);
                return;
            }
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
    if (!m_spoiledPath.isEmpty() && bytes.contains(m_spoiledPath) && m_passBeforeSpoiling-- <= 0)
        m_spoiling.insert(inbound, {});
    if (m_line == Line::noRealtime && bytes.contains(" /realtime/v1/")) {
        drop(inbound, outbound);
        return;
    }
    outbound->write(bytes);
}

void TcpRelay::passSpoiled(QTcpSocket *inbound, QTcpSocket *outbound, QByteArray bytes)
{
    SpoiledAnswer &answer = m_spoiling[inbound];
    if (answer.bodyLength < 0) {
        answer.head.append(bytes);
        const qsizetype headEnd = answer.head.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        bytes = answer.head.mid(headEnd + 4);
        answer.head.truncate(headEnd + 4);
        answer.bodyLength = 0;
        for (const QByteArray &line : answer.head.split('\n')) {
            const QByteArray lower = line.toLower();
            if (lower.startsWith("content-length:"))
                answer.bodyLength = line.mid(qsizetype(sizeof("content-length:")) - 1).trimmed().toLongLong();
            // Chunks end with an empty one, not at a length told before.
            if (lower.startsWith("transfer-encoding:") && lower.contains("chunked"))
                answer.chunked = true;
        }
        if (m_spoil == Spoil::endsEarly && !answer.chunked && answer.bodyLength > m_insideBodyAt) {
            const qsizetype at = answer.head.toLower().indexOf("content-length:");
            const qsizetype end = answer.head.indexOf("\r\n", at);
            answer.head.replace(at, end - at, "Content-Length: " + QByteArray::number(m_insideBodyAt));
        }
        inbound->write(answer.head);
    }
    if (m_spoil == Spoil::endsEarly || m_spoil == Spoil::damagedInside) {
        passSpoiledInside(inbound, std::move(bytes));
        return;
    }
    if (m_spoil == Spoil::cutHalfway) {
        // A chunked answer's length is not known: it is cut right after its head.
        const qint64 half = answer.chunked ? 0 : answer.bodyLength / 2;
        const qint64 passed = std::min<qint64>(bytes.size(), std::max<qint64>(0, half - answer.bodySent));
        inbound->write(bytes.left(passed));
        answer.bodySent += passed;
        if (answer.bodySent < half)
            return;
        // Ended as a server that stops sending: what was written still arrives.
        m_spoiling.remove(inbound);
        m_sockets.removeAll(inbound);
        m_sockets.removeAll(outbound);
        outbound->abort();
        inbound->disconnectFromHost();
        return;
    }
    if (answer.chunked)
        answer.lastBytes = (answer.lastBytes + bytes).right(5);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (answer.bodySent + i >= 16)
            bytes[i] = char(~bytes[i]);
    }
    answer.bodySent += bytes.size();
    inbound->write(bytes);
    // The next answer on the connection goes as it is unless its request is spoiled too.
    if (answer.chunked ? answer.lastBytes == "0\r\n\r\n" : answer.bodySent >= answer.bodyLength)
        m_spoiling.remove(inbound);
}

void TcpRelay::passSpoiledInside(QTcpSocket *inbound, QByteArray bytes)
{
    SpoiledAnswer &answer = m_spoiling[inbound];
    // The body's own bytes, spoiled, framed as they are to be sent.
    const auto content = [&](QByteArray data) {
        const qint64 at = answer.bodySent;
        answer.bodySent += data.size();
        if (m_spoil == Spoil::damagedInside) {
            for (qsizetype i = 0; i < data.size(); ++i) {
                if (at + i >= m_insideBodyAt && at + i < m_insideBodyAt + 1000)
                    data[i] = char(~data[i]);
            }
        } else if (answer.endSent) {
            return QByteArray();
        } else if (answer.bodySent >= m_insideBodyAt) {
            data.truncate(std::max<qint64>(0, m_insideBodyAt - at));
            answer.endSent = true;
            if (answer.chunked)
                return (data.isEmpty() ? QByteArray() : QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n")
                       + "0\r\n\r\n";
        }
        if (!answer.chunked || data.isEmpty())
            return data;
        return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    };
    if (!answer.chunked) {
        const qint64 left = answer.bodyLength - answer.bodySent;
        const QByteArray rest = bytes.mid(left);
        inbound->write(content(bytes.left(left)));
        if (answer.bodySent >= answer.bodyLength) {
            m_spoiling.remove(inbound);
            inbound->write(rest);
        }
        return;
    }
    answer.framed.append(bytes);
    for (;;) {
        if (answer.chunkLeft > 0) {
            const qint64 taken = std::min<qint64>(answer.chunkLeft, answer.framed.size());
            if (taken == 0)
                return;
            inbound->write(content(answer.framed.left(taken)));
            answer.framed.remove(0, taken);
            answer.chunkLeft -= taken;
            if (answer.chunkLeft == 0)
                answer.chunkLeft = -2;
            continue;
        }
        const qsizetype lineEnd = answer.framed.indexOf("\r\n");
        if (lineEnd < 0)
            return;
        const QByteArray line = answer.framed.left(lineEnd);
        answer.framed.remove(0, lineEnd + 2);
        if (answer.chunkLeft == -2) {
            answer.chunkLeft = -1;
            continue;
        }
        const qint64 size = line.split(';').front().trimmed().toLongLong(nullptr, 16);
        if (size > 0) {
            answer.chunkLeft = size;
            continue;
        }
        // The last chunk (and the blank line after it, no trailers): the next answer
        // on the connection goes as it is unless its request is spoiled too.
        const qsizetype trailerEnd = answer.framed.indexOf("\r\n");
        if (trailerEnd < 0) {
            answer.framed.prepend(line + "\r\n");
            return;
        }
        const QByteArray rest = answer.framed.mid(trailerEnd + 2);
        if (!answer.endSent)
            inbound->write("0\r\n\r\n");
        m_spoiling.remove(inbound);
        inbound->write(rest);
        return;
    }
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
