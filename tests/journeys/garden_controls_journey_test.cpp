// The controls of a garden's page that only said what they are: future mode from the menu
// shows the page in the future, with the years ahead to choose, and back; "Show awards"
// opens the sixteen awards (it stayed greyed: the notes it counts were never read); a new
// garden's "what you can do next" leads into the garden; the vision board's tile leads to the
// vision questionnaire, whose save stores the vision; an admin's "Plan garden" opens the canvas planner of the garden and
// the menu's planner on the map the on-map planner; an admin's "Garden simulation" opens the board, onto which a
// chosen plant of the garden is dragged, and counts the years; the vision hub's link, handed over by a
// second start of the app, opens the hub.
#include "journeys/journey_fixture.h"
#include "support/second_start.h"

#include <QFile>
#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenControlsJourney : public hortana::test::JourneyTest
{
protected:
    // Signed in as an administrator of an account of the journey's own, the menu of its
    // demo garden's page opened.
    void openAdminsGardenMenu(Journey &journey)
    {
        const OwnAccount account = ownAccount(journey.name());
        sql(u"UPDATE public.users SET role = 'admin' WHERE id = '%1'"_qs.arg(account.user.id));
        openGardensPage(journey, account.user.email, account.user.password);
        if (HasFatalFailure())
            return;
        openDemoGardenPage(journey);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
        ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    }
};

// The map's tile hosts set to the local cloud's map-services stand-in while it lives, as an
// installation's settings name them: no tile is asked of an outside host.
class StandInTileHosts final
{
public:
    StandInTileHosts()
    {
        QFile file(qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &line : file.readAll().split('\n')) {
            for (const char *name : names) {
                if (line.startsWith(QByteArray(name) + '='))
                    qputenv(name, line.mid(line.indexOf('=') + 1).trimmed());
            }
        }
    }
    ~StandInTileHosts()
    {
        for (const char *name : names)
            qunsetenv(name);
    }
    [[nodiscard]] static bool complete()
    {
        return std::all_of(std::begin(names), std::end(names), [](const char *name) { return qEnvironmentVariableIsSet(name); });
    }

private:
    static constexpr const char *names[] = {"HORTANA_OSM_TILE_URL", "HORTANA_ESRI_URL", "HORTANA_OPENTOPOMAP_URL"};
};

} // namespace

