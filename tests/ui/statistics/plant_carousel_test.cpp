// A plant row's auto-scroll under a fake clock: a step every 4 s, the bounce at the
// ends, no step while dragged, and the 10 s pause after a card is touched.
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/statistics/carousel_auto_scroller.h"
#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/plants_carousel_switch.h"
#include "statistics_ui_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using hortana::presentation::CarouselAutoScroller;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Runs one carousel row on a clock the test moves by hand, so steps fall on exact milliseconds and
// need no real waiting. row() must succeed before offset() is used, because it fills in list.
class StatsPlantCarouselTest : public ::testing::Test
{
protected:
    // A row of `cards` cards in a window 600 wide.
    CarouselAutoScroller *row(int cards)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {600, 260}))
            return nullptr;
        QString error;
        // Component.onCompleted switches to the fake clock as soon as the row exists; from then on
        // the tests move the scroller's time with advance().
        const QByteArray qml = "import QtQuick\nimport Hortana.Statistics\n"
                               "GrowTypeCarousel { objectName: 'row'; x: 0; y: 20; width: 600; height: 208\n"
                               "  items: Array.from({length: " + QByteArray::number(cards) + "}, (_, i) => ({caption: 'Apfel ' + (i + 1),"
                               " picture: 'assets/images/fruit.png'}))\n"
                               "  Component.onCompleted: scroller.fakeClock = true }\n";
        rowItem = statsui::place(ui, qml, &error);
        EXPECT_NE(rowItem, nullptr) << error.toStdString();
        if (!rowItem)
            return nullptr;
        auto *scroller = rowItem->property("scroller").value<CarouselAutoScroller *>();
        list = rowItem->property("list").value<QQuickItem *>();
        // Ticking can start after the row is placed, so it is waited for before a test advances
        // the clock. The outcome is not checked here.
        UiHarness::waitFor([&] { return scroller->ticking(); });
        return scroller;
    }

    // Where the row stands on screen, as against lastTarget(), which is where the latest step sent
    // it.
    double offset() const { return list->property("contentX").toDouble(); }

    UiHarness ui;
    QQuickItem *rowItem = nullptr;
    QQuickItem *list = nullptr;
};

} // namespace

TEST_F(StatsPlantCarouselTest, StepsEveryFourSecondsAndBouncesAtTheEnd)
{
    // 8 cards: 8 + 8 × 140 + 7 × 12 + 8 = 1220 wide, so the extent is 620: four steps fit.
    CarouselAutoScroller *scroller = row(8);
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(scroller->ticking());
    EXPECT_EQ(offset(), 0.0);

    scroller->advance(3999);
    EXPECT_EQ(scroller->index(), 0) << "no step before 4 s";
    QList<double> targets;
    for (int i = 0; i < 7; ++i) {
        scroller->advance(i == 0 ? 1 : 4000);
        targets.append(scroller->lastTarget());
    }
    // 152, 304, 456, 608; then 760 passes the end: back from index 4.
    EXPECT_EQ(targets, (QList<double>{152, 304, 456, 608, 456, 304, 152}));
    // The target is known at once, while the view may still be on its way there, so its position
    // is waited for.
    ASSERT_TRUE(UiHarness::waitFor([&] { return offset() == 152.0; }));
    EXPECT_FALSE(ui.screenshot(u"stats_carousel_row"_qs).isEmpty());
    // 8 s are two periods, starting from index 1 on the way back: enough to turn at the start,
    // which leaves the direction at 1, forward again.
    scroller->advance(8000);
    EXPECT_EQ(scroller->lastTarget(), 152.0) << "0 is passed over: the row turns at index 0";
    EXPECT_EQ(scroller->direction(), 1);
}

TEST_F(StatsPlantCarouselTest, ARowThatFitsAlternatesWithoutMoving)
{
    // Three cards take 8 + 3 × 140 + 2 × 12 + 8 = 460 of the 600, so there is nothing to scroll.
    CarouselAutoScroller *scroller = row(3);
    ASSERT_NE(scroller, nullptr);
    QList<double> targets;
    for (int i = 0; i < 4; ++i) {
        scroller->advance(4000);
        targets.append(scroller->lastTarget());
    }
    // One step is a card and its gap, 140 + 12 = 152. Here both -152 and 152 lie outside what the
    // row can scroll, so the targets change sides while the view stays at 0.
    EXPECT_EQ(targets, (QList<double>{-152, 152, -152, 152}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return offset() == 0.0; }));
}

