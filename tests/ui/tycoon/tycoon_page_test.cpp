// The tycoon page under Xvfb over a seeded pool: the start, a house refused and then placed
// by taps and the phase button, ten picks and no eleventh, the picks placed to the harvest,
// a pick missing from the pool, an empty pool's way out, the controls of a wide and a tall
// window, the pool cards' long names, and the map's wheel, drag and pinch.
#include "app/router/app_router.h"
#include "domain/tycoon/tycoon_rules.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/tycoon/tycoon_session.h"
#include "presentation/tycoon/tycoon_view_transform.h"
#include "services/tycoon/tycoon_map_geometry.h"
#include "support/fake_tycoon_pool.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QNativeGestureEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace hortana;
using domain::tycoon::TileBiome;
using domain::tycoon::TileCoord;
using domain::tycoon::TycoonPhase;
using presentation::TycoonSession;
using presentation::TycoonViewTransform;
using test::UiHarness;

namespace {

// Fifteen one-tile trees and shrubs that grow on any plantable ground.
QList<domain::Plant> roundPlants(int count = 15)
{
    QList<domain::Plant> plants;
    for (int id = 1; id <= count; ++id)
        plants.append(test::anywherePlant(id, 1.0, id % 3 ? "B" : "S"));
    return plants;
}

class TycoonPageTest : public ::testing::Test
{
protected:
    void SetUp() override { install(roundPlants()); }
    void TearDown() override { TycoonSession::install(std::nullopt); }

    void install(QList<domain::Plant> plants)
    {
        pool = std::make_shared<test::FakeTycoonPool>(std::move(plants));
        TycoonSession::install(TycoonSession::Backend{pool, 5u});
    }

    struct Page
    {
        TycoonSession *session = nullptr;
        TycoonViewTransform *view = nullptr;
    };

    static Page open(UiHarness &ui, QSize size)
    {
        EXPECT_TRUE(ui.loadPage(u"Hortana.Tycoon"_qs, u"TycoonStartPage"_qs, {}, size))
            << ui.errors().join(u'\n').toStdString();
        Page page{qobject_cast<TycoonSession *>(ui.object(u"tycoonSession"_qs)),
                  qobject_cast<TycoonViewTransform *>(ui.object(u"tycoonView"_qs))};
        EXPECT_TRUE(page.session && page.view);
        EXPECT_TRUE(UiHarness::waitFor([&] { return page.view && page.view->side() > 0; }));
        return page;
    }

    // The page in a wide window, once its map shows the terrain.
    static Page openMap(UiHarness &ui)
    {
        const Page page = open(ui, {1280, 800});
        EXPECT_TRUE(page.session && UiHarness::waitFor([&] { return page.session->hasTerrain(); }));
        return page;
    }

    static bool shown(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible() && item->opacity() > 0;
    }
    static QString text(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property("text").toString() : QString();
    }

    // Shows tile (x, y) in the middle of the map at 4× and taps it there.
    static void tapTile(UiHarness &ui, const Page &page, TileCoord tile)
    {
        page.view->centreOnTile(tile.x, tile.y, 4);
        QQuickItem *area = ui.item(u"tycoonMapArea"_qs);
        ASSERT_TRUE(area);
        UiHarness::waitForFrames(ui.window(), 2);
        const QPointF middle = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
        QTest::mouseClick(ui.window(), Qt::LeftButton, {}, middle.toPoint(), UiHarness::newTapDelay());
    }

    // A house anchor the ground takes (or refuses), by a search of the map.
    static std::optional<TileCoord> houseAnchor(const TycoonSession &session, bool takes)
    {
        const auto &state = session.state();
        const domain::tycoon::PlaceHouse place;
        for (int y = 10; y < 90; ++y) {
            for (int x = 10; x < 90; ++x) {
                const auto placed = place.call({*state.game, *state.terrain, x, y});
                if (std::holds_alternative<domain::tycoon::TycoonErr>(placed) != takes)
                    return TileCoord{x, y};
            }
        }
        return std::nullopt;
    }

