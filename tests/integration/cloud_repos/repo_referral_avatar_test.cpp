// Referrals and the custom avatar purchase against the local cloud: a code
// credits both sides once, one's own code and a second code are refused; an
// avatar purchase debits exactly the price once, also when two race.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/cloud_repos/repo_concurrency_fixture.h"

#include "domain/core/map_reader.h"
#include "infrastructure/models/referral/referral_models.h"
#include "infrastructure/repositories/referral/referral_repository_supabase_impl.h"

using hortana::domain::ReferralApplyError;
using hortana::domain::ReferralApplyResult;
using hortana::domain::ReferralApplySuccess;
using hortana::infrastructure::MilestoneDefinitionsParser;
using hortana::infrastructure::ReferralRepositorySupabaseImpl;
using hortana::test::awaitTask;

class RepoReferralTest : public hortana::test::CloudClientTest
{
protected:
    static QString codeOf(const QString &userId)
    {
        return sqlValue(u"SELECT referral_code FROM users WHERE id = '%1'"_qs.arg(userId));
    }
    static QString balanceOf(const QString &userId)
    {
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(userId));
    }
    static QString errorOf(const ReferralApplyResult &result)
    {
        const auto *error = std::get_if<ReferralApplyError>(&result);
        return error ? error->error : u"(success)"_qs;
    }
};

TEST_F(RepoReferralTest, ACodeCreditsBothSidesOnce)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"ref-i"_qs);
    sql(u"UPDATE users SET nickname = 'Ida-referrals' WHERE id = '%1'"_qs.arg(idaUser.id));
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"ref-e"_qs);
    ReferralRepositorySupabaseImpl idaReferrals(*ida);
    ReferralRepositorySupabaseImpl eveReferrals(*eve);

    EXPECT_FALSE(awaitTask(eveReferrals.getMyReferredByInfo()).has_value());
    EXPECT_EQ(errorOf(awaitTask(eveReferrals.applyReferralOnSignup(u"   "_qs))), u"empty_code"_qs);
    EXPECT_EQ(errorOf(awaitTask(eveReferrals.applyReferralOnSignup(u"NO-SUCH"_qs))), u"invalid_code"_qs);
    EXPECT_EQ(errorOf(awaitTask(eveReferrals.applyReferralOnSignup(codeOf(eveUser.id)))), u"own_code"_qs);

    // Blanks around the code and its letter case do not matter.
    const ReferralApplyResult applied =
        awaitTask(eveReferrals.applyReferralOnSignup(u"  "_qs + codeOf(idaUser.id).toLower() + u" "_qs));
    ASSERT_TRUE(std::holds_alternative<ReferralApplySuccess>(applied)) << errorOf(applied).toStdString();
    EXPECT_EQ(std::get<ReferralApplySuccess>(applied).welcomeMossbits, 50);
    EXPECT_EQ(balanceOf(eveUser.id), u"50"_qs);
    EXPECT_EQ(balanceOf(idaUser.id), u"100"_qs);

    EXPECT_EQ(errorOf(awaitTask(eveReferrals.applyReferralOnSignup(codeOf(idaUser.id)))), u"already_referred"_qs);
    EXPECT_EQ(balanceOf(eveUser.id), u"50"_qs);
    EXPECT_EQ(balanceOf(idaUser.id), u"100"_qs);

    const auto info = awaitTask(eveReferrals.getMyReferredByInfo());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->referrerCode, codeOf(idaUser.id));
    EXPECT_EQ(info->nickname, u"Ida-referrals"_qs);
    EXPECT_EQ(info->mossbitsAwardedReferred, 50);

    const auto overview = awaitTask(idaReferrals.getMyOverview());
    ASSERT_TRUE(overview.has_value()) << overview.error()->toString().toStdString();
    EXPECT_EQ(overview->referralCode, codeOf(idaUser.id));
    EXPECT_EQ(overview->signupCount, 1);
    ASSERT_EQ(overview->recentEvents.size(), 1);
    EXPECT_EQ(overview->recentEvents.front().referredUserId, eveUser.id);
    EXPECT_EQ(overview->recentEvents.front().mossbitsAwardedReferrer, 100);
    EXPECT_TRUE(overview->claims.isEmpty());
    ASSERT_FALSE(overview->milestones.isEmpty());
    EXPECT_EQ(overview->milestones.front().threshold, 3);
    // The cloud's settings: two sign-up milestones, the three tiers' first purchases, one of purchases.
    QStringList kinds;
    for (const auto &definition : overview->milestones)
        kinds << hortana::domain::toString(definition.kind).section(u'.', 1) + u' ' + definition.key;
    EXPECT_EQ(kinds, (QStringList{u"signupCount signup_3"_qs, u"signupCount signup_10"_qs, u"tierFirst tier_first_starter"_qs,
                                  u"tierFirst tier_first_premium"_qs, u"tierFirst tier_first_business"_qs,
                                  u"purchasesTotal purchases_5"_qs}));
    EXPECT_EQ(overview->purchaseCount, 0);

    // A referred user's plan purchase counts and marks its tier.
    sql(u"INSERT INTO referral_events (referrer_id, referred_user_id, event_type, tier) VALUES ('%1', '%2', 'tier_purchase', 'premium')"_qs
            .arg(idaUser.id, eveUser.id));
    const auto bought = awaitTask(idaReferrals.getMyOverview());
    ASSERT_TRUE(bought.has_value());
    EXPECT_EQ(bought->signupCount, 1);
    EXPECT_EQ(bought->purchaseCount, 1);
    EXPECT_TRUE(bought->boughtPremium);
    EXPECT_FALSE(bought->boughtStarter || bought->boughtBusiness);
    EXPECT_EQ(bought->recentEvents.front().tier, std::optional(u"premium"_qs));

    // Nobody writes events or claims from the app.
    EXPECT_THROW((void)awaitTask(ida->execute(CloudQuery::from(u"referral_events"_qs)
                                                  .insert(Json{{"referrer_id", idaUser.id.toStdString()},
                                                               {"referred_user_id", eveUser.id.toStdString()},
                                                               {"event_type", "signup"}}))),
                 hortana::infrastructure::CloudServiceError);
}

