// The swipe page's discovery report against the local cloud: a plant's "plant_discovered"
// activity row appears once it has been the top card for 3 s, and none for a card swiped
// away sooner.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/discover/discover_backend.h"
#include "presentation/discover/plant_swipe_page_model.h"
#include "presentation/discover/swipe_stack_controller.h"
#include "services/rewards/activity_service.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "support/zero_timers.h"

using hortana::presentation::DiscoverBackend;
using hortana::presentation::PlantSwipePageModel;
using hortana::test::UiHarness;

// Its plants are public ones with full profiles: on the shared cloud every other test's
// catalogue list would show them, so it runs on a cloud of its own.
class DiscoverDiscoveryActivityTest : public hortana::test::OwnCloudTest
{
protected:
    void TearDown() override { DiscoverBackend::install(std::nullopt); }
};

TEST_F(DiscoverDiscoveryActivityTest, ARowOnlyForAPlantThatStayedOnTopForThreeSeconds)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"discovery"_qs);
    QList<hortana::domain::Plant> plants;
    const QString stamp = freshTag();
    for (int i = 0; i < 4; ++i) {
        const qint64 id = sqlValue(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES "
                                   "('Sorbus discovery %1 %2', 'Eberesche', 'S') RETURNING id"_qs.arg(stamp).arg(i))
                              .toLongLong();
        hortana::domain::PlantArgs args;
        args.read_permission = u"S"_qs;
        plants.append(hortana::domain::Plant(id, u"Eberesche"_qs, u"Sorbus %1"_qs.arg(i), args));
    }

    hortana::services::ActivityService activities(*cloud);
    auto scheduler = std::make_shared<hortana::test::FakeScheduler>();
    auto changes = std::make_shared<QObject>();
    auto state = std::make_shared<hortana::application::ObserverState>();
    DiscoverBackend backend;
    backend.recommendations.state = [state] { return *state; };
    // The bloc answers a request with its loading state first, as the app's does.
    backend.recommendations.request = [state, changes](const std::optional<hortana::domain::Garden> &) {
        *state = hortana::application::ObserverState{hortana::application::ObserverStateCode::LOADING, {}};
        changes->setObjectName(u"loading"_qs);
    };
    backend.recommendations.onState = [changes](QObject *context, std::function<void()> changed) {
        return QObject::connect(changes.get(), &QObject::objectNameChanged, context, std::move(changed));
    };
    backend.scheduler = scheduler;
    int reports = 0;
    backend.logActivity = [&activities, &reports](QString type, QString reference) {
        ++reports;
        (void)activities.log(std::move(type), std::move(reference));
    };
    backend.now = [] { return QDateTime::currentDateTime(); };
    backend.isAdmin = [] { return false; };
    DiscoverBackend::install(backend);

    // Browsing: the shared catalogue plants.
    PlantSwipePageModel page;
    page.start();
    *state = hortana::application::ObserverState{hortana::application::ObserverStateCode::SUCCESS, plants};
    changes->setObjectName(u"1"_qs);
    ASSERT_FALSE(page.loading());
    ASSERT_EQ(page.plants().size(), 4);

    const auto rows = [&](qint64 plant) {
        return sqlValue(u"SELECT count(*) FROM user_activities WHERE user_id = '%1' AND activity_type = 'plant_discovered' "
                        "AND reference_id = '%2'"_qs.arg(user.id).arg(plant))
            .toInt();
    };
    const qint64 first = page.plants()[0].plantId();
    const qint64 second = page.plants()[1].plantId();
    const qint64 third = page.plants()[2].plantId();

    scheduler->advance(2999);
    // A report is asked for on the scheduler's turn: none asked, none can reach the cloud later.
    ASSERT_TRUE(hortana::test::earlierZeroTimersFired());
    EXPECT_EQ(reports, 0) << "not yet 3 s on top";
    EXPECT_EQ(rows(first), 0);
    scheduler->advance(1);
    EXPECT_TRUE(UiHarness::waitFor([&] { return rows(first) == 1; }, 15000));

    // The second plant is swiped away after 2 s; the third stays (the fourth, the last, would
    // close the page).
    ASSERT_TRUE(page.stack()->swipe(u"left"_qs));
    page.stack()->completeSwipe(u"left"_qs);
    scheduler->advance(2000);
    ASSERT_TRUE(page.stack()->swipe(u"left"_qs));
    page.stack()->completeSwipe(u"left"_qs);
    scheduler->advance(3000);
    EXPECT_TRUE(UiHarness::waitFor([&] { return rows(third) == 1; }, 15000));
    EXPECT_EQ(rows(second), 0);
    EXPECT_EQ(rows(first), 1);
}
