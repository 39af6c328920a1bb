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
