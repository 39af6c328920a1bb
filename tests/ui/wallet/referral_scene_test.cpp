// The wallet's referral card and the referral earnings page under Xvfb, over an overview a
// test repository hands out: the dashes and dead buttons without a code, the join link on
// the clipboard and in the share, the circle while loading, and each milestone's bar, label,
// title and lock in its section.
#include "application/rewards/referral_cubit.h"
#include "domain/core/db_failure.h"
#include "presentation/wallet/referral_model.h"
#include "services/sharing/share_service.h"
#include "support/ui_harness.h"

#include <QClipboard>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using domain::MilestoneDefinition;
using domain::MilestoneKind;
using presentation::ReferralModel;
using test::UiHarness;

namespace {

// The join link is this base, then "/join/" and the code.
constexpr auto WebBase = "https://join.example";

// Lets a test decide when a load answers and with what. Holding keeps a load under way for as long
// as the test needs, and the two counters tell a load that has begun from one that has answered.
class OverviewRepository final : public domain::ReferralRepository
{
public:
    QCoro::Task<domain::Result<domain::ReferralOverview>> getMyOverview() override
    {
        // Counted before the waiting, so a test can tell that a load is under way while it is
        // still held.
        ++loads;
        // Sleeps in steps of 20 ms without blocking the event loop, so the page goes on drawing
        // its loading state. The overview is read only after this loop, so a change made while
        // holding is still part of the answer.
        while (holding)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        ++answers;
        if (!overview)
            co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"offline"_qs);
        // A copy: the task's result would otherwise take the fixture's overview away.
        domain::Result<domain::ReferralOverview> copy = *overview;
        co_return copy;
    }
    QCoro::Task<std::optional<domain::ReferredByInfo>> getMyReferredByInfo() override { co_return std::nullopt; }
    QCoro::Task<domain::ReferralApplyResult> applyReferralOnSignup(QString) override
    {
        co_return domain::ReferralApplyError{u"unused"_qs};
    }

    // Left empty, the load fails. This is how the tests bring about a failure, either from the
    // start or by a reset between two loads.
    std::optional<domain::ReferralOverview> overview;
    bool holding = false;
    int loads = 0;
    int answers = 0;
};

// Keeps each request and finishes at once, so that no share dialog of the platform is opened and
// the text can be compared.
class RecordingShares final : public services::ShareService
{
public:
    QCoro::Task<void> share(services::ShareRequest request) override
    {
        requests.append(request);
        co_return;
    }
    QList<services::ShareRequest> requests;
};

// A tier milestone is reached by a single purchase, hence the threshold of 1. For "starter" the id
// becomes "tier_first_starter", with a reward of 250.
MilestoneDefinition tierFirst(const char *tier)
{
    return {u"tier_first_"_qs + QString::fromLatin1(tier), MilestoneKind::tierFirst, 1, 250, QString::fromLatin1(tier)};
}

// A code and one sign-up milestone of three.
domain::ReferralOverview oneMilestone()
{
    return {.referralCode = u"IDA42XYZ"_qs, .milestones = {{u"signup_3"_qs, MilestoneKind::signupCount, 3, 150}}};
}