TEST_F(GardenControlsJourney, FutureModeFromTheMenuShowsItsYearsOnThePageAndGoesAgain)
{
    Journey journey(env(), u"garden-controls"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    QQuickItem *toolbar = journey.ui().item(u"futureModeToolbar"_qs);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->height(), 0.0) << "no room taken while future mode is off";

    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"Future mode off"_qs));
    ASSERT_TRUE(journey.expectWhole(u"futureToolbarYears"_qs));
    EXPECT_EQ(journey.ui().item(u"futureToolbarYears"_qs)->property("text").toString(), u"10 years"_qs);
    // The years ahead follow the stepper.
    ASSERT_TRUE(journey.click(u"futureToolbarPlus"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return journey.ui().item(u"futureToolbarYears"_qs)->property("text").toString() != u"10 years"_qs;
    }));
    journey.screenshot(u"future"_qs);

    // The menu says it is on; its entry turns it off and the toolbar goes.
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"Future mode on"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return toolbar->height() == 0.0; }));
    journey.screenshot(u"now"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, ShowAwardsOpensTheSixteenAwards)
{
    Journey journey(env(), u"garden-awards"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"showAwardsButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"awardsDialog"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return journey.ui().items(u"awardTile"_qs).size() == 16; }))
        << journey.ui().items(u"awardTile"_qs).size();
    journey.screenshot(u"awards"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, ANewGardensNextStepsLeadIntoTheGarden)
{
    const OwnAccount account = ownAccount(u"next-steps"_qs);
    Journey journey(env(), u"next-steps"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"footerAddGarden"_qs));
    ASSERT_TRUE(journey.type(u"quickCreateName"_qs, u"Streuobst"_qs));
    ASSERT_TRUE(journey.click(u"quickCreateCreate"_qs));
    ASSERT_TRUE(journey.expectVisible(u"celebrationContinue"_qs));
    journey.screenshot(u"celebration"_qs);
    ASSERT_TRUE(journey.click(u"Add plants"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    EXPECT_EQ(journey.ui().item(u"gardenDetailTitle"_qs)->property("text").toString(), u"Streuobst"_qs);
    EXPECT_TRUE(journey.ui().openPopupNames().isEmpty()) << journey.ui().openPopupNames().join(u", "_qs).toStdString();
    journey.screenshot(u"garden"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, TheVisionBoardLeadsToTheQuestionnaireWhoseSaveStoresTheVision)
{
    Journey journey(env(), u"vision-board"_qs);
    const OwnAccount account = ownAccount(journey.name());
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    openDemoGardenPage(journey);
    if (HasFatalFailure())
        return;
    // Down a page, as a hand scrolls it, until the control takes a click (the garden page
    // still grows while its notes and photos arrive, which moves what it shows).
    const auto scrollToAndClick = [&journey](const QString &scroll, const QString &control) {
        return UiHarness::waitFor([&] {
            if (journey.reachable(control))
                return bool(journey.click(control, 3000));
            (void)journey.drag(scroll, {0, -250});
            return false;
        }, Journey::stepTimeoutMs);
    };
    ASSERT_TRUE(scrollToAndClick(u"gardenDetailScroll"_qs, u"visionBoardTile"_qs));
    journey.screenshot(u"tile"_qs);
    ASSERT_TRUE(scrollToAndClick(u"gardenDetailScroll"_qs, u"visionBoardStart"_qs));
    ASSERT_TRUE(journey.expectPage(u"dragonDreamingPage"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Dream your garden"_qs));
    // The form takes edits once the garden's vision (none yet) has loaded.
    ASSERT_TRUE(journey.type(u"dragonDreamingVision"_qs, u"Food and shade for the whole street"_qs));
    journey.screenshot(u"questionnaire"_qs);
    ASSERT_TRUE(journey.click(u"dragonDreamingExistingButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"visionElementsDialog"_qs));
    ASSERT_TRUE(journey.click(u"visionElementChip_tEL_TEICH"_qs));
    journey.screenshot(u"elements"_qs);
    ASSERT_TRUE(journey.click(u"visionElementsOk"_qs));
    ASSERT_TRUE(journey.expectVisible(u"dragonDreaming_existingChipsLabel"_qs));
    // The questionnaire by the mouse wheel: a drag there would move its sliders.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        if (journey.reachable(u"dragonDreamingSave"_qs))
            return bool(journey.click(u"dragonDreamingSave"_qs, 3000));
        (void)journey.wheel(u"dragonDreamingScroll"_qs, -2);
        return false;
    }, Journey::stepTimeoutMs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"Vision saved"_qs));
    const QString stored = u"SELECT vision || ' | ' || existing_elements::text FROM public.garden_vision "
                           "WHERE garden_id = %1 AND user_id = '%2'"_qs.arg(account.demoGardenId).arg(account.user.id);
    EXPECT_EQ(sqlValue(stored), u"Food and shade for the whole street | {Pond}"_qs);
    // The new garden page's vision board shows the saved vision, and its consultant.
    ASSERT_TRUE(scrollToAndClick(u"gardenDetailScroll"_qs, u"visionBoardTile"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        if (journey.reachable(u"Food and shade for the whole street"_qs))
            return true;
        (void)journey.drag(u"gardenDetailScroll"_qs, {0, -150});
        return false;
    }, Journey::stepTimeoutMs));
    journey.screenshot(u"summary"_qs);
    ASSERT_TRUE(scrollToAndClick(u"gardenDetailScroll"_qs, u"visionSummaryConsultant"_qs));
    ASSERT_TRUE(journey.expectPopup(u"consultantInfoDialog"_qs));
    journey.screenshot(u"consultant"_qs);
    ASSERT_TRUE(journey.click(u"consultantInfoClose"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, AnAdminsPlannersOpenTheGardenOnTheCanvasAndOnTheMap)
{
    Journey journey(env(), u"garden-planner"_qs);
    openAdminsGardenMenu(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Plan garden"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPlanningPage"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Garden planning – Demo-Waldgarten"_qs));
    QQuickItem *page = journey.ui().item(u"gardenPlanningPage"_qs);
    QObject *state = page->property("pageState").value<QObject *>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->property("gardenPlants").toList().size(), 7) << "the garden's plants reach the palette";
    EXPECT_EQ(journey.ui().item(u"gardenCanvas"_qs)->property("canvasWidth").toDouble(), 3000.0);
    journey.screenshot(u"planner"_qs);

    // Back on the garden's page, the planner on the map.
    const StandInTileHosts hosts;
    ASSERT_TRUE(StandInTileHosts::complete());
    ASSERT_TRUE(journey.click(u"gardenPlanningBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"gardenMenu_PLANMAP"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPlanningMapPage"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Garden map – Demo-Waldgarten"_qs));
    QQuickItem *mapPage = journey.ui().item(u"gardenPlanningMapPage"_qs);
    QObject *mapState = mapPage->property("pageState").value<QObject *>();
    ASSERT_NE(mapState, nullptr);
    EXPECT_EQ(mapState->property("gardenPlants").toList().size(), 7) << "the garden's plants reach the palette";
    // A tap on the map sets a pin; the map's own zoom keeps it.
    QQuickItem *mapView = journey.ui().item(u"geoCanvasMap"_qs);
    ASSERT_TRUE(journey.clickAt(u"geoCanvasMap"_qs, {mapView->width() / 2 - 120, mapView->height() / 2 - 90}));
    QQuickItem *pins = journey.ui().item(u"geoCanvasPins"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return pins->property("count").toInt() == 1; }));
    ASSERT_TRUE(journey.click(u"zoomInCanvas"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return mapView->property("zoom").toDouble() == 18.0;
    }));
    EXPECT_EQ(pins->property("count").toInt(), 1);
    journey.screenshot(u"map-planner"_qs);
    ASSERT_TRUE(journey.click(u"gardenPlanningBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, AnAdminPlacesAPlantOfTheGardenOnTheSimulationBoard)
{
    Journey journey(env(), u"garden-simulation"_qs);
    openAdminsGardenMenu(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Garden simulation"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenSimulationPage"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Year: 1"_qs));
    journey.screenshot(u"board"_qs);

    ASSERT_TRUE(journey.click(u"simulationSlot_0"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantSelectionDialog"_qs));
    journey.screenshot(u"trees"_qs);
    ASSERT_TRUE(journey.click(u"plantSelectionTile"_qs));
    QQuickItem *slot = journey.ui().item(u"simulationSlot_0"_qs);
    const QString chosen = UiHarness::visualChild(slot, u"elementLabel"_qs)->property("text").toString();
    EXPECT_NE(chosen, u"tree"_qs) << "the chosen tree names its slot";

    // Up from the palette onto the board.
    ASSERT_TRUE(journey.drag(u"simulationSlot_0"_qs, {240, -260}));
    QObject *board = journey.ui().item(u"gardenBoard"_qs)->property("boardState").value<QObject *>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(UiHarness::waitFor([&] { return board->property("plantedCells").toInt() > 0; }))
        << "the dragged tree takes its footprint on the board";
    ASSERT_TRUE(journey.click(u"Next round"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Year: 2"_qs));
    journey.screenshot(u"placed"_qs);
    ASSERT_TRUE(journey.click(u"gardenSimulationPageBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, TheVisionHubsLinkFromASecondStartOpensItsPageWhoseButtonsLeadToTheGardensAndTheSearch)
{
    Journey journey(env(), u"garden-vision"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    // A second start of the app with the link hands it to this one, as a desktop opens a link.
    ASSERT_TRUE(hortana::test::secondStartHandsOver(journey.run().startup->links(), u"hortana://garden-vision"_qs,
                                                    Journey::stepTimeoutMs));
    ASSERT_TRUE(journey.expectPage(u"gardenVisionPage"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Garden vision"_qs));
    ASSERT_TRUE(journey.expectWhole(u"gardenVisionHint"_qs));
    journey.screenshot(u"vision"_qs);
    const auto &router = journey.run().startup->router();
    EXPECT_EQ(router.topRouteName(), u"GardenVisionRoute"_qs);
    struct Start
    {
        const char *button;
        const char *page;
    };
    for (const Start start : {Start{"Define garden goals", "gardenPages"}, Start{"Plan garden areas", "gardenPages"},
                              Start{"Select plants", "searchPage"}}) {
        SCOPED_TRACE(start.button);
        ASSERT_TRUE(journey.click(QString::fromUtf8(start.button)));
        ASSERT_TRUE(journey.expectPage(QString::fromUtf8(start.page)));
        // The way back returns to the hub.
        journey.key(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(journey.expectPage(u"gardenVisionPage"_qs));
    }
    ASSERT_TRUE(journey.click(u"gardenVisionBack"_qs));
    EXPECT_TRUE(journey.run().reaches(u"HomeRoute"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
