// The analytics over row fixtures: error groups, feature bars, the ratings' summary and
// dates, the screen table's sort, and week keys at the turns of the year.
#include "services/admin/admin_analytics.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;
namespace svc = hortana::services;

namespace {

// Builds one log row. A null message leaves the key out altogether, which is how the tests get a
// row without a message; the stack trace is present but empty.
Json logRow(const char *event, const Json &message, const char *error = "", const char *nick = "ann")
{
    Json row = {{"event", event}, {"user_nick", nick}, {"app_version", "2.1"}, {"device", "Linux"},
                {"error", error}, {"stacktrace", ""}};
    if (!message.is_null())
        row["message"] = message;
    return row;
}

QStringList screensOf(const Json &rows)
{
    QStringList names;
    // A row without a screen name shows as "?", so its place in the sorted order can still be
    // checked.
    for (const Json &row : rows)
        names << QString::fromStdString(row.value("screen", std::string("?")));
    return names;
}

} // namespace

TEST(AdminAnalyticsTest, ErrorsGroupByEventAndMessage)
{
    Json rows = Json::array();
    // Odd and even rows alternate between two users, so twelve rows give one group with a count of
    // 12, one error text and two users.
    for (int i = 0; i < 12; ++i)
        rows.push_back(logRow("log_error", "timeout", "TimeoutException", i % 2 ? "ann" : "bo"));
    const auto twelve = svc::groupErrorLogs(rows);
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve[0].count, 12);
    EXPECT_EQ(twelve[0].errors, QStringList{u"TimeoutException"_qs});
    EXPECT_EQ(twelve[0].users.size(), 2);
    EXPECT_TRUE(twelve[0].stacks.isEmpty()) << "empty stack traces are not kept";

    Json seven = Json::array();
    for (int i = 1; i <= 7; ++i)
        seven.push_back(logRow("log_error", "boom", ("E" + std::to_string(i)).c_str()));
    // The eighth row repeats E1. The count takes in all eight rows, while the error list keeps the
    // first five different texts in order of appearance, so E6 and E7 are counted but not listed.
    seven.push_back(logRow("log_error", "boom", "E1"));
    const auto five = svc::groupErrorLogs(seven);
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].count, 8);
    EXPECT_EQ(five[0].errors, (QStringList{u"E1"_qs, u"E2"_qs, u"E3"_qs, u"E4"_qs, u"E5"_qs}));

    // The same message under another event, and a row without message.
    const Json mixed = {logRow("log_error", "boom"), logRow("log_error", "boom"), logRow("log_error", "boom"),
                        logRow("log_fatal", "boom"), logRow("log_error", nullptr), logRow("log_error", nullptr)};
    // The six rows form three groups because event and message together make the key: "boom" under
    // log_error (3), "boom" under log_fatal (1) and log_error without message (2). Fatal groups
    // lead, and the others follow by falling count.
    const auto groups = svc::groupErrorLogs(mixed);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].event, u"log_fatal"_qs) << "fatal before a larger count";
    EXPECT_TRUE(groups[0].isFatal());
    EXPECT_EQ(groups[1].count, 3);
    EXPECT_EQ(groups[2].message, u"—"_qs);
    EXPECT_EQ(groups[2].count, 2);
    EXPECT_TRUE(svc::groupErrorLogs(Json::array()).empty());
    // A row with no fields at all still forms a group, with "-" in place of the event.
    EXPECT_EQ(svc::groupErrorLogs(Json::array({Json::object()}))[0].event, u"-"_qs);
}

TEST(AdminAnalyticsTest, FeatureBarsAndRatings)
{
    // Neither a zero nor a missing count raises the largest value, so the bar share is 0 / 1 and
    // never a division by zero.
    const Json unused = Json::parse(R"([{"event":"a","uses":0},{"event":"b"}])");
    EXPECT_EQ(svc::largestFeatureUses(unused), 1) << "the divisor never goes below 1";
    EXPECT_EQ(svc::featureBarShare(0, svc::largestFeatureUses(unused)), 0);
    const Json used = Json::parse(R"([{"uses":40},{"uses":"10"},{"uses":10}])");
    // The largest use is 40, so 10 uses fill a quarter of the bar.
    EXPECT_DOUBLE_EQ(svc::featureBarShare(10, svc::largestFeatureUses(used)), 0.25);

    // Only 5 and 2 count as ratings, giving 7 / 2 = 3.5. Dividing by all four rows would give
    // 1.75.
    const Json ratings = Json::parse(R"([{"stars":5},{"stars":0},{"stars":2},{"comment":"no stars"}])");
    const svc::RatingSummary summary = svc::summariseRatings(ratings);
    EXPECT_EQ(summary.rated, 2) << "0 and missing stars are left out";
    EXPECT_DOUBLE_EQ(summary.average, 3.5);
    EXPECT_EQ(svc::summariseRatings(Json::array()).rated, 0);
    EXPECT_EQ(svc::summariseRatings(Json::array()).average, 0);

    EXPECT_EQ(svc::ratingDateText(u"2026-12-01T09:30:15.123+00:00"_qs), u"2026-12-01 09:30"_qs);
    // The hour "9" makes no complete time, yet the text is kept and only its "T" becomes a space.
    // The date is therefore shaped as text and does not have to parse.
    EXPECT_EQ(svc::ratingDateText(u"2026-12-01T9"_qs), u"2026-12-01 9"_qs) << "a short text shows whole";
}