// The installed backend reaches into this fixture through its lambdas, so it is taken out in
// TearDown while the repository and the shares still exist.
class ReferralSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cubits made by the factory share one repository, so its counters cover the loads of
        // whatever model the page or the test makes.
        ReferralModel::install(ReferralModel::Backend{
            [this] { return std::make_shared<application::ReferralCubit>(&repository); },
            QString::fromLatin1(WebBase),
            [this] { return &shares; },
        });
        // The clipboard belongs to the whole process. A known text in it lets a test show that a
        // dead button wrote nothing.
        QGuiApplication::clipboard()->setText(u"before"_qs);
    }
    void TearDown() override { ReferralModel::install(std::nullopt); }

    // The card over a referral model as the wallet page gives it one.
    void openCard(UiHarness &ui)
    {
        // The fixture owns the model and the harness is local to the test, so the scene is gone
        // before the model it points to.
        card = std::make_unique<ReferralModel>();
        ASSERT_TRUE(ui.loadPage(u"Hortana.Wallet"_qs, u"ReferralWalletCard"_qs,
                                {{u"referral"_qs, QVariant::fromValue<QObject *>(card.get())}, {u"width"_qs, 560}},
                                {600, 500}))
            << ui.errors().join(u'\n').toStdString();
    }
    // Unlike the card, the page is given no model: it holds its own, which a test can find under
    // the name "referralEarningsModel".
    void openEarnings(UiHarness &ui)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Wallet"_qs, u"ReferralEarningsPage"_qs, {}, {600, 1100}))
            << ui.errors().join(u'\n').toStdString();
    }
    // Expects the item to exist, as it reads the property without a check; use it for items that
    // are part of the loaded page.
    QString text(UiHarness &ui, const char *name) const { return ui.item(QString::fromLatin1(name))->property("text").toString(); }

    // The tiles of one section, in order.
    static QList<QQuickItem *> tiles(UiHarness &ui, int section)
    {
        // Tiles in all sections bear the same name, so they are told apart by their parent. A
        // section that is not there gives an empty list, just like one without tiles.
        QList<QQuickItem *> found;
        QQuickItem *root = ui.item(u"referralSection%1"_qs.arg(section));
        for (QQuickItem *tile : ui.items(u"milestoneTile"_qs))
            if (root && tile->parentItem() == root)
                found.append(tile);
        return found;
    }
    static QString inTile(QQuickItem *tile, const char *name)
    {
        // Searches below this tile only, because the other tiles have parts of the same names. A
        // missing part gives an empty string.
        QQuickItem *item = UiHarness::visualChild(tile, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    // The filled share of the bar: a fill of 140 in a bar of 200 is 0.7. A missing part or a bar
    // without width gives -1, which cannot be mistaken for an empty bar at 0.
    static double filled(QQuickItem *tile)
    {
        QQuickItem *bar = UiHarness::visualChild(tile, u"milestoneBar"_qs);
        QQuickItem *fill = UiHarness::visualChild(tile, u"milestoneBarFill"_qs);
        return bar && fill && bar->width() > 0 ? fill->width() / bar->width() : -1;
    }

    OverviewRepository repository;
    RecordingShares shares;
    // Declared last and so destroyed first, while the repository and the shares it uses still
    // stand.
    std::unique_ptr<ReferralModel> card;
};

} // namespace

TEST_F(ReferralSceneTest, WithoutACodeTheBoxShowsDashesAndNeitherButtonActs)
{
    // The load succeeds but brings no code, which sets this case apart from a failed load: the
    // counters are shown and only the code is missing.
    repository.overview = domain::ReferralOverview{.signupCount = 2};
    UiHarness ui;
    openCard(ui);
    // The visible counters prove that the answer has arrived. Dashes checked earlier could merely
    // be those of a card still waiting.
    ASSERT_TRUE(UiHarness::waitFor([&] { return repository.loads == 1 && ui.item(u"referralStats"_qs)->isVisible(); }));
    EXPECT_EQ(text(ui, "referralCode"), u"— — — — — — — —"_qs);
    EXPECT_FALSE(ui.item(u"referralCopy"_qs)->isEnabled());
    EXPECT_FALSE(ui.item(u"referralShare"_qs)->isEnabled());
    (void)ui.click(u"referralCopy"_qs);
    (void)ui.click(u"referralShare"_qs);
    // The text from SetUp is still there, so the click on the disabled button copied neither
    // dashes nor a link without a code.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_qs);
    EXPECT_TRUE(shares.requests.isEmpty());
}

TEST_F(ReferralSceneTest, AFailedLoadShowsDashesAndNoCounters)
{
    // The repository's overview is left empty here, so the load ends in a failure.
    UiHarness ui;
    openCard(ui);
    // The failure answered and taken in: the card shows what it leaves.
    ASSERT_TRUE(UiHarness::waitFor([&] { return repository.loads == 1 && repository.answers == 1 && !card->loading(); }));
    ui.waitUntilDrawn();
    EXPECT_EQ(text(ui, "referralCode"), u"— — — — — — — —"_qs);
    EXPECT_FALSE(ui.item(u"referralStats"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"referralCopy"_qs)->isEnabled());
}

