// The market's screens over a scripted market, rendered: the market page's category and
// postal-code filters over its three tabs, its empty and failing tabs, the badge cleared on
// opening; the cards' cut description, last day and flag; the home page's block online,
// offline and empty; and the section's bottom bar with its market count.
#include "ui/market/market_fixture.h"

#include "app/i18n/locale_format.h"
#include "presentation/core/badge_counts.h"
#include "presentation/core/connectivity_status.h"
#include "support/ui_harness.h"

#include <QQuickItem>

using namespace hortana;
using test::UiHarness;

namespace {

// Adds the two process-wide states the pages read, connectivity and badge counts, to the scripted
// market, and two readers that look at what a tab shows on screen.
class MarketPageTest : public test::MarketTest
{
protected:
    // The backend is installed before a page can load, and the status is set to online for each
    // test, as the connectivity object outlives the fixture.
    void SetUp() override
    {
        test::MarketTest::SetUp();
        presentation::ConnectivityStatus::instance().setStatus(u"online"_qs);
    }
    void TearDown() override
    {
        // Badge and status are shared by all tests of the process, so they are put back here; a
        // count left over would show up in the next test.
        presentation::BadgeCounts::instance().setMarket(0);
        presentation::ConnectivityStatus::instance().setStatus(u"unknown"_qs);
        test::MarketTest::TearDown();
    }
    // The cards a tab's list shows, by entry id.
    static QStringList shownIn(UiHarness &ui, const QString &source)
    {
        QStringList shown;
        QQuickItem *list = ui.item(u"marketList_"_qs + source);
        // A marker and not an empty list, so a missing list cannot pass for one without cards.
        if (!list)
            return {u"no list"_qs};
        // The list's delegates, through the visual tree (they have no object parent).
        QList<QQuickItem *> pending{list};
        // Walks the tree with a stack instead of recursion. Cards therefore come out in no useful
        // order, which is why the result is sorted before it is returned.
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            const QString name = item->objectName();
            // The prefix has 16 characters, so mid(16) leaves the entry id. An item inside a
            // hidden parent is not visible either, so cards count only while their tab is shown.
            if (name.startsWith(u"marketEntryCard_") && item->isVisible())
                shown << name.mid(16);
            pending.append(item->childItems());
        }
        shown.sort();
        return shown;
    }
    // Gives an empty string both for a missing label and for a hidden one: no message on screen.
    static QString statusOf(UiHarness &ui, const QString &source)
    {
        QQuickItem *label = ui.item(u"marketListStatus_"_qs + source);
        return label && label->isVisible() ? label->property("text").toString() : QString();
    }
};