TEST_F(StatsPlantCarouselTest, DragAndCardTouchPauseTheRow)
{
    CarouselAutoScroller *scroller = row(8);
    ASSERT_NE(scroller, nullptr);
    scroller->setUserScrolling(true);
    // Two periods pass during the drag. They are dropped, not saved up: 4 s after the release the
    // index is 1, not 3.
    scroller->advance(8000);
    EXPECT_EQ(scroller->index(), 0) << "no step while the user drags";
    scroller->setUserScrolling(false);
    scroller->advance(4000);
    EXPECT_EQ(scroller->index(), 1);

    // A touch on a card holds the row for 10 s.
    QQuickItem *card = statsui::findItem(ui, u"carouselCard1"_qs);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ui.click(card));
    ASSERT_TRUE(scroller->pausedForOverlay());
    // 9999 + 1 ms brings the pause exactly to its end, although 10 s are longer than two periods.
    scroller->advance(9999);
    EXPECT_EQ(scroller->index(), 1);
    EXPECT_TRUE(scroller->pausedForOverlay());
    scroller->advance(1);
    EXPECT_FALSE(scroller->pausedForOverlay());
    // The next tick after the release steps on from the stored index.
    scroller->advance(4000);
    // 4 s hold one tick, so index 2 shows that the steps missed during the pause are not caught
    // up.
    EXPECT_EQ(scroller->index(), 2);

    // Autoplay off stops the ticks; on again starts the 4 s over.
    rowItem->setProperty("autoplay", false);
    EXPECT_FALSE(scroller->ticking());
    scroller->advance(20000);
    EXPECT_EQ(scroller->index(), 2);
    rowItem->setProperty("autoplay", true);
    scroller->advance(3999);
    EXPECT_EQ(scroller->index(), 2);
    scroller->advance(1);
    EXPECT_EQ(scroller->index(), 3);
}

namespace {

using hortana::presentation::PlantsCarouselSwitch;

// A plant with the two values the carousels work on here: growtype decides its row, nectar its
// place when sorted by that. The rest stays as the fixture sets it.
hortana::domain::Plant typed(qint64 id, const QString &name, const QString &growtype, qint64 nectar)
{
    return statsui::plant(id, name, [&](hortana::domain::PlantArgs &a) {
        a.growtype = growtype;
        a.nectar = nectar;
    });
}

// The rows the tile's carousel component shows.
QVariantList shownRows(const UiHarness &ui)
{
    // The recommended rows are looked for first, the garden rows second, and the first component
    // found is the answer. If neither is there the list is empty, so check its size before
    // indexing into it.
    for (const char *name : {"recommendedPlantCarousels", "gardenPlantCarousels"}) {
        if (QQuickItem *rows = statsui::findItem(ui, QString::fromLatin1(name)))
            return rows->property("source").value<QObject *>()->property("rows").toList();
    }
    return {};
}

QStringList captions(const QVariant &row)
{
    QStringList texts;
    for (const QVariant &item : row.toMap()[u"items"_qs].toList())
        texts.append(item.toMap()[u"caption"_qs].toString());
    return texts;
}

// Sets up the whole tile with a garden of its own and plays the part of the recommendation source
// through hooks. A test changes state or recommended and then calls recommendationsChanged() to
// make the tile look again; requestedFor logs the requests by garden name.
class StatsPlantsCarouselSwitchTest : public ::testing::Test
{
protected:
    PlantsCarouselSwitch *tile()
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {700, 900}))
            return nullptr;
        QString error;
        scene = statsui::place(ui,
                               "import QtQuick\nimport Hortana.Statistics\n"
                               "Rectangle { color: 'white'; width: 700; height: 900\n"
                               "  property alias garden: tile.garden\n"
                               "  property alias carousels: tile.carousels\n"
                               "  PlantsCarouselSwitchTile { id: tile; x: 10; y: 10; width: 680 }\n"
                               "}\n",
                               &error);
        EXPECT_NE(scene, nullptr) << error.toStdString();
        if (!scene)
            return nullptr;
        const auto gardenPlant = [](qint64 id, const QString &name, const QString &type, qint64 copies,
                                    const QString &variant) {
            return statsui::gardenPlant(id, typed(id, name, type, id), [&](auto &f) {
                f.copies = copies;
                if (!variant.isEmpty())
                    f.variant = variant;
            });
        };
        // Parented to the scene, the handle is deleted together with it. Two of the three plants
        // are apple entries of one growth type, which makes two rows.
        auto *handle = new hortana::presentation::GardenHandle(
            statsui::garden({gardenPlant(1, u"Apfel"_qs, u"B"_qs, 1, {}),
                             gardenPlant(2, u"Apfel"_qs, u"B"_qs, 3, u"Boskoop"_qs),
                             gardenPlant(3, u"Johannisbeere"_qs, u"S"_qs, 2, {})}),
            scene);
        scene->setProperty("garden", QVariant::fromValue<QObject *>(handle));
        auto *carousels = scene->property("carousels").value<PlantsCarouselSwitch *>();
        PlantsCarouselSwitch::Hooks hooks;
        hooks.preferences = store;
        // The lambdas read the fixture's members on each call, so a later change to them is seen
        // without setting the hooks again.
        hooks.recommendedState = [this] { return state; };
        hooks.recommendedPlants = [this] { return recommended; };
        hooks.requestRecommendations = [this](const hortana::domain::Garden &garden) {
            requestedFor.append(garden.fields().name);
        };
        carousels->setHooks(hooks);
        return carousels;
    }

    QTemporaryDir dir;
    // Members are built in the order declared: dir has to come before store, whose path lies
    // inside it.
    std::shared_ptr<hortana::infrastructure::KeyValueStore> store =
        std::make_shared<hortana::infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
    QString state = u"LOADING"_qs;
    QList<hortana::domain::Plant> recommended;
    QStringList requestedFor;
    // Destroyed before the members above, which the hooks reach through the fixture.
    UiHarness ui;
    QQuickItem *scene = nullptr;
};

} // namespace

