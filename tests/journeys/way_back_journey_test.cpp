// Every page keeps a way back, placeholders of pages not built yet too: the rail's (or the
// bottom bar's) destinations and the garden area's sections open pages that keep the shell's
// navigation and a back arrow, and the arrow, Escape, Alt+Left, Backspace and the mouse's back
// button each lead back home.
#include "journeys/journey_fixture.h"

#include "app/router/route_table.h"

using hortana::test::Journey;

namespace {

class WayBackJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<hortana::test::JourneyWidth>
{
};

enum class WayBack { arrow, escape, altLeft, backspace, mouseBack };

} // namespace

TEST_P(WayBackJourney, EveryPlaceholderKeepsTheNavigationAndEachWayBackLeadsHome)
{
    const hortana::test::JourneyWidth width = GetParam();
    // The shell's navigation at this width.
    const QString navigation = width.narrow() ? u"mainBottomNav"_qs : u"stackedRail"_qs;
    Journey journey(env(), u"way-back-%1"_qs.arg(QString::fromLatin1(width.label)), {.size = width.size});
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));

    struct Case
    {
        // The clicks from the home page, the last one opening the placeholder.
        QStringList clicks;
        const char *route;
        WayBack back;
        // A built page's name and back arrow; a placeholder's by default.
        const char *page = "routePlaceholder";
        const char *backArrow = "placeholderBack";
        // The page's first-visit tour, skipped before the way back.
        bool tour = false;
        // A built page's bottom bar in a narrow window.
        const char *narrowBar = "appBottomBarGarden";
    };
    const Case cases[] = {
        {{u"Community"_qs}, "CommunityRoute", WayBack::arrow, "communityPage", "communityBack", true,
         "appBottomBarMarket"},
        {{u"Games"_qs}, "GameRoute", WayBack::escape, "gamePage", "gameBack", true, "appBottomBarGames"},
        {{u"Gardens"_qs, u"Notes"_qs}, "NotesListRoute", WayBack::altLeft, "notesListPage", "noteListBack"},
        {{u"Gardens"_qs, u"Tasks"_qs}, "TasksListRoute", WayBack::mouseBack, "tasksListPage", "noteListBack"},
        {{u"Gardens"_qs, u"Clients"_qs}, "GardenClientsRoute", WayBack::backspace, "gardenClientsPage", "gardenClientsBack"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        for (const QString &click : c.clicks)
            ASSERT_TRUE(journey.click(click));
        const QString page = QString::fromLatin1(c.page);
        ASSERT_TRUE(journey.expectPage(page));
        if (c.tour) {
            ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
        }
        if (page == u"routePlaceholder") {
            ASSERT_TRUE(journey.expectVisible(QString::fromLatin1(c.route)));
            EXPECT_TRUE(hortana::test::placeholderRoutes().contains(QString::fromLatin1(c.route)))
                << "a placeholder the list does not allow";
        }
        // Built pages keep their section's bottom bar in a narrow window.
        ASSERT_TRUE(journey.expectVisible(page != u"routePlaceholder" && width.narrow() ? QString::fromLatin1(c.narrowBar)
                                                                                        : navigation));
        ASSERT_TRUE(journey.expectVisible(QString::fromLatin1(c.backArrow)));
        journey.screenshot(QString::fromLatin1(c.route));
        switch (c.back) {
        case WayBack::arrow: ASSERT_TRUE(journey.click(QString::fromLatin1(c.backArrow))); break;
        case WayBack::escape: journey.key(Qt::Key_Escape); break;
        case WayBack::altLeft: journey.key(Qt::Key_Left, Qt::AltModifier); break;
        case WayBack::backspace: journey.key(Qt::Key_Backspace); break;
        case WayBack::mouseBack: journey.mouseButton(Qt::BackButton); break;
        }
        ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    }

    // The rail's own pages have a back arrow as well; Backspace in a text field edits the text.
    ASSERT_TRUE(journey.click(u"Search"_qs));
    // Generous: the search page lays out its first results, which a loaded machine draws slowly.
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs, 90000));
    // The search page's first-visit tour, one a visit; the click right after it must reach the field.
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    EXPECT_TRUE(journey.expectReachableNow(u"plantNameField"_qs));
    ASSERT_TRUE(journey.type(u"plantNameField"_qs, u"ab"_qs));
    journey.key(Qt::Key_Backspace);
    ASSERT_TRUE(journey.expectVisible(u"a"_qs)) << "the field's text after one Backspace";
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs));
    journey.screenshot(u"search"_qs);
    ASSERT_TRUE(journey.click(u"searchBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
    ASSERT_TRUE(journey.click(u"gardenPagesBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The list of placeholders shrinks as pages land: a listed route with a page must leave it.
TEST(PlaceholderRoutesJourney, EveryListedRouteStillHasNoPage)
{
    for (const QString &name : hortana::test::placeholderRoutes()) {
        const auto *route = hortana::app::RouteTable::find(name);
        ASSERT_NE(route, nullptr) << name.toStdString();
        EXPECT_TRUE(route->page.isEmpty()) << name.toStdString() << " has its page now: take it off the list";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WayBackJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
