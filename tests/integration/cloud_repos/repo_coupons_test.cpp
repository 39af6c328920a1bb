// Shop coupons against the local cloud: too small a balance, a coupon bought
// and paid exactly once, the one-hour cooldown, refusals and the newest 20 of
// the history; and how every answer of the coupon function maps.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/cloud_repos/repo_concurrency_fixture.h"

#include "infrastructure/repositories/coupon/coupon_repository_supabase_impl.h"

using hortana::domain::CouponRedeemCooldown;
using hortana::domain::CouponRedeemError;
using hortana::domain::CouponRedeemInsufficient;
using hortana::domain::CouponRedeemResult;
using hortana::domain::CouponRedeemSuccess;
using hortana::infrastructure::CouponRepositorySupabaseImpl;
using hortana::test::awaitTask;

namespace {

const QString DefaultShop = u"https://shop.test/produkte"_qs;

QString describe(const CouponRedeemResult &result)
{
    return std::visit(
        [](const auto &kind) -> QString {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, CouponRedeemSuccess>)
                return u"success %1 %2 %3"_qs.arg(kind.code.isEmpty() ? u"-"_qs : u"code"_qs).arg(kind.percent).arg(kind.shopUrl);
            else if constexpr (std::is_same_v<Kind, CouponRedeemCooldown>)
                return u"cooldown %1"_qs.arg(kind.secondsLeft);
            else if constexpr (std::is_same_v<Kind, CouponRedeemInsufficient>)
                return u"insufficient %1 %2"_qs.arg(kind.balance).arg(kind.needed);
            else
                return u"error "_qs + kind.error;
        },
        result);
}

} // namespace

class RepoCouponTest : public hortana::test::CloudClientTest
{
protected:
    static QString balanceOf(const QString &userId)
    {
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(userId));
    }
    static void setBalance(const QString &userId, int mossbits)
    {
        sql(u"UPDATE users SET mossbits = %2 WHERE id = '%1'"_qs.arg(userId).arg(mossbits));
    }
};

TEST_F(RepoCouponTest, BalanceCooldownAndSuccessMapAsTheShopPageExpects)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"cp-i"_qs);
    CouponRepositorySupabaseImpl coupons(*ida, DefaultShop);

    setBalance(idaUser.id, 1199);
    EXPECT_EQ(describe(awaitTask(coupons.redeem(10))), u"insufficient 1199 1200"_qs);
    EXPECT_EQ(describe(awaitTask(coupons.redeem(7))), u"error invalid_tier"_qs);
    EXPECT_EQ(balanceOf(idaUser.id), u"1199"_qs);
    EXPECT_TRUE(awaitTask(coupons.getHistory()).isEmpty());

    setBalance(idaUser.id, 1300);
    const CouponRedeemResult bought = awaitTask(coupons.redeem(10));
    ASSERT_TRUE(std::holds_alternative<CouponRedeemSuccess>(bought)) << describe(bought).toStdString();
    const auto &success = std::get<CouponRedeemSuccess>(bought);
    EXPECT_EQ(success.percent, 10);
    EXPECT_EQ(success.shopUrl, u"https://shop.hortana.example/produkte"_qs); // the server's setting
    EXPECT_EQ(balanceOf(idaUser.id), u"100"_qs);

    const QList<hortana::domain::CouponReward> history = awaitTask(coupons.getHistory());
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().code, success.code);
    EXPECT_EQ(history.front().percent, 10);
    EXPECT_EQ(history.front().mossbitsUsed, 1200);
    EXPECT_EQ(history.front().createdAt.timeSpec(), Qt::UTC);

    // Within the hour the next coupon waits, whatever the balance.
    setBalance(idaUser.id, 5000);
    const CouponRedeemResult waiting = awaitTask(coupons.redeem(5));
    ASSERT_TRUE(std::holds_alternative<CouponRedeemCooldown>(waiting)) << describe(waiting).toStdString();
    EXPECT_GT(std::get<CouponRedeemCooldown>(waiting).secondsLeft, 3500);
    EXPECT_LE(std::get<CouponRedeemCooldown>(waiting).secondsLeft, 3600);
    EXPECT_EQ(balanceOf(idaUser.id), u"5000"_qs);

    sql(u"UPDATE user_mossbit_rewards SET created_at = now() - interval '61 minutes' WHERE user_id = '%1'"_qs.arg(
        idaUser.id));
    EXPECT_TRUE(describe(awaitTask(coupons.redeem(15))).startsWith(u"success code 15"_qs));
    EXPECT_EQ(balanceOf(idaUser.id), u"2000"_qs);

    // Nobody writes coupons or another user's history from the app.
    EXPECT_THROW((void)awaitTask(ida->execute(CloudQuery::from(u"user_mossbit_rewards"_qs)
                                                  .insert(Json{{"user_id", idaUser.id.toStdString()},
                                                               {"code", "FREE"},
                                                               {"percent", 50},
                                                               {"mossbits_used", 0}}))),
                 hortana::infrastructure::CloudServiceError);
    const auto eve = client();
    (void)signedInUser(*eve, u"cp-e"_qs);
    EXPECT_TRUE(awaitTask(eve->list(CloudQuery::from(u"user_mossbit_rewards"_qs).eq(u"user_id"_qs, idaUser.id))).empty());
}

