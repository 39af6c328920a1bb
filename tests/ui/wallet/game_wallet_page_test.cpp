// The wallet page under Xvfb: the intro tile that takes no space until its preference is
// read and never returns once closed, the earning rate with and without a user, the offer
// cards side by side from a 720 pixel window, the content at most 760 wide and centred, and
// the showcase's taps opening the installation's addresses.
#include "app/platform/url_opener.h"
#include "application/rewards/referral_cubit.h"
#include "domain/core/db_failure.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/wallet/mossbit_balance.h"
#include "presentation/wallet/referral_model.h"
#include "presentation/wallet/wallet_intro_service.h"
#include "presentation/wallet/wallet_links.h"
#include "support/ui_harness.h"
#include "support/zero_timers.h"
#include "ui/home/home_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::MossbitBalance;
using presentation::ReferralModel;
using presentation::WalletIntroService;
using presentation::WalletIntroState;
using presentation::WalletLinks;
using test::UiHarness;

namespace {

// The page holds a referral card, so its model needs a repository that answers. This one completes
// without suspending and hands out a fixed code, which the wide layout test waits for before it
// takes its picture.
class NoReferrals final : public domain::ReferralRepository
{
public:
    QCoro::Task<domain::Result<domain::ReferralOverview>> getMyOverview() override
    {
        co_return domain::ReferralOverview{.referralCode = u"WALLET12"_qs, .signupCount = 2};
    }
    QCoro::Task<std::optional<domain::ReferredByInfo>> getMyReferredByInfo() override { co_return std::nullopt; }
    QCoro::Task<domain::ReferralApplyResult> applyReferralOnSignup(QString) override
    {
        co_return domain::ReferralApplyError{u"unused"_qs};
    }
};

// The services the page reads are installed process-wide, outside the fixture, and they are given
// raw pointers or lambdas into its members. SetUp therefore installs them before a page is opened,
// and TearDown takes them out again before the members are destroyed.
class GameWalletPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The file lies in this test's own temporary directory, so a tile closed in one test is
        // not remembered in the next.
        store = std::make_unique<infrastructure::KeyValueStore>(preferencesFile());
        WalletIntroService::install(store.get());
        // The factory hands each cubit the address of the fixture's repository, which must outlive
        // the cubits made from it.
        ReferralModel::install(ReferralModel::Backend{
            [this] { return std::make_shared<application::ReferralCubit>(&referrals); }, u"https://join.example"_qs, {}});
        WalletLinks::install(WalletLinks::Settings{u"https://shop.example/products"_qs, u"https://garden.example/book"_qs});
        // The launcher only notes the address and reports success, so a tap opens no browser and
        // the test can compare what was asked for, in order.
        app::UrlOpener::setLauncher([this](const QUrl &url) {
            handed << url.toString();
            return true;
        });
        // The state starts without a user, which the time row test relies on for its first
        // reading.
        MossbitBalance::instance().follow(&users);
    }
    void TearDown() override
    {
        // The balance is a single shared instance that outlives this fixture; it has to let go of
        // the user state before that member is destroyed.
        MossbitBalance::instance().follow(nullptr);
        app::UrlOpener::setLauncher({});
        WalletLinks::install(std::nullopt);
        ReferralModel::install(std::nullopt);
        WalletIntroService::install(nullptr);
    }

    QString preferencesFile() const { return dir.filePath(u"preferences.json"_qs); }

    // Waits until nothing moves any more, because the tests read positions and sizes right after
    // it. A failed ASSERT here leaves only this helper: the test is marked as failed but its body
    // goes on.
    void open(UiHarness &ui, int width)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Wallet"_qs, u"GameWalletPage"_qs, {}, {width, 1000}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }
    // Scene coordinates make items with different parents comparable. A missing item gives an
    // empty rectangle, so a test should check for a width above 0 before it compares two boxes:
    // two missing items would be equal.
    static QRectF box(UiHarness &ui, const char *name)
    {
        QQuickItem *item = ui.item(QString::fromLatin1(name));
        return item ? QRectF(item->mapToScene({0, 0}), item->size()) : QRectF();
    }
    // The title is looked up inside the time row, since the other earning rows may hold a title
    // too. An empty string means that the row or its title was not found.
    static QString timeRow(UiHarness &ui)
    {
        QQuickItem *row = ui.item(u"walletEarnTime"_qs);
        QQuickItem *title = row ? UiHarness::visualChild(row, u"walletEarnRowTitle"_qs) : nullptr;
        return title ? title->property("text").toString() : QString();
    }

    // Declared before the store, so it is destroyed after it: the directory still exists while the
    // store goes away.
    QTemporaryDir dir;
    std::unique_ptr<infrastructure::KeyValueStore> store;
    NoReferrals referrals;
    test::homeui::FakeState<application::UserState> users;
    QStringList handed;
};

} // namespace