    // A free tile on which a one-tile plant of the pool grows.
    static std::optional<TileCoord> plantSpot(const TycoonSession &session)
    {
        const auto &state = session.state();
        const auto plant = state.currentPlantToPlace();
        if (!plant)
            return std::nullopt;
        for (int y = 10; y < 90; ++y) {
            for (int x = 10; x < 90; ++x) {
                if (!domain::tycoon::plantFitsTile(*plant, state.terrain->at(x, y)))
                    continue;
                const bool taken = std::any_of(state.game->plants.begin(), state.game->plants.end(), [&](const auto &p) {
                    return p.footprintIndices().contains(x + 100 * y);
                });
                const bool house = x >= *state.game->houseAnchorX && x < *state.game->houseAnchorX + 4
                                   && y >= *state.game->houseAnchorY && y < *state.game->houseAnchorY + 4;
                if (!taken && !house)
                    return TileCoord{x, y};
            }
        }
        return std::nullopt;
    }

    static void startGame(UiHarness &ui, const Page &page)
    {
        ASSERT_TRUE(ui.click(u"tycoonPhaseButton"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->phase() == u"placingHouse"; }));
        // The start zooms to 4× on the middle of the map.
        ASSERT_TRUE(UiHarness::waitFor([&] { return std::abs(page.view->scale() - 4) < 1e-3; }));
    }

    static void placeHouse(UiHarness &ui, const Page &page)
    {
        const auto anchor = houseAnchor(*page.session, true);
        ASSERT_TRUE(anchor);
        // The tapped tile is the house's second column and row.
        tapTile(ui, page, {anchor->x + 1, anchor->y + 1});
        ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->hover() == QPoint(anchor->x, anchor->y); }));
        ASSERT_TRUE(ui.click(u"tycoonPhaseButton"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->phase() == u"choosingPlants"; }));
    }

    // Clicks the pool's card `index`, scrolled into the sheet first.
    static bool clickCard(UiHarness &ui, int index)
    {
        QQuickItem *grid = ui.item(u"tycoonPickerGrid"_qs);
        if (!grid)
            return false;
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 2 /* Contain */));
        UiHarness::waitForFrames(ui.window(), 2);
        return ui.click(u"tycoonPoolCard"_qs + QString::number(index));
    }

    std::shared_ptr<test::FakeTycoonPool> pool;
};

