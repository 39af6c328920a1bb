// The coupon shop against the local cloud and its coupon function: which cards a balance
// offers, one redemption at a time, the hour of cooldown derived from the newest coupon and
// started by a purchase, the balance dropping by the tier's price, the newest 20 coupons,
// and a refusal that ends the redemption with its message.
#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/theme/app_theme.h"
#include "application/rewards/coupon_cubit.h"
#include "application/user/user_cubit.h"
#include "infrastructure/repositories/coupon/coupon_repository_supabase_impl.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/core/snack_bars.h"
#include "presentation/wallet/coupon_shop_model.h"
#include "presentation/wallet/mossbit_balance.h"
#include "support/await_task.h"
#include "support/ui_harness.h"
#include "support/zero_timers.h"

#include <QCoroTimer>
#include <QQuickItem>

using namespace hortana;
using presentation::CouponShopModel;
using presentation::MossbitBalance;
using test::UiHarness;

namespace {

// The real coupons, with each redemption held until the test lets it go: the one way to
// see the shop while the function is still working.
class HeldCoupons final : public domain::CouponRepository
{
public:
    // Keeps a reference only, so the wrapped repository must outlive this object; the fixture
    // declares m_coupons before m_held for that.
    explicit HeldCoupons(domain::CouponRepository &real) : m_real(real) {}

    QCoro::Task<domain::CouponRedeemResult> redeem(int tier) override
    {
        // Counted before the hold, so a redemption that is still waiting already shows in calls.
        ++calls;
        // Polls the flag every 20 ms without blocking the event loop, so the page keeps drawing
        // while the call waits. Clearing the flag lets the call go on at the next poll.
        while (holding)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return co_await m_real.redeem(tier);
    }
    QCoro::Task<QList<domain::CouponReward>> getHistory() override
    {
        // Held apart from redeem, so a test can buy a coupon while the page still waits for its
        // history.
        while (holdingHistory)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return co_await m_real.getHistory();
    }

