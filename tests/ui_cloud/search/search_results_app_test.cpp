// The search results in the started app on the local cloud: the demo catalogue's plants
// on the search page, the grid of another view, and the demo garden's plants in the
// garden tab, each opened as a user would.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include "app/router/app_router.h"
#include "application/search/result_cubit.h"
#include "presentation/core/navigation_destinations.h"

#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using hortana::test::UiHarness;

namespace {

class SearchResultsAppTest : public hortana::test::CloudClientTest
{
};

int visibleCount(const UiHarness &ui, const QString &name)
{
    int n = 0;
    for (QQuickItem *item : ui.items(name))
        n += item->isVisible() && item->width() > 0;
    return n;
}

// The first visit's tours, if the account has not seen them yet: the page's and the
// results', one after the other and never over each other. A skipped tour is gone
// before the next is looked for, as its done flag is written first.
void skipFirstVisitTours(UiHarness &ui)
{
    for (int tour = 0; tour < 3; ++tour) {
        if (!UiHarness::waitFor([&] { return visibleCount(ui, u"helpTourSkip"_qs) > 0; }, tour == 0 ? 10000 : 5000))
            break;
        ASSERT_EQ(visibleCount(ui, u"helpTourSkip"_qs), 1) << "one tour at a time";
        QPointer<QQuickItem> skip;
        for (QQuickItem *candidate : ui.items(u"helpTourSkip"_qs))
            if (candidate->isVisible() && candidate->width() > 0)
                skip = candidate;
        ASSERT_TRUE(ui.click(skip));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !skip || !skip->isVisible(); }, 30000)) << "a skipped tour closes";
    }
    ASSERT_EQ(visibleCount(ui, u"helpTourSkip"_qs), 0);
}

} // namespace

TEST_F(SearchResultsAppTest, TheDemoCatalogueAndGardenShowInTheResultTabs)
{
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), env().demoEmail, env().demoPassword);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    ASSERT_TRUE(hortana::presentation::NavigationDestinations::router()->navigate(u"SearchRoute"_qs));
    ASSERT_TRUE(run->reaches(u"SearchRoute"_qs));
    ASSERT_TRUE(run->settled());
    ASSERT_TRUE(ui.waitForItem(u"desktopResultTabBar"_qs, 30000));
    skipFirstVisitTours(ui);
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(ui.click(u"resultTab1"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return visibleCount(ui, u"resultHomeCard"_qs) > 0; }, 60000))
        << "the catalogue's plants as wide cards";
    ui.screenshot(u"app_search_results_plants"_qs);

    const auto options = run->startup->services().get<hortana::application::ResultCubit>();
    options->gridView(hortana::application::GridColumns::three);
    ASSERT_TRUE(UiHarness::waitFor([&] { return visibleCount(ui, u"plantCardDetails"_qs) > 0; }, 60000));
    ui.screenshot(u"app_search_results_grid"_qs);

    // The demo garden's plants with full profiles match the default filter, if any; the
    // garden view shows them or says that none match.
    ASSERT_TRUE(ui.click(u"resultTab3"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return visibleCount(ui, u"gardenFilterHeader"_qs) > 0
               || visibleCount(ui, u"gardenFilterResultMessage"_qs) > 0;
    }, 60000));
    ui.screenshot(u"app_search_results_gardens"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(SearchResultsAppTest, TheStartItemOfTheNarrowPagesBarLeavesTheHomePageAlone)
{
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), env().demoEmail, env().demoPassword);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    ui.window()->resize(600, 900);
    auto &router = run->startup->router();
    ASSERT_TRUE(router.navigate(u"GardenRoutes"_qs));
    ASSERT_TRUE(run->reaches(u"GardenRoutes"_qs));
    ASSERT_TRUE(run->settled());
    ASSERT_TRUE(router.navigate(u"SearchRoute"_qs));
    ASSERT_TRUE(run->reaches(u"SearchRoute"_qs));
    ASSERT_TRUE(run->settled());
    skipFirstVisitTours(ui);
    if (HasFatalFailure())
        return;
    ASSERT_GE(router.depth(), 3);

    ASSERT_TRUE(ui.click(u"searchBottomItem0"_qs));
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs));
    ASSERT_TRUE(run->settled());
    EXPECT_EQ(router.depth(), 1);
    ui.screenshot(u"app_search_start_item_home"_qs);
}