TEST_F(MarketPageTest, TheCategoryNarrowsAllThreeTabsAndAllBringsThemBack)
{
    // Each tab loads a source of its own, so the three lists are scripted separately; the offers
    // hold a, the requests b and c.
    lists[u"all"_qs] = {entry(u"a"_qs, u"event"_qs, u"80331"_qs), entry(u"b"_qs, u"seeds"_qs, u"80331"_qs, false),
                        entry(u"c"_qs, u"event"_qs, u"10115"_qs, false)};
    lists[u"offers"_qs] = {entry(u"a"_qs, u"event"_qs, u"80331"_qs)};
    lists[u"requests"_qs] = {entry(u"b"_qs, u"seeds"_qs, u"80331"_qs, false), entry(u"c"_qs, u"event"_qs, u"10115"_qs, false)};
    // A count above zero before the page opens, so that the later zero must come from the opening.
    presentation::BadgeCounts::instance().setMarket(7);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Market"_qs, u"MarketPage"_qs, {}, {900, 800})) << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownIn(ui, u"all"_qs).size() == 3; }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return presentation::BadgeCounts::instance().market() == 0; }))
        << "opening the market marks it seen";
    ui.screenshot(u"market/all"_qs);

    // Of the three entries a and c are events; b is seeds and drops out.
    ASSERT_TRUE(ui.click(u"marketCategory_event"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownIn(ui, u"all"_qs) == QStringList{u"a"_qs, u"c"_qs}; }));
    // The category is not clicked again on this tab, so c alone shows that the choice is shared.
    ASSERT_TRUE(ui.click(u"marketTabRequests"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownIn(ui, u"requests"_qs) == QStringList{u"c"_qs}; }))
        << "the category narrows the other tabs too, and stays on a tab switch";
    ui.screenshot(u"market/requests-events"_qs);

    // A postal code nothing matches: a list that loaded fine but has nothing left.
    ASSERT_TRUE(ui.type(ui.item(u"marketPostalCodeFilter"_qs), u"99"_qs));
    // The codes are 80331 and 10115, so 99 fits neither. The message differs from the one for a
    // list that loaded empty.
    ASSERT_TRUE(UiHarness::waitFor([&] { return statusOf(ui, u"requests"_qs) == u"No entries match the filters"_qs; }));
    // One backspace for each of the two typed digits, which empties the filter again.
    ui.key(Qt::Key_Backspace);
    ui.key(Qt::Key_Backspace);
    ASSERT_TRUE(ui.click(u"marketCategory_all"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownIn(ui, u"requests"_qs) == QStringList{u"b"_qs, u"c"_qs}; }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(MarketPageTest, AnEmptyListSaysSoAndAFailingOneShowsItsErrorInItsTabOnly)
{
    lists[u"all"_qs] = {entry(u"a"_qs, u"seeds"_qs, u"80331"_qs)};
    // Only the offers fail; the page's other loads answer as usual.
    failing[u"offers"_qs] = u"the cloud said no"_qs;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Market"_qs, u"MarketPage"_qs, {}, {900, 800}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownIn(ui, u"all"_qs) == QStringList{u"a"_qs}; }));
    ASSERT_TRUE(ui.click(u"marketTabOffers"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return statusOf(ui, u"offers"_qs) == u"Fehler: the cloud said no"_qs; }));
    ui.screenshot(u"market/failing-tab"_qs);
    ASSERT_TRUE(ui.click(u"marketTabRequests"_qs));
    // No list is scripted for the requests, so they load as empty and get the text for no entries,
    // not the one for filters.
    ASSERT_TRUE(UiHarness::waitFor([&] { return statusOf(ui, u"requests"_qs) == u"No entries yet"_qs; }));
    EXPECT_EQ(statusOf(ui, u"all"_qs), QString());
}

TEST_F(MarketPageTest, CardsCutTheDescriptionShowTheLastDayAndAFlagOnlyForACountry)
{
    // The day's format follows the locale, so it is fixed before a card is built.
    app::LocaleFormat::useLocale(u"de_DE"_qs);
    domain::MarketEntryWithUser longOne = entry(u"a"_qs, u"Land"_qs, u"80331"_qs);
    // Longer than both limits checked below, 250 characters on the page and 65 on the home block,
    // so each card has to cut it.
    longOne.description = QString(300, u'x');
    longOne.availableUntil = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
    // Has no country and no last day, so its flag and its date line must stay hidden.
    domain::MarketEntryWithUser noCountry = entry(u"b"_qs, u"xyz"_qs, u"10115"_qs);
    noCountry.countryCode.clear();
    lists[u"all"_qs] = {longOne, noCountry};
    // The home block loads its own source, "latest", not the page's "all".
    lists[u"latest"_qs] = {longOne};
    {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Market"_qs, u"MarketPage"_qs, {}, {900, 800}));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shownIn(ui, u"all"_qs).size() == 2; }));
        QQuickItem *card = ui.item(u"marketEntryCard_a"_qs);
        ASSERT_NE(card, nullptr);
        QQuickItem *description = UiHarness::visualChild(card, u"marketCardDescription"_qs);
        ASSERT_NE(description, nullptr);
        // Of the 300 characters 250 are kept and the dots come on top, so the shown text is 253
        // long.
        EXPECT_EQ(description->property("shownText").toString(), QString(250, u'x') + u"..."_qs);
        EXPECT_TRUE(UiHarness::visualChild(card, u"expandableLink"_qs)->isVisible());
        EXPECT_EQ(UiHarness::visualChild(card, u"marketCardAvailableUntil"_qs)->property("text").toString(),
                  u"Available until: 14.3.2026"_qs);
        EXPECT_EQ(UiHarness::visualChild(card, u"marketCategoryChip"_qs)->property("color").value<QColor>().rgba(),
                  0xFF7FA13Bu) << "Land has the land colour";
        EXPECT_TRUE(UiHarness::visualChild(card, u"marketCardFlag"_qs)->isVisible());
        QQuickItem *other = ui.item(u"marketEntryCard_b"_qs);
        EXPECT_FALSE(UiHarness::visualChild(other, u"marketCardFlag"_qs)->isVisible());
        EXPECT_FALSE(UiHarness::visualChild(other, u"marketCardAvailableUntil"_qs)->isVisible());
        // The picture's path is built from the category's name, even for one such as "xyz".
        EXPECT_EQ(UiHarness::visualChild(other, u"marketCardPicture"_qs)->property("path").toString(),
                  u"assets/photos/xyz.jpg"_qs);
        ui.screenshot(u"market/cards"_qs);
    }
    {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Market"_qs, u"TopTwoMarketEntriesWidget"_qs, {}, {420, 400}));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"marketEntryCard_a"_qs) != nullptr; }));
        QQuickItem *description = UiHarness::visualChild(ui.item(u"marketEntryCard_a"_qs), u"marketCardDescription"_qs);
        EXPECT_EQ(description->property("shownText").toString(), QString(65, u'x') + u"..."_qs) << "the short card";
        ui.screenshot(u"market/home-block"_qs);
    }
    // The locale is process-wide too, so it is reset for the tests that follow.
    app::LocaleFormat::useLocale({});
}

