// The row readers of the cloud repositories: the users row (defaults, interests,
// role, role expiry) and the content report row.
#include "domain/core/map_reader.h"
#include "infrastructure/models/report/user_content_report_model.h"
#include "infrastructure/models/user/user_model.h"

#include <gtest/gtest.h>

using hortana::infrastructure::UserContentReportModel;
using hortana::infrastructure::UserModel;
using Json = nlohmann::ordered_json;

TEST(RepoUserModelTest, MissingValuesReadAsTheirDefaults)
{
    const UserModel model = UserModel::fromJson(Json{{"id", "u1"}});
    const hortana::domain::CustomUser user = model.toDomain();
    EXPECT_EQ(user.usageTime, 0);
    EXPECT_EQ(user.playedGames, 0);
    EXPECT_EQ(user.mossbits, 0);
    EXPECT_FALSE(user.pushOptIn || user.onboardingDone || user.allowPersonalLogging);
    EXPECT_EQ(user.appVersion, QString());
    EXPECT_EQ(user.role, u"free"_qs); // no role
    EXPECT_FALSE(model.role.has_value());
    EXPECT_THROW((void)UserModel::fromJson(Json{{"first_name", "x"}}), hortana::domain::MapReadError);
    EXPECT_THROW((void)UserModel::fromJson(Json{{"id", "u1"}, {"mossbits", "many"}}), hortana::domain::MapReadError);
}

TEST(RepoUserModelTest, InterestsForms)
{
    const struct
    {
        Json value;
        std::optional<QStringList> expected;
    } cases[] = {
        {"roses, tomatoes", QStringList{u"roses"_qs, u"tomatoes"_qs}},
        {"", QStringList{QString()}},
        {7, std::nullopt},
        {Json::array({"a", "b"}), QStringList{u"a"_qs, u"b"_qs}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserModel::fromJson(Json{{"id", "u1"}, {"interests", c.value}}).user.interests, c.expected)
            << c.value.dump();
}

TEST(RepoUserModelTest, RoleExpiryReadsAnInstantAndWritesUtc)
{
    EXPECT_FALSE(UserModel::fromJson(Json{{"id", "u1"}, {"role_expires_at", "soon"}}).roleExpiresAt.has_value());
    const UserModel model = UserModel::fromJson(Json{{"id", "u1"}, {"role_expires_at", "2026-03-01T12:00:00+02:00"}});
    ASSERT_TRUE(model.roleExpiresAt.has_value());
    const Json row = model.toJson();
    EXPECT_EQ(row.size(), 28u);
    EXPECT_EQ(QString::fromStdString(row["role_expires_at"].get<std::string>()).left(19), u"2026-03-01T10:00:00"_qs);
}

TEST(RepoReportModelTest, StatusDefaultsAndOptionalKeys)
{
    const Json base{{"user_id", "a"},       {"target_user_id", "b"}, {"content_type", "comment"},
                    {"content_id", "c"},    {"reason", "r"},         {"created_at", "2026-01-02T03:04:05Z"},
                    {"report_status", nullptr}};
    const UserContentReportModel read = UserContentReportModel::fromJson(base);
    EXPECT_EQ(read.report.status, u"pending"_qs);
    EXPECT_FALSE(read.report.id.has_value());
    const Json written = read.toJson();
    EXPECT_FALSE(written.contains("id"));
    EXPECT_FALSE(written.contains("additional_details"));

    Json withId = base;
    withId["id"] = "42";
    EXPECT_EQ(UserContentReportModel::fromJson(withId).report.id, 42);
    Json badTime = base;
    badTime["created_at"] = "yesterday";
    EXPECT_THROW((void)UserContentReportModel::fromJson(badTime), hortana::domain::MapReadError);
    Json noReason = base;
    noReason.erase("reason");
    EXPECT_THROW((void)UserContentReportModel::fromJson(noReason), hortana::domain::MapReadError);
}
