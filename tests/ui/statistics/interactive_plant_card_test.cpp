// The dashboard carousels' rows by growth type and their interactive plant cards: which rows
// a garden gets and in what order and delay, a fresh row after a change of direction, the
// card's overlay on a fake clock, the heart decided at press time, where the details lead,
// and the row's pause while a card is open.
#include "app/router/app_router.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/plant_details/plant_favorites.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/carousel_auto_scroller.h"
#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/grow_type_rows.h"
#include "presentation/statistics/interactive_plant_card_state.h"
#include "presentation/statistics/plants_carousel_switch.h"
#include "statistics_ui_fixture.h"
#include "support/fake_scheduler.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::app::AppRouter;
using hortana::presentation::CarouselAutoScroller;
using hortana::presentation::GardenHandle;
using hortana::presentation::GardenPlantSet;
using hortana::presentation::GrowTypeRows;
using hortana::presentation::InteractivePlantCardState;
using hortana::presentation::NavigationDestinations;
using hortana::presentation::PlantFavorites;
using hortana::presentation::PlantsCarouselSwitch;
using hortana::test::FakeScheduler;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Sets the two values the rows work with: growtype decides the row, and height the place in it
// when sorting by height.
hortana::domain::Plant grownAs(qint64 id, const QString &name, const QString &growtype, double height = 2.0)
{
    return statsui::plant(id, name, [&](hortana::domain::PlantArgs &a) {
        a.growtype = growtype;
        a.height = hortana::domain::Number(height);
    });
}

// Collects one field from each row as text. Numbers are turned into strings too, so a startDelay
// of 300 is compared as "300", and a row without the field gives an empty string instead of being
// skipped.
QStringList rowKeys(const QVariantList &rows, const char *field)
{
    QStringList keys;
    for (const QVariant &row : rows)
        keys.append(row.toMap()[QString::fromLatin1(field)].toString());
    return keys;
}

// The captions in item order, which is how the tests see the sorting inside a row.
QStringList rowCaptions(const QVariant &row)
{
    QStringList texts;
    for (const QVariant &item : row.toMap()[u"items"_qs].toList())
        texts.append(item.toMap()[u"caption"_qs].toString());
    return texts;
}

} // namespace

// Rows come in the fixed order B, S, K, P, PP, PA, whatever the order of the plants. The growth
// type must match as a whole but in either case: pa counts as PA, while PB does not count as P.
// The delay grows by 300 for each row that is shown, so types without plants leave no gap: B, K
// and PA start at 0, 300 and 600.
TEST(StatsGrowTypeRowsTest, OnlySixGrowthTypesGetRowsInTheirOrderWithStaggeredStarts)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, QString>> plants; // name, growtype
        QStringList growTypes;
        // Left empty, the titles are not compared.
        QStringList titles;
        // Text and not numbers, because rowKeys returns strings.
        QStringList delays;
    };
    const QList<Case> cases{
        {"perennials and herbs", {{u"Salbei"_qs, u"P"_qs}, {u"Thymian"_qs, u"PB"_qs}, {u"Minze"_qs, u"pb"_qs}},
         {u"P"_qs}, {u"tAPPEARANCE_P"_qs}, {u"0"_qs}},
        {"trees, climbers, annuals",
         {{u"Kürbis"_qs, u"PA"_qs}, {u"Hopfen"_qs, u"K"_qs}, {u"Apfel"_qs, u"B"_qs}, {u"Seerose"_qs, u"W"_qs}},
         {u"B"_qs, u"K"_qs, u"PA"_qs}, {u"tAPPEARANCE_B"_qs, u"tAPPEARANCE_K"_qs, u"tAPPEARANCE_PA"_qs},
         {u"0"_qs, u"300"_qs, u"600"_qs}},
        {"all six, lower case too",
         {{u"a"_qs, u"pa"_qs}, {u"b"_qs, u"PP"_qs}, {u"c"_qs, u"p"_qs}, {u"d"_qs, u"K"_qs}, {u"e"_qs, u"s"_qs},
          {u"f"_qs, u"B"_qs}},
         {u"B"_qs, u"S"_qs, u"K"_qs, u"P"_qs, u"PP"_qs, u"PA"_qs}, {}, {u"0"_qs, u"300"_qs, u"600"_qs, u"900"_qs, u"1200"_qs, u"1500"_qs}},
        {"none of them", {{u"Seerose"_qs, u"W"_qs}, {u"Thymian"_qs, u"PB"_qs}}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<hortana::domain::GardenPlant> plants;
        QVariantList catalogue;
        qint64 id = 1;
        for (const auto &[name, type] : c.plants) {
            // The same plant goes into both lists, once wrapped as a garden plant and once as the
            // variant the catalogue uses, so that both sources can be held to one expectation.
            plants.append(statsui::gardenPlant(id, grownAs(id, name, type)));
            catalogue.append(hortana::presentation::plantToVariant(grownAs(id, name, type)));
            ++id;
        }
        // Garden plants and catalogue plants make the same rows.
        GardenPlantSet set(plants, nullptr);
        // The set was declared before this object and so outlives it, which matters because the
        // rows are given its address.
        GrowTypeRows garden;
        garden.setGardenPlants(&set);
        GrowTypeRows recommended;
        recommended.setPlants(catalogue);
        // Each check runs for both sources. SCOPED_TRACE names the case in a failure but not which
        // of the two it was.
        for (GrowTypeRows *rows : {&garden, &recommended}) {
            EXPECT_EQ(rowKeys(rows->rows(), "growType"), c.growTypes);
            if (!c.titles.isEmpty()) {
                EXPECT_EQ(rowKeys(rows->rows(), "titleKey"), c.titles);
            }
            EXPECT_EQ(rowKeys(rows->rows(), "startDelay"), c.delays);
        }
    }
}

