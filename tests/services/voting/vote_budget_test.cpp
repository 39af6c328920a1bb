// The weekly vote's budget: each slider's range and steps, how positions become points, the
// votes map's order, reading a feature row and when a feature counts as new.
#include "services/voting/feature.h"
#include "services/voting/vote_budget.h"
#include "services/voting/voting_service.h"

#include <gtest/gtest.h>

using hortana::services::Feature;
using hortana::services::VoteBudget;
using hortana::services::VoteMap;

TEST(VoteBudgetTest, EachSliderRunsUpToItsPointsAndWhatTheWeekHasLeftInTwentySteps)
{
    struct Case
    {
        int current;
        int remaining;
        double maximum;
        double step;
        bool enabled;
    };
    const Case cases[] = {
        {0, 100, 100.0, 5.0, true},  // no votes yet
        {30, 20, 50.0, 2.5, true},   // 30 here, 20 left
        {100, 0, 100.0, 5.0, true},  // all points on this one
        {0, 0, 1.0, 0.05, false},    // the others hold all 100: nothing to take
        {10, -5, 10.0, 0.5, true},   // overspent elsewhere: only this one's own points
        {0, -1, 1.0, 0.05, false},
        {500, 800, 999.0, 49.95, true}, // never above 999
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " + " << c.remaining);
        const auto slider = VoteBudget::slider(c.current, c.remaining);
        EXPECT_DOUBLE_EQ(slider.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(slider.step, c.step);
        EXPECT_EQ(slider.enabled, c.enabled);
    }
}

TEST(VoteBudgetTest, APositionIsStoredCutTowardZero)
{
    const std::pair<double, int> cases[] = {{12.5, 12}, {2.5, 2}, {49.99, 49}, {50.0, 50}, {0.0, 0}, {-3.0, 0}};
    for (const auto &[position, points] : cases)
        EXPECT_EQ(VoteBudget::pointsAt(position), points) << position;
}

TEST(VoteBudgetTest, TheMapKeepsItsOrderAndItsZerosWhichCountAsEntries)
{
    VoteMap votes;
    EXPECT_EQ(VoteBudget::remaining(votes), 100);
    VoteBudget::setPoints(votes, 7, 30);
    VoteBudget::setPoints(votes, 3, 50);
    VoteBudget::setPoints(votes, 7, 0);
    VoteBudget::setPoints(votes, 9, 12);
    EXPECT_EQ(votes, (VoteMap{{7, 0}, {3, 50}, {9, 12}})) << "set back to 0, the entry stays where it was";
    EXPECT_EQ(VoteBudget::used(votes), 62);
    EXPECT_EQ(VoteBudget::remaining(votes), 38);
    EXPECT_EQ(VoteBudget::pointsOf(votes, 3), 50);
    EXPECT_EQ(VoteBudget::pointsOf(votes, 4), 0);
}

TEST(FeatureTest, ARowGivesAFeatureWhenItHasIdTitleAndDate)
{
    using Json = nlohmann::ordered_json;
    const auto full = Feature::fromRow(Json{{"id", 4},
                                            {"title", "Offline maps"},
                                            {"description", "Maps without network"},
                                            {"created_at", "2026-03-01T10:00:00.123456+00:00"},
                                            {"is_active", true}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, 4);
    EXPECT_EQ(full->title, u"Offline maps");
    EXPECT_EQ(full->description, u"Maps without network");
    EXPECT_EQ(full->createdAt, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 123), Qt::UTC));

    const auto bare = Feature::fromRow(Json{{"id", 5}, {"title", "Seeds"}, {"created_at", "2026-03-01T10:00:00Z"}});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->description, QString());
    EXPECT_FALSE(Feature::fromRow(Json{{"title", "No id"}, {"created_at", "2026-03-01T10:00:00Z"}}));
    EXPECT_FALSE(Feature::fromRow(Json{{"id", 6}, {"created_at", "2026-03-01T10:00:00Z"}}));
    EXPECT_FALSE(Feature::fromRow(Json{{"id", 6}, {"title", "No date"}}));
    EXPECT_FALSE(Feature::fromRow(Json{{"id", 6}, {"title", "Bad date"}, {"created_at", "soon"}}));
}

TEST(FeatureTest, AFeatureIsNewForSevenWholeDays)
{
    const QDateTime now(QDate(2026, 5, 20), QTime(12, 0), Qt::UTC);
    const std::pair<qint64, bool> cases[] = {
        {0, true},
        {7 * 86400, true},
        {7 * 86400 + 23 * 3600, true}, // 7 days and 23 hours: 7 whole days
        {8 * 86400, false},
        {30 * 86400, false},
        {-3600, true}, // a clock ahead of this device's
    };
    for (const auto &[age, isNew] : cases) {
        Feature feature;
        feature.createdAt = now.addSecs(-age);
        EXPECT_EQ(feature.isNew(now), isNew) << age << " s old";
    }
}

TEST(VotingServiceTest, TheRankingIsNumberedInItsOrderWithADashForAMissingTitle)
{
    using Json = nlohmann::ordered_json;
    const QVariantList rows = hortana::services::VotingService::rankingRows(
        Json::array({Json{{"title", "Seed swap"}, {"total_points", 140}}, Json{{"title", nullptr}, {"total_points", 20}},
                     Json{{"title", ""}}}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap(), (QVariantMap{{u"position"_qs, 1}, {u"title"_qs, u"Seed swap"_qs}, {u"points"_qs, 140}}));
    EXPECT_EQ(rows[1].toMap().value(u"title"_qs), u"-"_qs);
    EXPECT_EQ(rows[1].toMap().value(u"position"_qs), 2);
    EXPECT_EQ(rows[2].toMap().value(u"title"_qs), u"-"_qs);
    EXPECT_EQ(rows[2].toMap().value(u"points"_qs).toInt(), 0);
    EXPECT_TRUE(hortana::services::VotingService::rankingRows(Json::array()).isEmpty());
}
