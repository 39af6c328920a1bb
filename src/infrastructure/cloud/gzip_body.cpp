// Inflating gzip answers with zlib.
#include "infrastructure/cloud/gzip_body.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hortana::infrastructure {

namespace {

struct Inflater
{
    z_stream stream{};
    Inflater()
    {
        // 16 + window bits: a gzip frame, its CRC and length checked at its end.
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
            throw std::runtime_error("the compressed answer cannot be read: no inflater");
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;
};

} // namespace

QByteArray inflatedGzip(QByteArrayView gzip, qint64 limit)
{
    Inflater inflater;
    z_stream &stream = inflater.stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzip.data()));
    stream.avail_in = uInt(gzip.size());
    QByteArray out;
    // JSON shrinks five to fifty times: a first guess that rarely needs to grow twice.
    out.resize(std::min<qint64>(limit, std::max<qint64>(4096, qint64(gzip.size()) * 8)));
    qint64 produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (produced >= limit)
                throw std::runtime_error("the compressed answer inflates to more than " + std::to_string(limit) + " bytes");
            out.resize(std::min<qint64>(limit, qint64(out.size()) * 2));
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = uInt(std::min<qint64>(out.size() - produced, 1 << 30));
        const uInt room = stream.avail_out;
        const int result = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0)
                break;
            // Members may follow one another; anything else after one is damage.
            if (inflateReset(&stream) != Z_OK)
                throw std::runtime_error("the compressed answer cannot be read on");
            continue;
        }
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            throw std::runtime_error("the compressed answer breaks off before its end");
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw std::runtime_error(std::string("the compressed answer is damaged: ")
                                     + (stream.msg ? stream.msg : "no detail"));
    }
    out.truncate(produced);
    return out;
}

} // namespace hortana::infrastructure