// The plants are listed out of order on purpose for the check: trees of 6, 20 and 4 and climbers
// of 5 and 9. Descending gives 20, 6, 4 and 9, 5. Ascending turns each row round, while the tree
// row stays ahead of the climbers.
TEST(StatsGrowTypeRowsTest, DirectionReversesEveryRowAndRenamesIt)
{
    // Sorted by height: descending first.
    const QList<hortana::domain::Plant> plants{grownAs(1, u"Apfel"_qs, u"B"_qs, 6), grownAs(2, u"Walnuss"_qs, u"B"_qs, 20),
                                               grownAs(3, u"Quitte"_qs, u"B"_qs, 4), grownAs(4, u"Hopfen"_qs, u"K"_qs, 5),
                                               grownAs(5, u"Wein"_qs, u"K"_qs, 9)};
    QVariantList catalogue;
    for (const auto &plant : plants)
        catalogue.append(hortana::presentation::plantToVariant(plant));
    GrowTypeRows rows;
    rows.setPlants(catalogue);
    rows.setSortCategory(int(hortana::services::PlantSortCategory::height));
    QVariantList shown = rows.rows();
    ASSERT_EQ(shown.size(), 2);
    // The key joins growth type, sort category and the ascending flag. Turning the direction
    // therefore changes each key, which is what lets the view tell the new rows from the old ones.
    EXPECT_EQ(rowKeys(shown, "key"), (QStringList{u"B-height-false"_qs, u"K-height-false"_qs}));
    EXPECT_EQ(rowCaptions(shown[0]), (QStringList{u"Walnuss"_qs, u"Apfel"_qs, u"Quitte"_qs}));
    EXPECT_EQ(rowCaptions(shown[1]), (QStringList{u"Wein"_qs, u"Hopfen"_qs}));
    // The rows are read again afterwards, because shown is a copy taken before the change.
    rows.setAscending(true);
    shown = rows.rows();
    EXPECT_EQ(rowKeys(shown, "key"), (QStringList{u"B-height-true"_qs, u"K-height-true"_qs}));
    EXPECT_EQ(rowCaptions(shown[0]), (QStringList{u"Quitte"_qs, u"Apfel"_qs, u"Walnuss"_qs}));
    EXPECT_EQ(rowCaptions(shown[1]), (QStringList{u"Hopfen"_qs, u"Wein"_qs}));
}