TEST_F(GameWalletPageTest, TheIntroTileWaitsForItsPreferenceAndNeverReturnsOnceClosed)
{
    {
        // Made, it shows nothing until the preference has been read.
        WalletIntroState state;
        EXPECT_FALSE(state.visible());
        // The spy is attached before the event loop has run again, so it sees the first change; a
        // count of 1 also shows that reading the preference told of it just once.
        QSignalSpy told(&state, &WalletIntroState::visibleChanged);
        ASSERT_TRUE(UiHarness::waitFor([&] { return state.visible(); }));
        EXPECT_EQ(told.count(), 1);
    }

    {
        UiHarness ui;
        open(ui, 600);
        QQuickItem *tile = ui.item(u"walletIntroTile"_qs);
        // Being visible is not enough: the tile must also have taken up its height, or the
        // position of the card below would be read too early.
        ASSERT_TRUE(UiHarness::waitFor([&] { return tile->isVisible() && tile->height() > 0; }));
        ui.screenshot(u"wallet/wallet_600"_qs);
        // Taken while the tile is still open, as the mark the card has to rise above after the
        // closing.
        const qreal earningsTop = box(ui, "walletEarningsCard").top();
        ASSERT_TRUE(ui.click(u"walletIntroClose"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !tile->isVisible(); }));
        EXPECT_EQ(tile->height(), 0);
        // The cards below move up into its place.
        EXPECT_TRUE(UiHarness::waitFor([&] { return box(ui, "walletEarningsCard").top() < earningsTop; }));
        // The closing must reach the store and not just hide the tile, since the second half of
        // the test depends on what was kept.
        EXPECT_EQ(store->getBool(QString::fromLatin1(WalletIntroService::dismissedKey)), std::optional(true));
    }

    // After a restart: a new store over the same file, and the tile stays away.
    store = std::make_unique<infrastructure::KeyValueStore>(preferencesFile());
    // The assignment above destroyed the old store, so the service must be given the new one
    // before another state is made.
    WalletIntroService::install(store.get());
    // The state reads the preference on the turn after it is made (a zero timer).
    WalletIntroState state;
    // A tile that stays hidden cannot be waited for. Once the earlier zero timers have fired the
    // preference has been read, so the false below is the answer and not merely the starting
    // value.
    ASSERT_TRUE(test::earlierZeroTimersFired());
    EXPECT_FALSE(state.visible());
    UiHarness ui;
    open(ui, 600);
    // The page makes its own state, so its reading has to be let through as well before the tile
    // is checked.
    ASSERT_TRUE(test::earlierZeroTimersFired());
    ui.waitUntilDrawn();
    EXPECT_FALSE(ui.item(u"walletIntroTile"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"walletIntroTile"_qs)->height(), 0);
}

TEST_F(GameWalletPageTest, TheTimeRowShowsTheUsersRateAndFourMinutesWithoutAUser)
{
    UiHarness ui;
    open(ui, 600);
    // The expected text comes from the app's own translations with 4 put in, so the test holds
    // whatever the wording around the number is.
    const QString four = ui.localization().translations().text(u"tMOSSBIT_EARN_TIME"_qs, {{u"minutes"_qs, 4}});
    EXPECT_EQ(timeRow(ui), four);
    // The time row and the three others.
    EXPECT_EQ(ui.items(u"walletEarnRow"_qs).size(), 3);

    domain::CustomUser user;
    user.id = u"u1"_qs;
    // Set while the page is open: the row has to follow the user state without being loaded again.
    users.set({u"u1"_qs, user});
    const QString own = ui.localization().translations().text(
        u"tMOSSBIT_EARN_TIME"_qs, {{u"minutes"_qs, domain::CustomUser::minutesPerMossbit}});
    EXPECT_TRUE(UiHarness::waitFor([&] { return timeRow(ui) == own; })) << timeRow(ui).toStdString();
    users.set({});
    EXPECT_TRUE(UiHarness::waitFor([&] { return timeRow(ui) == four; }));
}