TEST(AdminAnalyticsTest, ScreenTableSortsByNameOrNumber)
{
    // The rows mix numbers, numbers written as text, a text that is no number, and missing fields,
    // since the sort has to place all of them.
    Json rows = Json::parse(R"([
        {"screen":"garden","visits":"5","total_minutes":30},
        {"screen":"Home","visits":12,"total_minutes":"7.5"},
        {"screen":"atlas","visits":"x","total_minutes":100},
        {"visits":3}
    ])");
    svc::ScreenSort sort;
    EXPECT_EQ(sort, (svc::ScreenSort{3, false})) << "minutes, largest first";
    svc::sortScreenRows(rows, sort);
    // Minutes fall from 100 over 30 to 7.5, which is read from its text form. The row without
    // minutes comes last.
    EXPECT_EQ(screensOf(rows), (QStringList{u"atlas"_qs, u"garden"_qs, u"Home"_qs, u"?"_qs}));

    sort = svc::chooseScreenColumn(sort, 1);
    EXPECT_FALSE(sort.ascending) << "visits start descending";
    svc::sortScreenRows(rows, sort);
    // The counts are 12, 5 and 3; "x" is no number and ranks below them.
    EXPECT_EQ(screensOf(rows), (QStringList{u"Home"_qs, u"garden"_qs, u"?"_qs, u"atlas"_qs}));
    // Choosing the current column again flips its direction. Choosing another one starts it in its
    // own default, descending for numbers and ascending for names.
    sort = svc::chooseScreenColumn(sort, 1);
    EXPECT_TRUE(sort.ascending);
    svc::sortScreenRows(rows, sort);
    EXPECT_EQ(screensOf(rows), (QStringList{u"atlas"_qs, u"?"_qs, u"garden"_qs, u"Home"_qs}));

    sort = svc::chooseScreenColumn(sort, 0);
    EXPECT_TRUE(sort.ascending) << "names start A to Z";
    svc::sortScreenRows(rows, sort);
    // Case is ignored, otherwise the capital in "Home" would put it before "atlas". The row
    // without a name sorts ahead of the named ones.
    EXPECT_EQ(screensOf(rows), (QStringList{u"?"_qs, u"atlas"_qs, u"garden"_qs, u"Home"_qs}));
}

// An ISO week belongs to the year that holds its Thursday, so the year in the key can differ from
// the date's own. 2027-01-01 is a Friday whose Thursday is 2026-12-31, hence "2026-W53". Week
// numbers carry no leading zero.
TEST(AdminAnalyticsTest, WeekKeysFollowTheIsoWeek)
{
    struct Case
    {
        QDate day;
        const char *key;
    };
    const Case cases[] = {
        {QDate(2025, 12, 29), "2026-W1"},  {QDate(2026, 1, 5), "2026-W2"},   {QDate(2027, 1, 1), "2026-W53"},
        {QDate(2027, 1, 4), "2027-W1"},    {QDate(2021, 1, 3), "2020-W53"},  {QDate(2024, 12, 30), "2025-W1"},
        {QDate(2022, 1, 2), "2021-W52"},   {QDate(2026, 12, 31), "2026-W53"}, {QDate(2020, 12, 31), "2020-W53"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(svc::getWeekKey(c.day), QString::fromUtf8(c.key)) << c.day.toString(Qt::ISODate).toStdString();

    // Every day of a few years against Qt's own ISO week.
    for (QDate day(2019, 12, 1); day < QDate(2028, 2, 1); day = day.addDays(1)) {
        // weekNumber() writes the ISO year here. day.year() would be wrong around the turn of the
        // year.
        int year = 0;
        const int week = day.weekNumber(&year);
        // ASSERT ends the test at the first wrong day, where EXPECT could report thousands of
        // them.
        ASSERT_EQ(svc::getWeekKey(day), u"%1-W%2"_qs.arg(year).arg(week)) << day.toString(Qt::ISODate).toStdString();
    }
}
