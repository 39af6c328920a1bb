// Inflating gzip answers with zlib.
#include "infrastructure/cloud/gzip_body.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hortana::infrastructure {

struct GzipInflater::Stream
{
    z_stream z{};
};

GzipInflater::GzipInflater(qint64 limit)
    : m_stream(std::make_unique<Stream>()), m_limit(limit)
{
    // 16 + window bits: a gzip frame, its CRC and length checked at its end.
    if (inflateInit2(&m_stream->z, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("the compressed answer cannot be read: no inflater");
}

GzipInflater::~GzipInflater()
{
    inflateEnd(&m_stream->z);
}

void GzipInflater::inflate(QByteArrayView gzip, QByteArray &out)
{
    z_stream &stream = m_stream->z;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzip.data()));
    stream.avail_in = uInt(gzip.size());
    while (stream.avail_in > 0) {
        if (m_memberEnded) {
            // Members may follow one another; anything else after one is damage.
            if (inflateReset(&stream) != Z_OK)
                throw std::runtime_error("the compressed answer cannot be read on");
            m_memberEnded = false;
        }
        // JSON shrinks five to fifty times: room that rarely needs a second round.
        const qint64 wanted = std::clamp<qint64>(qint64(stream.avail_in) * 8, 64 * 1024, 1 << 30);
        const qint64 room = std::min(wanted, m_limit - m_produced);
        // At the limit, one byte more is asked for only to tell a member's
        // last bytes (its check and length) from more text.
        char spare = 0;
        const qsizetype size = out.size();
        if (room > 0) {
            if (out.capacity() - size < room)
                out.reserve(std::max<qsizetype>(out.capacity() * 2, size + room));
            out.resize(size + room);
            stream.next_out = reinterpret_cast<Bytef *>(out.data() + size);
            stream.avail_out = uInt(room);
        } else {
            stream.next_out = reinterpret_cast<Bytef *>(&spare);
            stream.avail_out = 1;
        }
        const uInt given = stream.avail_out;
        const uInt inBefore = stream.avail_in;
        const int result = ::inflate(&stream, Z_NO_FLUSH);
        const qint64 made = qint64(given - stream.avail_out);
        if (room > 0) {
            out.resize(size + made);
            m_produced += made;
        } else if (made > 0) {
            throw std::runtime_error("the compressed answer inflates to more than " + std::to_string(m_limit) + " bytes");
        }
        if (result == Z_STREAM_END) {
            m_memberEnded = true;
            continue;
        }
        if (result == Z_OK || (result == Z_BUF_ERROR && (made > 0 || stream.avail_in < inBefore)))
            continue;
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
        throw std::runtime_error(std::string("the compressed answer is damaged: ")
                                 + (stream.msg ? stream.msg : "no detail"));
    }
}

void GzipInflater::finish() const
{
    if (!m_memberEnded)
        throw std::runtime_error("the compressed answer breaks off before its end");
}

QByteArray inflatedGzip(QByteArrayView gzip, qint64 limit)
{
    GzipInflater inflater(limit);
    QByteArray out;
    out.reserve(std::min<qint64>(limit, std::max<qint64>(4096, qint64(gzip.size()) * 8)));
    inflater.inflate(gzip, out);
    inflater.finish();
    return out;
}

} // namespace hortana::infrastructure
