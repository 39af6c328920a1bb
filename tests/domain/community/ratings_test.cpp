// Plant ratings and average ratings: strict row reading and writing.
#include "domain/community/average_plant_rating.h"
#include "domain/community/comment_like_stats.h"
#include "domain/community/garden_like_stats.h"
#include "domain/community/plant_rating.h"
#include "domain/community/user_score.h"
#include "domain/core/map_reader.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using Json = nlohmann::ordered_json;

TEST(PlantRatingTest, ReadsRowAndWritesTheSubmitForm)
{
    const Json row = Json::parse(R"({"user_id": "u", "plant_id": 12, "created_at": "2024-05-01T10:00:00.123456+00:00",
        "updated_at": "2024-05-02 10:00:00", "edibility_rating": 4, "medicinal_rating": 2.5,
        "other_use_rating": null, "comment_id": 9, "rating_id": null})");
    const PlantRating rating = PlantRating::fromJson(row);
    EXPECT_EQ(rating.plantId, 12);
    EXPECT_EQ(rating.createdAt.toUTC(), QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123), Qt::UTC));
    EXPECT_EQ(rating.edibilityRating, 4.0);
    EXPECT_FALSE(rating.otherUseRating);
    EXPECT_EQ(rating.toJson().dump(), R"({"user_id":"u","plant_id":12,"edibility_rating":4.0,)"
                                      R"("medicinal_rating":2.5,"other_use_rating":null,"comment_id":9})");
    // A review's record says so; a row without the flag is a plain rating.
    EXPECT_FALSE(rating.review);
    Json reviewRow = row;
    reviewRow["review"] = true;
    EXPECT_TRUE(PlantRating::fromJson(reviewRow).review);
    EXPECT_EQ(PlantRating::fromJson(reviewRow).toJson().dump(), rating.toJson().dump()) << "a submit writes plain ratings";
}

TEST(PlantRatingTest, MissingOrIllTypedRequiredKeysFail)
{
    const Json good = Json::parse(R"({"user_id": "u", "plant_id": 1, "created_at": "2024-05-01T10:00:00Z",
        "updated_at": "2024-05-01T10:00:00Z"})");
    EXPECT_NO_THROW((void)PlantRating::fromJson(good));
    const char *changes[] = {
        R"({"updated_at": null})", R"({"updated_at": "soon"})", R"({"plant_id": "1"})",
        R"({"created_at": 5})",     R"({"rating_id": "r"})",     R"({"comment_id": 1.5})",
    };
    for (const char *change : changes) {
        Json row = good;
        row.merge_patch(Json::parse(change));
        EXPECT_THROW((void)PlantRating::fromJson(row), MapReadError) << change;
    }
}

TEST(AveragePlantRatingTest, StoredTenthsBecomeRatings)
{
    const AveragePlantRating average = AveragePlantRating::fromJson(
        Json::parse(R"({"id": 5, "edibility_rating_user": 45, "medicine_rating_user": null})"));
    EXPECT_EQ(average, (AveragePlantRating{.id = 5, .edibilityRating = 4.5}));
    EXPECT_THROW((void)AveragePlantRating::fromJson(Json::parse(R"({"id": 5.0})")), MapReadError);
}

TEST(LikeStatsTest, CopiesKeepTheirOwner)
{
    const CommentLikeStats comment{.commentId = 3};
    EXPECT_EQ(comment.copyWith(4, true).commentId, 3);
    EXPECT_TRUE(comment.copyWith(4, true).likedByMe);
    const GardenLikeStats garden{.gardenId = 8, .likeCount = 1, .isOwnGarden = true};
    const GardenLikeStats liked = garden.copyWith(2, true);
    EXPECT_EQ(liked.gardenId, 8);
    EXPECT_TRUE(liked.isOwnGarden);
    EXPECT_EQ(liked.likeCount, 2);
}

TEST(UserScoreTest, RankFromUsageTime)
{
    EXPECT_FALSE(UserScore{.usageTime = 59}.rank());
    EXPECT_EQ(UserScore{.usageTime = 59}.rankEmoji(), u"");
    EXPECT_EQ(UserScore{.usageTime = 61}.rank()->name, u"GREENHORN");
    EXPECT_EQ(UserScore{.usageTime = 3000}.rankEmoji(), QString::fromUtf8("🦄"));
}