TEST_F(ReferralSceneTest, CopyAndShareCarryTheJoinLinkNotTheBareCode)
{
    repository.overview = domain::ReferralOverview{.referralCode = u"IDA42XYZ"_qs, .signupCount = 3, .purchaseCount = 1};
    UiHarness ui;
    openCard(ui);
    ASSERT_TRUE(UiHarness::waitFor([&] { return text(ui, "referralCode") == u"IDA42XYZ"_qs; }));
    // Looks only for the digit, so the test does not depend on the words around it.
    EXPECT_TRUE(text(ui, "referralStatSignups").contains(u'3'));
    EXPECT_TRUE(text(ui, "referralStatPurchases").contains(u'1'));
    ui.screenshot(u"wallet/referral_card"_qs);

    ASSERT_TRUE(ui.click(u"referralCopy"_qs));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://join.example/join/IDA42XYZ"_qs);

    ASSERT_TRUE(ui.click(u"referralShare"_qs));
    // Sharing runs as a task, so the request is waited for, while the clipboard above is compared
    // directly after the click.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shares.requests.size() == 1; }));
    const QString expected = ui.localization().translations().text(
        u"tREFERRAL_SHARE_TEXT"_qs, {{u"code"_qs, u"IDA42XYZ"_qs}, {u"link"_qs, u"https://join.example/join/IDA42XYZ"_qs}});
    EXPECT_EQ(shares.requests.front().text, expected);
    // The comparison above would also hold if the translation dropped one of its placeholders, as
    // both sides would lack it. This makes sure that the code and the link are really in the text.
    EXPECT_TRUE(expected.contains(u"IDA42XYZ"_qs) && expected.contains(u"https://join.example/join/IDA42XYZ"_qs));
}

TEST_F(ReferralSceneTest, EachMilestoneShowsItsProgressInItsSection)
{
    // The counts are chosen to give each kind of tile: seven sign-ups against 5, 0 and 10, and
    // premium bought but not starter. Only "signup_5" has a claim, so only that one counts as
    // awarded.
    repository.overview = domain::ReferralOverview{
        .referralCode = u"IDA42XYZ"_qs,
        .signupCount = 7,
        .purchaseCount = 1,
        .boughtPremium = true,
        // "business" has no reward in the settings, so it has no milestone at all.
        .milestones = {{u"signup_5"_qs, MilestoneKind::signupCount, 5, 150},
                       {u"signup_0"_qs, MilestoneKind::signupCount, 0, 10},
                       {u"signup_10"_qs, MilestoneKind::signupCount, 10, 600},
                       tierFirst("starter"),
                       tierFirst("premium")},
        .claims = {{u"signup_5"_qs, 150, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)}},
    };
    // Set before the page is opened, so that its first load cannot answer before the circle has
    // been checked.
    repository.holding = true;
    UiHarness ui;
    openEarnings(ui);
    // While it loads the page is only the circle.
    ASSERT_TRUE(UiHarness::waitFor([&] { return repository.loads == 1; }));
    EXPECT_TRUE(ui.item(u"referralEarningsLoading"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"referralEarningsList"_qs)->isVisible());
    repository.holding = false;
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"referralEarningsList"_qs)->isVisible(); }));
    EXPECT_FALSE(ui.item(u"referralEarningsLoading"_qs)->isVisible());

    // The sections are numbered: 0 holds the sign-ups, 1 the first purchases of a tier, 2 the
    // purchases. The tiles are expected in the order of the overview.
    const QList<QQuickItem *> signups = tiles(ui, 0);
    ASSERT_EQ(signups.size(), 3);
    // Seven of five: a full bar, the label with both numbers, awarded.
    EXPECT_DOUBLE_EQ(filled(signups[0]), 1.0);
    EXPECT_TRUE(inTile(signups[0], "milestoneProgress").contains(u'7'));
    EXPECT_TRUE(inTile(signups[0], "milestoneProgress").contains(u'5'));
    EXPECT_EQ(inTile(signups[0], "milestoneState"), u"check_circle"_qs);
    EXPECT_EQ(inTile(signups[0], "milestoneReward"), u"+150 ₥"_qs);
    EXPECT_TRUE(inTile(signups[0], "milestoneTitle").contains(u'5'));
    // A threshold of 0: an empty bar; reached but not awarded: still locked.
    EXPECT_DOUBLE_EQ(filled(signups[1]), 0.0);
    // Seven is above 0, yet there is no claim for "signup_0": the lock follows the award and not
    // the count.
    EXPECT_EQ(inTile(signups[1], "milestoneState"), u"lock"_qs);
    // 7 / 10 is 0.7, with some room for a width rounded to pixels.
    EXPECT_NEAR(filled(signups[2]), 0.7, 0.01);
    EXPECT_EQ(inTile(signups[2], "milestoneState"), u"lock"_qs);

    const QList<QQuickItem *> tiers = tiles(ui, 1);
    ASSERT_EQ(tiers.size(), 2);
    const QString starterTitle = ui.localization().translations().text(u"tREFERRAL_MS_TIER_FIRST_STARTER"_qs);
    const QString premiumTitle = ui.localization().translations().text(u"tREFERRAL_MS_TIER_FIRST_PREMIUM"_qs);
    EXPECT_EQ(inTile(tiers[0], "milestoneTitle"), starterTitle);
    EXPECT_EQ(inTile(tiers[1], "milestoneTitle"), premiumTitle);
    // If the key itself were shown as the title, the comparison above would still pass; this rules
    // it out.
    EXPECT_NE(starterTitle, u"tREFERRAL_MS_TIER_FIRST_STARTER"_qs);
    // A tier knows only bought or not bought, so its label reads 0 of 1 or 1 of 1. The single
    // purchase in the overview must not count towards the starter tier.
    const QString none = ui.localization().translations().text(u"tREFERRAL_PROGRESS_LABEL"_qs, {{u"current"_qs, 0}, {u"threshold"_qs, 1}});
    const QString one = ui.localization().translations().text(u"tREFERRAL_PROGRESS_LABEL"_qs, {{u"current"_qs, 1}, {u"threshold"_qs, 1}});
    EXPECT_EQ(inTile(tiers[0], "milestoneProgress"), none);
    EXPECT_DOUBLE_EQ(filled(tiers[0]), 0.0);
    EXPECT_EQ(inTile(tiers[1], "milestoneProgress"), one);
    EXPECT_DOUBLE_EQ(filled(tiers[1]), 1.0);

    // No purchase milestones: the section says so.
    EXPECT_TRUE(tiles(ui, 2).isEmpty());
    // Looked up within its section, as the other sections hold an item of the same name.
    QQuickItem *empty = UiHarness::visualChild(ui.item(u"referralSection2"_qs), u"referralNoMilestones"_qs);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    // The section with tiles has the notice too, but hidden.
    EXPECT_FALSE(UiHarness::visualChild(ui.item(u"referralSection0"_qs), u"referralNoMilestones"_qs)->isVisible());
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"wallet/referral_earnings"_qs);
}