namespace {

// A scene with the app's seams filled: a fake clock for the cards, a router, and favourites
// the test holds.
class StatsInteractivePlantCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Put in place before a test builds its card, so that the overlay's closing time is
        // counted by advance and not by real time.
        InteractivePlantCardState::install(scheduler);
        NavigationDestinations::useRouter(&router);
        // Gives the router a known bottom route, so a details page opened later shows up as a
        // different top route.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
        PlantFavorites::Hooks hooks;
        // Returns the list as it is at the moment of the call. Tests change favourites directly
        // and can so separate what the card last showed from what a press reads.
        hooks.ids = [this] { return favourites; };
        // Adding and removing are recorded and leave favourites as it is, so a test that needs the
        // new state has to set it itself.
        hooks.add = [this](const hortana::domain::Plant &plant) { sent.append(u"add %1"_qs.arg(plant.plantId())); };
        hooks.remove = [this](const hortana::domain::Plant &plant) { sent.append(u"remove %1"_qs.arg(plant.plantId())); };
        // Borrows objectNameChanged of a plain QObject as the change signal. The connection is
        // bound to context and ends when that object is destroyed.
        hooks.onChange = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&favouritesChanged, &QObject::objectNameChanged, context, std::move(changed));
        };
        PlantFavorites::instance().setHooks(hooks);
    }
    // These seams are shared beyond one test and point at members of this fixture, so they have to
    // be emptied before the members are destroyed.
    void TearDown() override
    {
        InteractivePlantCardState::install(nullptr);
        NavigationDestinations::useRouter(nullptr);
        PlantFavorites::instance().setHooks({});
    }

    // One card of plant 7 (of garden plant 70 in the garden's rows).
    QQuickItem *card(bool gardenPlant)
    {
        // Returns nullptr when the page or the scene fails, so each test has to check the result
        // before using overlay or handle.
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {360, 260}))
            return nullptr;
        QString error;
        QQuickItem *scene = statsui::place(ui,
                                           "import QtQuick\nimport Hortana.Statistics\n"
                                           "Rectangle { color: 'white'; width: 360; height: 260\n"
                                           "  property alias card: card\n"
                                           "  InteractivePlantCard { id: card; x: 20; y: 20 }\n"
                                           "}\n",
                                           &error);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here and the null check below ends the function.
        EXPECT_NE(scene, nullptr) << error.toStdString();
        if (!scene)
            return nullptr;
        const hortana::domain::Plant plant = grownAs(7, u"Apfel"_qs, u"B"_qs, 2.5);
        // The scene is the handle's parent, so the two go together. The garden holds garden plant
        // 70 even for a recommended card, which lets a test turn that card into a garden one
        // later.
        handle = new GardenHandle(statsui::garden({statsui::gardenPlant(70, plant)}), scene);
        auto *item = scene->property("card").value<QQuickItem *>();
        item->setProperty("plant", hortana::presentation::plantToVariant(plant));
        item->setProperty("garden", QVariant::fromValue<QObject *>(handle));
        item->setProperty("isGardenPlant", gardenPlant);
        if (gardenPlant)
            item->setProperty("gardenPlant",
                              hortana::presentation::gardenPlantToVariant(handle->garden().gardenPlants().first()));
        // Borrowed from the card and not to be used after the card is deleted.
        overlay = item->property("overlay").value<InteractivePlantCardState *>();
        return item;
    }

    // The text of the heart button's content item, which is the icon's name: favorite_border when
    // empty and favorite when filled. A missing button gives an empty string, so the comparison
    // fails instead of crashing.
    QString heart() const
    {
        QQuickItem *button = statsui::findItem(ui, u"cardActionFavorite"_qs);
        return button ? button->property("contentItem").value<QQuickItem *>()->property("text").toString() : QString();
    }

    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    // The guard answers true, so no route is held back for want of a sign-in.
    AppRouter router{hortana::app::AuthGuard([] { return true; })};
    QList<qint64> favourites;
    QObject favouritesChanged;
    QStringList sent;
    // Declared after the clock, the router and the lists, so the scene is destroyed while they
    // still exist.
    UiHarness ui;
    InteractivePlantCardState *overlay = nullptr;
    GardenHandle *handle = nullptr;
};

} // namespace