    bool holding = false;
    bool holdingHistory = false;
    int calls = 0;

private:
    domain::CouponRepository &m_real;
};

// Wires the real user and coupon repositories to the shop model, the balance and the snack bars.
// Members are declared in order of dependency: destruction runs backwards, so each object goes
// before those it points to.
class CouponShopCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        test::CloudClientTest::SetUp();
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"coupon-shop"_qs);
        m_users = std::make_unique<infrastructure::UserRepositorySupabaseImpl>(*m_cloud);
        application::UserCubit::Dependencies deps;
        deps.users = m_users.get();
        m_userCubit = std::make_unique<application::UserCubit>(deps);
        domain::CustomUser signedIn;
        signedIn.id = m_user.id;
        m_userCubit->setUser(signedIn);
        m_coupons = std::make_unique<infrastructure::CouponRepositorySupabaseImpl>(*m_cloud, u"https://shop.test"_qs);
        m_held = std::make_unique<HeldCoupons>(*m_coupons);
        // The balance follows this cubit, so a refresh of the user record is what moves the
        // balance the page shows.
        MossbitBalance::instance().follow(m_userCubit.get());
        application::UserCubit *users = m_userCubit.get();
        HeldCoupons *coupons = m_held.get();
        // Each call of the factory makes a new cubit over the same held repository. The lambda
        // captures raw pointers, which stay valid only while the fixture lives. The second
        // argument lets the cubit have the user record read again.
        CouponShopModel::install([users, coupons] {
            return std::make_shared<application::CouponCubit>(coupons, [users] { return users->refresh(); });
        });
        m_snacks = std::make_shared<app::SnackBarQueue>();
        presentation::SnackBars::install(m_snacks, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The factory, the balance and the snack bars are reached through statics that outlast the
        // test, so they are cleared here, before the fixture's members are destroyed.
        CouponShopModel::install(std::nullopt);
        MossbitBalance::instance().follow(nullptr);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    // The cloud's balance, and the shop's once the user record is read again.
    void setBalance(int mossbits)
    {
        // Changes the table alone; the client still holds the old figure until the refresh below
        // has been awaited.
        sql(u"UPDATE users SET mossbits = %2 WHERE id = '%1'"_qs.arg(m_user.id).arg(mossbits));
        test::awaitTask(m_userCubit->refresh());
        ASSERT_EQ(MossbitBalance::instance().balance(), mossbits);
    }
    // Writes a coupon row directly, without a redemption: the balance stays as it was and m_held
    // counts no call. The age is interval text for the database, such as "10 minutes".
    void addCoupon(int percent, const QString &age)
    {
        sql(u"INSERT INTO user_mossbit_rewards (user_id, code, percent, mossbits_used, created_at) "
            "VALUES ('%1', '%2', %3, 100, now() - interval '%4')"_qs.arg(m_user.id, u"OLD-"_qs + freshTag())
                .arg(percent)
                .arg(age));
    }
    QString couponCount() const
    {
        return sqlValue(u"SELECT count(*) FROM user_mossbit_rewards WHERE user_id = '%1'"_qs.arg(m_user.id));
    }

    // The ASSERT macros need a void function, and a failure returns from this helper, not from the
    // test that called it.
    void open(UiHarness &ui, int width = 1000)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Wallet"_qs, u"CouponShopPage"_qs, {}, {width, 1100}))
            << ui.errors().join(u'\n').toStdString();
    }
    static QQuickItem *card(UiHarness &ui, int tier) { return ui.item(u"couponTier%1"_qs.arg(tier)); }
    // The three cards repeat the same inner names, so the search starts from one card and not from
    // the whole page.
    static QQuickItem *inCard(UiHarness &ui, int tier, const char *name)
    {
        return UiHarness::visualChild(card(ui, tier), QString::fromLatin1(name));
    }
    // A spinner that does not exist and one that is hidden both count as not spinning.
    static bool spins(UiHarness &ui, int tier)
    {
        QQuickItem *spinner = inCard(ui, tier, "couponTierSpinner");
        return spinner && spinner->isVisible();
    }
    // Empty when the banner is missing or hidden, so text left in a hidden banner is not taken for
    // a running cooldown.
    static QString bannerTime(UiHarness &ui)
    {
        QQuickItem *banner = ui.item(u"couponCooldownBanner"_qs);
        if (!banner || !banner->isVisible())
            return {};
        return ui.item(u"couponCooldownTime"_qs)->property("text").toString();
    }
    static QString pillText(UiHarness &ui)
    {
        QQuickItem *text = ui.item(u"mossbitPillText"_qs);
        return text ? text->property("text").toString() : QString();
    }
    // Every clock the banner is given, however fast the seconds pass on a loaded machine.
    static void recordClocks(UiHarness &ui, QStringList &clocks)
    {
        auto *shop = qobject_cast<CouponShopModel *>(ui.object(u"couponShopModel"_qs));
        ASSERT_NE(shop, nullptr);
        // The model is also the context object, so the connection ends with it. The list is
        // captured by reference and must outlive the page.
        QObject::connect(shop, &CouponShopModel::changed, shop, [shop, &clocks] {
            // The signal may come without a new second, so repeats are dropped and neighbouring
            // entries differ. Once no seconds are left nothing is recorded.
            if (shop->cooldownSecondsLeft() > 0 && (clocks.isEmpty() || clocks.back() != shop->cooldownText()))
                clocks << shop->cooldownText();
        });
    }
    // "m:ss" or "h:mm:ss" as seconds; -1 for anything else.
    static int secondsOf(const QString &clock)
    {
        // Each part shifts the sum by a factor of 60: "50:00" gives 50, then 50 * 60 + 0 = 3000;
        // "1:00:00" gives 3600.
        int seconds = 0;
        const QStringList parts = clock.split(u':');
        for (const QString &part : parts) {
            bool ok = false;
            seconds = seconds * 60 + part.toInt(&ok);
            if (!ok)
                return -1;
        }
        // A lone number such as "45" is no clock. An empty string splits into one empty part,
        // which fails toInt above, so a hidden banner's time also gives -1.
        return parts.size() >= 2 ? seconds : -1;
    }
    // Ten minutes after the newest coupon, less the seconds a loaded machine takes to open the page.
    static bool aboutFiftyMinutes(const QString &clock) { return secondsOf(clock) <= 3000 && secondsOf(clock) >= 2970; }
    // Compares for equality, so with count 1 a page that lists two coupons does not pass.
    static bool historyLoaded(UiHarness &ui, int count) { return ui.items(u"couponHistoryTile"_qs).size() == count; }

    std::unique_ptr<infrastructure::SupabaseCloudService> m_cloud;
    test::TestUser m_user;
    std::unique_ptr<infrastructure::UserRepositorySupabaseImpl> m_users;
    std::unique_ptr<application::UserCubit> m_userCubit;
    std::unique_ptr<infrastructure::CouponRepositorySupabaseImpl> m_coupons;
    std::unique_ptr<HeldCoupons> m_held;
    std::shared_ptr<app::SnackBarQueue> m_snacks;
};

} // namespace

