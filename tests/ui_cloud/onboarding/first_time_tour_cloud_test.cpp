// The first-time tour against the local cloud: two quick presses of "finish" close the page
// once and write the answers to the user's record once.
#include "app/router/app_router.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/onboarding/first_time_tour.h"
#include "support/qml_scenes.h"
#include "support/ui_harness.h"

#include <QTest>

using namespace hortana;
using presentation::FirstTimeTour;
using test::UiHarness;

namespace {

// Runs a scene with the shipped router, the tour page and the cloud's user repository, and swaps
// in a tour backend that counts saves on their way through. The test seeds the user's row,
// installs the backend and the router, pushes the tour over a first route and clicks through to
// the last slide. Two clicks on the same spot then have to end in one save and one finished push.
// The backend and the router are set for the whole process and refer to locals of the test body,
// so they must be in place before the page loads and are taken out in TearDown.
class FirstTimeTourCloudTest : public test::CloudClientTest
{
protected:
    void TearDown() override
    {
        // The installed backend refers to the test body's user, repository and counter, which are
        // gone once the body has returned.
        FirstTimeTour::install(std::nullopt);
        presentation::NavigationDestinations::useRouter(nullptr);
    }

    // Resumes when the push's task completes, so `closes` counts finished pushes, not opened ones.
    // The router is held by reference and has to outlive the wait.
    QCoro::Task<> waitPush(app::AppRouter &router)
    {
        co_await router.push({u"FirstTimeTourRoute"_qs, {}});
        ++closes;
    }

    int closes = 0;
};

} // namespace

TEST_F(FirstTimeTourCloudTest, TwoQuickFinishPressesCloseOnceAndWriteTheAnswersOnce)
{
    const auto cloud = client();
    const test::TestUser user = signedInUser(*cloud, u"tour"_qs);
    // The seeded values differ from the ones expected at the end (true becomes false, 'ads'
    // becomes NULL, one interest becomes none), so an untouched row cannot pass.
    sql(u"UPDATE users SET allow_personal_logging = true, heard_from = 'ads', interests = '{market_gardening}' "
        "WHERE id = '%1'"_qs.arg(user.id));
    infrastructure::UserRepositorySupabaseImpl users(*cloud);
    int saves = 0;
    FirstTimeTour::Backend backend;
    backend.userId = [&user] { return user.id; };
    // Counted before the repository is called: a second save would write the same values, and the
    // row alone would not show it.
    backend.save = [&users, &saves](QString userId, nlohmann::ordered_json columns) {
        ++saves;
        return users.updateUserPartial(std::move(userId), std::move(columns));
    };
    FirstTimeTour::install(backend);

    app::AppRouter router{app::AuthGuard([] { return true; })};
    presentation::NavigationDestinations::useRouter(&router);
    // Gives the tour a page to close onto, so the depth goes from 1 to 2 and back to 1.
    router.replaceAll({{u"GameRoute"_qs, {}}});
    test::QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"TourScene"_qs, u"import Hortana.Shell\nRouterView { anchors.fill: parent; router: AppRoot.router }\n"_qs),
                            u"TourScene"_qs, {}, {420, 800}));
    (void)waitPush(router);
    QQuickItem *page = nullptr;
    // The page has slid in: a moving page is not clicked where it will stand.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return (page = ui.item(u"firstTimeTourPage"_qs)) && ui.item(u"tourNext"_qs)->isVisible()
            && !ui.item(u"routerStack"_qs)->property("busy").toBool();
    }));
    // Seven steps lead from slide 0 to slide 7, where the same button finishes the tour. Waiting
    // for the slide number and for stillness keeps a click from landing in a moving page.
    for (int slide = 0; slide < 7; ++slide) {
        ASSERT_TRUE(ui.click(u"tourNext"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return page->property("current").toInt() == slide + 1; }));
        (void)ui.waitUntilStill();
    }
    // The point is worked out once, before the first click, so the second goes to the same place
    // even if the page has begun to leave.
    QQuickItem *finish = ui.item(u"tourNext"_qs);
    const QPoint centre = finish->mapToScene({finish->width() / 2, finish->height() / 2}).toPoint();
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, centre, UiHarness::newTapDelay());
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, centre, UiHarness::newTapDelay());

    ASSERT_TRUE(UiHarness::waitFor([&] {
        return closes == 1 && sqlValue(u"SELECT heard_from IS NULL FROM users WHERE id = '%1'"_qs.arg(user.id)) == u"t";
    }));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(router.depth(), 1) << "closed once: the page beneath stays";
    EXPECT_EQ(sqlValue(u"SELECT allow_personal_logging FROM users WHERE id = '%1'"_qs.arg(user.id)), u"f"_qs);
    // PostgreSQL gives NULL for the length of an empty array, hence the coalesce to 0.
    EXPECT_EQ(sqlValue(u"SELECT coalesce(array_length(interests, 1), 0) FROM users WHERE id = '%1'"_qs.arg(user.id)),
              u"0"_qs);
}