TEST_F(StatsInteractivePlantCardTest, OverlayClosesTenSecondsAfterOpeningAlsoAfterInfo)
{
    QQuickItem *item = card(true);
    ASSERT_NE(item, nullptr);
    // The signals are declared in QML and unknown to QQuickItem's C++ type, so the spy finds them
    // by name.
    QSignalSpy opened(item, SIGNAL(overlayOpened()));
    QSignalSpy closed(item, SIGNAL(overlayClosed()));
    ASSERT_TRUE(ui.click(item));
    ASSERT_TRUE(overlay->overlayOpen());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(statsui::findItem(ui, u"interactivePlantActions"_qs)->isVisible());
    EXPECT_FALSE(ui.screenshot(u"stats_interactive_card_actions"_qs).isEmpty());

    // Opens the information in the middle of the ten seconds. If that restarted the time, the
    // overlay would still be open at the checks below.
    scheduler->advance(4000);
    ASSERT_TRUE(ui.click(u"cardActionInfo"_qs));
    EXPECT_TRUE(overlay->infoShown());
    EXPECT_TRUE(overlay->overlayOpen()) << "information keeps the overlay open";
    EXPECT_TRUE(statsui::findItem(ui, u"interactivePlantInfo"_qs)->isVisible());
    EXPECT_EQ(statsui::findItem(ui, u"cardInfoHeightText"_qs)->property("text").toString(), u"2.5"_qs);
    EXPECT_FALSE(ui.screenshot(u"stats_interactive_card_info"_qs).isEmpty());

    // The 10 s run from the opening, not from the information.
    scheduler->advance(5999);
    EXPECT_TRUE(overlay->overlayOpen());
    EXPECT_EQ(closed.count(), 0);
    // 4000, 5999 and this one make 10000 since the opening. Stopping one short first shows that
    // the overlay closes neither early nor late.
    scheduler->advance(1);
    EXPECT_FALSE(overlay->overlayOpen());
    EXPECT_FALSE(overlay->infoShown());
    EXPECT_EQ(closed.count(), 1);
    // The closing has used up its timer and showing the information has not added a second one.
    EXPECT_EQ(scheduler->pending(), 0);

    // A tap on the information layer closes the overlay; reopening shows the actions again.
    ASSERT_TRUE(ui.click(item));
    ASSERT_TRUE(ui.click(u"cardActionInfo"_qs));
    ASSERT_TRUE(ui.click(item));
    EXPECT_FALSE(overlay->overlayOpen());
    // One close came from the clock and one from the tap, and each was reported once.
    EXPECT_EQ(closed.count(), 2);
    ASSERT_TRUE(ui.click(item));
    EXPECT_FALSE(overlay->infoShown());
    // Opened at the start, after the timed close and after the tap. Going to the information and
    // back does not count as an opening.
    EXPECT_EQ(opened.count(), 3);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(StatsInteractivePlantCardTest, TwoTapsOpenAndCloseOnceAndLeaveNoTimer)
{
    QQuickItem *item = card(false);
    ASSERT_NE(item, nullptr);
    QSignalSpy opened(item, SIGNAL(overlayOpened()));
    QSignalSpy closed(item, SIGNAL(overlayClosed()));
    ASSERT_TRUE(ui.click(item));
    // The second tap lands on the open card and closes it, and it has to cancel the waiting close
    // as well.
    ASSERT_TRUE(ui.click(item));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(overlay->closePending());
    EXPECT_EQ(scheduler->pending(), 0);
    // Twice the overlay's ten seconds, so a timer left from the first tap would have fired by now
    // and raised the count.
    scheduler->advance(20000);
    EXPECT_EQ(closed.count(), 1) << "no late close";

    // A card that leaves the screen open calls back no more and leaves no timer.
    ASSERT_TRUE(ui.click(item));
    EXPECT_EQ(scheduler->pending(), 1);
    // Deletes the card while its close is still pending. The timer has to be withdrawn with it, or
    // it would later call into a destroyed object. The spy keeps its count, but overlay must not
    // be read from here on.
    delete item;
    EXPECT_EQ(scheduler->pending(), 0);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(StatsInteractivePlantCardTest, HeartShowsBuildTimeFavouritesAndPressDecidesByPressTime)
{
    QQuickItem *item = card(false);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(ui.click(item));
    EXPECT_EQ(heart(), u"favorite_border"_qs);
    // The favourites change without the bloc having told the card: the press reads them anew.
    favourites = {7};
    ASSERT_TRUE(ui.click(u"cardActionFavorite"_qs));
    // The heart still showed an empty outline when it was pressed. Going by the icon would have
    // sent an add for a plant that is already a favourite.
    EXPECT_EQ(sent, QStringList{u"remove 7"_qs});
    EXPECT_FALSE(overlay->overlayOpen()) << "the heart closes the overlay";

    // Sends the change signal that the onChange hook listens to. setObjectName emits it when the
    // name really changes, so the text has to differ from the current name.
    favouritesChanged.setObjectName(u"7"_qs);
    ASSERT_TRUE(ui.click(item));
    EXPECT_EQ(heart(), u"favorite"_qs);
    // Again no signal is sent: the heart stays filled, yet the press finds plant 7 gone from the
    // list and adds it.
    favourites.clear();
    ASSERT_TRUE(ui.click(u"cardActionFavorite"_qs));
    EXPECT_EQ(sent, (QStringList{u"remove 7"_qs, u"add 7"_qs}));
}

TEST_F(StatsInteractivePlantCardTest, DetailsOpenTheCatalogueForARecommendedPlantAndTheGardenPlantOtherwise)
{
    QQuickItem *item = card(false);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(ui.click(item));
    ASSERT_TRUE(ui.click(u"cardActionDetails"_qs));
    ASSERT_EQ(router.topRouteName(), u"DetailsRouteWithRouteView"_qs) << router.lastError().toStdString();
    // A copy of the arguments, so it stays valid when the stack is replaced further down.
    const QVariantMap args = router.stack().last().args;
    EXPECT_EQ(args.value(u"currentPlantIndex"_qs).toInt(), 0);
    // The catalogue page takes a list and an index. A card passes its own plant alone, so the
    // index is 0.
    ASSERT_EQ(args.value(u"plants"_qs).toList().size(), 1);
    EXPECT_EQ(args.value(u"plants"_qs).toList().first().toMap().value(u"id"_qs).toLongLong(), 7);
    // Looks through the whole stack and not just the top, because a garden page pushed underneath
    // would otherwise go unseen.
    for (const auto &route : router.stack())
        EXPECT_NE(route.name, u"GardenPlantDetailRoute"_qs);
    EXPECT_FALSE(overlay->overlayOpen());

    // The same card in the garden's rows.
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    // Turns the existing card into a garden one. Its garden was already set in card(), and only
    // the flag and the garden plant were left out there.
    item->setProperty("isGardenPlant", true);
    item->setProperty("gardenPlant", hortana::presentation::gardenPlantToVariant(handle->garden().gardenPlants().first()));
    ASSERT_TRUE(ui.click(item));
    ASSERT_TRUE(ui.click(u"cardActionDetails"_qs));
    ASSERT_EQ(router.topRouteName(), u"GardenPlantDetailRoute"_qs) << router.lastError().toStdString();
    // The ids differ on purpose in effect: 70 is the garden plant and 7 the plant it grows, so
    // passing the wrong one would show.
    EXPECT_EQ(router.stack().last().args.value(u"gardenPlantId"_qs).toLongLong(), 70);
    EXPECT_EQ(router.stack().last().args.value(u"garden"_qs).toMap().value(u"id"_qs).toLongLong(), 12);
}

namespace {

// Adds a whole carousel row to the card fixture. Two separate fake clocks are then at work:
// scheduler moves the cards' overlays and the scroller's own advance moves the row.
class StatsCarouselCardPauseTest : public StatsInteractivePlantCardTest
{
protected:
    // Builds a row of eight cards and returns its scroller, or nullptr when the scene cannot be
    // built.
    CarouselAutoScroller *row(bool gardenRow)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {600, 260}))
            return nullptr;
        QString error;
        QVariantList items;
        for (int i = 1; i <= 8; ++i)
            items.append(QVariantMap{{u"caption"_qs, u"Apfel %1"_qs.arg(i)},
                                     {u"plant"_qs, hortana::presentation::plantToVariant(grownAs(i, u"Apfel"_qs, u"B"_qs))}});
        // The fake clock is switched on when the component completes, before the items arrive, so
        // real time cannot move the row to another card.
        rowItem = statsui::place(ui,
                                 "import QtQuick\nimport Hortana.Statistics\n"
                                 "GrowTypeCarousel { x: 0; y: 20; width: 600; height: 208\n"
                                 "  Component.onCompleted: scroller.fakeClock = true }\n",
                                 &error);
        EXPECT_NE(rowItem, nullptr) << error.toStdString();
        if (!rowItem)
            return nullptr;
        rowItem->setProperty("gardenRow", gardenRow);
        rowItem->setProperty("items", items);
        auto *scroller = rowItem->property("scroller").value<CarouselAutoScroller *>();
        // The tests advance the row's clock straight away, so it is first given time to start
        // ticking.
        UiHarness::waitFor([&] { return scroller->ticking(); });
        return scroller;
    }

    QQuickItem *rowItem = nullptr;
};

} // namespace

