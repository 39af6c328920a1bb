// gzip for clients that take it: which Accept-Encoding values take it, the
// pieces deflated on several threads joining into one member any inflater
// reads, a member made while its input still arrives, and which answers are
// worth compressing.
#include "core/answer_compression.h"
#include "support/gzip_member.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <optional>
#include <vector>

using namespace hortana::cloud;
using hortana::test::inflatedGzipMember;

namespace {

// Text that compresses like JSON, with stretches of noise that do not.
QByteArray answerOf(qsizetype size)
{
    QByteArray data;
    data.reserve(size);
    QRandomGenerator random{quint32(size)};
    while (data.size() < size) {
        if (random.bounded(32) == 0) {
            for (int i = 0; i < 100; ++i)
                data.append(char(random.bounded(256)));
        } else {
            data.append(R"({"id":)" + QByteArray::number(random.bounded(100000)) + R"(,"name_common":"Bench plant"},)");
        }
    }
    data.truncate(size);
    return data;
}

HttpRequest asking(QByteArray acceptEncoding)
{
    HttpRequest request;
    request.method = u"GET"_qs;
    request.headers.insert("accept-encoding", std::move(acceptEncoding));
    return request;
}

} // namespace

TEST(AnswerCompressionTest, AcceptEncodingTakesGzipWhenNamedOrStarredWithAWeightAboveZero)
{
    const struct
    {
        const char *value;
        bool takesGzip;
    } cases[] = {
        {"gzip", true},
        {"gzip, deflate, br", true},
        {"deflate, br", false},
        {"", false},
        {"identity", false},
        {"gzip;q=0", false},
        {"gzip; q=0.0", false},
        {"GZIP ; Q=0.5", true},
        {"br, gzip;q=0.001", true},
        {"x-gzip", true},
        {"*", true},
        {"*;q=0", false},
        {"identity, *;q=0.1", true},
        {"*, gzip;q=0", false},   // named beats the star
        {"gzip;q=0, *", false},
        {"gzip;q=nonsense", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(acceptsGzip(c.value), c.takesGzip) << "\"" << c.value << "\"";
}

TEST(AnswerCompressionTest, AnswersOfEverySizeInflateToThemselvesAsOneMember)
{
    // Around the pieces deflated on separate threads, and several of them.
    const qsizetype sizes[] = {0, 1, 5000, gzipPieceBytes - 1, gzipPieceBytes, gzipPieceBytes + 1,
                               3 * gzipPieceBytes + 7};
    for (const qsizetype size : sizes) {
        const QByteArray answer = answerOf(size);
        const QByteArray gzip = gzipCompressed(answer);
        ASSERT_GE(gzip.size(), 18) << size;
        EXPECT_EQ(gzip.left(3), QByteArray("\x1f\x8b\x08")) << size;
        const std::optional<QByteArray> inflated = inflatedGzipMember(gzip);
        ASSERT_TRUE(inflated.has_value()) << "size " << size << ": not one whole gzip member";
        EXPECT_TRUE(*inflated == answer) << "size " << size << " inflates to " << inflated->size() << " other bytes";
        if (size > 5000) {
            EXPECT_LT(gzip.size(), size / 2) << size;
        }
    }
}

TEST(AnswerCompressionTest, AMemberMadeWhileItsInputArrivesHasTheBytesOfTheOneMadeOfTheWhole)
{
    // An answer sent while it is read is handed over in pieces of any size: a row, a
    // megabyte, a byte; the client must get the member it would have got for the whole.
    const QByteArray answer = answerOf(3 * gzipPieceBytes + 12345);
    const QByteArray whole = gzipCompressed(answer);
    const struct
    {
        const char *name;
        std::vector<qsizetype> appends;   // repeated until the input is used up
        int piecesInFlight;
    } cases[] = {
        {"rows of a few kilobytes", {6007}, 0},
        {"one byte, then large stretches", {1, gzipPieceBytes - 1, gzipPieceBytes + 1, 3}, 0},
        {"ending on a piece's edge", {gzipPieceBytes}, 0},
        {"one piece deflating at a time", {100'000}, 1},
    };
    for (const auto &c : cases) {
        QByteArray made;
        int sinkCalls = 0;
        {
            GzipStream stream(
                [&](QByteArray piece) {
                    made.append(piece);
                    ++sinkCalls;
                },
                c.piecesInFlight);
            qsizetype at = 0;
            for (size_t i = 0; at < answer.size(); ++i) {
                const qsizetype size = std::min(c.appends[i % c.appends.size()], answer.size() - at);
                stream.append(QByteArrayView(answer).sliced(at, size));
                at += size;
            }
            stream.finish();
        }
        EXPECT_TRUE(made == whole) << c.name << ": " << made.size() << " bytes instead of " << whole.size();
        // The header, each of the four pieces, the end.
        EXPECT_EQ(sinkCalls, 6) << c.name;
    }

    // Input of exactly one piece, and none: the same members as made whole.
    for (const qsizetype size : {qsizetype(0), gzipPieceBytes}) {
        QByteArray made;
        GzipStream stream([&](QByteArray piece) { made.append(piece); });
        stream.append(QByteArrayView(answer).first(size));
        stream.finish();
        EXPECT_TRUE(made == gzipCompressed(QByteArrayView(answer).first(size))) << size;
    }
}

TEST(AnswerCompressionTest, OnlyWholeTextAnswersOfAKilobyteOrMoreAreCompressedAndOnlyForClientsThatTakeIt)
{
    const QByteArray json = answerOf(4096);
    const struct
    {
        const char *name;
        HttpReply reply;
        const char *acceptEncoding;
        bool compressed;
    } cases[] = {
        {"JSON for a gzip client", HttpReply::json(200, json), "gzip, deflate", true},
        {"an error's JSON", HttpReply::json(400, json), "gzip", true},
        {"a REST read's row range", [&] {
             HttpReply r = HttpReply::json(200, json);
             r.headers.append({QByteArray("Content-Range"), QByteArray("0-99/*")});
             return r;
         }(), "gzip", true},
        {"text", [&] {
             HttpReply r = HttpReply::json(200, json);
             r.contentType = "text/markdown; charset=utf-8";
             return r;
         }(), "gzip", true},
        {"a client without gzip", HttpReply::json(200, json), "identity", false},
        {"a client without the header", HttpReply::json(200, json), "", false},
        {"under a kilobyte", HttpReply::json(200, json.left(1023)), "gzip", false},
        {"a picture", [&] {
             HttpReply r = HttpReply::json(200, json);
             r.contentType = "image/jpeg";
             return r;
         }(), "gzip", false},
        {"a part of a file", HttpReply::json(206, json), "gzip", false},
        {"encoded already", [&] {
             HttpReply r = HttpReply::json(200, json);
             r.headers.append({QByteArray("content-encoding"), QByteArray("br")});
             return r;
         }(), "gzip", false},
    };
    for (const auto &c : cases) {
        HttpReply reply = c.reply;
        compressForClient(reply, asking(c.acceptEncoding));
        const auto encoding = std::find_if(reply.headers.cbegin(), reply.headers.cend(), [](const auto &header) {
            return header.first == "Content-Encoding";
        });
        EXPECT_EQ(encoding != reply.headers.cend(), c.compressed) << c.name;
        if (c.compressed) {
            EXPECT_EQ(encoding->second, QByteArray("gzip")) << c.name;
            EXPECT_TRUE(inflatedGzipMember(reply.body) == c.reply.body) << c.name;
            EXPECT_EQ(reply.status, c.reply.status) << c.name;
        } else {
            EXPECT_TRUE(reply.body == c.reply.body) << c.name;
        }
    }
}
