// A catalogue plant planted as a gardener plants it: the map's planting mode, the category
// sheet, the plant search, the add-plant modal, the plant placed at the cross-hair and saved;
// then, out of the mode, the garden's plant list shows it and its page its position.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::JourneyWidth;

namespace {

// The planting mode's controls: a wide window has them in its side panel, a narrow one in
// its bottom panel.
struct PlantingControls
{
    QString search;
    QString place;
    QString save;
    QString exit;
};

PlantingControls controlsAt(const JourneyWidth &width)
{
    if (width.narrow())
        return {u"plantingSearch"_qs, u"plantingPlace"_qs, u"plantingSave"_qs, u"plantingExit"_qs};
    return {u"sideSearch"_qs, u"heroPlace"_qs, u"heroSave"_qs, u"plantingSideExit"_qs};
}

class PlantingJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
};

} // namespace

TEST_P(PlantingJourney, ACataloguePlantPlacedAtTheCrossHairJoinsThePlantListWithItsPosition)
{
    const JourneyWidth width = GetParam();
    const PlantingControls controls = controlsAt(width);
    Journey journey(env(), u"planting-"_qs + QString::fromLatin1(width.label), {.size = width.size});
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    openMapFromGardenPage(journey, width.narrow());
    if (HasFatalFailure())
        return;

    // Every plant of the demo garden has its place: the one to plant comes from the catalogue.
    ASSERT_TRUE(journey.click(u"plantMode"_qs));
    ASSERT_TRUE(journey.expectPopup(u"categorySelector"_qs));
    // Each plant type's tile shows whole, "All" too, at a phone's width as well.
    EXPECT_TRUE(journey.expectWhole(u"typeTile_all"_qs));
    journey.screenshot(u"categories"_qs);
    ASSERT_TRUE(journey.click(u"typeTile_all"_qs));
    ASSERT_TRUE(journey.expectVisible(controls.search));
    journey.screenshot(u"nothing-to-place"_qs);
    ASSERT_TRUE(journey.click(controls.search));
    ASSERT_TRUE(journey.expectPopup(u"searchPlantPopup"_qs));
    ASSERT_TRUE(journey.type(u"searchPlantField"_qs, u"Quince"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Cydonia oblonga"_qs, 30000));
    journey.screenshot(u"search"_qs);
    ASSERT_TRUE(journey.click(u"Cydonia oblonga"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantDetailsDialog"_qs));
    journey.screenshot(u"add-modal"_qs);
    ASSERT_TRUE(journey.click(u"plantDetailsSave"_qs));
    ASSERT_TRUE(journey.click(u"searchPlantClose"_qs));

    // The eighth plant earns the garden an award: its celebration comes over the map and
    // closes by itself, as a gardener who waits sees (the search journey taps it away).
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
        return journey.ui().openPopup(u"awardCelebrationDialog"_qs) || journey.reachable(controls.place);
    }, Journey::stepTimeoutMs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor(
        [&] { return !journey.ui().openPopup(u"awardCelebrationDialog"_qs); }, Journey::stepTimeoutMs));

    // The added plant waits at the cross-hair; placed and saved, nothing is left to place.
    ASSERT_TRUE(journey.expectVisible(controls.place));
    journey.screenshot(u"to-place"_qs);
    ASSERT_TRUE(journey.click(controls.place));
    ASSERT_TRUE(journey.click(controls.save));
    ASSERT_TRUE(journey.expectSnackBar(u"Position saved"_qs));
    journey.screenshot(u"saved"_qs);
    ASSERT_TRUE(journey.click(controls.exit));
    ASSERT_TRUE(journey.expectVisible(u"plantMode"_qs));
    ASSERT_TRUE(journey.click(u"gardenMapBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));

    ASSERT_TRUE(journey.click(u"Plant list"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Quince"_qs));
    journey.screenshot(u"plant-list"_qs);
    ASSERT_TRUE(journey.click(u"Quince"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPlantDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"Position"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenPlantPositionPanel"_qs));
    QQuickItem *panel = journey.ui().item(u"gardenPlantPositionPanel"_qs);
    QObject *editor = panel ? panel->property("editor").value<QObject *>() : nullptr;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("mapPoints").toList().size(), 1) << "the one point placed at the cross-hair";
    journey.screenshot(u"position"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, PlantingJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