TEST_F(RepoReferralTest, OverviewNeedsASession)
{
    const auto anon = client();
    ReferralRepositorySupabaseImpl referrals(*anon);
    EXPECT_FALSE(awaitTask(referrals.getMyOverview()).has_value());
    EXPECT_FALSE(awaitTask(referrals.getMyReferredByInfo()).has_value());
}

TEST(RepoMilestoneParserTest, ReadsMapsSkipsOthersAndFailsOnAnIncompleteMap)
{
    using Json = nlohmann::ordered_json;
    const auto parsed = MilestoneDefinitionsParser::parseAll(
        Json::parse(R"([{"key": "s3", "threshold": 3, "reward": 150.7}, 5, "x", {"key": "s9", "threshold": 9, "reward": 1}])"));
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed[0].key, u"s3"_qs);
    EXPECT_EQ(parsed[0].reward, 150);
    EXPECT_EQ(parsed[1].threshold, 9);
    EXPECT_TRUE(MilestoneDefinitionsParser::parseAll(Json()).isEmpty());
    EXPECT_TRUE(MilestoneDefinitionsParser::parseAll(Json::object()).isEmpty());
    EXPECT_THROW((void)MilestoneDefinitionsParser::parseAll(Json::parse(R"([{"key": "s3", "threshold": 3}])")),
                 hortana::domain::MapReadError);
    EXPECT_THROW((void)MilestoneDefinitionsParser::parseAll(Json::parse(R"([{"key": 3, "threshold": 3, "reward": 1}])")),
                 hortana::domain::MapReadError);
    const auto purchases = MilestoneDefinitionsParser::parseAll(
        Json::parse(R"([{"key": "p5", "threshold": 5, "reward": 400}])"), hortana::domain::MilestoneKind::purchasesTotal);
    ASSERT_EQ(purchases.size(), 1);
    EXPECT_EQ(purchases[0].kind, hortana::domain::MilestoneKind::purchasesTotal);
}

