// The user record: reading and writing its row, interests, copies.
#include "domain/core/map_reader.h"
#include "domain/user/custom_user.h"
#include "domain/user/user_rank.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using Json = nlohmann::ordered_json;

namespace {

const Json fullRow = Json::parse(R"({
  "id": "u-1", "first_name": "Ida", "last_name": "Berg", "email": "ida@example.org", "nickname": "ida",
  "role": "admin", "registered_on": "2024-01-02T03:04:05Z", "last_login": "yesterday", "last_seen": null,
  "avatar_url": "a.png", "usage_time": 125, "app_version": "1.2.3", "interests": ["trees", "bees"],
  "report_count": 2, "language_code": "de", "push_opt_in": true, "onboarding_done": true,
  "location_country": "DE", "bio": "Hi", "referral_code": "IDA1", "referred_by": null, "played_games": 4,
  "mossbits": 77, "device_info": "linux", "allow_personal_logging": true, "heard_from": "friend"
})");

} // namespace

TEST(CustomUserTest, RoundTripKeepsEveryKeyInRowOrder)
{
    const CustomUser user = CustomUser::fromMap(fullRow);
    EXPECT_EQ(user.toMap(), fullRow);
    EXPECT_EQ(user.toMap().dump(), fullRow.dump());
    EXPECT_EQ(CustomUser::fromMap(user.toMap()), user);
    EXPECT_EQ(user.lastLogin, u"yesterday"); // kept as stored, not parsed
}

TEST(CustomUserTest, MinimalRowGetsDefaults)
{
    const CustomUser user = CustomUser::fromMap(Json{{"id", "u-2"}});
    EXPECT_EQ(user.role, CustomUser::UserRole);
    EXPECT_EQ(user.usageTime, 0);
    EXPECT_EQ(user.appVersion, u"");
    EXPECT_FALSE(user.interests);
    EXPECT_FALSE(user.pushOptIn);
    const Json map = user.toMap();
    EXPECT_EQ(map.size(), 26u);
    EXPECT_EQ(map["app_version"], "");
    EXPECT_TRUE(map["interests"].is_null());
    EXPECT_TRUE(map["nickname"].is_null());

    EXPECT_EQ(CustomUser::fromMap(Json{{"id", "u"}, {"role", "ADMIN"}}).role, u"ADMIN");
}

TEST(CustomUserTest, InterestsAsListOrCommaText)
{
    struct Case
    {
        const char *name;
        Json value;
        std::optional<QStringList> expected;
    };
    const Case cases[] = {
        {"comma text keeps blanks", "trees,bees, moss", QStringList{"trees", "bees", " moss"}},
        {"list", Json::array({"a", "b"}), QStringList{"a", "b"}},
        {"number gives none", 5, std::nullopt},
        {"null gives none", nullptr, std::nullopt},
    };
    for (const Case &c : cases) {
        Json row{{"id", "u"}, {"interests", c.value}};
        EXPECT_EQ(CustomUser::fromMap(row).interests, c.expected) << c.name;
    }
}

TEST(CustomUserTest, WrongKindsFailTheRead)
{
    const Json bad[] = {
        Json{{"first_name", "no id"}},
        Json{{"id", 5}},
        Json{{"id", "u"}, {"interests", Json::array({"a", 1})}},
        Json{{"id", "u"}, {"usage_time", 1.5}},
        Json{{"id", "u"}, {"usage_time", "12"}},
        Json{{"id", "u"}, {"nickname", 3}},
        Json{{"id", "u"}, {"push_opt_in", 1}},
    };
    for (const Json &row : bad)
        EXPECT_THROW((void)CustomUser::fromMap(row), MapReadError) << row.dump();
}

TEST(CustomUserTest, CopyWithReplacesGivenFieldsAndNeverClears)
{
    const CustomUser user = CustomUser::fromMap(fullRow);
    EXPECT_EQ(user.copyWith({}), user);
    EXPECT_EQ(user.copyWith({.nickname = std::nullopt}).nickname, u"ida");

    const CustomUser changed = user.copyWith({.avatar_url = QStringLiteral("b.png"), .mossbits = 5});
    EXPECT_EQ(changed.avatarUrl, u"b.png");
    EXPECT_EQ(changed.mossbits, 5);
    EXPECT_EQ(changed.nickname, user.nickname);
    EXPECT_NE(changed, user);
}

TEST(UserRankTest, RankByWholeHoursOfUse)
{
    struct Case
    {
        qint64 minutes;
        const char *rank; // nullptr: none
    };
    const Case cases[] = {
        {0, nullptr}, {59, nullptr}, {60, "GREENHORN"}, {119, "GREENHORN"}, {120, "NEWBIE"},
        {299, "EXPLORER"}, {300, "APPRENTICE"}, {2999, "MENTOR"}, {3000, "LEGEND"}, {100000, "LEGEND"},
    };
    for (const Case &c : cases) {
        const std::optional<UserRank> rank = getCurrentUserRank(c.minutes);
        if (c.rank)
            EXPECT_EQ(rank ? rank->name : QString(), QString::fromUtf8(c.rank)) << c.minutes;
        else
            EXPECT_FALSE(rank) << c.minutes;
    }
}

TEST(UserRankTest, EmojiByRankName)
{
    ASSERT_EQ(userRanks().size(), 16);
    EXPECT_EQ(emojiForRank(userRanks().at(13)), QString::fromUtf8(" \U0001F396\uFE0F"));
    EXPECT_EQ(emojiForRank(UserRank{.name = QStringLiteral("LEGEND")}), QString::fromUtf8("🦄"));
    EXPECT_EQ(emojiForRank(UserRank{.name = QStringLiteral("NOBODY")}), u"");
    EXPECT_EQ(userRanks().at(0).image(), u"assets/avatars/greenhorn.jpg");
}
