// The onboarding tour moved on by what happens in the app, against states made up for it: the
// user's nickname, the gardens the window shows, an added and a placed plant.
#include "application/onboarding/onboarding_host_listeners.h"
#include "application/preferences/user_preferences.h"
#include "domain/intents/app_intent_names.h"
#include "domain/intents/app_intent_registry.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTemporaryDir>

using hortana::application::GardenListLoaded;
using hortana::application::GardenLoaded;
using hortana::application::GardenPlantAddedSuccessfully;
using hortana::application::GardenState;
using hortana::application::OnboardingCubit;
using hortana::application::OnboardingHostListeners;
using hortana::application::OnboardingStep;
using hortana::application::UserCubit;
using hortana::application::UserPreferences;
using hortana::test::awaitTask;
namespace domain = hortana::domain;

namespace {

// Counts the demo plants the tour asks for.
class DemoPlantsIntent final : public domain::AppIntent
{
public:
    // The list is borrowed, so it has to outlive the intent; HostTour declares demoRequests ahead
    // of the registry for that reason.
    explicit DemoPlantsIntent(QList<QVariantMap> *calls) : m_calls(calls) {}
    [[nodiscard]] QString name() const override { return domain::app_intent_names::AddDemoPlants; }
    // Records the arguments before reporting success, so a test can check both how often the tour
    // asked and with what count.
    QCoro::Task<domain::AppIntentResult> invoke(QVariantMap args) override
    {
        m_calls->append(args);
        co_return domain::AppIntentResult::ok();
    }

private:
    QList<QVariantMap> *m_calls;
};

// A plant counts as placed when it has geoData. The id is always 7, so the placed and the unplaced
// variant stand for the same plant before and after placing.
domain::GardenPlant plant(bool placed)
{
    domain::GardenPlant::Fields fields;
    fields.id = 7;
    fields.gardenId = 1;
    if (placed)
        fields.geoData = nlohmann::ordered_json::parse(R"({"coordinates": [11.5, 48.1]})");
    return domain::GardenPlant(fields);
}

domain::Garden garden(QList<domain::GardenPlant> plants = {})
{
    domain::Garden::Fields fields;
    fields.id = 1;
    fields.name = u"Beds"_qs;
    fields.gardenPlants = std::move(plants);
    return domain::Garden(fields);
}

// The callbacks capture this, so a HostTour must stay where it was built. Its members are declared
// so that whatever the cubit and the host point to is built before them; the host comes last and
// is therefore destroyed first, while the cubit, the user and the fields its callbacks read still
// exist.
struct HostTour
{
    QTemporaryDir dir;
    std::shared_ptr<hortana::infrastructure::KeyValueStore> store =
        std::make_shared<hortana::infrastructure::KeyValueStore>(dir.filePath(u"p.json"_qs));
    UserPreferences preferences;
    UserCubit user{UserCubit::Dependencies{}};
    QList<QVariantMap> demoRequests;
    domain::AppIntentRegistry intents;
    std::unique_ptr<OnboardingCubit> cubit;
    // What the window is said to show. Setting it alone notifies nobody: the host reads it through
    // currentGardens, while an arriving state has to be passed to gardenStateArrived.
    GardenState gardens = hortana::application::GardenInitial{};
    int pointed = 0;
    std::unique_ptr<OnboardingHostListeners> host;