TEST_F(TycoonPageTest, TheHouseIsRefusedOnBadGroundThenPlacedAndTheButtonWaitsForATap)
{
    UiHarness ui;
    const Page page = open(ui, {1280, 800});
    ASSERT_TRUE(page.session);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->hasTerrain(); }));
    EXPECT_TRUE(shown(ui, u"tycoonClimateBar"_qs));
    EXPECT_EQ(text(ui, u"tycoonSeed"_qs), u"seed: 42"_qs);
    EXPECT_FALSE(shown(ui, u"tycoonHintBanner"_qs)) << "no hint while the climate is picked";
    ui.screenshot(u"tycoon/picking_climate_wide"_qs);

    // The textures arrive without any other change and are painted; a toggle paints again.
    QQuickItem *terrain = ui.item(u"tycoonTerrain"_qs);
    ASSERT_TRUE(terrain);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->texturesReady(); }));
    const int painted = terrain->property("paints").toInt();
    ASSERT_TRUE(ui.click(u"tycoonToggleShading"_qs));
    EXPECT_FALSE(page.session->showHillShading());
    EXPECT_TRUE(UiHarness::waitFor([&] { return terrain->property("paints").toInt() > painted; }));
    ASSERT_TRUE(ui.click(u"tycoonToggleShading"_qs));
    EXPECT_TRUE(page.session->showHillShading());

    // A new map: the next seed.
    ASSERT_TRUE(ui.click(u"tycoonNewMap"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return text(ui, u"tycoonSeed"_qs) == u"seed: 43"_qs; }));

    startGame(ui, page);
    EXPECT_FALSE(shown(ui, u"tycoonClimateBar"_qs));
    EXPECT_FALSE(shown(ui, u"tycoonNewMap"_qs));
    QQuickItem *cta = ui.item(u"tycoonPhaseButton"_qs);
    ASSERT_TRUE(cta);
    EXPECT_TRUE(cta->isVisible());
    EXPECT_FALSE(cta->isEnabled()) << "grey until the first tap on the map";
    EXPECT_EQ(text(ui, u"tycoonHintText"_qs), u"Tap the map where your house should stand, then confirm."_qs);
    ui.screenshot(u"tycoon/placing_house_wide"_qs);

    // A house on ground that does not carry it: the reason replaces the hint.
    const auto refused = houseAnchor(*page.session, false);
    ASSERT_TRUE(refused);
    tapTile(ui, page, {refused->x + 1, refused->y + 1});
    ASSERT_TRUE(UiHarness::waitFor([&] { return cta->isEnabled(); }));
    ASSERT_TRUE(ui.click(cta));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"tycoonHintError"_qs); }));
    EXPECT_FALSE(page.session->lastError().isEmpty());
    EXPECT_EQ(page.session->phase(), u"placingHouse"_qs);
    ui.screenshot(u"tycoon/house_refused_wide"_qs);
    // The next action (another tap) brings the hint back.
    placeHouse(ui, page);
    EXPECT_TRUE(page.session->lastError().isEmpty());
    EXPECT_TRUE(page.session->hasHouse());
    // The picker is open and the phase button gone.
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"tycoonPickerSheet"_qs); }));
    EXPECT_FALSE(shown(ui, u"tycoonPhaseButton"_qs));
    EXPECT_EQ(text(ui, u"tycoonPickedCount"_qs), u"0 / 10"_qs);
    EXPECT_FALSE(ui.item(u"tycoonConfirmPicks"_qs)->isEnabled());
    ui.screenshot(u"tycoon/choosing_plants_wide"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(TycoonPageTest, TenPicksFillTheCountAndTheirPlacingEndsInTheHarvest)
{
    UiHarness ui;
    const Page page = open(ui, {900, 1200});
    ASSERT_TRUE(page.session);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->hasTerrain(); }));
    startGame(ui, page);
    placeHouse(ui, page);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"tycoonPickerSheet"_qs); }));
    ASSERT_EQ(page.session->pool().size(), 15);

    QQuickItem *count = ui.item(u"tycoonPickedCount"_qs);
    ASSERT_TRUE(count);
    const QColor muted = count->property("color").value<QColor>();
    for (int index = 0; index < 10; ++index)
        ASSERT_TRUE(clickCard(ui, index)) << index;
    EXPECT_TRUE(UiHarness::waitFor([&] { return text(ui, u"tycoonPickedCount"_qs) == u"10 / 10"_qs; }));
    EXPECT_NE(count->property("color").value<QColor>(), muted) << "ten picks show the count in the primary colour";
    ui.screenshot(u"tycoon/ten_picks_tall"_qs);
    // An eleventh changes nothing.
    ASSERT_TRUE(clickCard(ui, 12));
    UiHarness::waitForFrames(ui.window(), 2);
    EXPECT_EQ(text(ui, u"tycoonPickedCount"_qs), u"10 / 10"_qs);
    EXPECT_FALSE(page.session->pool().at(12).toMap().value(u"picked"_qs).toBool());
    // Unpicking all but two, then the confirm.
    for (int index = 2; index < 10; ++index)
        ASSERT_TRUE(clickCard(ui, index)) << index;
    EXPECT_TRUE(UiHarness::waitFor([&] { return text(ui, u"tycoonPickedCount"_qs) == u"2 / 10"_qs; }));
    ASSERT_TRUE(ui.click(u"tycoonConfirmPicks"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->phase() == u"placingPlants"; }));
    EXPECT_FALSE(shown(ui, u"tycoonPickerSheet"_qs));
    EXPECT_TRUE(shown(ui, u"tycoonPlantPanel"_qs));
    EXPECT_EQ(page.session->placingIndex(), 0);

    // The second pick chosen by a tap, planted by a tap on the map and the phase button.
    ASSERT_TRUE(ui.click(u"tycoonPick1"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->placingIndex() == 1; }));
    QQuickItem *cta = ui.item(u"tycoonPhaseButton"_qs);
    EXPECT_FALSE(cta->isEnabled()) << "no tile yet";
    auto spot = plantSpot(*page.session);
    ASSERT_TRUE(spot);
    tapTile(ui, page, *spot);
    ASSERT_TRUE(UiHarness::waitFor([&] { return cta->isEnabled(); }));
    ui.screenshot(u"tycoon/placing_plants_tall"_qs);
    ASSERT_TRUE(ui.click(cta));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->placingIndex() == 0; }));
    EXPECT_TRUE(page.session->picks().at(1).toMap().value(u"placed"_qs).toBool());
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"tycoonPick1"_qs)->opacity() < 0.5; }));

    // The first one carried onto the map after a long press and let go there.
    spot = plantSpot(*page.session);
    ASSERT_TRUE(spot);
    page.view->centreOnTile(spot->x, spot->y, 4);
    UiHarness::waitForFrames(ui.window(), 2);
    QQuickItem *card = ui.item(u"tycoonPick0"_qs);
    QQuickItem *area = ui.item(u"tycoonMapArea"_qs);
    const QPoint from = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
    const QPoint to = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, from, UiHarness::newTapDelay());
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"tycoonDragMarker"_qs); }, 5000));
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(ui.window(), from + (to - from) * step / 10, 20);
    EXPECT_TRUE(UiHarness::waitFor([&] { return page.session->hover() == QPoint(spot->x, spot->y); }))
        << "the square previews under the pointer";
    EXPECT_LT(card->opacity(), 0.5) << "the carried card stands faded";
    ui.screenshot(u"tycoon/carrying_plant_tall"_qs);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, to, 20);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->phase() == u"harvesting"; }));
    EXPECT_FALSE(shown(ui, u"tycoonDragMarker"_qs));
    EXPECT_FALSE(shown(ui, u"tycoonPhaseButton"_qs));
    EXPECT_EQ(text(ui, u"tycoonHintText"_qs), u"All picks are planted. Time to harvest!"_qs);
    ui.screenshot(u"tycoon/harvesting_tall"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(TycoonPageTest, APickMissingFromThePoolLeavesAnEmptySlot)
{
    UiHarness ui;
    const Page page = open(ui, {1280, 800});
    ASSERT_TRUE(page.session);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->hasTerrain(); }));
    startGame(ui, page);
    placeHouse(ui, page);
    ASSERT_TRUE(clickCard(ui, 0));
    // An id the round's pool does not hold.
    page.session->togglePlantChoice(999);
    ASSERT_TRUE(clickCard(ui, 1));
    ASSERT_TRUE(ui.click(u"tycoonConfirmPicks"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->phase() == u"placingPlants"; }));
    const QVariantList picks = page.session->picks();
    ASSERT_EQ(picks.size(), 3);
    EXPECT_FALSE(picks[0].toMap().value(u"empty"_qs).toBool());
    EXPECT_TRUE(picks[1].toMap().value(u"empty"_qs).toBool());
    EXPECT_FALSE(picks[2].toMap().value(u"empty"_qs).toBool());
    QQuickItem *touch = ui.item(u"tycoonPickTouch1"_qs);
    ASSERT_TRUE(touch);
    // A mouse area's own flag, which takes its clicks away.
    EXPECT_FALSE(touch->property("enabled").toBool()) << "an empty slot takes no tap";
    ui.screenshot(u"tycoon/empty_slot_wide"_qs);
}

