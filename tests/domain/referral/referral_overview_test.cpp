// Referral milestones: progress per definition, claims by key, fractions.
#include "domain/referral/referral_overview.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

MilestoneClaim claim(const char *key, qint64 mossbits)
{
    return MilestoneClaim{QString::fromUtf8(key), mossbits, QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)};
}

} // namespace

TEST(ReferralOverviewTest, ProgressPerDefinitionWithTheLaterClaimWinning)
{
    const ReferralOverview overview{
        .referralCode = QStringLiteral("CODE"),
        .signupCount = 3,
        .milestones = {{QStringLiteral("five"), MilestoneKind::signupCount, 5, 50},
                       {QStringLiteral("one"), MilestoneKind::signupCount, 1, 10}},
        .claims = {claim("one", 10), claim("stray", 99), claim("one", 11)},
    };
    const QList<MilestoneProgress> progress = overview.buildProgress();
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress[0].definition.key, u"five");
    EXPECT_FALSE(progress[0].isClaimed());
    EXPECT_EQ(progress[0].current, 3);
    EXPECT_DOUBLE_EQ(progress[0].progressFraction(), 0.6);
    ASSERT_TRUE(progress[1].isClaimed());
    EXPECT_EQ(progress[1].claim->mossbitsAwarded, 11);
    EXPECT_DOUBLE_EQ(progress[1].progressFraction(), 1.0);

    EXPECT_TRUE(ReferralOverview{.signupCount = 4}.buildProgress().isEmpty());
}

TEST(ReferralOverviewTest, FractionIsClampedAndZeroForAZeroThreshold)
{
    struct Case
    {
        qint64 threshold, current;
        double fraction;
    };
    const Case cases[] = {{5, 3, 0.6}, {5, 7, 1.0}, {0, 0, 0.0}, {0, 12, 0.0}, {4, 0, 0.0}};
    for (const Case &c : cases) {
        const MilestoneProgress progress{.definition = {.threshold = c.threshold}, .current = c.current};
        EXPECT_DOUBLE_EQ(progress.progressFraction(), c.fraction) << c.threshold << "/" << c.current;
    }
    EXPECT_EQ(toString(MilestoneKind::signupCount), u"MilestoneKind.signupCount");
}

TEST(ReferralOverviewTest, EachKindCountsItsOwnValue)
{
    const auto tierFirst = [](const char *tier) {
        return MilestoneDefinition{QStringLiteral("tier_first_") + QString::fromUtf8(tier), MilestoneKind::tierFirst, 1, 100,
                                   QString::fromUtf8(tier)};
    };
    ReferralOverview overview{
        .signupCount = 7,
        .purchaseCount = 2,
        .boughtPremium = true,
        .milestones = {{QStringLiteral("signup_5"), MilestoneKind::signupCount, 5, 50},
                       tierFirst("starter"),
                       tierFirst("premium"),
                       tierFirst("business"),
                       // A tier text the back end may one day send: never counted as bought.
                       tierFirst("gold"),
                       {QStringLiteral("purchases_5"), MilestoneKind::purchasesTotal, 5, 400}},
    };
    const QList<MilestoneProgress> progress = overview.buildProgress();
    ASSERT_EQ(progress.size(), 6);
    const qint64 expected[] = {7, 0, 1, 0, 0, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(progress[i].current, expected[i]) << progress[i].definition.key.toStdString();
    EXPECT_DOUBLE_EQ(progress[0].progressFraction(), 1.0);
    EXPECT_DOUBLE_EQ(progress[2].progressFraction(), 1.0);
    EXPECT_DOUBLE_EQ(progress[1].progressFraction(), 0.0);

    overview.boughtStarter = overview.boughtBusiness = true;
    overview.boughtPremium = false;
    const QList<MilestoneProgress> other = overview.buildProgress();
    EXPECT_EQ(other[1].current, 1);
    EXPECT_EQ(other[2].current, 0);
    EXPECT_EQ(other[3].current, 1);
    EXPECT_EQ(toString(MilestoneKind::tierFirst), u"MilestoneKind.tierFirst");
    EXPECT_EQ(toString(MilestoneKind::purchasesTotal), u"MilestoneKind.purchasesTotal");
}
