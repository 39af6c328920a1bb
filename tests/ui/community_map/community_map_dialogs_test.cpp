// The community map's list dialogs in a real scene: the cluster's cards as a grid of cells at
// most 320 wide and 200 high, 8 apart, when the list area is 520 wide or more, else one column;
// a dialog of many cards stays within 85 % of the window's height and scrolls; a market card's
// tap closes its dialog and opens that entry's page.
#include "ui/community_map/community_map_fixture.h"
#include "app/router/app_router.h"
#include "presentation/core/navigation_destinations.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace hortana;
using test::UiHarness;

namespace {

class CommunityMapDialogsTest : public test::CommunityMapTest
{
protected:
    QObject *openClusterDialog(QSize size)
    {
        model = nullptr;
        EXPECT_TRUE(open(size));
        EXPECT_TRUE(model && waitLoaded());
        EXPECT_TRUE(model && ui().click(u"communityClusterMarker_0"_qs));
        if (::testing::Test::HasFailure())
            return nullptr;
        QObject *dialog = ui().waitForPopup(u"communityClusterPopup"_qs);
        return dialog && ui().settlePopups() ? dialog : nullptr;
    }
};

TEST_F(CommunityMapDialogsTest, ClusterCardsStandInAGridOnWideListsAndInAColumnOnNarrowOnes)
{
    for (qint64 id = 1; id <= 14; ++id)
        gardens.append(garden(id, east(double(id) * 20.0)));
    struct Case
    {
        QSize window;
        bool grid;
    };
    const Case cases[] = {{{1100, 700}, true}, {{560, 900}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid ? "wide" : "narrow");
        QObject *dialog = openClusterDialog(c.window);
        ASSERT_TRUE(dialog);
        const double listWidth = dialog->property("listWidth").toDouble();
        EXPECT_EQ(dialog->property("grid").toBool(), c.grid);
        EXPECT_EQ(listWidth >= 520, c.grid);
        const double cell = dialog->property("cellWidth").toDouble();
        const int columns = dialog->property("columns").toInt();
        if (c.grid) {
            EXPECT_GT(columns, 1);
            EXPECT_LE(cell, 320.0);
            EXPECT_NEAR(columns * cell + (columns - 1) * 8.0, listWidth, 0.5) << "8 apart, filling the width";
        } else {
            EXPECT_EQ(columns, 1);
        }
        EXPECT_EQ(dialog->property("cellHeight").toDouble(), 200.0);
        // Fourteen cards are more than the window holds: the dialog keeps to 85 % and scrolls.
        const double windowHeight = ui().window()->height();
        EXPECT_LE(dialog->property("height").toDouble(), 0.85 * windowHeight + 0.5);
        EXPECT_LE(dialog->property("width").toDouble(),
                  std::min(0.9 * ui().window()->width(), 2 * 0.85 * windowHeight) + 0.5);
        QQuickItem *cards = ui().item(u"communityClusterCards"_qs);
        ASSERT_TRUE(cards);
        EXPECT_GT(cards->property("contentHeight").toDouble(), cards->height());
        ui().screenshot(c.grid ? u"community-map-cluster-grid"_qs : u"community-map-cluster-column"_qs);
    }
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(CommunityMapDialogsTest, AFewCardsMakeADialogOnlyAsTallAsThemAndAMarketCardsTapClosesIt)
{
    entries = {entry(u"a"_qs, 52.5, 13.4, u""_qs, u"DE"_qs), entry(u"b"_qs, 52.5, 13.4, u""_qs, u"DE"_qs, false),
               entry(u"c"_qs, 52.5, 13.4, u""_qs, u"DE"_qs)};
    ASSERT_TRUE(open({900, 900}));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(ui().click(u"communityMarketMarker_0"_qs));
    QObject *dialog = ui().waitForPopup(u"communityMarketPopup"_qs);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(ui().settlePopups());
    QQuickItem *list = ui().item(u"communityMarketEntries"_qs);
    ASSERT_TRUE(list);
    EXPECT_LE(list->property("contentHeight").toDouble(), list->height() + 0.5) << "no scrolling for three";
    EXPECT_LT(dialog->property("height").toDouble(), 0.85 * 900);
    // The second card's tap closes the dialog and opens that entry's page, with no dialog left
    // beneath it.
    app::AppRouter router{app::AuthGuard([] { return true; })};
    presentation::NavigationDestinations::useRouter(&router);
    router.replaceAll({{u"CommunityMapRoute"_qs, {}}});
    ASSERT_TRUE(ui().click(u"marketEntryCard_b"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMarketPopup"_qs); }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"MarketEntryDetailRoute"; }))
        << router.topRouteName().toStdString();
    EXPECT_EQ(router.depth(), 2);
    EXPECT_EQ(router.stack().last().args.value(u"entryId"_qs).toString(), u"b"_qs);
    presentation::NavigationDestinations::useRouter(nullptr);
}

} // namespace