    HostTour()
    {
        preferences.initialize(store);
        intents.registerAll({std::make_shared<DemoPlantsIntent>(&demoRequests)});
        cubit = std::make_unique<OnboardingCubit>(OnboardingCubit::Dependencies{&preferences, &user, nullptr, &intents});
        OnboardingHostListeners::Dependencies deps;
        deps.onboarding = cubit.get();
        // Returns the field as it is at the time of the call, so a test may still change gardens
        // after the host was built.
        deps.currentGardens = [this] { return gardens; };
        deps.pointIntentsAtGardens = [this] { ++pointed; };
        host = std::make_unique<OnboardingHostListeners>(deps);
        // From here on a nickname set on the user can move the tour by itself, without a call to
        // the host.
        host->follow(&user, nullptr);
    }
    void nickname(std::optional<QString> name)
    {
        domain::CustomUser record;
        record.id = u"u1"_qs;
        record.nickname = std::move(name);
        user.setUser(record);
    }
    OnboardingStep step() const { return cubit->state().step; }
    // Starts the tour and presses its way to `step`, as far as the rules let it.
    void advanceTo(OnboardingStep target)
    {
        // Steps are compared by enumerator order. With no nickname set and gardens left at
        // GardenInitial, nothing but forceNext moves the tour, so it stops exactly on the target.
        awaitTask(cubit->startFromTest());
        while (step() < target && step() != OnboardingStep::done)
            awaitTask(cubit->forceNext());
    }
};

} // namespace

TEST(OnboardingHostListenersTest, AValidNicknameEndsTheProfileStepOnEntryOrWhenItIsSet)
{
    struct Case
    {
        const char *name;
        std::optional<QString> before;
        std::optional<QString> after;
        OnboardingStep expected;
    };
    // The first case sets the same name twice: the step ends on entry, and the second setting must
    // not push the tour beyond createGarden. In the others the tour waits at setupProfile and the
    // later nickname decides, by the same trimmed, case-blind rule.
    const std::vector<Case> cases{
        {"valid on entering the step", u"Ada"_qs, u"Ada"_qs, OnboardingStep::createGarden},
        {"set while on the step", std::nullopt, u"Ada"_qs, OnboardingStep::createGarden},
        {"padded unknown", std::nullopt, u"  unknown "_qs, OnboardingStep::setupProfile},
        {"capital unknown", u""_qs, u"UNKNOWN"_qs, OnboardingStep::setupProfile},
        {"only spaces", std::nullopt, u"   "_qs, OnboardingStep::setupProfile},
        {"emptied", u" "_qs, u""_qs, OnboardingStep::setupProfile},
        {"unknown, then a name", u"unknown"_qs, u"Grete"_qs, OnboardingStep::createGarden},
    };
    for (const Case &c : cases) {
        HostTour tour;
        tour.nickname(c.before);
        awaitTask(tour.cubit->startFromTest());
        awaitTask(tour.cubit->advance()); // "tONB_START_TOUR"
        tour.nickname(c.after);
        // Lets work that the nickname change left in the event loop run before the step is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(tour.step(), c.expected) << c.name;
    }
}

TEST(OnboardingHostListenersTest, ANicknameOutsideTheProfileStepOrWithoutATourMovesNothing)
{
    // The listener is attached here, but no tour was started, so a valid name must not start one.
    HostTour idle;
    idle.nickname(u"Ada"_qs);
    EXPECT_EQ(idle.step(), OnboardingStep::notStarted);

    HostTour welcome;
    awaitTask(welcome.cubit->startFromTest());
    welcome.nickname(u"Ada"_qs);
    EXPECT_EQ(welcome.step(), OnboardingStep::welcome) << "the welcome waits for its button";
}

TEST(OnboardingHostListenersTest, AnExistingGardenEndsTheGardenStepAtOnce)
{
    struct Case
    {
        const char *name;
        GardenState shown;
        OnboardingStep expected;
    };
    // Only a state that really holds a garden ends the step. A loaded list without entries counts
    // the same as no list at all, and a single GardenLoaded is as good as a list.
    const std::vector<Case> cases{
        {"a list with a garden", GardenListLoaded{{garden()}, {}, std::nullopt, {}}, OnboardingStep::exploreDashboard},
        {"one garden", GardenLoaded{garden()}, OnboardingStep::exploreDashboard},
        {"an empty list", GardenListLoaded{}, OnboardingStep::createGarden},
        {"no list yet", hortana::application::GardenInitial{}, OnboardingStep::createGarden},
        {"nothing to show", hortana::application::GardenListEmpty{}, OnboardingStep::createGarden},
    };
    for (const Case &c : cases) {
        HostTour tour;
        // Has to be set before advance, because no garden state arrives in this test; the host can
        // learn of the garden only by asking currentGardens when the step is entered.
        tour.gardens = c.shown;
        tour.nickname(u"Ada"_qs);
        awaitTask(tour.cubit->startFromTest());
        // One press is enough: the name settles setupProfile, then an existing garden settles
        // createGarden, and the tour rests at exploreDashboard.
        awaitTask(tour.cubit->advance());
        EXPECT_EQ(tour.step(), c.expected) << c.name << ": a named user with this garden state";
    }
}

