// Taking an HTTP/1.1 answer's chunked framing off, for tests and benchmarks that read
// the local cloud's answers straight from the socket.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace hortana::test {

// The body of a chunked answer (`chunked` from the first chunk's size line on) put
// together, or nullopt while its last chunk has not arrived.
inline std::optional<QByteArray> joinedChunks(QByteArrayView chunked)
{
    QByteArray body;
    qsizetype at = 0;
    while (true) {
        const qsizetype lineEnd = chunked.indexOf("\r\n", at);
        if (lineEnd < 0)
            return std::nullopt;
        bool ok = false;
        const qsizetype size = chunked.sliced(at, lineEnd - at).toByteArray().toLongLong(&ok, 16);
        if (!ok || chunked.size() < lineEnd + 2 + size + 2)
            return std::nullopt;
        if (size == 0)
            return body;
        body.append(chunked.sliced(lineEnd + 2, size));
        at = lineEnd + 2 + size + 2;
    }
}

} // namespace hortana::test
