// The search, community and reward state holders in the started app's
// container: long-lived ones once, page ones fresh per page, and a filter
// change reaching the container's observer bloc.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/connectivity/network_status_source.h"
#include "app/startup/app_startup.h"
#include "application/ai_search/ai_search_cubit.h"
#include "application/comments/comment_bloc.h"
#include "application/comments/garden_likes_cubit.h"
#include "application/favorites/favorites_bloc.h"
#include "application/feed/rss_feed_bloc.h"
#include "application/report/report_bloc.h"
#include "application/rewards/coupon_cubit.h"
#include "application/rewards/referral_cubit.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"
#include "application/search/search_filter_cubit.h"
#include "application/showroom/showroom_cubit.h"
#include "domain/usecases/get_plant_by_id_impl.h"

#include <QTemporaryDir>
#include <QTest>

namespace app = hortana::app;
namespace application = hortana::application;

// Starts the app against the cloud fixture and asks its container for each state holder twice:
// equal pointers mean one shared object, different ones a fresh object per request. It then
// changes the filter through the container and counts the LOADING states of the container's
// observer, which shows that both ends were wired to the same filter.
TEST(SearchCommunityRewardsWiringTest, LongLivedHoldersAreSingleAndPageHoldersFresh)
{
    const auto env = hortana::test::CloudEnv::fixture();
    ASSERT_TRUE(env);
    QTemporaryDir dir;
    // The options keep only the address of this source, so it is declared before the startup and
    // destroyed after it.
    app::ManualNetworkStatusSource network;
    app::AppStartup::Options options;
    options.dataDir = dir.path();
    options.config.cloudUrl = env->url;
    options.config.cloudAnonKey = env->anonKey;
    options.networkSource = &network;
    options.sessionStore = [] { return std::make_unique<hortana::infrastructure::MemorySessionStore>(); };
    app::AppStartup startup(options);
    ASSERT_TRUE(QCoro::waitFor(startup.start()));
    app::ServiceLocator &services = startup.services();
    // The list must be empty; joining its entries into the message lets a failing run name them.
    EXPECT_TRUE(services.resolveAll().isEmpty()) << services.resolveAll().join(u", "_qs).toStdString();

    EXPECT_EQ(services.get<application::SearchFilterCubit>(), services.get<application::SearchFilterCubit>());
    EXPECT_EQ(services.get<application::ResultCubit>(), services.get<application::ResultCubit>());
    EXPECT_EQ(services.get<application::FavoritesBloc>(), services.get<application::FavoritesBloc>());
    EXPECT_EQ(services.get<application::CommentBloc>(), services.get<application::CommentBloc>());
    EXPECT_EQ(services.get<application::GardenLikesCubit>(), services.get<application::GardenLikesCubit>());
    EXPECT_EQ(services.get<application::ReportBloc>(), services.get<application::ReportBloc>());
    // Both results stay alive until the comparison is done, so a second object cannot look equal
    // by reusing the address of the first.
    EXPECT_NE(services.get<application::CouponCubit>(), services.get<application::CouponCubit>());
    EXPECT_NE(services.get<application::ReferralCubit>(), services.get<application::ReferralCubit>());
    EXPECT_NE(services.get<application::SearchtabControllerCubit>(), services.get<application::SearchtabControllerCubit>());
    EXPECT_NE(services.get<application::ShowroomCubit>(), services.get<application::ShowroomCubit>());
    EXPECT_NE(services.get<application::AiSearchCubit>(), services.get<application::AiSearchCubit>());
    EXPECT_NE(services.get<application::RssFeedBloc>(), services.get<application::RssFeedBloc>());
    // The plant lookup by id that the plant events dialog takes from the container.
    EXPECT_EQ(services.get<hortana::domain::GetPlantByIdImpl>(), services.get<hortana::domain::GetPlantByIdImpl>());

    // The observer follows the container's filter: each change is one search.
    const auto observer = services.get<application::ObserverBloc>();
    // Waits until the observer is idle before listening, so the count below covers the filter
    // change alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !observer->isBusy(); }, 30000));
    int loadings = 0;
    observer->listen(observer.get(), [&](const application::ObserverState &s) {
        if (s.code == application::ObserverStateCode::LOADING)
            ++loadings;
    });
    hortana::domain::SearchFilterPlants filter;
    // What the search finds does not matter here; only the number of LOADING states and the end of
    // the work are checked.
    filter.plantname = u"nothing-is-called-like-this"_qs;
    services.get<application::SearchFilterCubit>()->filterChanged(filter);
    // Idle alone could already be true before the change is taken up, so the wait also needs one
    // LOADING to have been seen. A second one would break the equality and fail the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadings == 1 && !observer->isBusy(); }, 30000));
    EXPECT_NE(observer->state().code, application::ObserverStateCode::LOADING);
    EXPECT_EQ(loadings, 1);
    services.get<application::FavoritesBloc>()->close();
    // The listener holds the counter by reference while the container outlives it, so the observer
    // is closed before the counter goes out of scope.
    observer->close();
}
