// The tycoon game as an administrator plays it: the hub's tycoon tile opens the map, a
// climate and a new map are chosen and the game started, the house is set by a tap on
// ground that carries it and confirmed, three plants of the round that grow round the house
// are picked, the first is carried onto the map after a long press and the others are tapped
// into place, until the harvest. Which ground carries the house and which plants grow where
// the journey reads off the game's own rules over the same map and the cloud's catalogue.
#include "journeys/journey_fixture.h"

#include "application/tycoon/tycoon_game_cubit.h"
#include "domain/plant/plant.h"
#include "domain/tycoon/terrain_generator.h"
#include "domain/tycoon/tycoon_rules.h"
#include "services/tycoon/tycoon_map_geometry.h"

#include <QMultiHash>
#include <QQuickItem>

#include <algorithm>

namespace domain = hortana::domain;
namespace tycoon = hortana::domain::tycoon;
using hortana::services::TycoonMapGeometry;
using hortana::test::Journey;
using hortana::test::JourneyWidth;
using hortana::test::UiHarness;

namespace {

// The map the journey plays on: the temperate zone's third map, as the game makes it.
constexpr int kMapSeed = 44;

const tycoon::TerrainGrid &journeyTerrain()
{
    static const tycoon::TerrainGrid terrain =
        tycoon::TerrainGenerator().generate(domain::EnumClimateZone::temperate, kMapSeed);
    return terrain;
}

class TycoonJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
protected:
    // Offsets from the tile in the middle of the view at 4×, nearest first: a grid three
    // tiles apart, clear of the overlays at the edges of either window.
    static QList<QPoint> tilesAround()
    {
        QList<QPoint> tiles;
        for (int dy = -9; dy <= 9; dy += 3) {
            for (int dx = -9; dx <= 9; dx += 3) {
                // The lower right corner lies under the zoom buttons of a narrow window.
                if (dx < 9 || dy < 9)
                    tiles.append({dx, dy});
            }
        }
        std::stable_sort(tiles.begin(), tiles.end(), [](QPoint a, QPoint b) {
            return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
        });
        return tiles;
    }

    // The point of the map area that shows the middle of the tile `offset` tiles from the
    // one the view centres at 4×.
    static QPointF mapPoint(Journey &journey, QPoint offset)
    {
        QQuickItem *area = journey.ui().item(u"tycoonMapArea"_qs);
        const double tile = area->width() * 4 / tycoon::kMapSize;
        return {area->width() / 2 + offset.x() * tile, area->height() / 2 + offset.y() * tile};
    }

    static bool shown(Journey &journey, const QString &name)
    {
        QQuickItem *item = journey.ui().item(name);
        return item && item->isVisible();
    }

    static QString textOf(Journey &journey, const QString &name)
    {
        QQuickItem *item = journey.ui().item(name);
        return item ? item->property("text").toString() : QString();
    }

    // The catalogue's trees and shrubs as the local cloud holds them (the app's catalogue is
    // a copy), by the name their cards show.
    static QMultiHash<QString, domain::Plant> treesAndShrubs()
    {
        const QString rows = sqlValue(u"SELECT json_agg(to_jsonb(p)) FROM plants p WHERE growtype IN ('B', 'S')"_qs);
        QMultiHash<QString, domain::Plant> plants;
        for (const domain::Json &row : domain::Json::parse(rows.toStdString())) {
            const domain::Plant plant = domain::Plant::fromMap(row);
            plants.insert(plant.name_common(), plant);
        }
        return plants;
    }

    // The first tile of `offsets` from the middle of the map (where the view centres while the
    // house is placed) whose house, with the tapped tile as its second column and row, stands
    // on ground that carries it.
    static std::optional<QPoint> houseTile()
    {
        for (const QPoint offset : tilesAround()) {
            const tycoon::TileCoord anchor = TycoonMapGeometry::houseAnchorFor({50 + offset.x(), 50 + offset.y()});
            const tycoon::TycoonResult<tycoon::TycoonGame> placed = tycoon::PlaceHouse().call(
                {.game = tycoon::TycoonGame{}, .terrain = journeyTerrain(), .anchorX = anchor.x, .anchorY = anchor.y});
            if (std::holds_alternative<tycoon::TycoonOk<tycoon::TycoonGame>>(placed))
                return offset;
        }
        return std::nullopt;
    }

    // The footprint a plant planted now covers when the tile `offset` from the house's anchor
    // (where the view centres while plants are placed) is tapped.
    static QRect footprintAt(const domain::Plant &plant, QPoint house, QPoint offset)
    {
        const int size = tycoon::footprintSizeAt(tycoon::tycoonGrowthOf(plant),
                                                 hortana::application::TycoonGameCubit::kPlayerPlantAge);
        const tycoon::TileCoord anchor =
            TycoonMapGeometry::plantAnchorFor({house.x() + offset.x(), house.y() + offset.y()}, size);
        return {anchor.x, anchor.y, size, size};
    }

