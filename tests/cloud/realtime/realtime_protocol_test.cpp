// The realtime endpoint's pure parts: subscription filters, channel frames,
// and the re-read statement that keeps outside input out of the SQL text.
#include "realtime/change_filter.h"
#include "realtime/phoenix_frame.h"
#include "realtime/realtime_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace hortana::cloud;

namespace {

struct FilterCase
{
    const char *text;
    QString column;
    ChangeFilter::Op op;
    QStringList values;
};

} // namespace

TEST(RealtimeChangeFilterTest, ReadsEqualsAndListsWithQuotedItems)
{
    const FilterCase cases[] = {
        {"user_id=eq.7f3c", u"user_id"_qs, ChangeFilter::Op::Eq, {u"7f3c"_qs}},
        {"name=eq.a.b=c", u"name"_qs, ChangeFilter::Op::Eq, {u"a.b=c"_qs}},
        {"garden_id=in.(4, 7,9)", u"garden_id"_qs, ChangeFilter::Op::In, {u"4"_qs, u"7"_qs, u"9"_qs}},
        {R"(name=in.("a,b","say \"hi\"", plain))", u"name"_qs, ChangeFilter::Op::In,
         {u"a,b"_qs, u"say \"hi\""_qs, u"plain"_qs}},
        {"id=in.()", u"id"_qs, ChangeFilter::Op::In, {}},
    };
    for (const FilterCase &c : cases) {
        const auto filter = ChangeFilter::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(filter) << c.text;
        EXPECT_EQ(filter->column, c.column) << c.text;
        EXPECT_EQ(filter->op, c.op) << c.text;
        EXPECT_EQ(filter->values, c.values) << c.text;
    }
    EXPECT_FALSE(ChangeFilter::parse(u"  "_qs));
}

TEST(RealtimeChangeFilterTest, RefusesOtherOperatorsAndBrokenLists)
{
    for (const char *text : {"id=gt.5", "no filter", "=eq.5", "id=in.1,2", R"(id=in.("open))", R"(id=in.("a"b))"})
        EXPECT_THROW((void)ChangeFilter::parse(QString::fromUtf8(text)), std::invalid_argument) << text;
}

TEST(RealtimePhoenixFrameTest, ParsesRefsOfEitherKindAndRefusesOtherShapes)
{
    const auto frame = PhoenixFrame::parse(R"({"topic":"realtime:a","event":"phx_join","payload":{"x":1},"ref":3,"join_ref":"3"})");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->topic, u"realtime:a"_qs);
    EXPECT_EQ(frame->ref, u"3"_qs);
    EXPECT_EQ(frame->joinRef, u"3"_qs);
    EXPECT_EQ(frame->payload["x"], 1);
    for (const char *text : {"[1]", "not json", R"({"topic":1,"event":"x"})", R"({"topic":"t"})"})
        EXPECT_FALSE(PhoenixFrame::parse(text)) << text;

    const auto reply = nlohmann::json::parse(PhoenixFrame::reply(*frame, u"ok"_qs).serialize().toStdString());
    EXPECT_EQ(reply["event"], "phx_reply");
    EXPECT_EQ(reply["ref"], "3");
    EXPECT_EQ(reply["join_ref"], "3");
    EXPECT_EQ(reply["payload"]["status"], "ok");
}

TEST(RealtimeRowsTest, KeysAndFilterValuesTravelAsParametersOnly)
{
    const QString hostile = u"x'); DROP TABLE users; --"_qs;
    const nlohmann::json key{{"id", 5}, {"weird\"col", hostile.toStdString()}};
    ChangeFilter filter{u"owner\"; DROP"_qs, ChangeFilter::Op::In, {hostile, u"b"_qs}};
    const PgStatement statement = RealtimeRows::statement(u"notes\"; DROP TABLE x; --"_qs, key, filter);

    EXPECT_FALSE(statement.sql.contains(u"DROP TABLE users"_qs)) << statement.sql.toStdString();
    EXPECT_TRUE(statement.sql.contains(u"public.\"notes\"\"; DROP TABLE x; --\""_qs)) << statement.sql.toStdString();
    EXPECT_TRUE(statement.sql.contains(u"t.\"owner\"\"; DROP\" = ANY"_qs)) << statement.sql.toStdString();
    ASSERT_EQ(statement.params.size(), 3u);
    EXPECT_TRUE(statement.params[0]->contains(u"DROP TABLE users"_qs));
}
