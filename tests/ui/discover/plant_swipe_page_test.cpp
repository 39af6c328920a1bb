// The swipe page: the cards it loads for a garden or for browsing, what a swipe and an
// undo do to the top card, when the page closes, the advertising cards, the discovery
// report of a card that stays on top, the details panel, the add settings and what a like
// adds, and the page drawn wide and narrow.
#include "presentation/discover/admin_plant_image_upload.h"
#include "presentation/discover/image_picker_devices.h"
#include "presentation/discover/plant_add_helper.h"
#include "presentation/discover/plant_swipe_page_model.h"
#include "presentation/discover/swipe_stack_controller.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/plant/growth_model.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QDate>
#include <QImage>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using application::ObserverState;
using application::ObserverStateCode;
using presentation::DiscoverBackend;
using presentation::ImagePickerDevices;
using presentation::PlantAddHelper;
using presentation::PlantSwipePageModel;
using presentation::SwipeStackController;

// Exercises the plant swipe page twice over: through its model alone, and drawn in a UI harness.
// SwipeScene installs a backend whose functions record the page's requests, garden events and
// activities in lists, while time passes only when a test advances the fake scheduler. A page has
// to start before an answer counts; answer then replaces the observer state and signals the
// change, and the page takes its plants from there. Model tests go through loadedPage and finish
// each swipe by hand, whereas the drawn tests use open and wait for the animations.
domain::Plant catalogued(qint64 id, const QString &category = u"B"_qs, const QString &latin = u"Malus %1"_qs,
                         const QString &permission = u"P"_qs)
{
    domain::PlantArgs args;
    args.category = category;
    args.read_permission = permission;
    args.growtype = u"B"_qs;
    args.width = domain::Number(6.0);
    args.age_max = 60;
    // The drawn test reads this text from the distribution card. No habitat is set, which is why
    // the habitat card is expected to stay hidden.
    args.distribution = u"Europa"_qs;
    // A Latin name without the placeholder is used as it stands, because arg would find nothing to
    // replace and log a warning.
    return domain::Plant(id, u"Pflanze %1"_qs.arg(id), latin.contains(u"%1"_qs) ? latin.arg(id) : latin, args);
}

QList<domain::Plant> catalogue(int count)
{
    QList<domain::Plant> plants;
    // The ids run from 1 to count, so the tests can tell the plants apart by id.
    for (int i = 1; i <= count; ++i)
        plants.append(catalogued(i));
    return plants;
}

// The app's side for the page: a garden in the bloc, recommendations the test answers,
// the events and activities sent, a fake clock.
struct SwipeScene
{
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<ObserverState> observer = std::make_shared<ObserverState>();
    // Its name changes announce a new observer state.
    std::shared_ptr<QObject> observerChanges = std::make_shared<QObject>();
    // One entry for each request. An entry without a value means the page asked for plants to
    // browse, not for a garden.
    std::shared_ptr<QList<std::optional<domain::Garden>>> requests = std::make_shared<QList<std::optional<domain::Garden>>>();
    // The backend's functions hold their own copies of this pointer and of the one for activities,
    // so they write to the same lists the tests read.
    std::shared_ptr<QList<application::GardenEvent>> sent = std::make_shared<QList<application::GardenEvent>>();
    std::shared_ptr<QList<std::pair<QString, QString>>> activities = std::make_shared<QList<std::pair<QString, QString>>>();
    // Fixed, so that dates can be worked out: a plant of age 1 gets the germination year 2025.
    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    int revision = 0;

    SwipeScene()
    {
        DiscoverBackend backend;
        domain::Garden::Fields garden;
        garden.id = 7;
        garden.name = u"Waldgarten"_qs;
        // The maps that the tests hand to the page carry no pH value, so finding 6.5 in a request
        // proves that the garden came from this state.
        garden.phValue = 6.5;
        backend.gardens.state = [g = domain::Garden(garden)] {
            return application::GardenState{application::GardenListLoaded{{g}, {}, std::nullopt, {}}};
        };
        backend.gardens.send = [sent = sent](application::GardenEvent event) { sent->append(std::move(event)); };
        backend.recommendations.state = [observer = observer] { return *observer; };
        // Setting LOADING right here replaces whatever answer was left before, so a started page
        // waits until the test answers again.
        backend.recommendations.request = [this](const std::optional<domain::Garden> &garden) {
            requests->append(garden);
            answer(ObserverStateCode::LOADING);
        };
        // The page's object is the connection's context, so Qt drops the connection when that
        // object is destroyed. The returned connection also lets the caller end it earlier.
        backend.recommendations.onState = [changes = observerChanges](QObject *context, std::function<void()> changed) {
            return QObject::connect(changes.get(), &QObject::objectNameChanged, context, std::move(changed));
        };
        backend.scheduler = scheduler;
        backend.logActivity = [activities = activities](QString type, QString reference) {
            activities->append({type, reference});
        };
        // Reads the member at each call, so a test that changes now moves the page's clock too.
        backend.now = [this] { return now; };
        backend.isAdmin = [] { return false; };
        DiscoverBackend::install(backend);
    }
    // Some installed functions capture this, so the backend must not outlive the scene.
    ~SwipeScene() { DiscoverBackend::install(std::nullopt); }

