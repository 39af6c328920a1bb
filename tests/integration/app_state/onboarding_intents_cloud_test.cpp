// The onboarding tour and the demo-plant intents over the real garden bloc, the
// local catalogue and the local cloud: three demo plants added to the active garden
// and taken away again, the completion written to the user's row, and the failures
// without an active garden or catalogue.
#include "integration/app_state/app_state_fixture.h"

#include "application/intents/app_intents.h"
#include "application/onboarding/onboarding_cubit.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "domain/intents/app_intent_names.h"

using hortana::application::ActiveGardenBlocHolder;
using hortana::application::GardenListLoaded;
using hortana::application::LoadGardensEvent;
using hortana::application::OnboardingCubit;
using hortana::application::OnboardingStep;
using hortana::application::SetSelectedGardenByIdEvent;
using hortana::application::UserCubit;
using hortana::application::UserPreferences;
using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace names = hortana::domain::app_intent_names;

namespace {

class OnboardingIntentsCloudTest : public hortana::test::AppStateTest
{
protected:
    // Makes the garden and the bloc and registers the intents over them. Without `select` the list
    // is loaded but no garden is active, which the failure texts need. It returns void because
    // ASSERT_NE leaves the function with a bare return.
    void startGardens(bool select)
    {
        m_garden = cloudGarden(u"Tour garden"_qs);
        signIn(u"onb"_qs);
        m_bloc = gardenBloc();
        if (select)
            m_bloc->add(SetSelectedGardenByIdEvent{m_garden});
        m_bloc->add(LoadGardensEvent{});
        ASSERT_NE(waitForList(*m_bloc, 1), nullptr);
        m_holder.setBloc(m_bloc.get());
        // The catalogue is read when an intent runs, not here, so plants added after this call are
        // still found. Opening a page is only noted in m_opened.
        hortana::application::registerAppIntents(
            m_registry, &m_holder, [this] { return m_catalogue->getAll(); }, [this] { m_opened << u"profile"_qs; },
            [this] { m_opened << u"achievements"_qs; });
    }
    // The bloc is closed and destroyed before the base class takes down the services it works
    // with. It is null if a test ended before startGardens made it.
    void TearDown() override
    {
        if (m_bloc)
            m_bloc->close();
        m_bloc.reset();
        AppStateTest::TearDown();
    }
    // Gives an empty list both for a garden without plants and for no active garden at all.
    QList<domain::GardenPlant> activePlants() const
    {
        const auto garden = m_holder.activeGarden();
        return garden ? garden->gardenPlants() : QList<domain::GardenPlant>();
    }

    qint64 m_garden = 0;
    std::unique_ptr<hortana::application::GardenBloc> m_bloc;
    ActiveGardenBlocHolder m_holder;
    domain::AppIntentRegistry m_registry;
    QStringList m_opened;
};

} // namespace

