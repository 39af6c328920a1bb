// A TCP relay in front of the local cloud: the line between the app and its cloud, which a
// test cuts, takes down or lets drop its answers.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace hortana::test {

class TcpRelay final : public QObject
{
public:
    enum class Line {
        up,       // every byte goes through both ways
        down,     // each connection ends as it comes: no cloud is reachable
        cutOff,   // the table reads and writes reach the cloud, and their connection ends as the
                  // answer comes; sign-in, the health check and realtime go through
        noRealtime, // every request goes through but the realtime socket's, whose connection ends
    };

    explicit TcpRelay(quint16 targetPort);
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    // Drops every relayed connection at once, without a close handshake.
    void cutAll();
    // From now on, for new and open connections.
    void setLine(Line line) { m_line = line; }
    // How the answers to requests for a path are spoiled on the way back.
    enum class Spoil {
        garbled,    // the body's bytes past its first sixteen arrive inverted, its length kept
        cutHalfway, // the connection ends after the headers and half the body (a chunked
                    // body: none of it)
        endsEarly,  // the body ends after its first `insideBodyAt` bytes as though that
                    // were all of it: a chunked body's last chunk follows them, a sized
                    // body's length says so; the rest is dropped
        damagedInside, // a thousand of the body's bytes from `insideBodyAt` on arrive
                       // inverted, its chunks and length kept
    };
    // From now on, the answers to requests whose line contains `pathPart`, but for the
    // first `passFirst` of them, which go as they are.
    void spoilAnswersTo(QByteArray pathPart, Spoil spoil, int passFirst = 0, qint64 insideBodyAt = 0)
    {
        m_spoiledPath = std::move(pathPart);
        m_spoil = spoil;
        m_passBeforeSpoiling = passFirst;
        m_insideBodyAt = insideBodyAt;
    }
    // The bytes the cloud sent back through the relay.
    [[nodiscard]] qint64 answerBytes() const { return m_answerBytes; }
    // The realtime replies the cloud sent through (a channel's join is answered by one): more
    // than none once a stream is followed.
    [[nodiscard]] int realtimeReplies() const { return m_realtimeReplies; }

private:
    void relay(QTcpSocket *inbound);
    void forward(QTcpSocket *inbound, QTcpSocket *outbound);
    // Ends both sides of one relayed connection at once.
    void drop(QTcpSocket *inbound, QTcpSocket *outbound);
    // Passes one piece of a spoiled answer on.
    void passSpoiled(QTcpSocket *inbound, QTcpSocket *outbound, QByteArray bytes);
    // The same for the spoils made inside the body's bytes, its chunks read and made anew.
    void passSpoiledInside(QTcpSocket *inbound, QByteArray bytes);

    // An answer on its way back that is being spoiled.
    struct SpoiledAnswer
    {
        QByteArray head;        // until its blank line
        qint64 bodyLength = -1; // once the head is complete
        qint64 bodySent = 0;
        bool chunked = false;
        QByteArray lastBytes;   // of a chunked answer as it came, to see its last chunk
        QByteArray framed;      // of a chunked answer, not yet read as chunks
        qint64 chunkLeft = -1;  // of the chunk being read; -1: its size line next, -2: its end
        bool endSent = false;   // the app was given the answer's end
    };

    QTcpServer m_server;
    quint16 m_target;
    Line m_line = Line::up;
    QList<QTcpSocket *> m_sockets;
    // Connections that carried a table request while the line was cut off.
    QList<QTcpSocket *> m_doomed;
    int m_realtimeReplies = 0;
    qint64 m_answerBytes = 0;
    QByteArray m_spoiledPath;
    Spoil m_spoil = Spoil::garbled;
    int m_passBeforeSpoiling = 0;
    qint64 m_insideBodyAt = 0;
    QHash<QTcpSocket *, SpoiledAnswer> m_spoiling;
};

} // namespace hortana::test