TEST(RepoMilestoneParserTest, EachTierWithARewardHasOneFirstPurchaseMilestoneInTierOrder)
{
    using Json = nlohmann::ordered_json;
    // Out of order, one tier without a number, one unknown tier.
    const auto parsed = MilestoneDefinitionsParser::parseTierFirst(
        Json::parse(R"({"business": 500, "premium": "lots", "gold": 9, "starter": 100.5})"));
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed[0].key, u"tier_first_starter"_qs);
    EXPECT_EQ(parsed[0].tier, std::optional(u"starter"_qs));
    EXPECT_EQ(parsed[0].reward, 100);
    EXPECT_EQ(parsed[0].threshold, 1);
    EXPECT_EQ(parsed[0].kind, hortana::domain::MilestoneKind::tierFirst);
    EXPECT_EQ(parsed[1].key, u"tier_first_business"_qs);
    EXPECT_TRUE(MilestoneDefinitionsParser::parseTierFirst(Json::array()).isEmpty());
}

class RepoAvatarPurchaseTest : public hortana::test::CloudClientTest
{
protected:
    static QString avatarUrl(const QString &userId, const QString &name)
    {
        return env().url + u"/storage/v1/object/public/user-avatars/"_qs + userId + u"/"_qs + name + u".jpg"_qs;
    }
    static Json purchase(hortana::infrastructure::CloudService &cloud, const QString &url)
    {
        return awaitTask(cloud.rpc(u"purchase_custom_avatar"_qs, Json{{"p_avatar_url", url.toStdString()}}));
    }
};

TEST_F(RepoAvatarPurchaseTest, TooFewMossbitsRefusedEnoughDebitedOnce)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"ava-i"_qs);
    sql(u"UPDATE users SET mossbits = 999, usage_time = 180 WHERE id = '%1'"_qs.arg(idaUser.id));

    const Json refused = purchase(*ida, avatarUrl(idaUser.id, u"a"_qs));
    // jsonb answers come with their keys in the database's order.
    EXPECT_EQ(nlohmann::json::parse(refused.dump()),
              (nlohmann::json{{"success", false}, {"error", "insufficient_mossbits"}, {"required", 1000}, {"current", 999}}));
    EXPECT_EQ(sqlValue(u"SELECT mossbits || '/' || coalesce(avatar_url, '-') FROM users WHERE id = '%1'"_qs.arg(idaUser.id)),
              u"999/-"_qs);

    // A picture outside the buyer's own folder is refused before any charge.
    sql(u"UPDATE users SET mossbits = 1200 WHERE id = '%1'"_qs.arg(idaUser.id));
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"ava-e"_qs);
    EXPECT_EQ(purchase(*ida, avatarUrl(eveUser.id, u"b"_qs))["error"], "invalid_avatar_url");
    EXPECT_EQ(purchase(*ida, u"https://elsewhere.example/x.jpg"_qs)["error"], "invalid_avatar_url");

    // Two purchases racing with balance for one: exactly one goes through.
    const auto [first, second] = hortana::test::awaitTogether(
        ida->rpc(u"purchase_custom_avatar"_qs, Json{{"p_avatar_url", avatarUrl(idaUser.id, u"c"_qs).toStdString()}}),
        ida->rpc(u"purchase_custom_avatar"_qs, Json{{"p_avatar_url", avatarUrl(idaUser.id, u"d"_qs).toStdString()}}));
    const Json answers[] = {first, second};
    int successes = 0;
    for (const Json &answer : answers) {
        if (answer["success"] == true) {
            ++successes;
            EXPECT_EQ(answer["mossbits_spent"], 1000);
            EXPECT_EQ(answer["new_balance"], 200);
        } else {
            EXPECT_EQ(answer["error"], "insufficient_mossbits");
        }
    }
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(idaUser.id)), u"200"_qs);

    const auto anon = client();
    EXPECT_EQ(purchase(*anon, avatarUrl(idaUser.id, u"e"_qs))["error"], "not_authenticated");
}
