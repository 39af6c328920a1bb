// Answers in gzip for clients that take it, as the hosted service sends them:
// a whole catalogue is a few hundred megabytes of JSON and a few of gzip.
#pragma once

#include "core/http_exchange.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFuture>

#include <deque>
#include <functional>

namespace hortana::cloud {

// Whether an Accept-Encoding value takes gzip: named (or "*") with a weight
// above 0. Names and parameters are read case-insensitively.
[[nodiscard]] bool acceptsGzip(QByteArrayView acceptEncoding);

// `data` as one gzip member. Large inputs are deflated in pieces on several
// threads, each piece ending on a byte boundary, so the pieces join into one
// stream any inflater reads.
[[nodiscard]] QByteArray gzipCompressed(QByteArrayView data);
// The size of those pieces.
constexpr qsizetype gzipPieceBytes = 4 * 1024 * 1024;

// One gzip member made while its input still arrives, byte for byte the member
// gzipCompressed gives for the whole input: each full piece is deflated on a
// worker as soon as more input follows it, and the deflated pieces go to the
// sink in their order as they are done.
class GzipStream final
{
public:
    using Sink = std::function<void(QByteArray)>;
    // At most `piecesInFlight` pieces deflate at once; an append waits for the
    // oldest beyond that. `sink` runs on the appending thread.
    explicit GzipStream(Sink sink, int piecesInFlight = 0);
    ~GzipStream();
    GzipStream(const GzipStream &) = delete;
    GzipStream &operator=(const GzipStream &) = delete;

    void append(QByteArrayView data);
    // Deflates the rest, then sends the member's end. Throws when a piece did
    // not deflate; nothing is appended afterwards.
    void finish();

private:
    struct Piece;
    void startPiece(bool last);
    void sendDone(qsizetype keepInFlight);

    Sink m_sink;
    qsizetype m_piecesInFlight;
    QByteArray m_pending;
    std::deque<QFuture<Piece>> m_deflating;
    bool m_headerSent = false;
    quint32 m_crc = 0;
    quint64 m_length = 0;
};

// Whether `reply`, made for `request`, may go in gzip: the client takes it, the
// body is text or JSON, not a part of a file (206), not encoded already. Its
// size is not looked at.
[[nodiscard]] bool gzipFits(const HttpReply &reply, const HttpRequest &request);

// Compresses `reply` in place when `request` takes gzip and the answer is
// worth it: a text or JSON body of at least a kilobyte, not a part of a
// file (206), not encoded already. (A REST read's Content-Range counts rows,
// not bytes: its answer is compressed like any other.)
void compressForClient(HttpReply &reply, const HttpRequest &request);

} // namespace hortana::cloud