TEST_F(OnboardingIntentsCloudTest, ATourRunAddsThreeDemoPlantsAndRemovingThemLeavesTheGardenAsBefore)
{
    startGardens(true);
    addCatalogue({11, 12, 13, 14, 15, 16, 17, 18});
    auto store = std::make_shared<hortana::infrastructure::KeyValueStore>(m_dir.filePath(u"tour.json"_qs));
    UserPreferences preferences;
    preferences.initialize(store);
    UserCubit::Dependencies userDeps;
    userDeps.users = m_users.get();
    userDeps.auth = m_auth.get();
    UserCubit user(userDeps);
    // The tour reaches the garden only through the registry: it is handed no bloc, so the intents
    // registered in startGardens are what adds and removes the plants.
    OnboardingCubit tour({&preferences, &user, m_users.get(), &m_registry});

    awaitTask(tour.startFromTest());
    EXPECT_EQ(tour.state().step, OnboardingStep::welcome);
    EXPECT_TRUE(tour.state().active && tour.state().testMode);
    awaitTask(tour.advance());
    // At least this step, not exactly: the tour may already have moved past the profile on its
    // own.
    EXPECT_GE(tour.state().step, OnboardingStep::setupProfile);
    // Stops as soon as the plant step is reached. The limit of four keeps a tour that stands still
    // from looping forever; the check after the loop then fails.
    for (int i = 0; i < 4 && tour.state().step < OnboardingStep::addFirstPlant; ++i)
        awaitTask(tour.forceNext());
    ASSERT_EQ(tour.state().step, OnboardingStep::addFirstPlant);
    EXPECT_EQ(preferences.getOnboardingStep(), u"addFirstPlant"_qs);
    // Adding the plant moves only the sub-step from 0 to 1; the step itself changes once the plant
    // is placed, which also sets the sub-step back to 0.
    tour.notifyPlantAdded();
    EXPECT_EQ(tour.state().subStep, 1);

    awaitTask(tour.notifyPlantPlaced());
    EXPECT_EQ(tour.state().step, OnboardingStep::showAchievements);
    EXPECT_EQ(tour.state().subStep, 0);
    // The garden bloc shows the new plants in its own time, so the test waits for them and does
    // not read the list at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activePlants().size() == 3; }, 20000));
    QSet<qint64> plantIds;
    for (const domain::GardenPlant &plant : activePlants()) {
        // Each plant must carry the marker, by which demo plants can be told from the user's own.
        ASSERT_TRUE(plant.fields().moreInfo.has_value());
        EXPECT_EQ(plant.fields().moreInfo->value(names::DemoPlantMarker.toStdString(), false), true);
        // A set drops duplicates, so its size of 3 shows three different plants and not one picked
        // several times.
        plantIds.insert(plant.plant().plantId());
    }
    // Eight plants, three picks: the step is 8 / 4 = 2, so indexes 2, 4 and 6 by name order.
    EXPECT_EQ(plantIds.size(), 3);
    // The local database must agree with what the bloc shows.
    EXPECT_EQ(localCount(u"garden_plants"_qs, u"garden_id = %1"_qs.arg(m_garden)), 3);

    awaitTask(tour.finishRemovingDemoPlants());
    ASSERT_TRUE(QTest::qWaitFor([&] { return activePlants().isEmpty(); }, 20000));
    // The garden shows them gone before the last local row goes; a row that stayed for good
    // (one brought back by its own late add) fails here.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return localCount(u"garden_plants"_qs, u"garden_id = %1"_qs.arg(m_garden)) == 0; }, 20000))
        << localCount(u"garden_plants"_qs, u"garden_id = %1"_qs.arg(m_garden)) << " local rows left";
    EXPECT_EQ(tour.state().step, OnboardingStep::done);
    EXPECT_FALSE(tour.state().active);
    // A finished tour leaves no saved step behind to resume from.
    EXPECT_FALSE(preferences.getOnboardingStep().has_value());
    // This run was started in test mode: no local completion is stored, while the user's row in
    // the cloud is still set to true.
    EXPECT_FALSE(store->getBool(u"onboarding_done_local"_qs).has_value());
    // The cast makes PostgreSQL write the flag as the word "true", which the comparison expects.
    EXPECT_EQ(sqlValue(u"SELECT onboarding_done::text FROM users WHERE id = '%1'"_qs.arg(m_user.id)), u"true"_qs);
}

TEST_F(OnboardingIntentsCloudTest, IntentsAnswerWithTheirFailureTextsAndRunInRegistrationOrder)
{
    startGardens(false);
    EXPECT_EQ(m_registry.names(), (QStringList{names::OpenProfile, names::ShowAchievements, names::AddDemoPlants,
                                               names::RemoveDemoPlants}));
    struct Case
    {
        QString intent;
        QString message;
    };
    // A list without a selected garden has no active garden.
    for (const Case &c : std::vector<Case>{{names::AddDemoPlants, u"No active garden."_qs},
                                           {names::RemoveDemoPlants, u"No active garden."_qs},
                                           {u"plant_a_tree"_qs, u"Unknown intent: plant_a_tree"_qs}}) {
        const auto result = awaitTask(m_registry.invoke(c.intent));
        EXPECT_FALSE(result.success()) << c.intent.toStdString();
        EXPECT_EQ(result.message(), c.message) << c.intent.toStdString();
    }

    // With a garden selected, the same intent now gets past the first check and fails on the empty
    // catalogue.
    m_bloc->add(SetSelectedGardenByIdEvent{m_garden});
    ASSERT_TRUE(settle(*m_bloc));
    const auto empty = awaitTask(m_registry.invoke(names::AddDemoPlants));
    EXPECT_FALSE(empty.success());
    EXPECT_EQ(empty.message(), u"Plant database empty."_qs);
    // Nothing to remove is a success with a count of 0, not a failure.
    const auto none = awaitTask(m_registry.invoke(names::RemoveDemoPlants));
    ASSERT_TRUE(none.success());
    EXPECT_EQ(none.data()->value(u"removed"_qs).toInt(), 0);

    // As many plants as are asked for, so both must be picked.
    addCatalogue({21, 22});
    QVariantMap two;
    two.insert(u"count"_qs, 2);
    const auto added = awaitTask(m_registry.invoke(names::AddDemoPlants, two));
    ASSERT_TRUE(added.success());
    EXPECT_EQ(added.data()->value(u"count"_qs).toInt(), 2);
    // The intent's answer can come before the bloc shows the plants, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activePlants().size() == 2; }, 20000));

    EXPECT_TRUE(awaitTask(m_registry.invoke(names::OpenProfile)).success());
    EXPECT_TRUE(awaitTask(m_registry.invoke(names::ShowAchievements)).success());
    // Each page was opened once and in the order of the calls.
    EXPECT_EQ(m_opened, (QStringList{u"profile"_qs, u"achievements"_qs}));
}