TEST_F(CouponShopCloudTest, ABalanceEqualToACostOffersThatTierAndOneLessDoesNot)
{
    const struct
    {
        // The pair 1200 and 1199 pins tier ten's price to exactly 1200, while 499 is too little
        // even for the cheapest tier.
        int balance;
        bool offered[3];
    } cases[] = {{1200, {true, true, false}}, {1199, {true, false, false}}, {3000, {true, true, true}},
                 {499, {false, false, false}}};
    UiHarness ui;
    // One page stays open for all the cases, so every balance after this must reach cards that are
    // already drawn.
    open(ui);
    const QColor error = app::AppTheme::instance().error();
    for (const auto &c : cases) {
        setBalance(c.balance);
        const int tiers[] = {5, 10, 15};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(UiHarness::waitFor([&] { return card(ui, tiers[i])->isEnabled() == c.offered[i]; }))
                << "balance " << c.balance << " tier " << tiers[i];
            const QColor cost = inCard(ui, tiers[i], "couponTierCost")->property("color").value<QColor>();
            // The cost is drawn in the error colour exactly when the card is not offered, so both
            // directions are checked.
            EXPECT_EQ(cost == error, !c.offered[i])
                << "balance " << c.balance << " tier " << tiers[i] << " " << cost.name().toStdString();
        }
    }
}

TEST_F(CouponShopCloudTest, WhileTierTenRedeemsNoCardTakesATapAndOnlyTierTenSpins)
{
    // Enough for all three tiers, so a disabled card below is due to the running redemption and
    // not to the price.
    setBalance(5000);
    UiHarness ui;
    open(ui);
    ASSERT_TRUE(UiHarness::waitFor([&] { return card(ui, 10)->isEnabled(); }));
    // Set before the tap; otherwise the redemption could finish before the spinner is seen.
    m_held->holding = true;
    ASSERT_TRUE(ui.click(inCard(ui, 10, "couponTierBuy")));
    ASSERT_TRUE(UiHarness::waitFor([&] { return spins(ui, 10); }));
    EXPECT_FALSE(spins(ui, 5));
    EXPECT_FALSE(spins(ui, 15));
    for (int tier : {5, 10, 15})
        EXPECT_FALSE(card(ui, tier)->isEnabled()) << tier;
    // A tap on another card while the first runs asks nothing more of the cloud.
    (void)ui.click(inCard(ui, 5, "couponTierBuy"));
    // Still 1, as a second redemption would have been counted before it began to wait.
    EXPECT_EQ(m_held->calls, 1);

    m_held->holding = false;
    QObject *dialog = ui.waitForPopup(u"couponSuccessDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(couponCount(), u"1"_qs);
    EXPECT_EQ(m_held->calls, 1);
}

TEST_F(CouponShopCloudTest, TheNewestCouponsAgeSetsTheBannerAndAnHourOldOneNone)
{
    setBalance(5000);
    // Older than the hour, so it fills the history without starting a cooldown.
    addCoupon(5, u"2 hours"_qs);
    {
        // The inner scope destroys this page before the second coupon is added, so the next page
        // starts afresh.
        UiHarness ui;
        open(ui);
        // Waits for the history first: before it arrives the banner would be missing whatever the
        // coupon's age.
        ASSERT_TRUE(UiHarness::waitFor([&] { return historyLoaded(ui, 1); }));
        EXPECT_EQ(bannerTime(ui), QString());
        EXPECT_TRUE(card(ui, 15)->isEnabled());
    }
    // Now the newest coupon: 60 minutes less 10 leave about 50:00, and the older one no longer
    // matters.
    addCoupon(10, u"10 minutes"_qs);
    QStringList clocks; // outlives the page that fills it
    UiHarness ui;
    open(ui);
    recordClocks(ui, clocks);
    ASSERT_TRUE(UiHarness::waitFor([&] { return historyLoaded(ui, 2) && clocks.size() >= 2; }));
    // The page opens a moment after the row was written: 50:00, or a few seconds less.
    ASSERT_TRUE(aboutFiftyMinutes(clocks[0])) << clocks.join(u", "_qs).toStdString();
    // Holds because the recorder keeps every change in order; reading the banner twice could skip
    // a second.
    EXPECT_EQ(secondsOf(clocks[1]), secondsOf(clocks[0]) - 1) << "counts down by the second";
    EXPECT_EQ(bannerTime(ui), clocks.back());
    // The balance of 5000 covers every tier, so only the cooldown can be what disables the cards.
    for (int tier : {5, 10, 15})
        EXPECT_FALSE(card(ui, tier)->isEnabled()) << tier;
    ui.screenshot(u"wallet/coupon_shop_cooldown"_qs);

    // A tap during the cooldown asks nothing of the cloud and charges nothing.
    (void)ui.click(inCard(ui, 5, "couponTierBuy"));
    (void)ui.click(card(ui, 10));
    // A purchase asks the cloud through the held call, from the tap or a turn after it.
    ui.waitUntilDrawn();
    // Lets work queued by the taps run first, as a count of 0 read too early would prove nothing.
    ASSERT_TRUE(test::earlierZeroTimersFired());
    EXPECT_EQ(m_held->calls, 0);
    // Both rows are the ones added above.
    EXPECT_EQ(couponCount(), u"2"_qs);
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(m_user.id)), u"5000"_qs);
}