    // Stores the new state before signalling, because listeners run during the signal and read the
    // state then.
    void answer(ObserverStateCode code, QList<domain::Plant> plants = {})
    {
        *observer = ObserverState{code, std::move(plants)};
        // Qt emits objectNameChanged only when the name really differs. The growing number makes
        // each answer a change, even when the same code is sent twice.
        observerChanges->setObjectName(QString::number(++revision));
    }
};

class PlantSwipePageTest : public ::testing::Test
{
protected:
    // A page of `plants`, loaded for the garden or for browsing.
    std::unique_ptr<PlantSwipePageModel> loadedPage(QList<domain::Plant> plants, bool withGarden = true)
    {
        auto page = std::make_unique<PlantSwipePageModel>();
        if (withGarden)
            page->setGardenMap({{u"id"_qs, 7}, {u"name"_qs, u"Waldgarten"_qs}});
        // Must come before the answer: a result that was there before the start is not taken as
        // this page's plants.
        page->start();
        scene.answer(ObserverStateCode::SUCCESS, std::move(plants));
        EXPECT_FALSE(page->loading());
        return page;
    }
    // One swipe of the top card as the stack completes it.
    static void swipe(PlantSwipePageModel &page, const char *direction)
    {
        const QString d = QString::fromLatin1(direction);
        // The stack refuses a swipe while a card is still flying. Completing each one here, as the
        // animation's end would, leaves the stack ready for the next call.
        ASSERT_TRUE(page.stack()->swipe(d));
        page.stack()->completeSwipe(d);
    }
    // Gives null when the event is of another kind; the pointer refers into the event passed in
    // and is valid only as long as that event.
    static const application::AddGardenPlantEvent *added(const application::GardenEvent &event)
    {
        return std::get_if<application::AddGardenPlantEvent>(&event);
    }

    SwipeScene scene;
};

TEST(SwipeStackControllerTest, TakesBackOnlyTheLatestSwipeOnceAndNothingWhileACardMoves)
{
    SwipeStackController stack;
    EXPECT_FALSE(stack.rewind()) << "nothing was swiped";
    // The signal carries the index of the card that left, not of the one now on top, and the
    // direction.
    QSignalSpy swiped(&stack, &SwipeStackController::swiped);
    ASSERT_TRUE(stack.swipe(u"left"_qs));
    EXPECT_FALSE(stack.swipe(u"right"_qs)) << "the first card is still flying";
    EXPECT_FALSE(stack.rewind());
    stack.completeSwipe(u"left"_qs);
    ASSERT_EQ(swiped.count(), 1);
    EXPECT_EQ(swiped.first().at(0).toInt(), 0);
    EXPECT_EQ(swiped.first().at(1).toString(), u"left"_qs);
    // A held card blocks the undo but not a swipe, since letting go of a held card is how a
    // gesture ends in a swipe.
    stack.setDragging(true);
    EXPECT_FALSE(stack.rewind()) << "a card is held";
    ASSERT_TRUE(stack.swipe(u"right"_qs)) << "the held card may fly out";
    stack.completeSwipe(u"right"_qs);
    EXPECT_EQ(stack.currentIndex(), 2);
    // This works without a call to setDragging(false), so completing the swipe has to end the hold
    // as well.
    EXPECT_TRUE(stack.rewind());
    // The index goes back from 2 to 1 as soon as the undo begins, before completeRewind reports
    // that the card has landed.
    EXPECT_EQ(stack.currentIndex(), 1);
    // Ends the movement, so the refusal that follows can only come from the rule of one undo per
    // swipe.
    stack.completeRewind();
    EXPECT_FALSE(stack.rewind()) << "once per swipe";
    // Nothing is moving or held at this point, so it is the direction that is refused.
    EXPECT_FALSE(stack.swipe(u"up"_qs));
}

