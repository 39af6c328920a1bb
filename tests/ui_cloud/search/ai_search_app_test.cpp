// The AI search in the started app on the local cloud: the search page's banner opens
// the dialog, a paid search closes it on the plants tab, and the recommendation the
// catalogue lacks shows after the plants.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "presentation/core/navigation_destinations.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using hortana::test::UiHarness;
using hortana::test::statsui::findItem;

namespace {

class AiSearchAppTest : public hortana::test::CloudClientTest
{
};

int shownCount(const UiHarness &ui, const QString &name)
{
    int n = 0;
    for (QQuickItem *item : ui.items(name))
        n += item->isVisible() && item->width() > 0;
    return n;
}

} // namespace

TEST_F(AiSearchAppTest, TheBannerOpensTheSearchWhoseAnswerShowsOnThePlantsTab)
{
    // An account of the test's own, past the onboarding and with a copy of the
    // demo garden: the balance checked below is no other test's to spend.
    const hortana::test::TestUser me = signedInUser(*client(), u"ai-search-app"_qs, Json::object());
    (void)sqlValue(u"SELECT seed.demo_garden('%1')"_qs.arg(me.id));
    const QString balance = u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(me.id);
    sql(u"UPDATE users SET mossbits = 100 WHERE id = '%1'"_qs.arg(me.id));
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), me.email, me.password);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    ASSERT_TRUE(hortana::presentation::NavigationDestinations::router()->navigate(u"SearchRoute"_qs));
    ASSERT_TRUE(run->reaches(u"SearchRoute"_qs));
    ASSERT_TRUE(run->settled());
    ASSERT_TRUE(ui.waitForItem(u"aiSearchBanner"_qs, 10000));
    for (int tour = 0; tour < 2; ++tour) {
        if (!UiHarness::waitFor([&] { return shownCount(ui, u"helpTourSkip"_qs) > 0; }, 3000))
            break;
        for (QQuickItem *skip : ui.items(u"helpTourSkip"_qs)) {
            if (skip->isVisible()) {
                ASSERT_TRUE(ui.click(skip));
            }
        }
        ASSERT_TRUE(UiHarness::waitFor([&] { return shownCount(ui, u"helpTourSkip"_qs) == 0; }, 10000));
    }
    QQuickItem *page = ui.item(u"searchPage"_qs);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ui.item(u"aiSearchBanner"_qs)->isEnabled());
    ASSERT_TRUE(ui.click(u"aiSearchBanner"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"aiSearchDialog"_qs) != nullptr; }, 10000))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.type(findItem(ui, u"aiSearchQuery"_qs), u"rare trees"_qs));
    ui.screenshot(u"app_ai_search_dialog"_qs);
    ASSERT_TRUE(ui.click(findItem(ui, u"aiSearchSubmit"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"aiSearchDialog"_qs) == nullptr; }, 30000));
    EXPECT_EQ(page->property("tabIndex").toInt(), 1) << "the plants tab";
    EXPECT_EQ(sqlValue(balance).toInt(), 90);

    // The rare tree the catalogue lacks follows the plants.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownCount(ui, u"aiMissingTile"_qs) > 0; }, 30000));
    for (QQuickItem *list : ui.items(u"searchResultPlantsList"_qs)) {
        if (list->isVisible())
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
    }
    ui.screenshot(u"app_ai_search_recommendations"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
