// The user overview's buckets, filter, sort rule and text forms over row fixtures.
#include "services/admin/admin_user_table.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;
namespace svc = hortana::services;

namespace {

// A fixed noon in UTC that is passed into the calls under test, so the day buckets do not depend
// on the clock or the time zone of the machine.
const QDateTime overviewNow(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);

// Positive seconds lie in the past and negative ones in the future: isoBefore(-20 * 3600) is 08:00
// on the following day.
QString isoBefore(qint64 seconds)
{
    return overviewNow.addSecs(-seconds).toString(Qt::ISODateWithMs);
}

// The bucket a lone row with `value` in `column` lands in; -1 when it is left out.
int bucketOf(const char *column, const Json &value)
{
    Json row = Json::object();
    // A discarded value stands for a missing column and leaves the row empty. Null cannot play
    // that part, because a column that is present but null is a case of its own.
    if (!value.is_discarded())
        row[column] = value;
    return svc::userBucketIndex(row, QString::fromUtf8(column), overviewNow);
}

// Reduces the seven buckets to their counts, so that a whole chart can be compared in one
// expectation.
std::array<int, 7> counts(const svc::UserBuckets &buckets)
{
    std::array<int, 7> result{};
    for (int i = 0; i < 7; ++i)
        result[i] = buckets[i].count;
    return result;
}

// Each row after the first has a gap or a wrong type: a null first name, a missing mail with a
// text as usage time, and a numeric mail with no last name. The tests below rely on the row order,
// since the filter answers with row indexes.
Json userRows()
{
    return Json::parse(R"([
        {"user_id": "a", "email": "änne@example.org", "firstname": "Änne", "lastname": "Krüger", "usage_time": 5},
        {"user_id": "b", "email": "BOB@example.org", "firstname": null, "lastname": "Stone", "usage_time": 60},
        {"user_id": "c", "firstname": "Carla", "lastname": "Moos", "usage_time": "many"},
        {"user_id": "d", "email": 42, "firstname": "Dora", "usage_time": 1500}
    ])");
}

} // namespace

