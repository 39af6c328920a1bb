// gzip for the answers of the local cloud.
#include "core/answer_compression.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <zlib.h>

#include <algorithm>
#include <utility>
#include <stdexcept>
#include <vector>

namespace hortana::cloud {

namespace {

// Below this an answer goes as it is: gzip's frame and the work cost more than they save.
constexpr qsizetype smallestCompressed = 1024;
// The fastest level: the catalogue shrinks about as much as at the default
// level, at a third of the time, and the time is the user's.
constexpr int level = 1;

QByteArray trimmedLower(QByteArrayView text)
{
    return text.trimmed().toByteArray().toLower();
}

// The weight of one Accept-Encoding entry's parameters: 1 unless a "q=" says otherwise.
double weightOf(const QList<QByteArray> &parameters)
{
    for (const QByteArray &parameter : parameters) {
        const QByteArray lower = trimmedLower(parameter);
        if (!lower.startsWith("q="))
            continue;
        bool ok = false;
        const double weight = lower.mid(2).trimmed().toDouble(&ok);
        return ok ? weight : 0.0;
    }
    return 1.0;
}

// Raw deflate of one piece, ended by a full flush (the last by the stream's end),
// and the piece's CRC.
struct DeflatedPiece
{
    QByteArray bytes;
    uLong crc = 0;
    uLong length = 0;
};

DeflatedPiece deflatePiece(QByteArrayView piece, bool last)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate could not start");
    DeflatedPiece out;
    // A full flush adds at most a few bytes over the bound of a finished stream.
    out.bytes.resize(qsizetype(deflateBound(&stream, uLong(piece.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.data()));
    stream.avail_in = uInt(piece.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.bytes.data());
    stream.avail_out = uInt(out.bytes.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
    const bool complete = last ? result == Z_STREAM_END : (result == Z_OK && stream.avail_in == 0);
    out.bytes.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (!complete)
        throw std::runtime_error("deflate did not take the whole answer");
    out.crc = crc32(0L, reinterpret_cast<const Bytef *>(piece.data()), uInt(piece.size()));
    out.length = uLong(piece.size());
    return out;
}

void appendLittleEndian32(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

bool compressibleType(const QByteArray &contentType)
{
    const QByteArray type = trimmedLower(contentType.split(';').value(0));
    return type.startsWith("text/") || type == "application/json" || type.endsWith("+json")
        || type == "application/javascript" || type == "image/svg+xml";
}

bool hasHeader(const HttpReply &reply, QByteArrayView lowerName)
{
    return std::any_of(reply.headers.cbegin(), reply.headers.cend(),
                       [lowerName](const auto &header) { return header.first.toLower() == lowerName; });
}

} // namespace

bool acceptsGzip(QByteArrayView acceptEncoding)
{
    bool gzip = false;
    bool star = false;
    bool named = false;
    for (const QByteArray &entry : acceptEncoding.toByteArray().split(',')) {
        QList<QByteArray> parts = entry.split(';');
        const QByteArray coding = trimmedLower(parts.takeFirst());
        const bool taken = weightOf(parts) > 0;
        if (coding == "gzip" || coding == "x-gzip") {
            named = true;
            gzip = taken;
        } else if (coding == "*") {
            star = taken;
        }
    }
    return named ? gzip : star;
}

QByteArray gzipCompressed(QByteArrayView data)
{
    QByteArray out;
    out.reserve(data.size() / 8 + 64);
    // Every piece deflates at once: the caller has the whole input already.
    GzipStream stream([&out](QByteArray piece) { out.append(piece); },
                      int(std::min<qsizetype>(data.size() / gzipPieceBytes + 1, 1 << 20)));
    for (qsizetype from = 0; from < data.size(); from += gzipPieceBytes)
        stream.append(data.sliced(from, std::min(gzipPieceBytes, data.size() - from)));
    stream.finish();
    return out;
}

struct GzipStream::Piece : DeflatedPiece
{
};

GzipStream::GzipStream(Sink sink, int piecesInFlight)
    : m_sink(std::move(sink))
    , m_piecesInFlight(piecesInFlight > 0 ? piecesInFlight : std::max(2, QThread::idealThreadCount()))
    , m_crc(quint32(crc32(0L, Z_NULL, 0)))
{
}

GzipStream::~GzipStream()
{
    // Workers read the pieces they were given: they end before those go.
    for (QFuture<Piece> &piece : m_deflating)
        piece.waitForFinished();
}

void GzipStream::append(QByteArrayView data)
{
    while (!data.isEmpty()) {
        // A full piece is cut only once input follows it: the last piece is
        // deflated to the stream's end, as gzipCompressed ends its last one.
        if (m_pending.size() == gzipPieceBytes)
            startPiece(false);
        const qsizetype taken = std::min(data.size(), gzipPieceBytes - m_pending.size());
        if (m_pending.isEmpty())
            m_pending.reserve(gzipPieceBytes);
        m_pending.append(data.first(taken));
        data = data.sliced(taken);
    }
}

void GzipStream::finish()
{
    startPiece(true);
    sendDone(0);
    QByteArray end;
    appendLittleEndian32(end, m_crc);
    appendLittleEndian32(end, quint32(m_length & 0xFFFFFFFFu));
    m_sink(std::move(end));
}

void GzipStream::startPiece(bool last)
{
    m_deflating.push_back(QtConcurrent::run([input = std::exchange(m_pending, QByteArray()), last] {
        return Piece{deflatePiece(input, last)};
    }));
    sendDone(last ? 0 : m_piecesInFlight);
}

void GzipStream::sendDone(qsizetype keepInFlight)
{
    while (!m_deflating.empty() && (qsizetype(m_deflating.size()) > keepInFlight || m_deflating.front().isFinished())) {
        // result() rethrows a worker's failure here.
        Piece piece = m_deflating.front().takeResult();
        m_deflating.pop_front();
        if (!m_headerSent) {
            // The header of a member without name or time, written by an unknown system.
            m_sink(QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10));
            m_headerSent = true;
        }
        m_crc = quint32(crc32_combine(m_crc, piece.crc, z_off_t(piece.length)));
        m_length += piece.length;
        m_sink(std::move(piece.bytes));
    }
}

bool gzipFits(const HttpReply &reply, const HttpRequest &request)
{
    return reply.status != 206 && compressibleType(reply.contentType) && !hasHeader(reply, "content-encoding")
        && acceptsGzip(request.header("accept-encoding"));
}

void compressForClient(HttpReply &reply, const HttpRequest &request)
{
    if (reply.body.size() < smallestCompressed || !gzipFits(reply, request))
        return;
    try {
        reply.body = gzipCompressed(reply.body);
    } catch (const std::exception &error) {
        // Sent as it is: the client reads a plain answer as well.
        qWarning("An answer of %lld bytes goes uncompressed: %s", static_cast<long long>(reply.body.size()), error.what());
        return;
    }
    reply.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    reply.headers.append(qMakePair(QByteArray("Vary"), QByteArray("Accept-Encoding")));
}

} // namespace hortana::cloud