    // The offsets round the house on which the plant may stand by the rules: every tile of
    // its footprint carries it (ground, moisture, soil and habitat) and the house is not in
    // the way. Wild plants may still stand there; the game then says so.
    static QList<QPoint> fittingTiles(const domain::Plant &plant, QPoint house)
    {
        const QRect houseArea(house, QSize(tycoon::kHouseSize, tycoon::kHouseSize));
        QList<QPoint> fitting;
        for (const QPoint offset : tilesAround()) {
            const QRect footprint = footprintAt(plant, house, offset);
            if (footprint.intersects(houseArea))
                continue;
            bool fits = true;
            for (int y = footprint.top(); fits && y <= footprint.bottom(); ++y) {
                for (int x = footprint.left(); fits && x <= footprint.right(); ++x)
                    fits = tycoon::plantFitsTile(plant, journeyTerrain().at(x, y));
            }
            if (fits)
                fitting.append(offset);
        }
        return fitting;
    }

    // Reads the round's cards one after the other and picks the first three plants the rules
    // let stand round the house, each with the tiles it may take (in `picks`).
    static void pickPlantsThatGrowRound(Journey &journey, QPoint house, QList<QList<QPoint>> &picks)
    {
        // Read now, as other tests may add plants to the shared catalogue while this one runs.
        const QMultiHash<QString, domain::Plant> catalogue = treesAndShrubs();
        const int cards = journey.ui().object(u"tycoonPickerGrid"_qs)->property("count").toInt();
        for (int index = 0; index < cards && picks.size() < 3; ++index) {
            const QString card = u"tycoonPoolCard%1"_qs.arg(index);
            ASSERT_TRUE(scrollTo(journey, u"tycoonPickerGrid"_qs, card));
            QQuickItem *cardName = journey.ui().item(card)->findChild<QQuickItem *>(u"tycoonCardName"_qs);
            ASSERT_TRUE(cardName);
            const QString name = cardName->property("text").toString();
            const QList<domain::Plant> plants = catalogue.values(name);
            if (plants.isEmpty())
                continue;
            // Plants of one name must all fit, as the journey cannot tell them apart.
            QList<QPoint> tiles = fittingTiles(plants.first(), house);
            for (const domain::Plant &plant : plants) {
                const QList<QPoint> own = fittingTiles(plant, house);
                tiles.removeIf([&](QPoint tile) { return !own.contains(tile); });
            }
            // Wild plants may stand on a few of them.
            if (tiles.size() < 5)
                continue;
            ASSERT_TRUE(journey.click(card));
            picks.append(tiles);
        }
    }

    // Opens the tycoon from the hub and starts a game on a new temperate map (the zone with
    // the most trees and shrubs of the demo catalogue), chosen after another one.
    static void startGame(Journey &journey)
    {
        ASSERT_TRUE(scrollTo(journey, u"gameTiles"_qs, u"gameTile_hortana_tycoon"_qs));
        ASSERT_TRUE(journey.click(u"gameTile_hortana_tycoon"_qs));
        ASSERT_TRUE(journey.expectPage(u"tycoonStartPage"_qs));
        ASSERT_TRUE(journey.expectVisible(u"tycoonMiniMap"_qs));
        ASSERT_TRUE(journey.click(u"tycoonClimate"_qs));
        ASSERT_TRUE(journey.click(u"mediterranean"_qs));
        ASSERT_TRUE(journey.expectVisible(u"seed: 42"_qs));
        ASSERT_TRUE(journey.click(u"tycoonClimate"_qs));
        ASSERT_TRUE(journey.click(u"temperate"_qs));
        // Two new maps: the third of the zone has open dry ground round its middle.
        ASSERT_TRUE(journey.click(u"tycoonNewMap"_qs));
        ASSERT_TRUE(journey.expectVisible(u"seed: 43"_qs));
        ASSERT_TRUE(journey.click(u"tycoonNewMap"_qs));
        ASSERT_TRUE(journey.expectVisible(u"seed: %1"_qs.arg(kMapSeed)));
        journey.screenshot(u"picking-climate"_qs);
        ASSERT_TRUE(journey.click(u"tycoonPhaseButton"_qs));
        ASSERT_TRUE(journey.expectVisible(u"Tap the map where your house should stand, then confirm."_qs));
    }

    // Taps the tile that carries the house and confirms it there.
    static void placeHouse(Journey &journey, QPoint tile)
    {
        ASSERT_TRUE(journey.clickAt(u"tycoonMapArea"_qs, mapPoint(journey, tile)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().item(u"tycoonPhaseButton"_qs)->isEnabled(); },
                                       Journey::stepTimeoutMs));
        ASSERT_TRUE(journey.click(u"tycoonPhaseButton"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(journey, u"tycoonPickerSheet"_qs); }, Journey::stepTimeoutMs))
            << "the house was refused: " << textOf(journey, u"tycoonHintError"_qs).toStdString();
    }

    // Whether pick `index` now stands on the map: its card fades, or the harvest begins.
    static bool placed(Journey &journey, int index)
    {
        QQuickItem *card = journey.ui().item(u"tycoonPick%1"_qs.arg(index));
        return shown(journey, u"tycoonHintText"_qs)
               && (textOf(journey, u"tycoonHintText"_qs).startsWith(u"All picks") || (card && card->opacity() < 0.5));
    }
    static bool answered(Journey &journey, int index)
    {
        return placed(journey, index) || shown(journey, u"tycoonHintError"_qs);
    }
};

} // namespace

