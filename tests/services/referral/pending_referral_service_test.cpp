// The pending referral code: stored trimmed and upper-cased, blank codes
// ignored, a bonus only above 0, clearing leaves the bonus.
#include "infrastructure/preferences/key_value_store.h"
#include "services/referral/pending_referral_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using hortana::services::PendingReferralService;

TEST(PendingReferralServiceTest, StoresCodesCleanedAndBonusesAboveZero)
{
    QTemporaryDir dir;
    hortana::infrastructure::KeyValueStore store(dir.filePath(u"p.json"_qs));
    PendingReferralService pending(store);
    EXPECT_FALSE(pending.get());
    pending.set(u"  abc12 "_qs);
    EXPECT_EQ(pending.get(), u"ABC12"_qs);
    pending.set(u"   "_qs);
    EXPECT_EQ(pending.get(), u"ABC12"_qs) << "a blank code leaves the earlier one";
    // A code stored by hand in another form reads cleaned.
    store.setString(QString::fromLatin1(PendingReferralService::codeKey), u" xy9 "_qs);
    EXPECT_EQ(pending.get(), u"XY9"_qs);
    store.setString(QString::fromLatin1(PendingReferralService::codeKey), u"  "_qs);
    EXPECT_FALSE(pending.get());

    for (const qint64 bonus : {0, -5})
        pending.setWelcomeBonus(bonus);
    EXPECT_FALSE(store.getInt(QString::fromLatin1(PendingReferralService::welcomeBonusKey)));
    pending.setWelcomeBonus(40);
    pending.set(u"k1"_qs);
    pending.clear();
    EXPECT_FALSE(pending.get());
    EXPECT_EQ(store.getInt(QString::fromLatin1(PendingReferralService::welcomeBonusKey)), 40);
}