TEST_F(GameWalletPageTest, TheOfferCardsStandSideBySideFromASevenHundredTwentyPixelWindow)
{
    // The two widths lie on either side of the limit: 720 must already give the row, 719 still the
    // column. Each pass has a harness of its own, so no layout is carried over.
    for (const int width : {720, 719}) {
        SCOPED_TRACE(width);
        UiHarness ui;
        open(ui, width);
        const QRectF bundle = box(ui, "walletOfferBundle");
        const QRectF consult = box(ui, "walletOfferConsult");
        // Guards the comparisons below, which two empty rectangles would partly meet.
        ASSERT_GT(bundle.width(), 0);
        if (width >= 720) {
            EXPECT_EQ(bundle.top(), consult.top());
            EXPECT_EQ(bundle.width(), consult.width());
            EXPECT_EQ(bundle.height(), consult.height());
            EXPECT_LT(bundle.right(), consult.left());
        } else {
            EXPECT_EQ(bundle.left(), consult.left());
            EXPECT_LT(bundle.bottom(), consult.top());
        }
        // The picture is as wide as its card at 1.6 : 1.
        QQuickItem *picture = UiHarness::visualChild(ui.item(u"walletOfferBundle"_qs), u"walletOfferPicture"_qs);
        ASSERT_NE(picture, nullptr);
        // Measured on the picture's parent, the frame that gives it its shape: 320 wide and 200
        // high would be 1.6. The tolerance leaves room for rounded sizes.
        EXPECT_NEAR(picture->parentItem()->width() / picture->parentItem()->height(), 1.6, 0.01);
    }
}

TEST_F(GameWalletPageTest, TheContentIsAtMostSevenHundredSixtyWideAndCentred)
{
    UiHarness ui;
    open(ui, 1240);
    const QRectF content = box(ui, "walletContent");
    const QRectF body = box(ui, "walletBody");
    EXPECT_EQ(content.width(), 760);
    // Compares the free space left and right within the body, not the window. In a body 1240 wide,
    // 760 of content would leave 240 on each side; one pixel of difference is allowed.
    EXPECT_NEAR(content.left() - body.left(), body.right() - content.right(), 1.0);
    for (const char *name : {"walletEarningsCard", "referralWalletCard", "walletSpendSection"})
        EXPECT_EQ(box(ui, name).width(), 760) << name;
    // The code comes from the repository after the page is shown, so the picture must wait for it.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"referralCode"_qs)->property("text") == u"WALLET12"_qs; }));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"wallet/wallet_1240"_qs);
    // Scrolled to the end, as a person would see the showcase.
    auto *flick = ui.item(u"walletBody"_qs);
    // The content's height less the visible height is the furthest offset: 1600 of content in a
    // view of 1000 would be scrolled to 600.
    flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"wallet/wallet_1240_showcase"_qs);
}

TEST_F(GameWalletPageTest, TheShowcaseOpensTheShopAndTheConsultationPage)
{
    UiHarness ui;
    open(ui, 1240);
    auto *flick = ui.item(u"walletBody"_qs);
    // The showcase is at the end of the page and must be scrolled into the window before its cards
    // can be clicked.
    flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ASSERT_TRUE(ui.click(u"walletOfferBundle"_qs));
    ASSERT_TRUE(ui.click(u"walletOfferConsult"_qs));
    ASSERT_TRUE(ui.click(u"walletShopCta"_qs));
    // The bundle card and the shop button share one address, so it appears twice, around the
    // consultation's. The list is compared without waiting: each click must have reached the
    // launcher by the time it returns.
    EXPECT_EQ(handed, (QStringList{u"https://shop.example/products"_qs, u"https://garden.example/book"_qs,
                                   u"https://shop.example/products"_qs}));
}