TEST(OnboardingHostListenersTest, AGardenArrivingDuringTheGardenStepEndsIt)
{
    HostTour tour;
    tour.advanceTo(OnboardingStep::createGarden);
    tour.host->gardenStateArrived(GardenListLoaded{});
    EXPECT_EQ(tour.step(), OnboardingStep::createGarden);
    tour.host->gardenStateArrived(GardenListLoaded{{garden()}, {}, std::nullopt, {}});
    EXPECT_EQ(tour.step(), OnboardingStep::exploreDashboard);
    // Two states arrived, so the count is 2, although the empty list did not move the tour.
    EXPECT_EQ(tour.pointed, 2) << "every garden state points the intents at the window's gardens";
}

TEST(OnboardingHostListenersTest, AnAddedThenAPlacedPlantEndThePlantStepWithThreeDemoPlants)
{
    HostTour tour;
    tour.advanceTo(OnboardingStep::addFirstPlant);
    ASSERT_EQ(tour.step(), OnboardingStep::addFirstPlant);

    // A placed plant before any was added is not yet the placing.
    tour.host->gardenStateArrived(GardenLoaded{garden({plant(true)})});
    // Sub-step 0 waits for a plant to be added, 1 for it to be placed; a placed plant is ignored
    // at 0.
    EXPECT_EQ(tour.cubit->state().subStep, 0);
    tour.host->gardenStateArrived(GardenPlantAddedSuccessfully{plant(false)});
    EXPECT_EQ(tour.cubit->state().subStep, 1);
    tour.host->gardenStateArrived(GardenListLoaded{{garden({plant(false)})}, {}, garden({plant(false)}), {}});
    EXPECT_EQ(tour.cubit->state().subStep, 1) << "an unplaced plant keeps the step";
    EXPECT_TRUE(tour.demoRequests.isEmpty());

    // The same plant 7, now with coordinates, completes the placing.
    tour.host->gardenStateArrived(GardenListLoaded{{garden({plant(true)})}, {}, garden({plant(true)}), {}});
    // The request for demo plants and the move that follows may need several turns of the event
    // loop. The limit of 20 seconds turns a move that never comes into a failed assertion instead
    // of a hang.
    QDeadlineTimer limit(20000);
    while (tour.step() != OnboardingStep::showAchievements && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(tour.step(), OnboardingStep::showAchievements);
    // Checked with ASSERT because first() on an empty list is not allowed.
    ASSERT_EQ(tour.demoRequests.size(), 1);
    EXPECT_EQ(tour.demoRequests.first().value(u"count"_qs).toInt(), 3);

    tour.host->gardenStateArrived(GardenListLoaded{{garden({plant(true)})}, {}, garden({plant(true)}), {}});
    EXPECT_EQ(tour.demoRequests.size(), 1) << "past the step a placed plant asks for nothing";
}

TEST(OnboardingHostListenersTest, GardenStatesOutsideAnActiveTourChangeNothing)
{
    HostTour tour;
    tour.host->gardenStateArrived(GardenPlantAddedSuccessfully{plant(true)});
    tour.host->gardenStateArrived(GardenLoaded{garden({plant(true)})});
    // Compares the whole state with a default one, so a changed sub-step or flag would show as
    // well as a changed step.
    EXPECT_EQ(tour.cubit->state(), hortana::application::OnboardingState{});
    EXPECT_TRUE(tour.demoRequests.isEmpty());
}
