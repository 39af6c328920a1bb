// How a change stream keeps its rows: changes applied by primary key, and
// the filter text the realtime service reads.
#include "infrastructure/cloud/realtime_change_stream.h"

#include <gtest/gtest.h>

using hortana::infrastructure::ChangeStreamFilter;
using hortana::infrastructure::RealtimeChangeStream;
using Json = nlohmann::ordered_json;

TEST(RealtimeChangeApplyTest, ChangesReplaceAppendAndRemoveByWholeKey)
{
    const QStringList key{u"gardenplantid"_qs, u"groupid"_qs};
    Json rows = Json::parse(R"([{"gardenplantid":1,"groupid":1,"n":"a"},{"gardenplantid":1,"groupid":2,"n":"b"}])");
    struct Step
    {
        const char *change;
        const char *expected;
        bool changed = true;
    };
    const Step steps[] = {
        // Same first key column, other second: a new row, not a replacement.
        {R"({"type":"INSERT","record":{"gardenplantid":2,"groupid":1,"n":"c"},"old_record":{}})",
         R"([{"gardenplantid":1,"groupid":1,"n":"a"},{"gardenplantid":1,"groupid":2,"n":"b"},{"gardenplantid":2,"groupid":1,"n":"c"}])"},
        {R"({"type":"UPDATE","record":{"gardenplantid":1,"groupid":2,"n":"B"},"old_record":{"gardenplantid":1,"groupid":2}})",
         R"([{"gardenplantid":1,"groupid":1,"n":"a"},{"gardenplantid":1,"groupid":2,"n":"B"},{"gardenplantid":2,"groupid":1,"n":"c"}])"},
        // An insert the rows already hold (read and announced at once) does not double it.
        {R"({"type":"INSERT","record":{"gardenplantid":2,"groupid":1,"n":"c"},"old_record":{}})",
         R"([{"gardenplantid":1,"groupid":1,"n":"a"},{"gardenplantid":1,"groupid":2,"n":"B"},{"gardenplantid":2,"groupid":1,"n":"c"}])"},
        {R"({"type":"DELETE","record":{},"old_record":{"gardenplantid":1,"groupid":1}})",
         R"([{"gardenplantid":1,"groupid":2,"n":"B"},{"gardenplantid":2,"groupid":1,"n":"c"}])"},
        // A delete of a row never held changes nothing.
        {R"({"type":"DELETE","record":{},"old_record":{"gardenplantid":9,"groupid":9}})",
         R"([{"gardenplantid":1,"groupid":2,"n":"B"},{"gardenplantid":2,"groupid":1,"n":"c"}])", false},
        // An update of a row not yet held (it entered the view) adds it.
        {R"({"type":"UPDATE","record":{"gardenplantid":3,"groupid":3,"n":"d"},"old_record":{"gardenplantid":3,"groupid":3}})",
         R"([{"gardenplantid":1,"groupid":2,"n":"B"},{"gardenplantid":2,"groupid":1,"n":"c"},{"gardenplantid":3,"groupid":3,"n":"d"}])"},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(RealtimeChangeStream::apply(rows, key, Json::parse(step.change)), step.changed) << step.change;
        EXPECT_EQ(rows, Json::parse(step.expected)) << step.change;
    }
}

TEST(RealtimeChangeApplyTest, FilterTextQuotesTextItems)
{
    EXPECT_EQ(ChangeStreamFilter::eq(u"user_id"_qs, u"u-1"_qs).text(), u"user_id=eq.u-1"_qs);
    EXPECT_EQ(ChangeStreamFilter::in(u"garden_id"_qs, {4, 7, 9}).text(), u"garden_id=in.(4,7,9)"_qs);
    EXPECT_EQ(ChangeStreamFilter::in(u"name"_qs, {u"a,b"_qs, u"x"_qs}).text(), u"name=in.(\"a,b\",\"x\")"_qs);
}