TEST_F(CouponShopCloudTest, APurchaseShowsItsCodeStartsTheHourAndLowersTheBalance)
{
    setBalance(2000);
    QStringList clocks; // outlives the page that fills it
    UiHarness ui;
    open(ui, 600);
    ASSERT_TRUE(UiHarness::waitFor([&] { return pillText(ui) == u"2000 ₥"_qs; }));
    EXPECT_TRUE(ui.item(u"couponHistoryEmpty"_qs)->isVisible());
    // Connected before the tap, so that the first clock of the new cooldown, 1:00:00, is not
    // missed.
    recordClocks(ui, clocks);
    ASSERT_TRUE(ui.click(inCard(ui, 10, "couponTierBuy")));

    QObject *dialog = ui.waitForPopup(u"couponSuccessDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    // The user has no earlier coupons, so the query needs no ordering to find the bought one.
    const QString code = sqlValue(u"SELECT code FROM user_mossbit_rewards WHERE user_id = '%1'"_qs.arg(m_user.id));
    EXPECT_EQ(dialog->property("code").toString(), code);
    EXPECT_EQ(dialog->property("percent").toInt(), 10);
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"wallet/coupon_shop_success"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return clocks.size() >= 2; }));
    // Only the first two entries are compared, as more seconds may have passed by now.
    EXPECT_EQ(clocks.mid(0, 2), (QStringList{u"1:00:00"_qs, u"59:59"_qs}));
    EXPECT_TRUE(ui.item(u"couponCooldownBanner"_qs)->isVisible());
    // 2000 less tier ten's 1200 leaves 800. It is waited for, as the pill changes only after the
    // user record is read again.
    EXPECT_TRUE(UiHarness::waitFor([&] { return pillText(ui) == u"800 ₥"_qs; })) << pillText(ui).toStdString();

    ASSERT_TRUE(ui.click(u"couponSuccessDone"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"couponSuccessDialog"_qs) == nullptr; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return historyLoaded(ui, 1); }));
    EXPECT_EQ(ui.item(u"couponHistoryCode"_qs)->property("text").toString(), code);
    EXPECT_FALSE(ui.item(u"couponHistoryEmpty"_qs)->isVisible());
}