TEST_P(TycoonJourney, AnAdministratorPlaysFromTheHubToTheHarvest)
{
    const JourneyWidth width = GetParam();
    const QString name = u"tycoon-"_qs + QString::fromLatin1(width.label);
    const OwnAccount admin = ownAccount(name);
    sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.user.id));
    const std::optional<QPoint> houseOffset = houseTile();
    ASSERT_TRUE(houseOffset) << "no tile near the middle of the map carries the house";
    const tycoon::TileCoord anchor = TycoonMapGeometry::houseAnchorFor({50 + houseOffset->x(), 50 + houseOffset->y()});
    const QPoint house(anchor.x, anchor.y);

    Journey journey(env(), name, Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(admin.user.email, admin.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(journey.click(u"Games"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    journey.screenshot(u"hub"_qs);

    // The round's plants come from the local catalogue, which may still be arriving after the
    // sign-in: an empty round offers the way out, and the game is begun again from the hub. So
    // is a round (fifteen of the zone's plants, drawn at random) with fewer than three plants
    // that grow round the house, which Escape leaves.
    QList<QList<QPoint>> picks;
    for (int attempt = 0; picks.size() < 3; ++attempt) {
        ASSERT_LT(attempt, 20) << "no round offered three plants that grow round the house";
        ASSERT_NO_FATAL_FAILURE(startGame(journey));
        journey.screenshot(u"placing-house"_qs);
        ASSERT_NO_FATAL_FAILURE(placeHouse(journey, *houseOffset));
        if (shown(journey, u"tycoonPickerEmpty"_qs)) {
            journey.screenshot(u"empty-round"_qs);
            ASSERT_TRUE(journey.click(u"tycoonLeaveGame"_qs));
            ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
            continue;
        }
        ASSERT_TRUE(journey.expectVisible(u"0 / 10"_qs));
        journey.screenshot(u"choosing-plants"_qs);
        ASSERT_NO_FATAL_FAILURE(pickPlantsThatGrowRound(journey, house, picks));
        if (picks.size() < 3) {
            picks.clear();
            journey.key(Qt::Key_Escape);
            ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
        }
    }
    ASSERT_TRUE(journey.expectVisible(u"3 / 10"_qs));
    journey.screenshot(u"three-picked"_qs);
    ASSERT_TRUE(journey.click(u"tycoonConfirmPicks"_qs));
    ASSERT_TRUE(journey.expectVisible(u"tycoonPlantPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Choose a plant, tap or drag it onto the map, then plant it."_qs));
    journey.screenshot(u"placing-plants"_qs);

    // Each pick goes to the tiles the rules give it, one after the other, the first carried
    // there by hand after a long press: only a wild plant standing there may refuse it.
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const QList<QPoint> &tiles = picks[index];
        for (int next = 0; next < tiles.size() && !placed(journey, index); ++next) {
            if (index == 0 && next == 0) {
                QQuickItem *card = journey.ui().item(u"tycoonPick0"_qs);
                QQuickItem *area = journey.ui().item(u"tycoonMapArea"_qs);
                ASSERT_TRUE(card && area);
                const QPointF way = area->mapToScene(mapPoint(journey, tiles[next]))
                                    - card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
                // The card lifts once its press-and-hold has passed.
                QQuickItem *touch = journey.ui().item(u"tycoonPickTouch0"_qs);
                ASSERT_NE(touch, nullptr);
                ASSERT_TRUE(journey.drag(u"tycoonPick0"_qs, way, std::nullopt,
                                         [touch] { return touch->property("dragging").toBool(); }));
            } else {
                ASSERT_TRUE(journey.click(u"tycoonPick%1"_qs.arg(index)));
                ASSERT_TRUE(journey.clickAt(u"tycoonMapArea"_qs, mapPoint(journey, tiles[next])));
                ASSERT_TRUE(journey.click(u"tycoonPhaseButton"_qs));
            }
            ASSERT_TRUE(UiHarness::waitFor([&] { return answered(journey, index); }, Journey::stepTimeoutMs))
                << "a placing is either taken or refused with its reason";
            if (!placed(journey, index)) {
                EXPECT_EQ(textOf(journey, u"tycoonHintError"_qs), u"Another plant already stands here."_qs);
            }
            if (index == 0 && next == 0)
                journey.screenshot(u"first-plant-carried"_qs);
        }
        ASSERT_TRUE(placed(journey, index)) << "every tile the rules give the pick is taken";
    }
    ASSERT_TRUE(journey.expectVisible(u"All picks are planted. Time to harvest!"_qs));
    EXPECT_FALSE(shown(journey, u"tycoonPhaseButton"_qs));
    journey.screenshot(u"harvesting"_qs);
    ASSERT_TRUE(journey.click(u"tycoonBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, TycoonJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