TEST_F(StatsCarouselCardPauseTest, ACardsOverlayHoldsItsRowUntilItCloses)
{
    // A recommended row has no 10 s release of its own: the card's close ends the pause.
    CarouselAutoScroller *scroller = row(false);
    ASSERT_NE(scroller, nullptr);
    QQuickItem *card = statsui::findItem(ui, u"carouselCard1"_qs);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ui.click(card));
    EXPECT_TRUE(scroller->pausedForOverlay());
    // Twice the 4000 one step takes. Without the pause the index would have moved on.
    scroller->advance(8000);
    EXPECT_EQ(scroller->index(), 0) << "no step while the card is open";
    ASSERT_TRUE(ui.click(card));
    EXPECT_FALSE(scroller->pausedForOverlay());
    // One full step time after the card closed brings one step, so the time spent paused is not
    // made up for.
    scroller->advance(4000);
    EXPECT_EQ(scroller->index(), 1);

    ASSERT_TRUE(ui.click(card));
    EXPECT_TRUE(scroller->pausedForOverlay());
    // This moves the cards' clock and leaves the row's alone. The overlay runs out by itself, and
    // that must lift the pause just as the tap did.
    scheduler->advance(10000);
    EXPECT_FALSE(card->property("overlay").value<InteractivePlantCardState *>()->overlayOpen());
    EXPECT_FALSE(scroller->pausedForOverlay());
}