TEST_F(CouponShopCloudTest, TwentyFiveCouponsListTheNewestTwenty)
{
    // Coupon N00 is one day old and N24 is 25 days old, so a higher number means an older coupon.
    // The newest twenty are N00 to N19.
    for (int i = 0; i < 25; ++i)
        sql(u"INSERT INTO user_mossbit_rewards (user_id, code, percent, mossbits_used, created_at) "
            "VALUES ('%1', '%2', 5, 500, now() - interval '%3 days')"_qs.arg(m_user.id, u"N%1-"_qs.arg(i, 2, 10, QChar(u'0')) + freshTag())
                .arg(i + 1));
    UiHarness ui;
    open(ui);
    ASSERT_TRUE(UiHarness::waitFor([&] { return historyLoaded(ui, 20); }));
    const QList<QQuickItem *> codes = ui.items(u"couponHistoryCode"_qs);
    ASSERT_EQ(codes.size(), 20);
    // The list runs from newest to oldest. Only the prefix is compared, because a tag follows it
    // in the code.
    EXPECT_TRUE(codes.front()->property("text").toString().startsWith(u"N00-"_qs));
    EXPECT_TRUE(codes.back()->property("text").toString().startsWith(u"N19-"_qs));
}

TEST_F(CouponShopCloudTest, ARefusalEndsTheRedemptionWithItsMessage)
{
    // The page still believes in an older, larger balance; the cloud knows better.
    setBalance(1200);
    // No refresh follows, so the page goes on offering tier ten for 1200 while the table holds
    // 700.
    sql(u"UPDATE users SET mossbits = 700 WHERE id = '%1'"_qs.arg(m_user.id));
    UiHarness ui;
    open(ui);
    ASSERT_TRUE(UiHarness::waitFor([&] { return card(ui, 10)->isEnabled(); }));
    ASSERT_TRUE(ui.click(inCard(ui, 10, "couponTierBuy")));
    // The missing amount is 1200 - 700 = 500. The text comes from the page's own translations, so
    // the check does not depend on the language.
    const QString expected = ui.localization().translations().text(
        u"tCOUPON_ERROR_INSUFFICIENT"_qs, {{u"missing"_qs, 500}, {u"current"_qs, 700}, {u"needed"_qs, 1200}});
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_snacks->current() && m_snacks->current()->text == expected; }))
        << (m_snacks->current() ? m_snacks->current()->text.toStdString() : std::string("no message"));
    // Guards the comparison above, which would also hold if both texts had lost their numbers.
    EXPECT_TRUE(expected.contains(u"500"_qs) && expected.contains(u"700"_qs) && expected.contains(u"1200"_qs));
    // The redemption ended: the cards follow their rules again.
    EXPECT_TRUE(UiHarness::waitFor([&] { return card(ui, 10)->isEnabled() && !spins(ui, 10); }));
    EXPECT_EQ(ui.openPopup(u"couponSuccessDialog"_qs), nullptr);
    // The refusal must leave no coupon row behind.
    EXPECT_EQ(couponCount(), u"0"_qs);
}

TEST_F(CouponShopCloudTest, ATapBeforeTheHistoryArrivesGetsTheCloudsCooldown)
{
    setBalance(5000);
    addCoupon(10, u"10 minutes"_qs);
    // Set before the page opens, so that its first read of the history is already held.
    m_held->holdingHistory = true;
    UiHarness ui;
    open(ui);
    // Nothing known of the last coupon yet: the cards are offered, and the cloud decides.
    ASSERT_TRUE(UiHarness::waitFor([&] { return card(ui, 5)->isEnabled(); }));
    EXPECT_TRUE(ui.item(u"couponHistoryEmpty"_qs)->isVisible());
    ASSERT_TRUE(ui.click(inCard(ui, 5, "couponTierBuy")));
    // The history is still held here, so the time shown can only come from the answer to the
    // redemption.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !bannerTime(ui).isEmpty(); })) << "the cloud's cooldown shows";
    EXPECT_TRUE(aboutFiftyMinutes(bannerTime(ui))) << bannerTime(ui).toStdString();
    EXPECT_EQ(m_held->calls, 1);
    EXPECT_EQ(m_snacks->current(), std::nullopt) << "a cooldown shows the banner, no message";
    EXPECT_FALSE(card(ui, 5)->isEnabled());
    // The one row is the coupon added at the start; the refused tap created none and, as checked
    // next, charged nothing.
    EXPECT_EQ(couponCount(), u"1"_qs);
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(m_user.id)), u"5000"_qs);

    m_held->holdingHistory = false;
    // Once the history arrives, the cooldown derived from it must agree with the one the cloud
    // gave, and the banner must stay.
    ASSERT_TRUE(UiHarness::waitFor([&] { return historyLoaded(ui, 1); }));
    EXPECT_TRUE(aboutFiftyMinutes(bannerTime(ui))) << bannerTime(ui).toStdString();
}
