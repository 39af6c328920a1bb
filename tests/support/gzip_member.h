// gzip bodies made and read back with zlib alone, as any server or client would.
#pragma once

#include <QByteArray>

#include <zlib.h>

#include <optional>
#include <vector>

namespace hortana::test {

// `gzip` inflated as one gzip member that ends exactly at its last byte; nullopt when it does not.
inline std::optional<QByteArray> inflatedGzipMember(const QByteArray &gzip)
{
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzip.data()));
    stream.avail_in = uInt(gzip.size());
    int result = Z_OK;
    char buffer[64 * 1024];
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? std::optional(out) : std::nullopt;
}

// `data` as one gzip member at zlib's default level.
inline QByteArray gzipMemberOf(const QByteArray &data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 32, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return done ? out : QByteArray();
}

// One way a gzip body arrives broken, and a word of the fault it is refused with.
struct BrokenGzipBody
{
    const char *name;
    QByteArray body;
    qint64 limit;
    const char *says;
};

// The ways the gzip body of `text` (some kilobytes at least) arrives broken.
inline std::vector<BrokenGzipBody> brokenGzipBodiesOf(const QByteArray &text)
{
    constexpr qint64 noLimit = qint64(1) << 31;
    const QByteArray gzip = gzipMemberOf(text);
    const auto flipped = [](QByteArray bytes, qsizetype at) {
        bytes[at] = char(~bytes[at]);
        return bytes;
    };
    return {
        {"empty", {}, noLimit, "breaks off"},
        {"the header alone", gzip.left(10), noLimit, "breaks off"},
        {"cut inside the compressed text", gzip.left(gzip.size() / 2), noLimit, "breaks off"},
        {"all but the last byte of its length", gzip.chopped(1), noLimit, "breaks off"},
        {"a damaged block", flipped(gzip, gzip.size() / 3), noLimit, "damaged"},
        {"a damaged checksum", flipped(gzip, gzip.size() - 6), noLimit, "damaged"},
        {"not gzip at all", text, noLimit, "damaged"},
        {"bytes after the member", gzip + "xyz", noLimit, "damaged"},
        {"more than the limit", gzip, text.size() - 1, "more than"},
    };
}

} // namespace hortana::test