TEST_F(TycoonPageTest, AWideAndATallWindowPlaceTheZoomButtonsAndThePlantPanel)
{
    struct Case
    {
        const char *label;
        QSize size;
        double zoomFromBottom;
        bool column;
    };
    const Case cases[] = {{"wide", {1280, 800}, 24, true}, {"tall", {600, 1000}, 160, false}};
    for (const Case &c : cases) {
        UiHarness ui;
        const Page page = open(ui, c.size);
        ASSERT_TRUE(page.session);
        ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->hasTerrain(); }));
        QQuickItem *zoomOut = ui.item(u"tycoonZoomOut"_qs);
        ASSERT_TRUE(zoomOut);
        const QPointF bottom = zoomOut->mapToScene(QPointF(0, zoomOut->height()));
        EXPECT_NEAR(c.size.height() - bottom.y(), c.zoomFromBottom, 0.5) << c.label;
        // The zoom buttons zoom about the middle of the map.
        const double before = page.view->scale();
        ASSERT_TRUE(ui.click(u"tycoonZoomIn"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return std::abs(page.view->scale() - before * 1.5) < 1e-3; })) << c.label;
        ASSERT_TRUE(ui.click(u"tycoonZoomOut"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return std::abs(page.view->scale() - before) < 1e-3; })) << c.label;

        startGame(ui, page);
        placeHouse(ui, page);
        ASSERT_TRUE(clickCard(ui, 0)) << c.label;
        ASSERT_TRUE(ui.click(u"tycoonConfirmPicks"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->phase() == u"placingPlants"; }));
        QQuickItem *panel = ui.item(u"tycoonPlantPanel"_qs);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(UiHarness::waitFor([&] { return panel->isVisible(); }));
        if (c.column) {
            EXPECT_EQ(panel->width(), 88) << c.label;
            EXPECT_NEAR(panel->mapToScene(QPointF(panel->width(), 0)).x(), c.size.width() - 12, 0.5);
        } else {
            EXPECT_EQ(panel->height(), 76) << c.label;
            EXPECT_NEAR(panel->width(), c.size.width() - 24, 0.5);
            EXPECT_NEAR(c.size.height() - panel->mapToScene(QPointF(0, panel->height())).y(), 80, 0.5);
        }
        // Nothing of the panel lies under the mini map or the zoom buttons.
        const QRectF panelRect = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        for (const QString &name : {u"tycoonMiniMap"_qs, u"tycoonZoomIn"_qs, u"tycoonZoomOut"_qs}) {
            QQuickItem *other = ui.item(name);
            EXPECT_FALSE(panelRect.intersects(other->mapRectToScene(QRectF(0, 0, other->width(), other->height()))))
                << c.label << " " << name.toStdString();
        }
        ui.screenshot(u"tycoon/plant_panel_"_qs + QString::fromLatin1(c.label));
    }
}

