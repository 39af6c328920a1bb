// Reading the reward, achievement and showroom replies: defaults of missing
// members, truncated numbers, and elements that make a whole reply unreadable.
#include "services/achievements/user_achievement.h"
#include "services/rewards/activity_result.h"
#include "domain/showroom/showroom_snapshot.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace services;
using namespace domain;
using Json = nlohmann::ordered_json;

Json achievementRow(const char *extra = "")
{
    return Json::parse(std::string(R"({"achievement_key": "k", "period": "daily", "tier": "bronze",
                                       "title_key": "t", "description_key": "d")") + extra + "}");
}

TEST(RewardRepliesTest, ActivityRowsDefaultAndTruncate)
{
    const ActivityResult read = ActivityResult::fromRow(Json::parse(R"({"awarded": true, "mossbits_earned": 12.7,
                                                                        "xp_earned": 3, "cap_reached": "yes"})"));
    EXPECT_TRUE(read.awarded);
    EXPECT_EQ(read.mossbitsEarned, 12);
    EXPECT_EQ(read.xpEarned, 3);
    EXPECT_FALSE(read.capReached);
    EXPECT_EQ(read.reason, u"unknown"_qs);
}

TEST(RewardRepliesTest, AchievementRowsReadByTheirRules)
{
    const UserAchievement plain = UserAchievement::fromRow(achievementRow(R"(, "current_value": 7.9)"));
    EXPECT_EQ(plain.iconEmoji, u"🏆"_qs);
    EXPECT_EQ(plain.targetValue, 1);
    EXPECT_EQ(plain.currentValue, 7);
    EXPECT_DOUBLE_EQ(plain.progressFraction(), 1.0);
    EXPECT_EQ(plain.periodStart, QDateTime::fromMSecsSinceEpoch(0));
    EXPECT_FALSE(plain.readyToClaim());

    struct Case
    {
        const char *extra;
        double fraction;
        bool ready;
    };
    const QList<Case> cases{
        {R"(, "target_value": 0, "current_value": 5)", 0.0, false},
        {R"(, "target_value": 10, "current_value": 15)", 1.0, false},
        {R"(, "target_value": 4, "current_value": 1, "completed_at": "2026-12-14T10:00:00Z")", 0.25, true},
        {R"(, "completed_at": "2026-12-14T10:00:00Z", "claimed_at": "2026-12-14T11:00:00.5+00:00")", 0.0, false},
        {R"(, "completed_at": 12345)", 0.0, false},
        {R"(, "completed_at": "yesterday")", 0.0, false},
    };
    for (const Case &c : cases) {
        const UserAchievement a = UserAchievement::fromRow(achievementRow(c.extra));
        EXPECT_DOUBLE_EQ(a.progressFraction(), c.fraction) << c.extra;
        EXPECT_EQ(a.readyToClaim(), c.ready) << c.extra;
    }
    EXPECT_THROW((void)UserAchievement::fromRow(Json::parse(R"({"achievement_key": "k", "period": "daily"})")),
                 UserAchievementReadError);
    EXPECT_THROW((void)UserAchievement::fromRow(achievementRow(R"(, "tier": 3)")), std::exception);
}

TEST(RewardRepliesTest, ShowroomSnapshotsReadByTheirRules)
{
    const ShowroomSnapshot snapshot = ShowroomSnapshot::fromJson(Json::parse(R"({
      "tree_stage": 2.8, "mossbits": 40,
      "layers": [{"layer_key": "herbs", "order_idx": 1, "title_key": "t", "description_key": "d",
                  "default_slot_count": 4, "unlock_usage_minutes": 60}],
      "plantings": [{"layer_key": "herbs", "slot_index": 1, "plant_id": 9, "planted_at": "2026-12-14T10:00:00Z"}],
      "owned_skins": ["trunk_oak"],
      "shop": [{"skin_key": "ground_moss", "category": "ground", "title_key": "t", "description_key": "d"}]})"));
    EXPECT_EQ(snapshot.treeStage, 2);
    EXPECT_EQ(snapshot.treeUpgradeCost, 0) << "missing is 0, not the empty snapshot's 100";
    EXPECT_EQ(snapshot.layers.front().iconEmoji, u"🌱"_qs);
    EXPECT_FALSE(snapshot.layers.front().unlocked);
    EXPECT_EQ(snapshot.plantingAt(u"herbs"_qs, 1)->plantName, QString());
    EXPECT_FALSE(snapshot.plantingAt(u"herbs"_qs, 0).has_value());
    EXPECT_EQ(snapshot.shop.front().mossbitsCost, 0);
    EXPECT_EQ(ShowroomSnapshot::empty().treeUpgradeCost, 100);
    EXPECT_EQ(ShowroomSnapshot::empty().activeGroundSkin, u"ground_earth"_qs);

    const QList<const char *> unreadable{
        R"({"layers": [{"layer_key": "x", "order_idx": 1, "title_key": "t", "description_key": "d", "default_slot_count": 4}]})",
        R"({"plantings": [{"layer_key": "x", "slot_index": 0, "plant_id": 1, "planted_at": "soon"}]})",
        R"({"shop": [{"skin_key": "x", "category": "ground", "title_key": "t"}]})",
        R"({"owned_skins": [3]})",
        R"({"layers": {}})",
    };
    for (const char *json : unreadable)
        EXPECT_THROW((void)ShowroomSnapshot::fromJson(Json::parse(json)), ShowroomReadError) << json;
}

} // namespace
} // namespace hortana::test