TEST_F(RepoCouponTest, TwoRedemptionsAtOncePayOnce)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"cp-r"_qs);
    setBalance(idaUser.id, 2000);
    CouponRepositorySupabaseImpl first(*ida, DefaultShop);
    CouponRepositorySupabaseImpl second(*ida, DefaultShop);

    const auto [a, b] = hortana::test::awaitTogether(first.redeem(5), second.redeem(5));
    const QStringList answers{describe(a).section(u' ', 0, 0), describe(b).section(u' ', 0, 0)};
    EXPECT_EQ(answers.count(u"success"_qs), 1) << answers.join(u", "_qs).toStdString();
    EXPECT_EQ(answers.count(u"cooldown"_qs), 1) << answers.join(u", "_qs).toStdString();
    EXPECT_EQ(balanceOf(idaUser.id), u"1500"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_mossbit_rewards WHERE user_id = '%1'"_qs.arg(idaUser.id)), u"1"_qs);
}

TEST_F(RepoCouponTest, SignedOutGetsTheAuthErrorAndAnEmptyHistory)
{
    const auto anon = client();
    CouponRepositorySupabaseImpl coupons(*anon, DefaultShop);
    EXPECT_EQ(describe(awaitTask(coupons.redeem(5))), u"error auth"_qs);
    EXPECT_TRUE(awaitTask(coupons.getHistory()).isEmpty());
}

TEST_F(RepoCouponTest, HistoryShowsTheNewestTwenty)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"cp-h"_qs);
    sql(u"INSERT INTO user_mossbit_rewards (user_id, code, percent, mossbits_used, created_at) "
        "SELECT '%1', 'C-' || lpad(n::text, 2, '0') || '-%1', 5, 500, now() - n * interval '1 day' "
        "FROM generate_series(1, 25) n"_qs.arg(idaUser.id));
    CouponRepositorySupabaseImpl coupons(*ida, DefaultShop);
    const QList<hortana::domain::CouponReward> history = awaitTask(coupons.getHistory());
    ASSERT_EQ(history.size(), 20);
    EXPECT_TRUE(history.front().code.startsWith(u"C-01-"_qs));
    EXPECT_TRUE(history.back().code.startsWith(u"C-20-"_qs));
}

TEST(RepoCouponMappingTest, EveryAnswerOfTheFunctionMaps)
{
    using Json = nlohmann::ordered_json;
    const struct
    {
        int status;
        Json data;
        QString expected;
    } cases[] = {
        {200, Json::parse(R"({"ok": true, "code": "X1", "percent": 10})"), u"success code 10 "_qs + DefaultShop},
        {200, Json::parse(R"({"ok": true, "code": "X1", "percent": 5, "shop_url": "https://s/p"})"),
         u"success code 5 https://s/p"_qs},
        {200, Json::parse(R"({"ok": false, "error": "cooldown", "seconds_left": 12.9})"), u"cooldown 12"_qs},
        {429, Json::parse(R"({"error": "cooldown"})"), u"cooldown 3600"_qs},
        {402, Json::parse(R"({"error": "insufficient", "current": 3})"), u"insufficient 3 0"_qs},
        {400, Json::parse(R"({"error": "invalid_tier"})"), u"error invalid_tier"_qs},
        {404, Json::parse(R"({"error": "user_not_found"})"), u"error user_not_found"_qs},
        {401, Json::parse(R"({"error": "missing_auth"})"), u"error auth"_qs},
        {401, Json::parse(R"({"error": "invalid_auth"})"), u"error auth"_qs},
        {502, Json::parse(R"({"error": "woocommerce_failed"})"), u"error woocommerce"_qs},
        {500, Json::parse(R"({"error": "server_misconfigured", "missing": ["A", "B"]})"),
         u"error server_misconfigured"_qs},
        {500, Json::parse(R"({"error": "boom"})"), u"error boom"_qs},
        {500, Json::object(), u"error unknown"_qs},
        // A refusal's details as JSON text, or as plain text.
        {429, CouponRepositorySupabaseImpl::decode(Json(R"({"error": "cooldown", "seconds_left": 60})")),
         u"cooldown 60"_qs},
        {500, CouponRepositorySupabaseImpl::decode(Json("Internal error")), u"error unknown"_qs},
        {500, CouponRepositorySupabaseImpl::decode(Json::parse("[1, 2]")), u"error unknown"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(CouponRepositorySupabaseImpl::parseResult(c.status, c.data, DefaultShop)), c.expected) << c.data.dump();

    // A value of the wrong kind cannot be mapped (the caller answers "network").
    EXPECT_THROW((void)CouponRepositorySupabaseImpl::parseResult(200, Json::parse(R"({"ok": true, "code": "X", "percent": 10.5})"),
                                                                   DefaultShop),
                 hortana::domain::MapReadError);
    EXPECT_THROW((void)CouponRepositorySupabaseImpl::parseResult(400, Json::parse(R"({"error": 5})"), DefaultShop), hortana::domain::MapReadError);
}