// A name of two lines leaves the card's badge row inside the card, and the pictures of a row
// stay alike, in a phone's narrow window and in a wide one.
TEST_F(TycoonPageTest, ALongNameKeepsTheCardsBadgeInside)
{
    QList<domain::Plant> plants = roundPlants(5);
    plants[0] = test::anywherePlant(1, 1.0, "B", u"Japanese Persimmon Tree from Kyoto"_qs);
    install(plants);
    for (const QSize size : {QSize(420, 800), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        UiHarness ui;
        const Page page = open(ui, size);
        ASSERT_TRUE(page.session);
        ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->hasTerrain(); }));
        startGame(ui, page);
        placeHouse(ui, page);
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"tycoonPoolCard1"_qs); }));
        // The part of card `index` named `name`, in the card's own coordinates.
        const auto partOf = [&](int index, const QString &name) -> std::pair<QQuickItem *, QRectF> {
            QQuickItem *card = ui.item(u"tycoonPoolCard%1"_qs.arg(index));
            for (QQuickItem *item : ui.items(name)) {
                if (card && card->isAncestorOf(item))
                    return {item, item->mapRectToItem(card, QRectF(0, 0, item->width(), item->height()))};
            }
            return {nullptr, {}};
        };
        // The round's order is drawn at random: every card is looked at.
        int longNames = 0;
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE(index);
            ASSERT_TRUE(UiHarness::waitFor([&] { return partOf(index, u"tycoonGrowtype"_qs).first; }));
            const double cardHeight = ui.item(u"tycoonPoolCard%1"_qs.arg(index))->height();
            const auto [label, name] = partOf(index, u"tycoonCardName"_qs);
            const QRectF badge = partOf(index, u"tycoonGrowtype"_qs).second;
            ASSERT_TRUE(label);
            EXPECT_LE(label->property("contentHeight").toReal(), name.height() + 0.5) << "the name is cut";
            EXPECT_LE(name.bottom(), badge.top() + 0.5) << "the name runs into the badge";
            EXPECT_GE(badge.top(), 0);
            EXPECT_LE(badge.bottom(), cardHeight) << "the badge is cut off by the card";
            if (label->property("text").toString().startsWith(u"Japanese")) {
                ++longNames;
                EXPECT_EQ(label->property("lineCount").toInt(), 2);
            }
            // The pictures have one height, whatever the length of the names.
            EXPECT_NEAR(partOf(index, u"tycoonPlantFlower"_qs).second.center().y(),
                        partOf(0, u"tycoonPlantFlower"_qs).second.center().y(), 0.5);
        }
        EXPECT_EQ(longNames, 1);
        ui.screenshot(u"tycoon/long_name_%1"_qs.arg(size.width()));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(TycoonPageTest, AnEmptyPoolOffersAWayOutOfTheGame)
{
    install({});
    app::AppRouter router{app::AuthGuard([] { return true; })};
    presentation::NavigationDestinations::useRouter(&router);
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    ASSERT_TRUE(router.navigate(u"TycoonStartRoute"_qs, {})) << router.lastError().toStdString();
    {
        UiHarness ui;
        const Page page = open(ui, {600, 1000});
        ASSERT_TRUE(page.session);
        ASSERT_TRUE(UiHarness::waitFor([&] { return page.session->hasTerrain(); }));
        startGame(ui, page);
        placeHouse(ui, page);
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"tycoonPickerEmpty"_qs); }));
        EXPECT_FALSE(ui.item(u"tycoonConfirmPicks"_qs)->isEnabled());
        ui.screenshot(u"tycoon/empty_pool_tall"_qs);
        ASSERT_TRUE(ui.click(u"tycoonLeaveGame"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"HomeRoute"; }))
            << router.topRouteName().toStdString();
    }
    presentation::NavigationDestinations::useRouter(nullptr);
}