TEST_F(StatsPlantsCarouselSwitchTest, RecommendedRowsFollowTheListsStateAndGrowthTypes)
{
    PlantsCarouselSwitch *carousels = tile();
    ASSERT_NE(carousels, nullptr);
    EXPECT_TRUE(carousels->autoplay()) << "no stored flag: autoplay is on";
    // The request may come some time after the garden is set, so it is waited for; the log then
    // holds one name, one request.
    ASSERT_TRUE(UiHarness::waitFor([&] { return carousels->recommendationsRequested(); }));
    EXPECT_EQ(requestedFor, QStringList{u"Mein Garten"_qs});
    QQuickItem *content = statsui::findItem(ui, u"carouselContent"_qs);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->height(), 200.0) << "loading";

    // "B" and "b" share a row but add 250 each; "X" has no row but still adds 250.
    state = u"SUCCESS"_qs;
    recommended = {typed(11, u"Walnuss"_qs, u"B"_qs, 1), typed(12, u"Linde"_qs, u"B"_qs, 5),
                   typed(13, u"Hasel"_qs, u"s"_qs, 2), typed(14, u"Birke"_qs, u"b"_qs, 3),
                   typed(15, u"Seerose"_qs, u"X"_qs, 4)};
    carousels->recommendationsChanged();
    // Four spellings occur, B, s, b and X: 4 × 250 = 1000. Walnuss and Linde share "B" and count
    // once.
    EXPECT_EQ(carousels->contentHeight(), 1000);
    EXPECT_EQ(content->height(), 1000.0);
    QVariantList rows = shownRows(ui);
    ASSERT_EQ(rows.size(), 2);
    // The key joins the growth type, the sort and whether it is ascending, so a new sort or
    // direction gives the row a new key.
    EXPECT_EQ(rows[0].toMap()[u"key"_qs].toString(), u"B-overall-false"_qs);
    EXPECT_EQ(rows[0].toMap()[u"titleKey"_qs].toString(), u"tAPPEARANCE_B"_qs);
    EXPECT_EQ(rows[1].toMap()[u"growType"_qs].toString(), u"S"_qs);
    EXPECT_EQ(rows[1].toMap()[u"startDelay"_qs].toInt(), 300);
    EXPECT_EQ(captions(rows[1]), QStringList{u"Hasel"_qs});

    // Sorted by nectar, highest first, then the other way round.
    ASSERT_TRUE(ui.click(u"carouselSortLabel"_qs));
    QObject *sheet = ui.object(u"carouselSortSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_FALSE(ui.screenshot(u"stats_carousel_sort_sheet"_qs).isEmpty());
    QQuickItem *nectar = statsui::findItem(ui, u"carouselSortOption9"_qs);
    ASSERT_NE(nectar, nullptr);
    ASSERT_TRUE(ui.click(nectar));
    // Let the sheet go first, so the next click reaches the tile rather than the sheet.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(carousels->sortCategory(), 9);
    rows = shownRows(ui);
    EXPECT_EQ(rows[0].toMap()[u"key"_qs].toString(), u"B-nectar-false"_qs);
    // Nectar 5, 3 and 1. Birke, typed "b", is sorted in among the "B" plants.
    EXPECT_EQ(captions(rows[0]), (QStringList{u"Linde"_qs, u"Birke"_qs, u"Walnuss"_qs}));
    ASSERT_TRUE(ui.click(u"carouselSortDirection"_qs));
    rows = shownRows(ui);
    EXPECT_EQ(rows[0].toMap()[u"key"_qs].toString(), u"B-nectar-true"_qs);
    EXPECT_EQ(captions(rows[0]), (QStringList{u"Walnuss"_qs, u"Birke"_qs, u"Linde"_qs}));
    EXPECT_FALSE(ui.screenshot(u"stats_carousel_recommended"_qs).isEmpty());

    // Success with nothing in it keeps 200 for a message, while a failure folds the area to 0.
    state = u"SUCCESS"_qs;
    recommended.clear();
    carousels->recommendationsChanged();
    EXPECT_EQ(content->height(), 200.0);
    EXPECT_TRUE(statsui::findItem(ui, u"carouselNoRecommended"_qs)->isVisible());
    state = u"FAILURE"_qs;
    carousels->recommendationsChanged();
    EXPECT_EQ(content->height(), 0.0);
    // Asked once in the tile's life, also across mode switches.
    carousels->setMode(u"ingarden"_qs);
    carousels->setMode(u"recommended"_qs);
    // Even a direct call adds no second request: the log still holds the one from the start.
    carousels->requestRecommendations();
    EXPECT_EQ(requestedFor.size(), 1);
}