TEST_F(MarketPageTest, TheHomeBlockSaysOfflineOrNoEntriesAndLoadsAgainOnReconnect)
{
    // Set before the block is created, so its first load already fails while offline; both are
    // needed for the placeholder's text.
    presentation::ConnectivityStatus::instance().setStatus(u"offline"_qs);
    failing[u"latest"_qs] = u"no connection"_qs;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Market"_qs, u"TopTwoMarketEntriesWidget"_qs, {}, {420, 300}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"offlinePlaceholder"_qs)->isVisible(); }));
    EXPECT_EQ(ui.item(u"offlinePlaceholderText"_qs)->property("text").toString(),
              u"You are offline: the market cannot be loaded."_qs);
    ui.screenshot(u"market/home-block-offline"_qs);

    // Back online, the block loads again: nothing there.
    failing.clear();
    // The status changes before the signal is sent, so whatever reacts to the signal already finds
    // it online.
    presentation::ConnectivityStatus::instance().setStatus(u"online"_qs);
    emit presentation::ConnectivityStatus::instance().reconnected();
    // The first load was the failing one at creation, the second is the one after the reconnect.
    // No "latest" list is scripted, so it comes back empty and the block says there are none.
    ASSERT_TRUE(UiHarness::waitFor([&] { return loads.size() == 2; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"topTwoMarketEntriesNone"_qs)->isVisible(); }));
    EXPECT_FALSE(ui.item(u"offlinePlaceholder"_qs)->isVisible());
}

TEST_F(MarketPageTest, TheSectionsBottomBarCountsNewEntriesUpTo99Plus)
{
    // Well above 99, so the badge must show the capped text and not the number.
    presentation::BadgeCounts::instance().setMarket(150);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Market"_qs, u"AppBottomBarMarket"_qs, {{u"selectedIndex"_qs, 1}}, {420, 80}));
    QStringList labels;
    for (QQuickItem *label : ui.items(u"bottomNavLabel"_qs))
        labels << label->property("text").toString();
    // The labels are compared as a list, so a missing, additional or moved entry of the bar fails
    // as well.
    EXPECT_EQ(labels, (QStringList{u"Start"_qs, u"Market"_qs, u"Learn"_qs, u"Community"_qs, u"Community map"_qs}));
    // Index 1 is the market, the entry selected on loading, so badge and selection are checked on
    // the same item.
    QQuickItem *badge = UiHarness::visualChild(ui.item(u"bottomNav1"_qs), u"badgeCount"_qs);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("text").toString(), u"99+"_qs);
    EXPECT_TRUE(ui.item(u"bottomNav1"_qs)->property("selected").toBool());
    ui.screenshot(u"market/bottom-bar"_qs);
}

} // namespace
