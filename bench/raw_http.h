// One HTTP/1.1 request on a kept-alive socket, as the cloud benchmarks send
// them: the answer is read into one buffer sized once its length is known, as
// an HTTP client does, so that the client's own copying does not count as the
// server's time.
#pragma once

#include <QByteArray>
#include <QTcpSocket>

namespace hortana::bench {

// The answer's status, or 0 when the socket failed or timed out first.
inline int roundTrip(QTcpSocket &socket, const QByteArray &request, QByteArray &buffer, int timeoutMs = 10000)
{
    socket.write(request);
    buffer.resize(0);
    qsizetype headerEnd = -1;
    qint64 length = -1;
    int status = 0;
    while (true) {
        if (!socket.waitForReadyRead(timeoutMs))
            return 0;
        const qint64 available = socket.bytesAvailable();
        const qsizetype at = buffer.size();
        buffer.resize(at + available);
        socket.read(buffer.data() + at, available);
        if (headerEnd < 0) {
            headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                continue;
            const QByteArray head = buffer.left(headerEnd).toLower();
            const qsizetype field = head.indexOf("content-length:");
            length = field < 0 ? 0 : head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toLongLong();
            status = buffer.startsWith("HTTP/1.1 ") ? buffer.mid(9, 3).toInt() : 0;
            buffer.reserve(headerEnd + 4 + length);
        }
        if (buffer.size() >= headerEnd + 4 + length)
            return status;
    }
}

} // namespace hortana::bench