TEST(AdminUserTableTest, ValuesFallIntoTheirBuckets)
{
    constexpr qint64 hour = 3600, day = 86400;
    const Json discarded = Json(Json::value_t::discarded);
    struct Case
    {
        const char *column;
        Json value;
        int bucket;
        const char *why;
    };
    // The cases sit on both sides of the bucket limits. Minutes and counters belong to the higher
    // bucket at the limit (10 minutes is already "<30m", 1200 is ">20h"), while days stay in the
    // lower one (90 days is bucket 5, 91 is bucket 6). A missing number counts as 0, but a missing
    // date leaves the row out, as does a value of the wrong type.
    const Case cases[] = {
        {"last_seen", isoBefore(23 * hour).toStdString(), 0, "23 hours ago is today"},
        {"last_seen", isoBefore(25 * hour).toStdString(), 1, "25 hours ago is yesterday"},
        {"last_seen", isoBefore(-20 * hour).toStdString(), 0, "less than a day ahead truncates to 0"},
        {"last_seen", isoBefore(-3 * day).toStdString(), 2, "days ahead are negative"},
        {"created", isoBefore(4 * day).toStdString(), 2, "4 days"},
        {"created", isoBefore(5 * day).toStdString(), 3, "5 days"},
        {"created", isoBefore(30 * day).toStdString(), 4, "30 days"},
        {"created", isoBefore(90 * day).toStdString(), 5, "90 days"},
        {"created", isoBefore(91 * day).toStdString(), 6, "91 days"},
        {"created", "2026-06-15T09:00:00.123456+00:00", 0, "the server's microseconds and offset"},
        {"last_seen", "yesterday", -1, "not a date"},
        {"last_seen", 17, -1, "a number is not a date text"},
        {"last_seen", discarded, -1, "a missing date is an empty text"},
        {"usage_time", 9, 0, "<10m"},
        {"usage_time", 10, 1, "<30m"},
        {"usage_time", 59.5, 2, "<1h"},
        {"usage_time", 60, 3, "exactly 60 is 1–2h"},
        {"usage_time", 1199, 5, "5–20h"},
        {"usage_time", 1200, 6, ">20h"},
        {"usage_time", discarded, 0, "missing minutes are 0"},
        {"usage_time", "60", -1, "a text is not minutes"},
        {"mossbits", 0, 0, "0"},
        {"mossbits", 4, 1, "1–4"},
        {"mossbits", 5, 2, "5–19"},
        {"mossbits", 499, 5, "100–499"},
        {"messages", 500, 6, "exactly 500 is 500+"},
        {"comments", nullptr, 0, "null counts as missing"},
        {"gardenplants", true, -1, "a flag is no counter"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bucketOf(c.column, c.value), c.bucket) << c.column << ": " << c.why;
}

// The column name picks the label table: the two date columns share one, usage_time has its own,
// and the counters share the third.
TEST(AdminUserTableTest, LabelsOfTheThreeTablesUseEnDashes)
{
    EXPECT_EQ(svc::userBucketLabels(u"last_seen"_qs)[2], u"2\u20134 T"_qs);
    EXPECT_EQ(svc::userBucketLabels(u"created"_qs)[6], u"> 3 Mon"_qs);
    EXPECT_EQ(svc::userBucketLabels(u"usage_time"_qs)[3], u"1\u20132h"_qs);
    EXPECT_EQ(svc::userBucketLabels(u"plantNET_API_usage"_qs)[1], u"1\u20134"_qs);
    EXPECT_EQ(svc::userBucketLabels(u"played_games"_qs)[6], u"500+"_qs);
}

TEST(AdminUserTableTest, ChartSkipsRowsOfTheWrongKindAndCountsTheRest)
{
    const svc::UserBuckets buckets = svc::generateUserBuckets(userRows(), u"usage_time"_qs, overviewNow);
    // The usage times 5, 60 and 1500 land in buckets 0, 3 and 6. The row with "many" is skipped,
    // so the counts add up to three for four rows.
    EXPECT_EQ(counts(buckets), (std::array<int, 7>{1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(buckets[0].label, u"<10m"_qs);

    // Without any rows the chart still has its seven labelled buckets, all with a count of zero.
    const svc::UserBuckets none = svc::generateUserBuckets(Json::array(), u"last_seen"_qs, overviewNow);
    EXPECT_EQ(counts(none), (std::array<int, 7>{}));
    EXPECT_EQ(none[6].label, u"> 3 Mon"_qs);
    EXPECT_EQ(svc::userChartAxisTop(none), 0);
    EXPECT_EQ(svc::userBucketBarLabel(0, 0), u"0U\n 0.0%"_qs) << "no users divide by 1";
    EXPECT_EQ(svc::userBucketBarLabel(1, 3), u"1U\n 33.3%"_qs);
    // The fullest bucket holds one user; the axis leaves 30 percent above it and rounds up to a
    // whole number, so 1.3 becomes 2.
    EXPECT_EQ(svc::userChartAxisTop(buckets), 2) << "ceil(1.3)";
}

TEST(AdminUserTableTest, FilterMatchesLowerCasedMailAndNames)
{
    // The table keeps the rows, the chart's column and the time from setRows(). filter() then
    // answers with indexes into those rows, and buckets() takes such a list.
    svc::AdminUserTable table;
    table.setRows(userRows(), u"usage_time"_qs, overviewNow);
    struct Case
    {
        QString typed;
        QList<int> shown;
    };
    // The typed text is trimmed and lower-cased before the search, so spaces alone show every row.
    // "o" finds the first row only through the "org" of its mail, and "42" finds the mail that is
    // stored as a number. Null and missing fields simply do not match.
    const Case cases[] = {
        {u""_qs, {0, 1, 2, 3}},
        {u"   "_qs, {0, 1, 2, 3}},
        {u"ÄNNE"_qs, {0}},
        {u"  krüger "_qs, {0}},
        {u"bob@"_qs, {1}},
        {u"o"_qs, {0, 1, 2, 3}},
        {u"42"_qs, {3}},
        {u"moos"_qs, {2}},
        {u"nobody"_qs, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(table.filter(c.typed), c.shown) << c.typed.toStdString();

    // "o" matches all four rows, yet only three are counted, because the filter does not look at
    // the usage time and the buckets still skip "many".
    EXPECT_EQ(counts(table.buckets(table.filter(u"o"_qs))), (std::array<int, 7>{1, 0, 0, 1, 0, 0, 1}));
    // Only the filtered row is counted: its 60 minutes fall into bucket 3.
    EXPECT_EQ(counts(table.buckets(table.filter(u"bob"_qs))), (std::array<int, 7>{0, 0, 0, 1, 0, 0, 0}));
}

TEST(AdminUserTableTest, SortMenuFlipsTheCurrentColumnAndStartsOthersDescending)
{
    const svc::UserSort start;
    EXPECT_EQ(start, (svc::UserSort{u"last_seen"_qs, false}));
    const svc::UserSort flipped = svc::chooseSortColumn(start, u"last_seen"_qs);
    EXPECT_EQ(flipped, (svc::UserSort{u"last_seen"_qs, true}));
    // Choosing the same column twice leads back to the starting sort.
    EXPECT_EQ(svc::chooseSortColumn(flipped, u"last_seen"_qs), start);
    // The ascending direction of the old column is not carried over to the new one.
    EXPECT_EQ(svc::chooseSortColumn(flipped, u"mossbits"_qs), (svc::UserSort{u"mossbits"_qs, false}));
    EXPECT_EQ(svc::userSortEntries()[5].column, std::string("plantNET_API_usage"));
}

TEST(AdminUserTableTest, DeviceInfoShowsTheOnValueOfAnObjectOnly)
{
    struct Case
    {
        QString info;
        QString shown;
    };
    // Only a JSON object with an "on" key is reduced to that value, and a number there is shown as
    // text. An object without the key, an array, plain text and broken JSON come back unchanged,
    // so no information is lost from the display.
    const Case cases[] = {
        {u""_qs, u""_qs},
        {uR"({"on":"Linux"})"_qs, u"Linux"_qs},
        {uR"({"on":14})"_qs, u"14"_qs},
        {uR"({"os":"Linux","model":"x"})"_qs, uR"({"os":"Linux","model":"x"})"_qs},
        {u"Pixel 7, Android 14"_qs, u"Pixel 7, Android 14"_qs},
        {uR"(["on"])"_qs, uR"(["on"])"_qs},
        {uR"({"on":)"_qs, uR"({"on":)"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(svc::formatDeviceInfo(c.info), c.shown) << c.info.toStdString();
}

TEST(AdminUserTableTest, RegistrationDateIsLocalToTheSecond)
{
    // The 890 milliseconds must vanish from the shown text. The expected value is itself converted
    // to local time, so the test holds in whatever time zone it runs.
    const QDateTime utc(QDate(2025, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    EXPECT_EQ(svc::formatRegistrationDate(utc.toString(Qt::ISODateWithMs)),
              utc.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_qs));
    // Text that does not parse, the empty one included, shows as a dash.
    EXPECT_EQ(svc::formatRegistrationDate(u"not a date"_qs), u"-"_qs);
    EXPECT_EQ(svc::formatRegistrationDate(u""_qs), u"-"_qs);
}