TEST_F(TycoonPageTest, TheWheelZoomsAboutThePointerAndADragPansTheMap)
{
    UiHarness ui;
    const Page page = openMap(ui);
    QQuickItem *area = ui.item(u"tycoonMapArea"_qs);
    ASSERT_TRUE(page.session && area);
    // A point right of and below the middle of the map.
    const QPointF inSquare(area->width() * 0.7, area->height() * 0.6);
    const QPointF before = page.view->toMap(inSquare);
    const QPointF at = area->mapToScene(inSquare);
    QWheelEvent wheel(at, ui.window()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(ui.window(), &wheel);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page.view->scale() > 1.2; }));
    const QPointF after = page.view->toMap(inSquare);
    EXPECT_NEAR(after.x(), before.x(), 0.5) << "the map point under the pointer stays there";
    EXPECT_NEAR(after.y(), before.y(), 0.5);

    // A drag moves the map with the hand.
    const QMatrix4x4 start = page.view->matrix();
    const QPoint from = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, from, UiHarness::newTapDelay());
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(ui.window(), from - QPoint(10 * step, 5 * step), 16);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, from - QPoint(80, 40), 16);
    // By the hand's way, up to the margin the map may be pushed past its edges.
    const QMatrix4x4 moved = services::TycoonMapGeometry::keptInBounds(
        services::TycoonMapGeometry::pannedBy(start, -80, -40), area->width());
    EXPECT_TRUE(UiHarness::waitFor([&] { return std::abs(page.view->matrix()(0, 3) - moved(0, 3)) < 1; }))
        << page.view->matrix()(0, 3) << " for " << moved(0, 3);
    EXPECT_NEAR(page.view->matrix()(1, 3), moved(1, 3), 1);
    EXPECT_NEAR(page.view->scale(), services::TycoonMapGeometry::scaleOf(start), 1e-4) << "a pan keeps the zoom";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Two fingers zoom the map by the change of their distance about the point between them,
