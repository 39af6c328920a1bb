// The client's own inflating of gzip answers: whole members read back, and
// every way a body can arrive broken is refused with what is wrong with it.
#include "infrastructure/cloud/gzip_body.h"
#include "support/gzip_member.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

using hortana::infrastructure::GzipInflater;
using hortana::infrastructure::inflatedGzip;
using hortana::test::gzipMemberOf;

namespace {

QByteArray plantRows(int count)
{
    QByteArray rows = "[";
    for (int i = 0; i < count; ++i)
        rows += R"({"id":)" + QByteArray::number(i) + R"(,"name_common":"Kultur-Apfel ü )" + QByteArray::number(i * 7) + R"("},)";
    rows.back() = ']';
    return rows;
}

// `gzip` inflated as it would arrive, in pieces of `piece` bytes; the fault's text when it fails.
std::pair<QByteArray, std::string> inflatedInPieces(const QByteArray &gzip, qint64 limit, qsizetype piece)
{
    try {
        GzipInflater inflater(limit);
        QByteArray out;
        for (qsizetype at = 0; at < gzip.size(); at += piece)
            inflater.inflate(QByteArrayView(gzip).sliced(at, std::min(piece, gzip.size() - at)), out);
        inflater.finish();
        return {out, {}};
    } catch (const std::runtime_error &error) {
        return {{}, error.what()};
    }
}

// The sizes of the pieces a body arrives in: single bytes (every member border and
// header field split), a few odd sizes, and the whole.
constexpr qsizetype pieceSizes[] = {1, 7, 1000, 65536, 1 << 30};


} // namespace

TEST(GzipBodyTest, WholeMembersInflateToTheirText)
{
    const QByteArray rows = plantRows(5000);
    const QByteArray more = plantRows(3);
    EXPECT_TRUE(inflatedGzip(gzipMemberOf(rows), 1 << 30) == rows);
    EXPECT_TRUE(inflatedGzip(gzipMemberOf(rows) + gzipMemberOf(more), 1 << 30) == rows + more) << "members in a row";
    EXPECT_TRUE(inflatedGzip(gzipMemberOf({}), 16).isEmpty());
    EXPECT_TRUE(inflatedGzip(gzipMemberOf(rows), rows.size()) == rows) << "a limit of exactly its size";
}

TEST(GzipBodyTest, ABodyInflatedAsItArrivesGivesTheSameTextHoweverItIsSplit)
{
    const QByteArray rows = plantRows(5000);
    const QByteArray more = plantRows(3);
    const QByteArray twoMembers = gzipMemberOf(rows) + gzipMemberOf({}) + gzipMemberOf(more);
    for (const qsizetype piece : pieceSizes) {
        SCOPED_TRACE(piece);
        const auto [text, fault] = inflatedInPieces(twoMembers, 1 << 30, piece);
        EXPECT_EQ(fault, "");
        EXPECT_TRUE(text == rows + more);
        const auto [limited, limitFault] = inflatedInPieces(gzipMemberOf(rows), rows.size(), piece);
        EXPECT_EQ(limitFault, "") << "a limit of exactly its size";
        EXPECT_TRUE(limited == rows);
    }
}

TEST(GzipBodyTest, BrokenBodiesAreRefusedWithWhatIsWrong)
{
    for (const auto &c : hortana::test::brokenGzipBodiesOf(plantRows(5000))) {
        std::string whole;
        try {
            (void)inflatedGzip(c.body, c.limit);
            ADD_FAILURE() << c.name << ": read as whole";
        } catch (const std::runtime_error &error) {
            whole = error.what();
            EXPECT_NE(whole.find(c.says), std::string::npos) << c.name << ": " << whole;
        }
        // Arriving in pieces, the body fails with the very same words.
        for (const qsizetype piece : pieceSizes)
            EXPECT_EQ(inflatedInPieces(c.body, c.limit, piece).second, whole) << c.name << ", pieces of " << piece;
    }
}
