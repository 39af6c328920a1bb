// The client's own inflating of gzip answers: whole members read back, and
// every way a body can arrive broken is refused with what is wrong with it.
#include "infrastructure/cloud/gzip_body.h"
#include "support/gzip_member.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(~bytes[at]);
    return bytes;
}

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

TEST(GzipBodyTest, BrokenBodiesAreRefusedWithWhatIsWrong)
{
    const QByteArray rows = plantRows(5000);
    const QByteArray gzip = gzipMemberOf(rows);
    const struct
    {
        const char *name;
        QByteArray body;
        qint64 limit;
        const char *says;
    } cases[] = {
        {"empty", {}, 1 << 30, "breaks off"},
        {"the header alone", gzip.left(10), 1 << 30, "breaks off"},
        {"half of it", gzip.left(gzip.size() / 2), 1 << 30, "breaks off"},
        {"all but the last byte of its length", gzip.chopped(1), 1 << 30, "breaks off"},
        {"a damaged block", flipped(gzip, gzip.size() / 2), 1 << 30, "damaged"},
        {"a damaged checksum", flipped(gzip, gzip.size() - 6), 1 << 30, "damaged"},
        {"not gzip at all", rows, 1 << 30, "damaged"},
        {"bytes after the member", gzip + "xyz", 1 << 30, "damaged"},
        {"more than the limit", gzip, rows.size() - 1, "more than"},
    };
    for (const auto &c : cases) {
        try {
            (void)inflatedGzip(c.body, c.limit);
            ADD_FAILURE() << c.name << ": read as whole";
        } catch (const std::runtime_error &error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.name << ": " << error.what();
        }
    }
}