// which keeps showing the same map point; a pinch keeps to the scale range.
TEST_F(TycoonPageTest, APinchZoomsAboutThePointBetweenTheFingers)
{
    UiHarness ui;
    const Page page = openMap(ui);
    QQuickItem *area = ui.item(u"tycoonMapArea"_qs);
    ASSERT_TRUE(page.session && area);
    // The test owns the device it makes.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    const auto pinch = [&](QPointF middle, double fromHalf, double toHalf) {
        const QPointF centre = area->mapToScene(middle);
        const auto at = [&](double dx) { return (centre + QPointF(dx, 0)).toPoint(); };
        QTest::touchEvent(ui.window(), device.get()).press(0, at(-fromHalf)).press(1, at(fromHalf));
        for (int step = 1; step <= 10; ++step) {
            const double half = fromHalf + (toHalf - fromHalf) * step / 10;
            QTest::touchEvent(ui.window(), device.get()).move(0, at(-half)).move(1, at(half));
        }
        QTest::touchEvent(ui.window(), device.get()).release(0, at(-toHalf)).release(1, at(toHalf));
    };

    // Left of and above the middle of the map, so a zoom about the middle would move it. A
    // pinch takes hold once the fingers have moved a little; from there the map follows their
    // distance. Apart, then together again: the second pinch starts from the zoom the first
    // one left and goes the fingers' way, never first jumping by what the pinch before it did.
    const QPointF middle(area->width() * 0.35, area->height() * 0.4);
    const QPointF under = page.view->toMap(middle);
    struct Case
    {
        double fromHalf;
        double toHalf;
    };
    for (const Case c : {Case{60, 180}, Case{120, 80}}) {
        SCOPED_TRACE(c.toHalf);
        const double before = page.view->scale();
        const double ratio = c.toHalf / c.fromHalf;
        pinch(middle, c.fromHalf, c.toHalf);
        ASSERT_TRUE(UiHarness::waitFor([&] { return std::abs(page.view->scale() - before) > 0.05 * before; }))
            << page.view->scale();
        const double factor = page.view->scale() / before;
        EXPECT_GE(factor, std::min(ratio, 1.0) - 0.001) << "no farther than the fingers' way";
        EXPECT_LE(factor, std::max(ratio, 1.0) + 0.001) << "no nearer than the fingers' way";
        const QPointF still = page.view->toMap(middle);
        EXPECT_NEAR(still.x(), under.x(), 0.5) << "the map point between the fingers stays there";
        EXPECT_NEAR(still.y(), under.y(), 0.5);
    }

    // Fingers pinched together far beyond the smallest scale stop there.
    pinch(QPointF(area->width() / 2, area->height() / 2), 300, 20);
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return std::abs(page.view->scale() - services::TycoonMapGeometry::kMinScale) < 1e-3;
    })) << page.view->scale();
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// A desktop's touchpad pinch (the platform's zoom gesture) zooms about the pointer the same
// way, each pinch from the zoom the one before left.
TEST_F(TycoonPageTest, ATouchpadPinchZoomsAboutThePointer)
{
    UiHarness ui;
    const Page page = openMap(ui);
    QQuickItem *area = ui.item(u"tycoonMapArea"_qs);
    ASSERT_TRUE(page.session && area);
    const std::unique_ptr<QPointingDevice> touchpad(QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad));
    const QPointF middle(area->width() * 0.35, area->height() * 0.4);
    const QPointF under = page.view->toMap(middle);
    const QPointF scene = area->mapToScene(middle);
    const QPointF global = ui.window()->mapToGlobal(scene);
    // A pinch of `steps` zoom steps of `value` each (the change of the fingers' distance).
    const auto gesture = [&](double value, int steps) {
        const auto send = [&](Qt::NativeGestureType type, double v) {
            QNativeGestureEvent event(type, touchpad.get(), 2, scene, scene, global, v, QPointF());
            QCoreApplication::sendEvent(ui.window(), &event);
        };
        send(Qt::BeginNativeGesture, 0);
        for (int step = 0; step < steps; ++step)
            send(Qt::ZoomNativeGesture, value);
        send(Qt::EndNativeGesture, 0);
    };

    struct Case
    {
        double value;
        int steps;
    };
    for (const Case c : {Case{0.1, 5}, Case{-0.05, 4}}) {
        SCOPED_TRACE(c.value);
        const double before = page.view->scale();
        gesture(c.value, c.steps);
        const double expected = before * std::pow(1 + c.value, c.steps);
        EXPECT_TRUE(UiHarness::waitFor([&] { return std::abs(page.view->scale() - expected) < 0.01 * expected; }))
            << page.view->scale() << " for " << expected;
        const QPointF still = page.view->toMap(middle);
        EXPECT_NEAR(still.x(), under.x(), 0.5) << "the map point under the pointer stays there";
        EXPECT_NEAR(still.y(), under.y(), 0.5);
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

} // namespace