TEST_F(StatsPlantsCarouselSwitchTest, InGardenCaptionsAndARememberedPause)
{
    PlantsCarouselSwitch *carousels = tile();
    ASSERT_NE(carousels, nullptr);
    ASSERT_TRUE(ui.click(u"carouselInGarden"_qs));
    EXPECT_EQ(carousels->mode(), u"ingarden"_qs);
    const QVariantList rows = shownRows(ui);
    ASSERT_EQ(rows.size(), 2);
    // Name, blank, variant part, blank, copies part (which starts with its own blank).
    EXPECT_EQ(captions(rows[0]), (QStringList{u"Apfel  "_qs, u"Apfel (Boskoop)  (3x)"_qs}));
    // With no variant the two blanks meet the one in " (2x)", giving three.
    EXPECT_EQ(captions(rows[1]), QStringList{u"Johannisbeere   (2x)"_qs});
    EXPECT_EQ(carousels->contentHeight(), 500);
    // The row items may appear later than the data shownRows() reads, and the search for scrollers
    // below needs both rows.
    ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"carouselRow_S"_qs) != nullptr; }));
    EXPECT_FALSE(ui.screenshot(u"stats_carousel_in_garden"_qs).isEmpty());

    ASSERT_TRUE(ui.click(u"carouselAutoplay"_qs));
    EXPECT_FALSE(carousels->autoplay());
    EXPECT_EQ(store->getBool(QString::fromLatin1(PlantsCarouselSwitch::autoplayKey)), false);
    // The rows hold still.
    QList<CarouselAutoScroller *> scrollers;
    // Walks the item tree level by level from the scene. An item without a scroller property
    // yields null and is passed over.
    QList<QQuickItem *> pending{scene};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (auto *scroller = item->property("scroller").value<CarouselAutoScroller *>())
            scrollers.append(scroller);
        pending.append(item->childItems());
    }
    // One scroller per row; the count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(scrollers.size(), 2);
    for (CarouselAutoScroller *scroller : scrollers)
        EXPECT_FALSE(scroller->ticking());

    // A new tile starts paused.
    PlantsCarouselSwitch fresh;
    // Only the preferences hook is set, so the paused state can come from nowhere but the store.
    PlantsCarouselSwitch::Hooks hooks;
    hooks.preferences = store;
    fresh.setHooks(hooks);
    EXPECT_FALSE(fresh.autoplay());
}