TEST_F(PlantSwipePageTest, LoadsTheGardensRecommendationsAndEndsAFailedEmptyOrSilentLoadWithTheHint)
{
    PlantSwipePageModel page;
    page.setGardenMap({{u"id"_qs, 7}});
    // An answer left from an earlier request does not count.
    scene.answer(ObserverStateCode::SUCCESS, catalogue(2));
    page.start();
    ASSERT_EQ(scene.requests->size(), 1);
    ASSERT_TRUE(scene.requests->front());
    EXPECT_EQ(scene.requests->front()->fields().phValue, 6.5) << "the bloc's garden with its soil";
    EXPECT_TRUE(page.loading());
    scene.answer(ObserverStateCode::SUCCESS, catalogue(3));
    EXPECT_FALSE(page.loading());
    EXPECT_EQ(page.count(), 3);
    EXPECT_FALSE(page.noPlants());
    // Compared as a set because the order in which the page puts its plants is not part of this
    // check.
    QSet<qint64> ids;
    for (const auto &plant : page.plants())
        ids.insert(plant.plantId());
    EXPECT_EQ(ids, (QSet<qint64>{1, 2, 3}));

    struct Case
    {
        const char *name;
        std::function<void()> answer;
    };
    // Three ways for a load to end without plants: a failure, a success with an empty list, and no
    // answer until the time limit.
    const Case cases[] = {
        {"failure", [&] { scene.answer(ObserverStateCode::FAILURE); }},
        {"empty", [&] { scene.answer(ObserverStateCode::SUCCESS, {}); }},
        {"silent", [&] { scene.scheduler->advance(PlantSwipePageModel::loadTimeoutMs); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a garden map the page browses, so its request carries no garden.
        PlantSwipePageModel waiting;
        waiting.start();
        EXPECT_FALSE(scene.requests->last()) << "browsing asks for every browsable plant";
        // Stops one millisecond short of the limit: the page must still be loading here, and the
        // silent case then crosses the limit.
        scene.scheduler->advance(PlantSwipePageModel::loadTimeoutMs - 1);
        EXPECT_TRUE(waiting.loading());
        c.answer();
        EXPECT_FALSE(waiting.loading());
        EXPECT_TRUE(waiting.noPlants());
        EXPECT_EQ(waiting.count(), 0);
    }
}

TEST_F(PlantSwipePageTest, BrowsingKeepsOnlyPublicAndSharedPlants)
{
    // Three plants with the permissions P (the helper's default), Z and API; a count of 2 means
    // exactly one of them is dropped.
    auto page = loadedPage({catalogued(1), catalogued(2, u"B"_qs, u"x"_qs, u"Z"_qs), catalogued(3, u"B"_qs, u"y"_qs, u"API"_qs)},
                           false);
    EXPECT_EQ(page->count(), 2);
    EXPECT_EQ(page->titleKey(), u"tDISCOVER_PLANTS"_qs);
    // Likes need a garden to add to, so a browsing page has no add helper. Code that uses the
    // helper must expect null.
    EXPECT_EQ(page->addHelper(), nullptr);
}

TEST_F(PlantSwipePageTest, ThePageClosesOnceTheLastPlantIsOnTop)
{
    for (int count : {1, 2, 5}) {
        SCOPED_TRACE(count);
        auto page = loadedPage(catalogue(count));
        QSignalSpy closed(page.get(), &PlantSwipePageModel::closeRequested);
        // The page closes when the last plant comes on top, not when it is swiped away: 5 plants
        // take 4 swipes, 2 take one. A single plant is on top from the start, so the formula gives
        // 0 and is raised to 1.
        const int swipesToClose = std::max(1, count - 1);
        for (int i = 0; i < swipesToClose; ++i) {
            EXPECT_EQ(closed.count(), 0) << "after " << i << " swipes";
            swipe(*page, "left");
        }
        EXPECT_EQ(closed.count(), 1);
        // With 5 plants the index ends at 4. With one plant it stays at 0, although a swipe was
        // made, so it never points past the list.
        EXPECT_EQ(page->currentIndex(), count - 1);
    }
}

TEST_F(PlantSwipePageTest, ARightSwipeWhileBrowsingMovesOnlyTheIndexAndTheTimer)
{
    auto page = loadedPage(catalogue(4), false);
    QSignalSpy dialog(page.get(), &PlantSwipePageModel::addDialogRequested);
    // Tickets grow with each scheduled call, so a higher number after the swipe shows that a new
    // timer was set.
    const int before = scene.scheduler->lastTicket();
    swipe(*page, "right");
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_TRUE(scene.sent->isEmpty());
    EXPECT_EQ(dialog.count(), 0);
    EXPECT_GT(scene.scheduler->lastTicket(), before) << "the discovery timer restarted";
    // One pending call means the first card's timer was cancelled and not left running beside the
    // new one.
    EXPECT_EQ(scene.scheduler->pending(), 1);
}

TEST_F(PlantSwipePageTest, UndoDoesNothingOnTheFirstCardAndTakesBackOneSwipe)
{
    auto page = loadedPage(catalogue(5));
    // Pulls the panel up by half the screen, from 0.23 to 0.73. Without this the later check for a
    // folded panel would start from a panel that was never opened.
    page->dragPanel(-500, 1000);
    EXPECT_FALSE(page->rewind());
    swipe(*page, "left");
    swipe(*page, "left");
    EXPECT_EQ(page->currentIndex(), 2);
    // Two swipes were made, but only the second can be undone: the index goes from 2 to 1 and then
    // stays there.
    EXPECT_TRUE(page->rewind());
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(page->panelFraction(), PlantSwipePageModel::collapsedPanel) << "the panel folds";
    EXPECT_EQ(page->panelDuration(), 250);
    page->stack()->completeRewind();
    EXPECT_FALSE(page->rewind());
    EXPECT_EQ(page->currentIndex(), 1);
}

TEST_F(PlantSwipePageTest, EveryNinthCardFromTheFifthCarriesAnAdUntilItIsClosed)
{
    auto page = loadedPage(catalogue(30));
    QList<int> ads;
    for (int i = 0; i < 30; ++i) {
        if (page->hasAd(i))
            ads.append(i);
    }
    // Indexes count from 0, so the fifth card is 4, followed by 4 + 9 = 13 and 22. The next would
    // be 31, beyond the 30 cards.
    EXPECT_EQ(ads, (QList<int>{4, 13, 22}));
    for (int i = 0; i < 4; ++i)
        swipe(*page, "left");
    // The ad is closed while its card is on top. Swiping on and undoing brings the same card back,
    // which must not bring its ad back; the ad at 13 is untouched.
    page->dismissAd(4);
    swipe(*page, "right");
    ASSERT_TRUE(page->rewind());
    EXPECT_EQ(page->currentIndex(), 4);
    EXPECT_FALSE(page->hasAd(4));
    EXPECT_TRUE(page->hasAd(13));
}

TEST_F(PlantSwipePageTest, APlantIsDiscoveredOnlyAfterThreeSecondsOnTop)
{
    auto page = loadedPage(catalogue(3));
    // The ids are read from the page, not from the list handed in, so the test does not depend on
    // the order the page chose.
    const QString first = QString::number(page->plants()[0].plantId());
    const QString second = QString::number(page->plants()[1].plantId());
    scene.scheduler->advance(2999);
    EXPECT_TRUE(scene.activities->isEmpty());
    // Completes 3000 ms exactly, one millisecond after the check that nothing was reported.
    scene.scheduler->advance(1);
    ASSERT_EQ(scene.activities->size(), 1);
    EXPECT_EQ(scene.activities->front(), std::pair(u"plant_discovered"_qs, first));
    // Swiped within 2 s of coming on top: no report for the second plant.
    swipe(*page, "left");
    scene.scheduler->advance(2000);
    ASSERT_TRUE(page->rewind());
    page->stack()->completeRewind();
    EXPECT_EQ(page->currentIndex(), 0);
    // Coming back on top starts a full new wait; neither the earlier report nor the 2000 ms spent
    // on the second plant count towards it.
    scene.scheduler->advance(3000);
    // The first plant is now reported a second time: a report belongs to a stay on top, not to a
    // plant.
    ASSERT_EQ(scene.activities->size(), 2);
    EXPECT_EQ(scene.activities->last().second, first) << "the rewound plant is on top again";
    for (const auto &activity : *scene.activities)
        EXPECT_NE(activity.second, second);
    // Leaving the page cancels the timer.
    swipe(*page, "left");
    // The swipe just before started a timer for the second plant. The page is destroyed while it
    // runs, so a third report would mean that the timer outlived the page.
    page.reset();
    scene.scheduler->advance(5000);
    EXPECT_EQ(scene.activities->size(), 2);
}

TEST_F(PlantSwipePageTest, TheDetailsPanelFollowsTheFingerAndSettlesOpenOrClosed)
{
    struct Case
    {
        double releasedAt;
        double settles;
    };
    // The panel rests at 0.23 or 0.85, and 0.54 lies halfway. A release there or above opens it,
    // one at 0.5 closes it.
    for (const Case c : {Case{0.6, 0.85}, Case{0.54, 0.85}, Case{0.5, 0.23}, Case{0.3, 0.23}}) {
        SCOPED_TRACE(c.releasedAt);
        PlantSwipePageModel page;
        // Upward movement is negative and is measured against the screen's height. For 0.6 the
        // finger moves -370 of 1000 pixels, which adds 0.37 to the starting 0.23.
        page.dragPanel(-(c.releasedAt - 0.23) * 1000, 1000);
        EXPECT_NEAR(page.panelFraction(), c.releasedAt, 1e-9);
        // No animation while the finger leads, or the panel would lag behind it; the 220 ms apply
        // only once it is let go.
        EXPECT_EQ(page.panelDuration(), 0);
        page.endPanelDrag();
        EXPECT_DOUBLE_EQ(page.panelFraction(), c.settles);
        EXPECT_EQ(page.panelDuration(), 220);
    }
    PlantSwipePageModel page;
    // Unlimited, this drag would put the panel at 5.23.
    page.dragPanel(-5000, 1000);
    EXPECT_DOUBLE_EQ(page.panelFraction(), 0.85) << "never above";
    // The movement is taken relative to the height, so a height of 0 has to be caught before it is
    // used as a divisor.
    page.dragPanel(100, 0);
    EXPECT_DOUBLE_EQ(page.panelFraction(), 0.85) << "no screen, no change";
    page.toggleDetails();
    EXPECT_DOUBLE_EQ(page.panelFraction(), 0.23);
    page.toggleDetails();
    EXPECT_DOUBLE_EQ(page.panelFraction(), 0.85);
    EXPECT_EQ(page.panelDuration(), 300);
}

TEST_F(PlantSwipePageTest, TheCardIsAsWideAsTheScreenUprightAndSevenTenthsOfItsHeightAcross)
{
    struct Case
    {
        double width, height, area, expected;
    };
    // On a screen wider than high the card takes 0.7 of the area's height: 500 gives 350. An area
    // of 3000 would give 2100, which is held to 1568, 32 less than the screen's 1600. Upright
    // screens use the full width, and a square one counts as upright.
    for (const Case c : {Case{1600, 900, 500, 350}, Case{420, 900, 500, 420}, Case{1600, 900, 3000, 1568},
                         Case{900, 900, 500, 900}}) {
        EXPECT_DOUBLE_EQ(PlantSwipePageModel::cardWidth(c.width, c.height, c.area), c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(PlantSwipePageTest, ALikeAddsAGardenPlantFromTheSettings)
{
    const int year = scene.now.date().year();
    // The categories differ on purpose: C2 has a digit after its layer letter, and only the letter
    // decides the layer.
    auto page = loadedPage({catalogued(1, u"B"_qs), catalogued(2, u"C2"_qs), catalogued(3, u"B"_qs), catalogued(4, u"D"_qs),
                            catalogued(5)});
    PlantAddHelper *helper = page->addHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->defaultStatus(), u"idea"_qs);
    EXPECT_EQ(helper->age(), 1);

    // Swipes the top card to the right and returns the garden plant that was sent, or nothing
    // unless exactly one event was added. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const auto likeTop = [&]() -> std::optional<domain::GardenPlant> {
        const qsizetype before = scene.sent->size();
        // Copied before the swipe, because the index points to the next plant afterwards.
        const domain::Plant top = page->plants()[page->currentIndex()];
        swipe(*page, "right");
        if (scene.sent->size() != before + 1)
            return std::nullopt;
        const auto *event = added(scene.sent->last());
        EXPECT_NE(event, nullptr);
        EXPECT_EQ(event->gardenPlant.plant().plantId(), top.plantId());
        return event ? std::optional(event->gardenPlant) : std::nullopt;
    };
    // The defaults: an idea, planted, one year old, as wide as the model says.
    const auto first = likeTop();
    ASSERT_TRUE(first);
    const domain::Plant firstPlant = first->plant();
    EXPECT_EQ(first->fields().plantStatus, domain::PlantStatus::idea);
    EXPECT_TRUE(first->fields().isPlanted);
    // 2026 - 1 gives 2025: the age in the settings is turned into a year of germination.
    EXPECT_EQ(first->fields().germYear, year - 1);
    EXPECT_EQ(first->fields().diameter, domain::GrowthModel::estimatedWidthAtAge(1, firstPlant));
    EXPECT_EQ(first->fields().gardenId, 7);
    EXPECT_EQ(first->fields().copies, 1);
    EXPECT_EQ(first->fields().layer, domain::PlantLayerExtension::fromString(firstPlant.category().left(1)).value());
    EXPECT_EQ(first->fields().addedOn, scene.now);

    // The arguments are the status, whether the plant is optional, its age in years and whether a
    // like opens the add dialog. They apply to the likes that follow.
    helper->save(u"planted"_qs, true, 5, false);
    const auto second = likeTop();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->fields().germYear, year - 5);
    // isPlanted is the opposite of the optional setting, whatever the status says; here the status
    // is planted and the flag is still false.
    EXPECT_FALSE(second->fields().isPlanted) << "optional";
    EXPECT_EQ(second->fields().plantStatus, domain::PlantStatus::planted);
    EXPECT_EQ(second->fields().diameter, domain::GrowthModel::estimatedWidthAtAge(5, second->plant()));
    // Only the unknown status is ignored. The rest of the call still takes effect, as the age
    // shows: it goes from 5 to the 0 passed in, raised to 1.
    helper->save(u"no status"_qs, false, 0, false);
    EXPECT_EQ(helper->defaultStatus(), u"planted"_qs) << "an unknown status keeps the current one";
    EXPECT_EQ(helper->age(), 1) << "at least one year";
}

TEST_F(PlantSwipePageTest, APlantWithoutLayerLetterAddsNothingAndTheIndexStillMoves)
{
    for (const QString &category : {u"U"_qs, u""_qs, u"X1"_qs}) {
        SCOPED_TRACE(category.toStdString());
        // The scene is shared by all rounds of the loop, so events from an earlier round would
        // otherwise count in the next.
        scene.sent->clear();
        auto page = loadedPage({catalogued(1, category), catalogued(2, category), catalogued(3, category)});
        swipe(*page, "right");
        EXPECT_TRUE(scene.sent->isEmpty());
        EXPECT_EQ(page->currentIndex(), 1);
    }
    // The counterpart through the static function with default settings: B3 has a layer letter, so
    // a plant is made, and it lands in layer B.
    const auto made = PlantAddHelper::createGardenPlantFromSettings(domain::Garden(domain::Garden::Fields{}),
                                                                   catalogued(1, u"B3"_qs), {}, scene.now);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->fields().layer, domain::PlantLayer::B);
}

TEST_F(PlantSwipePageTest, WithTheAddDialogOnALikeOpensTheModalWithTheNewPlantInstead)
{
    auto page = loadedPage(catalogue(3));
    // With the last argument true, a like asks for the dialog and sends no event of its own,
    // otherwise the plant would be added twice once the dialog saves.
    page->addHelper()->save(u"inpot"_qs, false, 4, true);
    QSignalSpy dialog(page.get(), &PlantSwipePageModel::addDialogRequested);
    swipe(*page, "right");
    EXPECT_TRUE(scene.sent->isEmpty()) << "the modal stores what it saves";
    ASSERT_EQ(dialog.count(), 1);
    const QVariantMap options = dialog.first().at(0).toMap();
    EXPECT_FALSE(options.value(u"alterExistingPlant"_qs).toBool());
    EXPECT_FALSE(options.value(u"showQuestionText"_qs).toBool());
    EXPECT_EQ(options.value(u"presetStatus"_qs).toString(), u"inpot"_qs);
    EXPECT_EQ(options.value(u"presetGpAge"_qs).toInt(), 4);
    // The dialog gets the new plant as a handle under existingPlant, although it does not exist in
    // the garden yet. The missing id and the false alterExistingPlant mark it as new.
    auto *preset = qobject_cast<presentation::GardenPlantHandle *>(options.value(u"existingPlant"_qs).value<QObject *>());
    ASSERT_NE(preset, nullptr);
    EXPECT_FALSE(preset->gardenPlant().id().has_value());
    // 2026 - 4 gives 2022, the same calculation as for a plant that is added directly.
    EXPECT_EQ(preset->gardenPlant().fields().germYear, scene.now.date().year() - 4);
    EXPECT_EQ(preset->gardenId(), 7);
}

class PlantSwipeSceneTest : public PlantSwipePageTest
{
protected:
    // Loads the drawn page, answers its request with the plants and returns its model, or null
    // when loading failed or there is no model. Callers have to check for null. The model belongs
    // to the page, so it is usable only while the harness lives.
    PlantSwipePageModel *open(UiHarness &ui, QSize size, QList<domain::Plant> plants, bool withGarden = true)
    {
        QVariantMap args;
        // Without this entry the route arguments are empty and the page opens for browsing.
        if (withGarden)
            args.insert(u"garden"_qs, QVariantMap{{u"id"_qs, 7}, {u"name"_qs, u"Waldgarten"_qs}});
        if (!ui.loadPage(u"Hortana.Discover"_qs, u"PlantSwipePage"_qs, {{u"routeArgs"_qs, args}}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        auto *page = ui.item(u"plantSwipePage"_qs)->property("pageModel").value<PlantSwipePageModel *>();
        // No start is called here: the page makes its request itself while loading, so the answer
        // can follow at once.
        if (page)
            scene.answer(ObserverStateCode::SUCCESS, std::move(plants));
        return page;
    }
};

TEST_F(PlantSwipeSceneTest, ThePageDrawnWideAndNarrowWithItsCardsPanelAndSheets)
{
    for (const QSize size : {QSize(1280, 900), QSize(420, 900)}) {
        SCOPED_TRACE(size.width());
        UiHarness ui;
        PlantSwipePageModel *page = open(ui, size, catalogue(6));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(ui.waitForItem(u"swipeCard_0"_qs));
        EXPECT_TRUE(ui.item(u"plantSwipeLatin"_qs)->isVisible());
        // This title belongs to a page opened for a garden; a browsing page uses tDISCOVER_PLANTS.
        EXPECT_EQ(ui.item(u"plantSwipeTitle"_qs)->property("text").toString(), app::translated(u"tSWIPE_PLANTS"_qs));
        ui.screenshot(u"plant_swipe_page_%1"_qs.arg(size.width()));
        // The panel pulled up on its description tab: a missing habitat is left out.
        page->toggleDetails();
        ASSERT_TRUE(ui.waitForItem(u"swipeTab_tDESCRIPTION"_qs));
        ASSERT_TRUE(ui.click(u"swipeTab_tDESCRIPTION"_qs));
        // Visible is not enough: the card also needs a height above 0, which it gets only once the
        // layout has run.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *card = ui.item(u"distributionCard"_qs);
            return card && card->isVisible() && card->height() > 0;
        }));
        EXPECT_FALSE(ui.item(u"habitatCard"_qs)->isVisible());
        EXPECT_EQ(ui.item(u"distributionCard"_qs)->property("shownText").toString(), u"Europa"_qs);
        // 0.8 separates the open panel at 0.85 from the folded one at 0.23.
        UiHarness::waitFor([&] { return page->panelFraction() > 0.8; });
        ui.screenshot(u"plant_swipe_page_details_%1"_qs.arg(size.width()));
        // No care texts: the tab says so instead of two cards reading "Unknown".
        ASSERT_TRUE(ui.click(u"swipeTab_tCARE"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *none = ui.item(u"careEmpty"_qs);
            return none && none->isVisible();
        }));
        EXPECT_FALSE(ui.item(u"cultivationCard"_qs)->isVisible());
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(PlantSwipeSceneTest, KeysAndButtonsSwipeAndANewTopPlantOpensOnItsUsesTab)
{
    UiHarness ui;
    QList<domain::Plant> plants;
    for (int id = 1; id <= 6; ++id)
        plants.append(catalogued(id, u"B"_qs, u""_qs));
    PlantSwipePageModel *page = open(ui, {1280, 900}, plants);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"swipeCard_0"_qs));
    // An empty Latin name gives a one-line title.
    EXPECT_FALSE(ui.item(u"plantSwipeLatin"_qs)->isVisible());
    // Moves away from the first tab, so that the later change from tab 3 to tab 0 shows that a new
    // top plant resets it.
    ASSERT_TRUE(ui.click(u"swipeTab_tCOMMUNITY"_qs));
    ASSERT_EQ(ui.item(u"plantDetailsForSwipe"_qs)->property("currentTab").toInt(), 3);

    QSignalSpy swiped(page->stack(), &SwipeStackController::swiped);
    QQuickItem *pageItem = ui.item(u"plantSwipePage"_qs);
    // A key event sent to the window goes to the item with active focus, and the click on the tab
    // may have moved the focus.
    pageItem->forceActiveFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(ui.window(), &right);
    // The count is looked at first because wait only notices signals that arrive after it begins;
    // a swipe that is already complete would otherwise run into the timeout.
    ASSERT_TRUE(swiped.count() == 1 || swiped.wait(UiHarness::defaultTimeoutMs));
    EXPECT_EQ(swiped.first().at(1).toString(), u"right"_qs);
    EXPECT_EQ(page->currentIndex(), 1);
    ASSERT_EQ(scene.sent->size(), 1) << "the key likes as the gesture does";
    // The details follow the top card with a delay, so the tab is read only after they hold the
    // new plant's id.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *details = ui.item(u"plantDetailsForSwipe"_qs);
        return details && details->property("plant").toMap().value(u"id"_qs).toLongLong() == page->plants()[1].plantId();
    }));
    EXPECT_EQ(ui.item(u"plantDetailsForSwipe"_qs)->property("currentTab").toInt(), 0);

    ASSERT_TRUE(ui.click(u"swipeSkipButton"_qs));
    ASSERT_TRUE(swiped.count() == 2 || swiped.wait(UiHarness::defaultTimeoutMs));
    EXPECT_EQ(swiped.last().at(1).toString(), u"left"_qs);
    // Still 1, the event of the earlier like: skipping moves the card away without adding it.
    EXPECT_EQ(scene.sent->size(), 1);
    // The stack refuses an undo while a card moves, so a click made too early would do nothing.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !page->stack()->moving(); }));
    ASSERT_TRUE(ui.click(u"swipeUndoButton"_qs));
    // The like and the skip brought the index to 2; the undo takes back only the skip.
    EXPECT_EQ(page->currentIndex(), 1);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !page->stack()->moving(); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantSwipeSceneTest, TheSettingsSheetSavesOnlyOnSaveAndKeepsTheAgeAtOneOrMore)
{
    UiHarness ui;
    PlantSwipePageModel *page = open(ui, {420, 900}, catalogue(3));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"plantSwipeSettingsButton"_qs));
    // Calls the page's own function to open the sheet and waits until its opening animation has
    // settled, since items that still move are hard to hit with a click.
    const auto openSheet = [&] {
        QMetaObject::invokeMethod(ui.item(u"plantSwipePage"_qs), "openSettings");
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"plantSwipeSettings"_qs) != nullptr; }))
            << ui.errors().join(u'\n').toStdString();
        EXPECT_TRUE(ui.settlePopups());
    };
    // Looks up the open sheet at each call instead of keeping a pointer, so it also works after
    // the sheet was closed and opened again.
    const auto find = [&](const QString &name) {
        return UiHarness::visualChild(ui.openPopup(u"plantSwipeSettings"_qs)->property("contentItem").value<QQuickItem *>(), name);
    };
    openSheet();
    // A failed ASSERT inside the lambda leaves only the lambda. Without this check the test would
    // go on and use a sheet that is not there.
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(find(u"ageMinus"_qs)->isEnabled()) << "not below one year";
    // Four presses from the default of 1 give 5.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(ui.click(find(u"agePlus"_qs)));
    EXPECT_EQ(find(u"ageValue"_qs)->property("text").toString(), u"5"_qs);
    EXPECT_TRUE(find(u"ageMinus"_qs)->isEnabled());
    ui.screenshot(u"plant_swipe_settings_420"_qs);
    // Closed without saving: the edits are gone.
    QMetaObject::invokeMethod(ui.openPopup(u"plantSwipeSettings"_qs), "close");
    ASSERT_TRUE(ui.settlePopups());
    // The helper must still hold 1: the sheet works on its own values and passes them on only when
    // saved.
    EXPECT_EQ(page->addHelper()->age(), 1);
    openSheet();
    // A reopened sheet starts from the helper's values, not from the 5 left by the edits that were
    // dropped.
    EXPECT_EQ(find(u"ageValue"_qs)->property("text").toString(), u"1"_qs);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(ui.click(find(u"agePlus"_qs)));
    ASSERT_TRUE(ui.click(find(u"optionalSwitch"_qs)));
    ASSERT_TRUE(ui.click(find(u"saveSwipeSettings"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    // The same four presses reach the helper this time, because the sheet was closed by saving.
    EXPECT_EQ(page->addHelper()->age(), 5);
    EXPECT_TRUE(page->addHelper()->optional());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantSwipeSceneTest, TheMoreSheetOffersThePhotoUploadToAdministratorsOnly)
{
    // Fixes the answer, so the camera button does not depend on the machine that runs the test.
    // The setting is static and is given back at the end.
    ImagePickerDevices::setCameraPresent(false);
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        // Changes only the administrator check and keeps the scene's other functions. It has to be
        // installed before the page is loaded in this round.
        DiscoverBackend backend = DiscoverBackend::current();
        backend.isAdmin = [admin] { return admin; };
        DiscoverBackend::install(backend);
        UiHarness ui;
        PlantSwipePageModel *page = open(ui, {720, 900}, catalogue(3));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(ui.waitForItem(u"plantSwipeMore"_qs));
        ASSERT_TRUE(ui.click(u"plantSwipeMore"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"detailsPageBottomSheet"_qs) != nullptr; }));
        ASSERT_TRUE(ui.settlePopups());
        QQuickItem *entry = UiHarness::visualChild(
            ui.openPopup(u"detailsPageBottomSheet"_qs)->property("contentItem").value<QQuickItem *>(), u"adminUploadEntry"_qs);
        ASSERT_NE(entry, nullptr);
        // The entry exists in the sheet for both kinds of user; only its visibility differs.
        EXPECT_EQ(entry->isVisible(), admin);
        if (!admin)
            continue;
        ASSERT_TRUE(ui.click(entry));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"adminPlantImageUploadDialog"_qs) != nullptr; }))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.settlePopups());
        QObject *dialog = ui.openPopup(u"adminPlantImageUploadDialog"_qs);
        // The title names the plant on top, read through the model because the page decides the
        // order.
        EXPECT_EQ(dialog->property("title").toString(),
                  u"Upload photos · "_qs + page->plants().at(page->currentIndex()).name_common());
        const auto find = [&](const QString &name) {
            return UiHarness::visualChild(dialog->property("contentItem").value<QQuickItem *>()->parentItem(), name);
        };
        EXPECT_TRUE(find(u"adminUploadHint"_qs)->isVisible());
        EXPECT_FALSE(find(u"adminUploadFromCamera"_qs)->isEnabled()) << "no camera listed";
        ui.screenshot(u"discover_admin_upload_empty"_qs);
        // The gallery hands over two photos: the start button counts them.
        QTemporaryDir dir;
        // The folder lives until this round ends, so the files stay readable while the dialog
        // shows them.
        QVariantList files;
        for (const QColor colour : {QColor(0x7cb342), QColor(0xe53935)}) {
            QImage image(320, 240, QImage::Format_RGB32);
            image.fill(colour);
            // A colour's name begins with a # sign, which mid(1) drops: #7cb342 becomes
            // 7cb342.jpg.
            const QString path = dir.filePath(colour.name().mid(1) + u".jpg"_qs);
            image.save(path, "JPEG");
            files.append(QUrl::fromLocalFile(path));
        }
        // Raises the picker's signal directly, as if two files had been chosen, so no file dialog
        // has to open.
        QMetaObject::invokeMethod(dialog->property("picker").value<QObject *>(), "galleryChosen",
                                  Q_ARG(QVariant, QVariant(files)));
        auto *upload = dialog->property("upload").value<presentation::AdminPlantImageUploadModel *>();
        ASSERT_EQ(upload->count(), 2);
        ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"adminUploadItem1"_qs) != nullptr; }));
        EXPECT_FALSE(find(u"adminUploadHint"_qs)->isVisible());
        // The footer is a dialog part of its own, so the start label is searched for from there.
        QQuickItem *footer = dialog->property("footer").value<QQuickItem *>();
        EXPECT_EQ(UiHarness::visualChild(footer, u"adminUploadStartLabel"_qs)->property("text").toString(), u"Upload (2)"_qs);
        ui.screenshot(u"discover_admin_upload_picked"_qs);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
    // Removes the fixed answer, which would otherwise stay in force for later tests in the same
    // process.
    ImagePickerDevices::setCameraPresent(std::nullopt);
}

} // namespace
} // namespace hortana::test
