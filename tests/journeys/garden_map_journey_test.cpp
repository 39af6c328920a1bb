// The demo garden's map, reached as a gardener reaches it: the garden page's four tabs, its
// menu's "Garden map", the map with the boundary and the plants' markers, a marker's plant
// sheet, the planning panels, the time-lapse and the way back; at a phone's width through the garden bottom bar.
#include "journeys/journey_fixture.h"

#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"

#include <QJsonDocument>
#include <QQuickItem>

#include <functional>

using hortana::test::Journey;

namespace {

// Where the seed puts the demo garden's apple tree.
constexpr double appleLatitude = 49.87225;
constexpr double appleLongitude = 8.65125;

// Each plant the map holds, with its status and its points, for a failed count's message.
std::string plantsOnTheMap(QObject &state)
{
    auto *map = qobject_cast<hortana::presentation::GardenPlantsMapState *>(&state);
    if (!map)
        return {};
    std::string text;
    for (const hortana::domain::GardenPlant &plant : map->gardenPlants())
        text += plant.fields().plant.name_latin().toStdString() + " (" + std::to_string(int(plant.fields().plantStatus))
                + ", " + std::to_string(plant.geoLatLngPoints().size()) + " points); ";
    return text;
}

class GardenMapJourney : public hortana::test::JourneyTest
{
protected:
    // The values printed over the sheet's pictograms ("0.1", "0.0 MWh", "1€") each fit their
    // pictogram's box and run into no other.
    static void expectValuesApart(QQuickItem *sheet)
    {
        ASSERT_NE(sheet, nullptr);
        QList<std::pair<QString, QRectF>> values;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *parent) {
            for (QQuickItem *child : parent->childItems()) {
                if (child->objectName() == u"ratingText"_qs && child->isVisible()) {
                    const double width = child->property("contentWidth").toDouble();
                    EXPECT_LE(width, child->width() + 0.5) << child->property("text").toString().toStdString();
                    const QRectF painted((child->width() - width) / 2, 0, width, child->height());
                    values.append({child->property("text").toString(), child->mapRectToScene(painted)});
                }
                collect(child);
            }
        };
        collect(sheet);
        ASSERT_GE(values.size(), 2) << "the apple's sheet shows its values";
        for (qsizetype i = 0; i < values.size(); ++i) {
            for (qsizetype j = i + 1; j < values.size(); ++j)
                EXPECT_FALSE(values[i].second.intersects(values[j].second))
                    << values[i].first.toStdString() << " runs into " << values[j].first.toStdString();
        }
    }

    // The map shows the demo garden: its title, its boundary and the crowns of its plants.
    static void expectDemoMap(Journey &journey)
    {
        ASSERT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
        ASSERT_TRUE(journey.expectVisible(u"Garden map – Demo-Waldgarten"_qs));
        QQuickItem *page = journey.ui().item(u"gardenMapPage"_qs);
        QObject *state = page ? page->property("mapState").value<QObject *>() : nullptr;
        ASSERT_NE(state, nullptr);
        // Generous: with the whole suite running beside it, the map's first markers
        // have been seen to take longer than 20 s.
        constexpr int mapTimeoutMs = 60000;
        ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return state->property("borderShown").toBool(); },
                                                      mapTimeoutMs));
        ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
            return state->property("markerCounts").toMap().value(u"crowns"_qs).toInt() == 11;
        }, mapTimeoutMs)) << "a crown for each of the seeded plants' eleven points; the map shows "
                          << QJsonDocument::fromVariant(state->property("markerCounts")).toJson(QJsonDocument::Compact).toStdString()
                          << " for " << plantsOnTheMap(*state);
    }
};

} // namespace

