// The Mossbit balance chip (texts, animation, what rebuilds it, the wallet tap) and the
// not-enough dialog.
#include "app/router/app_router.h"
#include "application/user/user_cubit.h"
#include "home_fixture.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/wallet/mossbit_balance.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::MossbitBalance;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

// Builds a signed-in state. The nickname is a parameter so that a test can change the record while
// the balance stays equal.
application::UserState userWith(qint64 mossbits, const QString &nickname = u"Ida"_qs)
{
    domain::CustomUser user;
    user.id = u"u1"_qs;
    user.nickname = nickname;
    user.mossbits = mossbits;
    return {u"u1"_qs, user};
}

// Feeds the process-wide balance object from a fake user state, so a test changes the balance by
// calling users.set and reads the result from the chip.
class WalletChipTest : public ::testing::Test
{
protected:
    void SetUp() override { MossbitBalance::instance().follow(&users); }
    void TearDown() override
    {
        // The balance object outlives the fixture, so it must let go of users before that member
        // is destroyed.
        MossbitBalance::instance().follow(nullptr);
        presentation::NavigationDestinations::useRouter(nullptr);
    }

    homeui::FakeState<application::UserState> users;
};

// Gives an empty string while the pill does not exist yet, which makes it usable inside waitFor.
QString pillText(UiHarness &ui)
{
    QQuickItem *text = ui.item(u"mossbitPillText"_qs);
    return text ? text->property("text").toString() : QString();
}

} // namespace

// Thousands are cut, not rounded: 10999 and 45678 become 10k and 45k. 9999 is still written out,
// and a negative balance keeps its sign.
TEST_F(WalletChipTest, PillWritesWholeThousandsFromTenThousand)
{
    const struct
    {
        int amount;
        const char16_t *shown;
    } cases[] = {{0, u"0 ₥"}, {9999, u"9999 ₥"}, {10000, u"10k ₥"}, {10999, u"10k ₥"}, {45678, u"45k ₥"},
                 {-5, u"-5 ₥"}};
    for (const auto &c : cases)
        EXPECT_EQ(MossbitBalance::pillText(c.amount), QString::fromUtf16(c.shown)) << c.amount;
}

TEST_F(WalletChipTest, ChipCountsUpAndFollowsOnlyTheBalance)
{
    users.set(userWith(45678));
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Wallet"_qs, u"MossbitBalanceChip"_qs, {}, {300, 80}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return pillText(ui) == u"45k ₥"_qs; }, 2000)) << pillText(ui).toStdString();
    ui.screenshot(u"home_mossbit_chip"_qs);

    // Another field of the user record changes: the balance is not told again.
    QSignalSpy told(&MossbitBalance::instance(), &MossbitBalance::balanceChanged);
    users.set(userWith(45678, u"Ida Neu"_qs));
    EXPECT_EQ(told.count(), 0);

    users.set(userWith(500));
    // Lets the chip settle at 500 first, so the timed glide below starts from a known value.
    // Amounts under 10000 are written out in full, which keeps the steps between readable.
    ASSERT_TRUE(UiHarness::waitFor([&] { return pillText(ui) == u"500 ₥"_qs; }, 2000));
    QElapsedTimer clock;
    clock.start();
    users.set(userWith(300));
    QStringList seen;
    // Each poll also records the text on show; these samples are the evidence for the glide
    // checked below.
    EXPECT_TRUE(UiHarness::waitFor([&] {
        seen.append(pillText(ui));
        return seen.last() == u"300 ₥"_qs;
    }, 2000));
    // Leaves 300 ms beyond the animation for polling and drawing.
    EXPECT_LE(clock.elapsed(), 900) << "the glide takes 600 ms";
    // It glides down through values between the two.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const QString &text) {
        // Takes the part before the space, so "412 ₥" gives 412. Text that is no plain number
        // gives 0 and falls outside the range.
        const int n = text.section(u' ', 0, 0).toInt();
        return n > 300 && n < 500;
    })) << seen.join(u", "_qs).toStdString();

    // Signed out: nothing to show but 0.
    users.set({});
    // A default state carries no user, and the balance then counts as 0.
    EXPECT_TRUE(UiHarness::waitFor([&] { return pillText(ui) == u"0 ₥"_qs; }, 2000));
}

TEST_F(WalletChipTest, TapOpensTheWalletOnceOnly)
{
    app::AppRouter router(app::AuthGuard([] { return true; }));
    presentation::NavigationDestinations::useRouter(&router);
    // Starts the stack with the home route alone, so one opened wallet makes the depth 2.
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    users.set(userWith(20));
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Wallet"_qs, u"MossbitBalanceChip"_qs, {}, {300, 80}));
    ASSERT_TRUE(ui.click(u"mossbitPill"_qs));
    EXPECT_EQ(router.topRouteName(), u"GameWalletRoute"_qs);
    EXPECT_EQ(router.depth(), 2);
    // The chip's window does not follow the router, so the same pill can be tapped again while the
    // wallet is already the top route.
    ASSERT_TRUE(ui.click(u"mossbitPill"_qs));
    EXPECT_EQ(router.depth(), 2) << "no second wallet page";
}

TEST_F(WalletChipTest, NotEnoughDialogShowsWhatIsMissingAndClosingAnswersFalse)
{
    // A negative balance counts as 0: with -40 against 200, 200 are missing, not 240. A surplus,
    // as with 250 against 200, gives 0 and not a negative amount.
    const struct
    {
        int balance, price, missing;
    } cases[] = {{150, 200, 50}, {250, 200, 0}, {-40, 200, 200}, {0, 0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(MossbitBalance::missingAmount(c.balance, c.price), c.missing) << c.balance << " " << c.price;

    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Wallet"_qs, u"NotEnoughMossbitsDialog"_qs, {{u"balance"_qs, 150}, {u"price"_qs, 200}},
                             {600, 500}))
        << ui.errors().join(u'\n').toStdString();
    QObject *dialog = ui.window()->property("page").value<QObject *>();
    ASSERT_NE(dialog, nullptr);
    // The signal is declared in QML and has no C++ member to point at, so the spy needs the string
    // form. The methods are invoked by name for the same reason.
    QSignalSpy answers(dialog, SIGNAL(answered(bool)));
    QMetaObject::invokeMethod(dialog, "open");
    // A Qt Quick popup reports opened only after its enter transition has ended.
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("missing").toInt(), 50);
    ui.settlePopups();
    ui.screenshot(u"home_not_enough_mossbits"_qs);
    // Dismissed without a button (Escape or a click outside close it the same way).
    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(UiHarness::waitFor([&] { return answers.count() == 1; }));
    EXPECT_FALSE(answers.first().first().toBool());

    // The same dialog is opened again and the spy keeps counting, hence the second answer and
    // last() below.
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    ui.settlePopups();
    QQuickItem *earn = nullptr;
    // The button is looked up anew at each poll, and the pointer found is kept for the click.
    ASSERT_TRUE(UiHarness::waitFor([&] { return (earn = homeui::findVisible(ui, u"notEnoughGoEarn"_qs)) != nullptr; }));
    ASSERT_TRUE(ui.click(earn));
    ASSERT_TRUE(UiHarness::waitFor([&] { return answers.count() == 2; }));
    EXPECT_TRUE(answers.last().first().toBool());
}