TEST_F(ReferralSceneTest, AFailedReloadKeepsTheMilestonesShown)
{
    repository.overview = oneMilestone();
    UiHarness ui;
    openEarnings(ui);
    ASSERT_TRUE(UiHarness::waitFor([&] { return tiles(ui, 0).size() == 1; }));
    // From here on the repository fails, while the page still holds what the first load brought.
    repository.overview.reset();
    auto *model = qobject_cast<ReferralModel *>(ui.object(u"referralEarningsModel"_qs));
    ASSERT_NE(model, nullptr);
    model->load();
    // Both conditions are needed: the model is also not loading before the second load begins, and
    // the counter alone would not show that it has ended.
    ASSERT_TRUE(UiHarness::waitFor([&] { return repository.loads == 2 && !model->loading(); }));
    EXPECT_TRUE(ui.item(u"referralEarningsList"_qs)->isVisible());
    EXPECT_EQ(tiles(ui, 0).size(), 1);
}

TEST_F(ReferralSceneTest, PulledDownTheListReadsTheOverviewAgainBehindTheCircle)
{
    repository.overview = oneMilestone();
    UiHarness ui;
    openEarnings(ui);
    QQuickItem *list = ui.item(u"referralEarningsList"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return list->isVisible() && tiles(ui, 0).size() == 1; }));
    // The starting point for the pull: the second load further down can then only come from the
    // gesture.
    ASSERT_EQ(repository.loads, 1);

    // Holds the reload back before it is asked for, so the circle stays long enough to be seen.
    repository.holding = true;
    repository.overview->signupCount = 2;
    // Begins 40 pixels below the top of the list, halfway across, with the list at its start so
    // that dragging down pulls it.
    const QPoint start = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, start, UiHarness::newTapDelay());
    // Ten steps of 30 pixels, 20 ms apart, make a drag that the list can follow; the last ends at
    // 300, where the button is released.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(ui.window(), start + QPoint(0, 30 * i), 20);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 300), 50);
    ASSERT_TRUE(UiHarness::waitFor([&] { return repository.loads == 2; }));
    EXPECT_TRUE(ui.item(u"referralEarningsLoading"_qs)->isVisible());
    EXPECT_FALSE(list->isVisible());

    repository.holding = false;
    // The sections are made anew from the new overview; the old ones go a moment later.
    EXPECT_TRUE(UiHarness::waitFor([&] {
        // Fetched again on each try, since the reload replaces the tiles and a pointer kept from
        // before could be dangling. Exactly one tile means that the old section has gone.
        const QList<QQuickItem *> shown = tiles(ui, 0);
        return list->isVisible() && shown.size() == 1 && inTile(shown[0], "milestoneProgress").contains(u'2');
    }));
}