TEST_F(GardenMapJourney, TheGardenPageTabsAndMenuLeadToTheMapAndAMarkersPlantSheet)
{
    Journey journey(env(), u"garden-map"_qs);
    // An account of its own: the demo account's garden is one that other tests, beside this
    // one, add plants to. On at once: the map shows the plants that arrive after it opened.
    openOwnDemoGarden(journey, PlantsShown::asTheyCome);
    if (HasFatalFailure())
        return;
    for (const auto &[tab, content] : {std::pair{u"Dashboard"_qs, u"dashboardTab"_qs}, {u"Plants"_qs, u"plantsTab"_qs},
                                       {u"Notes"_qs, u"notesTab"_qs}, {u"Tasks"_qs, u"tasksTab"_qs}}) {
        ASSERT_TRUE(journey.click(tab));
        ASSERT_TRUE(journey.expectVisible(content));
        journey.screenshot(u"tab-"_qs + tab.toLower());
    }

    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    journey.screenshot(u"garden-menu"_qs);
    ASSERT_TRUE(journey.click(u"Garden map"_qs));
    expectDemoMap(journey);
    journey.screenshot(u"map"_qs);

    openPlantSheetAt(journey, appleLatitude, appleLongitude);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.expectVisible(u"sheetTitle"_qs));
    journey.screenshot(u"plant-sheet"_qs);
    QObject *sheet = journey.ui().openPopup(u"gardenPlantBottomSheet"_qs);
    QQuickItem *title = sheet ? hortana::test::UiHarness::visualChild(sheet->property("contentItem").value<QQuickItem *>(),
                                                                      u"sheetTitle"_qs)
                              : nullptr;
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->property("text").toString().contains(u"Apple"_qs)) << title->property("text").toString().toStdString();
    expectValuesApart(sheet->property("contentItem").value<QQuickItem *>());

    // The sheet's info button opens the plant's info dialog, with the species' playing card.
    ASSERT_TRUE(journey.click(u"sheetOpen"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPlantMapInfoDialog"_qs));
    ASSERT_TRUE(journey.expectVisible(u"hortaplayCardPopup"_qs));
    QObject *info = journey.ui().openPopup(u"gardenPlantMapInfoDialog"_qs);
    QQuickItem *cardName = info ? hortana::test::UiHarness::visualChild(
                                      info->property("contentItem").value<QQuickItem *>(), u"cardElement_name"_qs)
                                : nullptr;
    ASSERT_NE(cardName, nullptr);
    QQuickItem *cardNameText = hortana::test::UiHarness::visualChild(cardName, u"cardText"_qs);
    ASSERT_NE(cardNameText, nullptr);
    EXPECT_TRUE(cardNameText->property("text").toString().contains(u"Apple"_qs))
        << cardNameText->property("text").toString().toStdString();
    journey.screenshot(u"plant-info-card"_qs);
    ASSERT_TRUE(journey.click(u"mapInfoClose"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor(
        [&] { return journey.ui().openPopup(u"gardenPlantMapInfoDialog"_qs) == nullptr && journey.ui().popupsSettled(); }));
    ASSERT_TRUE(journey.expectPopup(u"gardenPlantBottomSheet"_qs));

    // Escape closes the sheet; the back arrow leads to the garden page.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
    ASSERT_EQ(journey.ui().openPopup(u"gardenPlantBottomSheet"_qs), nullptr);

    // The toolbar's self-sufficiency switch shows the planning panels, one at a time.
    ASSERT_TRUE(journey.click(u"gardenMapExpandToolbar"_qs));
    ASSERT_TRUE(journey.click(u"selfSufficiencyButton"_qs));
    ASSERT_TRUE(journey.expectVisible(u"panelCarousel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenSelfSufficiencyPanel"_qs));
    ASSERT_TRUE(journey.click(u"panelCarouselNext"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenFlowerHoneyPanel"_qs));
    QQuickItem *carousel = journey.ui().item(u"panelCarousel"_qs);
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(hortana::test::UiHarness::waitFor(
        [&] { return carousel->property("currentIndex").toInt() == 1 && carousel->property("settled").toBool(); }));
    journey.screenshot(u"map-planning-panels"_qs);

    // The time-lapse button: the mode menu over the garden, the one-year play, and the close
    // chip back to the map; the app-wide future mode is as it was.
    const hortana::presentation::FutureModeProvider &appFuture = hortana::presentation::FutureModeProvider::root();
    const bool futureBefore = appFuture.isFutureMode();
    const int yearsBefore = appFuture.yearsAhead();
    ASSERT_TRUE(journey.click(u"gardenMapPlaySequence"_qs));
    ASSERT_TRUE(journey.expectPage(u"mapPlaySequencePage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"sequenceModeMenu"_qs));
    journey.screenshot(u"time-lapse-menu"_qs);
    ASSERT_TRUE(journey.click(u"sequenceChoiceOneYear"_qs));
    ASSERT_TRUE(journey.expectVisible(u"sequenceSeasonBadge"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Bloom"_qs));
    journey.screenshot(u"time-lapse-one-year"_qs);
    ASSERT_TRUE(journey.click(u"sequenceClose"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
    EXPECT_EQ(appFuture.isFutureMode(), futureBefore);
    EXPECT_EQ(appFuture.yearsAhead(), yearsBefore);

    ASSERT_TRUE(journey.click(u"gardenMapBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    journey.screenshot(u"back-on-the-garden"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenMapJourney, TheNarrowBottomBarLeadsToThePlantListAndTheMap)
{
    Journey journey(env(), u"garden-map-narrow"_qs, {.size = {420, 800}});
    // An account of its own: the demo account's garden is one that other tests, beside this
    // one, add plants to. On at once: the map shows the plants that arrive after it opened.
    openOwnDemoGarden(journey, PlantsShown::asTheyCome);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.expectVisible(u"appBottomBarGardenProfile"_qs));
    journey.screenshot(u"my-garden"_qs);
    ASSERT_TRUE(journey.click(u"Plant list"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));
    journey.screenshot(u"plant-list"_qs);
    // The plant list's own bar has no map: back on the garden page, its bar's "Map".
    ASSERT_TRUE(journey.click(u"arrow_back"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"Map"_qs));
    expectDemoMap(journey);
    journey.screenshot(u"map"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
