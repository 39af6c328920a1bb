// The Mossbit wallet as a user reaches it: from the home page's balance chip and from the
// menu's wallet entry; its own chip and the section's wallet entry open no second wallet;
// from it the coupon shop and the referral earnings page.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::JourneyWidth;

namespace {

class WalletJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
};

} // namespace

TEST_P(WalletJourney, TheChipAndTheMenuOpenOneWalletThatLeadsToTheShopAndTheEarnings)
{
    const JourneyWidth width = GetParam();
    const OwnAccount account = ownAccount(u"wallet-"_qs + QString::fromLatin1(width.label));
    sql(u"UPDATE users SET mossbits = 1300 WHERE id = '%1'"_qs.arg(account.user.id));
    Journey journey(env(), u"wallet-"_qs + QString::fromLatin1(width.label), Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    // The home page's chip opens the wallet.
    ASSERT_TRUE(journey.click(u"mossbitBalanceChip"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWalletPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Your wallet"_qs));
    ASSERT_TRUE(journey.expectVisible(u"How to earn Mossbits"_qs));
    journey.screenshot(u"wallet"_qs);

    // Its own chip and the section's wallet entry leave the one wallet page: one way back
    // leads home.
    ASSERT_TRUE(journey.click(u"mossbitBalanceChip"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWalletPage"_qs));
    ASSERT_TRUE(journey.click(width.narrow() ? u"bottomNav3"_qs : u"railSection2"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWalletPage"_qs));
    ASSERT_TRUE(journey.click(u"walletBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    // The menu's wallet entry opens it too.
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"dropMenu"_qs));
    ASSERT_TRUE(journey.click(u"menuWallet"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWalletPage"_qs));

    // The referral card leads to the earnings page.
    ASSERT_TRUE(journey.click(u"referralEarningsButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"referralEarningsPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"First plan purchases"_qs));
    journey.screenshot(u"referral-earnings"_qs);
    ASSERT_TRUE(journey.click(u"referralEarningsBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWalletPage"_qs));

    // Down to the coupon tile, and on into the shop, where 1300 Mossbits buy up to 10 % off.
    // A notch at a time, each let settle: the page glides on after a wheel's click.
    for (int notch = 0; notch < 20; ++notch) {
        if (hortana::test::UiHarness::waitFor([&] { return journey.reachable(u"walletCouponTile"_qs) != nullptr; }, 1500))
            break;
        ASSERT_TRUE(journey.wheel(u"walletBody"_qs, -1, QPointF(4, 200)));
    }
    ASSERT_TRUE(journey.click(u"walletCouponTile"_qs));
    ASSERT_TRUE(journey.expectPage(u"couponShopPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Your coupons"_qs));
    QQuickItem *tier10 = journey.ui().item(u"couponTier10"_qs);
    QQuickItem *tier15 = journey.ui().item(u"couponTier15"_qs);
    ASSERT_TRUE(tier10 && tier15);
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return tier10->isEnabled(); }));
    EXPECT_FALSE(tier15->isEnabled());
    journey.screenshot(u"coupon-shop"_qs);
    ASSERT_TRUE(journey.click(u"couponShopBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWalletPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, WalletJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