TEST_F(StatsCarouselCardPauseTest, DirectionChangeGivesEveryRowAFreshCarouselAtItsFirstCard)
{
    if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {700, 900}))
        GTEST_FAIL();
    QString error;
    QQuickItem *scene = statsui::place(ui,
                                       "import QtQuick\nimport Hortana.Statistics\n"
                                       "Rectangle { color: 'white'; width: 700; height: 900\n"
                                       "  property alias carousels: tile.carousels\n"
                                       "  PlantsCarouselSwitchTile { id: tile; x: 10; y: 10; width: 680 }\n"
                                       "}\n",
                                       &error);
    ASSERT_NE(scene, nullptr) << error.toStdString();
    // Six trees (too wide for the row: it moves), six shrubs and a climber, by height.
    QList<hortana::domain::GardenPlant> plants;
    // Odd numbers become trees and even ones shrubs, each as tall as its number. Descending, the
    // trees begin with 11 and the shrubs with 12; ascending, they begin with 1 and 2.
    for (int i = 1; i <= 12; ++i)
        plants.append(statsui::gardenPlant(i, grownAs(i, u"Pflanze %1"_qs.arg(i), i % 2 ? u"B"_qs : u"S"_qs, i)));
    plants.append(statsui::gardenPlant(13, grownAs(13, u"Hopfen"_qs, u"K"_qs)));
    auto *gardenHandle = new GardenHandle(statsui::garden(plants), scene);
    auto *carousels = scene->property("carousels").value<PlantsCarouselSwitch *>();
    PlantsCarouselSwitch::Hooks hooks;
    // The recommended side stays in its loading state, so the rows found below come from the
    // garden.
    hooks.recommendedState = [] { return u"LOADING"_qs; };
    carousels->setHooks(hooks);
    carousels->setGarden(gardenHandle);
    carousels->setSortCategory(int(hortana::services::PlantSortCategory::height));
    carousels->setMode(u"ingarden"_qs);
    // A row can be found by its key as object name. The climbers' row is the last of the three, so
    // the others are looked up after it has appeared.
    ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"K-height-false"_qs) != nullptr; }));
    // QPointer turns null when its item is destroyed. That is how the end of the test can see that
    // the old row is gone without touching freed memory.
    QList<QPointer<QQuickItem>> before;
    for (const QString &name : {u"B-height-false"_qs, u"S-height-false"_qs, u"K-height-false"_qs}) {
        QQuickItem *carousel = statsui::findItem(ui, name);
        ASSERT_NE(carousel, nullptr) << name.toStdString();
        before.append(carousel);
    }
    EXPECT_EQ(before[0]->property("startDelay").toInt(), 0);
    EXPECT_EQ(before[1]->property("startDelay").toInt(), 300);
    EXPECT_EQ(before[2]->property("startDelay").toInt(), 600);
    const auto firstCaption = [&](QQuickItem *carousel) {
        return carousel->property("items").toList().first().toMap().value(u"caption"_qs).toString();
    };
    // The comparison is exact, including the two blanks that end the captions here.
    EXPECT_EQ(firstCaption(before[0]), u"Pflanze 11  "_qs);
    EXPECT_EQ(firstCaption(before[1]), u"Pflanze 12  "_qs);
    // The trees' row moves one card on a fake clock.
    auto *scroller = before[0]->property("scroller").value<CarouselAutoScroller *>();
    // The clock is replaced before start, so the steps counted from here come from advance.
    scroller->setFakeClock(true);
    scroller->start();
    scroller->advance(4000);
    ASSERT_EQ(scroller->index(), 1);
    auto *list = before[0]->property("list").value<QQuickItem *>();
    // The list has to have moved visibly before the direction changes. Otherwise finding the new
    // row at position 0 would prove nothing.
    ASSERT_TRUE(UiHarness::waitFor([&] { return list->property("contentX").toDouble() > 0; }));
    EXPECT_FALSE(ui.screenshot(u"stats_carousels_in_garden"_qs).isEmpty());

    carousels->toggleDirection();
    ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"B-height-true"_qs) != nullptr; }));
    QQuickItem *trees = statsui::findItem(ui, u"B-height-true"_qs);
    // The old key must no longer be found, so the row was replaced and not shown beside the new
    // one.
    EXPECT_EQ(statsui::findItem(ui, u"B-height-false"_qs), nullptr);
    EXPECT_EQ(firstCaption(trees), u"Pflanze 1  "_qs);
    EXPECT_EQ(firstCaption(statsui::findItem(ui, u"S-height-true"_qs)), u"Pflanze 2  "_qs);
    auto *fresh = trees->property("scroller").value<CarouselAutoScroller *>();
    // Destruction may come a little after the row has left the scene, so it is waited for and not
    // checked at once.
    EXPECT_TRUE(UiHarness::waitFor([&] { return before[0].isNull(); })) << "the old row is gone";
    EXPECT_EQ(fresh->index(), 0);
    EXPECT_EQ(fresh->direction(), 1);
    // Index and scroll position are checked separately, since a new scroller at its first card
    // could still sit on a list that kept its old offset.
    EXPECT_EQ(trees->property("list").value<QQuickItem *>()->property("contentX").toDouble(), 0.0);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
