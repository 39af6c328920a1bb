// The tycoon game as an administrator plays it: the hub's tycoon tile opens the map, a
// climate and a new map are chosen and the game started, the house is set by a tap on
// ground that carries it and confirmed, three plants are picked, the first is carried onto
// the map after a long press and the others are tapped into place, until the harvest.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

#include <algorithm>

using hortana::test::Journey;
using hortana::test::JourneyWidth;
using hortana::test::UiHarness;

namespace {

class TycoonJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
protected:
    // Tiles around the middle of the map, which the view shows at 4×, nearest first: a grid
    // three tiles apart, clear of the overlays at the edges of either window.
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

    // The point of the map area that shows the tile `offset` tiles from the middle at 4×.
    static QPointF mapPoint(Journey &journey, QPoint offset)
    {
        QQuickItem *area = journey.ui().item(u"tycoonMapArea"_qs);
        const double tile = area->width() * 4 / 100;
        return {area->width() / 2 + (offset.x() + 0.5) * tile, area->height() / 2 + (offset.y() + 0.5) * tile};
    }

    static bool shown(Journey &journey, const QString &name)
    {
        QQuickItem *item = journey.ui().item(name);
        return item && item->isVisible();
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
        ASSERT_TRUE(journey.expectVisible(u"seed: 44"_qs));
        journey.screenshot(u"picking-climate"_qs);
        ASSERT_TRUE(journey.click(u"tycoonPhaseButton"_qs));
        ASSERT_TRUE(journey.expectVisible(u"Tap the map where your house should stand, then confirm."_qs));
    }

    // Taps tiles near the middle until one carries the house, then confirms it there.
    static void placeHouse(Journey &journey)
    {
        for (const QPoint offset : tilesAround()) {
            ASSERT_TRUE(journey.clickAt(u"tycoonMapArea"_qs, mapPoint(journey, offset)));
            ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().item(u"tycoonPhaseButton"_qs)->isEnabled(); },
                                           Journey::stepTimeoutMs));
            ASSERT_TRUE(journey.click(u"tycoonPhaseButton"_qs));
            UiHarness::waitFor([&] { return shown(journey, u"tycoonPickerSheet"_qs) || shown(journey, u"tycoonHintError"_qs); },
                               Journey::stepTimeoutMs);
            if (shown(journey, u"tycoonPickerSheet"_qs))
                return;
        }
        FAIL() << "no tile near the middle carries the house";
    }

    // Whether pick `index` now stands on the map: its card fades, or the harvest begins.
    static bool placed(Journey &journey, int index)
    {
        QQuickItem *card = journey.ui().item(u"tycoonPick%1"_qs.arg(index));
        return shown(journey, u"tycoonHintText"_qs)
               && (journey.ui().item(u"tycoonHintText"_qs)->property("text").toString().startsWith(u"All picks")
                   || (card && card->opacity() < 0.5));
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
    Journey journey(env(), name, Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(admin.user.email, admin.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(journey.click(u"Games"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    journey.screenshot(u"hub"_qs);

    // The round's plants come from the local catalogue, which may still be arriving after the
    // sign-in: an empty round offers the way out, and the game is begun again from the hub.
    for (int attempt = 0;; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(startGame(journey));
        journey.screenshot(u"placing-house"_qs);
        ASSERT_NO_FATAL_FAILURE(placeHouse(journey));
        if (!shown(journey, u"tycoonPickerEmpty"_qs))
            break;
        ASSERT_LT(attempt, 20) << "the catalogue never gave the round any plant";
        journey.screenshot(u"empty-round"_qs);
        ASSERT_TRUE(journey.click(u"tycoonLeaveGame"_qs));
        ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    }
    ASSERT_TRUE(journey.expectVisible(u"0 / 10"_qs));
    journey.screenshot(u"choosing-plants"_qs);
    for (int index = 0; index < 3; ++index)
        ASSERT_TRUE(journey.click(u"tycoonPoolCard%1"_qs.arg(index)));
    ASSERT_TRUE(journey.expectVisible(u"3 / 10"_qs));
    journey.screenshot(u"three-picked"_qs);
    ASSERT_TRUE(journey.click(u"tycoonConfirmPicks"_qs));
    ASSERT_TRUE(journey.expectVisible(u"tycoonPlantPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Choose a plant, tap or drag it onto the map, then plant it."_qs));
    journey.screenshot(u"placing-plants"_qs);

    // Round the house, which now stands in the middle: each pick is tried on one tile after
    // the other until it stands, the first one carried there by hand after a long press.
    // Which of the round's random plants a tile takes depends on the catalogue's soils,
    // moisture ranges and habitats, so a pick refused on every tile is left where it is.
    const QList<QPoint> tiles = tilesAround().mid(1);
    int standing = 0;
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        for (int next = 0; next < tiles.size() && !placed(journey, index); ++next) {
            if (index == 0 && next == 0) {
                QQuickItem *card = journey.ui().item(u"tycoonPick0"_qs);
                QQuickItem *area = journey.ui().item(u"tycoonMapArea"_qs);
                ASSERT_TRUE(card && area);
                const QPointF way = area->mapToScene(mapPoint(journey, tiles[next]))
                                    - card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
                ASSERT_TRUE(journey.drag(u"tycoonPick0"_qs, way, std::nullopt, 700));
            } else {
                ASSERT_TRUE(journey.click(u"tycoonPick%1"_qs.arg(index)));
                ASSERT_TRUE(journey.clickAt(u"tycoonMapArea"_qs, mapPoint(journey, tiles[next])));
                ASSERT_TRUE(journey.click(u"tycoonPhaseButton"_qs));
            }
            ASSERT_TRUE(UiHarness::waitFor([&] { return answered(journey, index); }, Journey::stepTimeoutMs))
                << "a placing is either taken or refused with its reason";
            if (index == 0 && next == 0)
                journey.screenshot(u"first-plant-carried"_qs);
        }
        if (placed(journey, index))
            ++standing;
    }
    if (standing == 3) {
        ASSERT_TRUE(journey.expectVisible(u"All picks are planted. Time to harvest!"_qs));
        EXPECT_FALSE(shown(journey, u"tycoonPhaseButton"_qs));
        journey.screenshot(u"harvesting"_qs);
    } else {
        // The game goes on, and a last try refused leaves its reason in the banner.
        if (!placed(journey, 2))
            EXPECT_TRUE(shown(journey, u"tycoonHintError"_qs));
        EXPECT_TRUE(shown(journey, u"tycoonPhaseButton"_qs));
        journey.screenshot(u"plants-refused"_qs);
    }
    ASSERT_TRUE(journey.click(u"tycoonBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, TycoonJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
