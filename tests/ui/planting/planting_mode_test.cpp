// Planting mode on the garden map as a user works it: the category sheet, the order the
// plants are offered in, placing at the cross-hair by button and space key as single
// points, copies and hedge lines, the previews at the map's scale, the panels per window
// size, and what the map stores and shows of each report.
#include "presentation/planting/garden_plant_geo_points_state.h"
#include "presentation/planting/planting_mode_state.h"
#include "presentation/planting/planting_order.h"
#include "presentation/planting/search_plant_popup_state.h"
#include "services/garden/same_garden_plant.h"
#include "ui/garden_map/garden_map_scene_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"
#include "support/next_timeout.h"

#include <QQuickItem>
#include <QTimeZone>
#include <QTimer>
#include <QCoroSignal>
#include <QSignalSpy>

#include <cmath>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::GardenPlant;
using hortana::domain::Json;
using hortana::domain::LatLng;
using hortana::test::UiHarness;
namespace application = hortana::application;

namespace {

// Builds an unplaced plant of garden 7 whose names follow from its id: typed(2, "S") is "P2" with
// the Latin name "Planta 2". The tests recognise plants by these names, for example in
// currentName(). Category "B1" is what the cross-hair's idlabel mode is later expected to show.
// The shared default height of 5 leaves the growtype to decide the order unless a test passes
// heights of its own.
GardenPlant typed(qint64 id, const char *growtype, double height = 5)
{
    hortana::domain::PlantArgs args;
    args.growtype = QString::fromLatin1(growtype);
    args.category = u"B1"_qs;
    args.height = height;
    GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 7;
    f.plant = hortana::domain::Plant(id, u"P%1"_qs.arg(id), u"Planta %1"_qs.arg(id), args);
    return GardenPlant(f);
}

// Rebuilds the plant from a copy of its fields, so id, garden and names stay as they were. Geo
// data, copies and the hedge flag are all overwritten: leaving out the last two arguments sets
// them back to 1 and false, and std::nullopt takes existing geo data away.
GardenPlant withGeo(GardenPlant plant, std::optional<Json> geo, qint64 copies = 1, bool hedge = false)
{
    GardenPlant::Fields f = plant.fields();
    f.geoData = std::move(geo);
    f.copies = copies;
    f.isHedge = hedge;
    return GardenPlant(f);
}

// Reduces a list to its ids so that order and content can be compared in one step. The id is
// dereferenced unchecked, so a plant whose id was reset must not be passed in.
QList<qint64> ids(const QList<GardenPlant> &plants)
{
    QList<qint64> list;
    for (const GardenPlant &p : plants)
        list.append(*p.id());
    return list;
}

// Gives the stored form of a plant in copies: n point objects under "points", each 0.00001 degrees
// further north than the one before. points(3) therefore has the latitudes 50.0, 50.00001 and
// 50.00002, all at longitude 10, which lets a test tell which point was deleted.
Json points(int n)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(pointJson(50.0 + i * 0.00001, 10.0));
    return Json{{"points", list}};
}

// Drives planting mode through the real scene: plant() opens the map and enters the mode, moveTo()
// and space() place at the cross-hair, and openPoints() goes on to a placed plant's point list.
// The helpers return null when the scene does not get where it should, so callers assert on the
// result before using it.
class PlantingModeTest : public GardenMapSceneFixture
{
protected:
    void TearDown() override
    {
        // The group loader is installed on the class and not on an object, so it would outlive the
        // test that set it and answer in the next one. Tests that never install one are not
        // affected by the reset.
        PlantingModeState::install(std::nullopt);
        GardenMapSceneFixture::TearDown();
    }
    // Opens the map, switches planting mode on and answers the category sheet with all types.
    PlantingModeState *plant(QList<GardenPlant> plants, QSize size = {900, 580}, bool answer = true)
    {
        open(garden(7, std::move(plants), squareBoundary()), size);
        // The spy needs the state of the map just opened, and it must listen before the mode is
        // switched on, or messages sent while entering would be missed. Calling plant() again in
        // the same test replaces this spy and the one below with fresh, empty ones.
        spy = std::make_unique<QSignalSpy>(state, &State::message);
        state->togglePlantMode();
        // The wrapper item appears some time after the toggle, and the planting state is read from
        // its property, so nothing can go on before it exists.
        if (!UiHarness::waitFor([this] { return ui->item(u"plantingModeWrapper"_qs) != nullptr; }))
            return nullptr;
        auto *wrapper = ui->item(u"plantingModeWrapper"_qs);
        auto *planting = wrapper->property("planting").value<PlantingModeState *>();
        messages = std::make_unique<QSignalSpy>(planting, &PlantingModeState::message);
        // The choice below is invoked on the popup object itself, so the sheet has to be open
        // first. Waiting here also means that a caller passing answer = false gets the mode back
        // with the sheet still open.
        if (!ui->settlePopups() || !UiHarness::waitFor([this] { return ui->openPopup(u"categorySelector"_qs); }))
            return nullptr;
        // Without an answer the sheet is left to the test, which can then dismiss it. With one,
        // the empty type chosen under "growType" keeps plants of any type in the mode.
        if (answer) {
            // As a tap on the sheet's "all" plant types does.
            QMetaObject::invokeMethod(ui->openPopup(u"categorySelector"_qs), "choose", Q_ARG(QVariant, u"growType"_qs),
                                      Q_ARG(QVariant, QString()));
            ui->settlePopups();
        }
        settle();
        return planting;
    }
    // Sends a full press and release to the window, not to an item, so the focus decides who
    // receives the key as it does for a user. The event carries the text " ", which a focused text
    // field would type. autoRepeat marks both events as coming from a held key. Settling at the
    // end lets tests check the outcome right away.
    void space(bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_qs, autoRepeat);
        QCoreApplication::sendEvent(ui->window(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_qs, autoRepeat);
        QCoreApplication::sendEvent(ui->window(), &release);
        settle();
    }
    // Moves the camera there and gives the point the cross-hair then stands on.
    Json moveTo(double lat, double lng)
    {
        map->moveTo(lat, lng);
        settle();
        // Read back from the map after the move instead of built from the arguments: the camera
        // may stand on slightly different doubles, and the tests compare this value exactly with
        // the geo data that is stored.
        return pointJson(map->latitude(), map->longitude());
    }

    // The one of several same-named items that shows (the row's or the grid's card).
    QQuickItem *shown(const QString &name) const
    {
        // Several items can share one object name, so finding the name is not enough. The result
        // is null when none of them is visible, and tests rely on that to check that a control has
        // gone.
        for (QQuickItem *item : ui->items(name)) {
            if (item->isVisible())
                return item;
        }
        return nullptr;
    }
    // Taps the placed card and waits for the point list of its plant.
    QObject *openPoints(int placedIndex)
    {
        // The placed plants stand at the grid's end.
        if (QQuickItem *grid = shown(u"plantingGrid"_qs)) {
            // Qt Quick views create their items only near the visible part, so a placed card
            // further down may not exist until the grid has been scrolled there. The settle
            // afterwards gives the view time to create it.
            QMetaObject::invokeMethod(grid, "positionViewAtEnd");
            settle();
        }
        // The number is the position among the placed cards, not a plant id: openPoints(0) opens
        // the first placed plant, whichever id it has.
        QQuickItem *card = shown(u"placedCard_%1"_qs.arg(placedIndex));
        if (!card || !ui->click(card) || !ui->settlePopups())
            return nullptr;
        QObject *sheet = ui->openPopup(u"geoPointsSheet"_qs);
        // The popup can be open before its content shows. Waiting for the title lets callers look
        // up the rows and buttons of the sheet at once.
        if (!sheet || !UiHarness::waitFor([this] { return shown(u"geoPointsTitle"_qs) != nullptr; }))
            return nullptr;
        return sheet;
    }

    // Held by pointer because the objects they listen to exist only once plant() has opened the
    // map. This one records the messages of the map, the other those of planting mode.
    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<QSignalSpy> messages;
};

} // namespace

TEST(PlantingOrderTest, CategoriesThenTallerFirstOutsideGroupMode)
{
    // Every plant has the same height, so outside group mode the growtype alone can move them. The
    // expected order is B, S, K, P, PB, PA and then W and X, the two at the end keeping the order
    // they were given in.
    const QList<GardenPlant> plants{typed(1, "B"), typed(2, "PA"), typed(3, "P"), typed(4, "S"), typed(5, "W"),
                                    typed(6, "K"), typed(7, "X"), typed(8, "PB")};
    EXPECT_EQ(ids(PlantingOrder::split(plants, false).unplaced), (QList<qint64>{1, 4, 6, 3, 8, 2, 5, 7}));
    // In group mode the list stays as handed in, because the order of the members comes from the
    // group and must survive the split.
    EXPECT_EQ(ids(PlantingOrder::split(plants, true).unplaced), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Both are of type B, so the height decides: 20 goes before 12, although the shorter plant
    // came first in the list.
    EXPECT_EQ(ids(PlantingOrder::split({typed(1, "B", 12), typed(2, "B", 20)}, false).unplaced),
              (QList<qint64>{2, 1}));
}

TEST(PlantingOrderTest, WhatCountsAsPlaced)
{
    struct Case
    {
        const char *name;
        GardenPlant plant;
        bool placed;
    };
    // A plant in copies needs as many stored points as copies: 5 of 5 is placed, 3 of 5 is not,
    // and neither is a bare point object for 3 copies. Geo data that is missing or {} leaves a
    // single plant unplaced. The hedge is placed although its one path holds no point, so counting
    // points would give the wrong answer for it.
    const std::vector<Case> cases = {
        {"5 copies with 5 points", withGeo(typed(1, "B"), points(5), 5), true},
        {"5 copies with 3 points", withGeo(typed(2, "B"), points(3), 5), false},
        {"3 copies stored as one point", withGeo(typed(3, "B"), pointJson(50, 10), 3), false},
        {"a single plant without geo data", withGeo(typed(4, "B"), std::nullopt), false},
        {"a single plant with {}", withGeo(typed(5, "B"), Json::object()), false},
        {"a hedge with an empty path", withGeo(typed(6, "S"), Json{{"paths", Json::array({Json::array()})}}, 1, true), true},
    };
    // Each plant is split by itself, so the placed list has exactly one entry or none and the size
    // alone tells the result.
    for (const Case &c : cases) {
        const PlantingSplit split = PlantingOrder::split({c.plant}, false);
        EXPECT_EQ(split.placed.size(), c.placed ? 1 : 0) << c.name;
    }
}

TEST(PlantingOrderTest, AddedPlantsStandOnceByIdOrByPlantAndTimeAsStored)
{
    GardenPlant::Fields local = typed(0, "B").fields();
    // Without an id on either side, the two rows can be matched only by their plant, number 9
    // here, and the time they were added.
    local.id.reset();
    local.plant = typed(9, "B").plant();
    local.addedOn = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    GardenPlant::Fields reported = local;
    // The search reports the time with its milliseconds; the local row keeps whole seconds.
    reported.addedOn = QDateTime::fromMSecsSinceEpoch(1'700'000'000'456, Qt::UTC);
    // The two times differ by 456 ms but lie in the same second, so the row without id is matched.
    // Plant 2 is matched by its id. From two rows and three reported ones that leaves three, with
    // the new plant 3 appended behind those already there.
    const QList<GardenPlant> merged = hortana::services::SameGardenPlant::merged(
        {GardenPlant(local), typed(2, "S")}, {GardenPlant(reported), typed(2, "S"), typed(3, "K")});
    EXPECT_EQ(merged.size(), 3);
    EXPECT_EQ(merged.last().id(), 3);
}

TEST(PlantingPreviewTest, DashesCirclesAndDrawablePoints)
{
    // A dash is 8 px long and the next starts 13 px after the start of the last, so there are 5 px
    // between them. On a line of 30 px the third would run from 26 to 34 and is cut at 30, so the
    // dashes never reach past the end of the line.
    const auto dashes = PlantingModeState::dashes({{0, 0}, {30, 0}});
    ASSERT_EQ(dashes.size(), 3);
    const double expected[][2] = {{0, 8}, {13, 21}, {26, 30}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(dashes[i].first.x(), expected[i][0]);
        EXPECT_DOUBLE_EQ(dashes[i].second.x(), expected[i][1]);
    }
    // At a high zoom the circle would grow without bound, so both the circle and the box it is
    // drawn in stop at 2000 for an input of 3000.
    const auto huge = PlantingModeState::copyCircle(3000, 0);
    EXPECT_EQ(huge.now, 2000);
    EXPECT_EQ(huge.box, 2000);
    // The box has a lower bound as well: an input of 10 still gets a box of 24. A mature size of 0
    // stays 0 and is not raised to any least size.
    const auto small = PlantingModeState::copyCircle(10, 0);
    EXPECT_EQ(small.mature, 0);
    EXPECT_EQ(small.box, 24);
    // A point at 0, 0 is left out of the previews, as is one at latitude 86, while an ordinary
    // garden position is drawn.
    EXPECT_FALSE(PlantingModeState::drawable({0, 0}));
    EXPECT_FALSE(PlantingModeState::drawable({86, 10}));
    EXPECT_TRUE(PlantingModeState::drawable({50, 10}));
}

TEST_F(PlantingModeTest, DismissingTheFirstSheetLeavesPlantingMode)
{
    // The sheet is left unanswered, so closing it below is a dismissal without any choice having
    // been made.
    ASSERT_NE(plant({typed(1, "B")}, {900, 580}, false), nullptr);
    QMetaObject::invokeMethod(ui->openPopup(u"categorySelector"_qs), "close");
    // The state leaves the mode first and the wrapper item is removed after it, which is why the
    // two are awaited separately.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !state->plantMode(); }));
    EXPECT_TRUE(UiHarness::waitFor([this] { return ui->item(u"plantingModeWrapper"_qs) == nullptr; }));
}

TEST_F(PlantingModeTest, TheCategoryChoiceNarrowsThePlants)
{
    GardenPlant::Fields layered = typed(4, "B").fields();
    layered.layer = hortana::domain::PlantLayer::H;
    // Stands in for loading a group and gives the same two members whatever id is asked for. Plant
    // 42 is not among the plants the map is opened with.
    PlantingModeState::install([](qint64) -> QCoro::Task<QList<GardenPlant>> {
        // Members by their order index, one of them missing from the map.
        co_return QList<GardenPlant>{typed(3, "P"), typed(42, "B")};
    });
    PlantingModeState *planting =
        plant({typed(1, "PP"), typed(2, "pp"), typed(3, "P"), GardenPlant(layered), typed(5, "B")});
    ASSERT_NE(planting, nullptr);
    planting->chooseGrowtype(u"PP"_qs);
    // The type is compared exactly, upper and lower case included: "PP" finds plant 1 but neither
    // "pp" nor "P".
    EXPECT_EQ(ids(planting->plants()), QList<qint64>{1});
    planting->chooseLayer(u"H"_qs);
    // Choosing a layer replaces the type chosen before. Were both kept, the list would be empty,
    // since plant 4 is of type B and not PP.
    EXPECT_EQ(ids(planting->plants()), QList<qint64>{4});
    // A type after a layer drops the layer.
    planting->chooseGrowtype(u"B"_qs);
    // Plants 4 and 5 are both of type B, but only 4 was given layer H. Seeing both shows that the
    // layer no longer filters.
    EXPECT_EQ(ids(planting->plants()), (QList<qint64>{4, 5}));
    planting->chooseGroup(9);
    // The members come from a coroutine, so the list changes at some point after chooseGroup() and
    // has to be awaited.
    ASSERT_TRUE(UiHarness::waitFor([&] { return planting->plants().size() == 2; }));
    // The group's own order holds, with type P before type B, where the order by category would
    // put 42 first. Plant 42 is offered although the map does not hold it.
    EXPECT_EQ(ids(planting->unplaced()), (QList<qint64>{3, 42}));
    // The empty type ends the group as well as the type filter, so the five plants of the map are
    // back and 42 is gone.
    planting->chooseGrowtype(QString());
    EXPECT_EQ(planting->plants().size(), 5);
}

TEST_F(PlantingModeTest, SpacePlacesThenSavesASinglePlantAndTheNextBecomesCurrent)
{
    PlantingModeState *planting = plant({typed(1, "B"), typed(2, "S")});
    ASSERT_NE(planting, nullptr);
    EXPECT_EQ(planting->currentName(), u"P1");
    const Json at = moveTo(50.0001, 10.0001);
    space();
    // The first press only sets a preview on the map. Nothing goes to the garden until a second
    // press confirms the position, so the user can still pan and look in between.
    EXPECT_TRUE(sent<application::EditGardenPlantEvent>().empty());
    EXPECT_EQ(state->previewPoints().size(), 1);
    space();
    const auto edits = sent<application::EditGardenPlantEvent>();
    ASSERT_EQ(edits.size(), 1u);
    // The stored geo data must equal the position read from the map before the first press,
    // exactly and as a bare point object, which is the shape for a plant that is neither in copies
    // nor a hedge.
    EXPECT_EQ(*edits[0].gardenPlant.fields().geoData, at);
    EXPECT_EQ(planting->placed().size(), 1);
    EXPECT_EQ(planting->currentName(), u"P2");
    // The map holds the saved plant once and its previews are gone.
    EXPECT_EQ(std::count_if(state->gardenPlants().begin(), state->gardenPlants().end(),
                            [](const GardenPlant &p) { return p.id() == 1; }),
              1);
    EXPECT_TRUE(state->previewPoints().isEmpty());
    ui->screenshot(u"planting_bottom_panel"_qs);
}

TEST_F(PlantingModeTest, CopiesArePlacedOneBySpaceAndSavedWholeOrInPart)
{
    // For plants in copies each press places one copy, and one press more saves them: plant 1 with
    // 2 copies takes three presses. Plant 2 has 4 copies and is saved with two of them set.
    PlantingModeState *planting = plant({withGeo(typed(1, "B"), std::nullopt, 2), withGeo(typed(2, "S"), std::nullopt, 4)});
    ASSERT_NE(planting, nullptr);
    moveTo(50.0001, 10.0001);
    space();
    moveTo(50.0002, 10.0001);
    space();
    EXPECT_TRUE(sent<application::EditGardenPlantEvent>().empty());
    space();
    ASSERT_EQ(sent<application::EditGardenPlantEvent>().size(), 1u);
    ASSERT_GE(messages->count(), 1);
    // Earlier steps may have sent messages too, so the test looks at the last one and asks only
    // for at least one to exist.
    EXPECT_EQ(messages->last().at(0).toString(), u"tPOSITION_SAVED");
    // Four copies saved after two.
    EXPECT_EQ(planting->currentName(), u"P2");
    // The badge names the copy that is placed next, not the number already placed. It starts at
    // 1/4 and reads 3/4 once two copies stand.
    EXPECT_EQ(planting->copyBadge(), u"1/4");
    space();
    moveTo(50.0003, 10.0001);
    space();
    EXPECT_EQ(planting->unplacedCards().first().toMap()[u"badge"_qs].toString(), u"3/4");
    // Saves before the plant is complete. The message carries the placed and the wanted number as
    // its arguments, here 2 and 4, and the edit stores just the two points that were set.
    planting->finalSave();
    EXPECT_EQ(messages->last().at(0).toString(), u"tPOSITION_PARTIALLY_SAVED");
    EXPECT_EQ(messages->last().at(1).toStringList(), (QStringList{u"2"_qs, u"4"_qs}));
    const auto edits = sent<application::EditGardenPlantEvent>();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[1].gardenPlant.fields().geoData->at("points").size(), 2u);
    EXPECT_FALSE(planting->hasCurrent());
}

TEST_F(PlantingModeTest, PlacedCopiesStayWhereTheyWerePlacedWhileTheMapPansAndZooms)
{
    PlantingModeState *planting = plant({withGeo(typed(1, "B"), std::nullopt, 3)});
    ASSERT_NE(planting, nullptr);
    // The zoom is fixed before anything is placed so that the last move, to 20.3, is a real change
    // of zoom. The second copy goes to the centre, which leaves the first one away from the
    // cross-hair and easy to tell apart from it.
    map->moveTo(50.0, 10.0, 20);
    settle();
    moveTo(50.0001, 10.0001);
    space();
    moveTo(50.0, 10.0);
    space();
    QQuickItem *copies = ui->item(u"placedCopies"_qs);
    ASSERT_NE(copies, nullptr);
    // Whether the copies' own picture shows a red cross within two pixels of the first copy.
    const auto crossAtFirstCopy = [&] {
        // Projected anew on each call, so the position looked at follows the camera. A picture
        // that failed to follow a pan or zoom would have its cross somewhere else.
        const QPoint at = map->mapToScene(map->project(50.0001, 10.0001)).toPoint();
        const QImage with = ui->window()->grabWindow();
        // The window is grabbed with the copies and again with them hidden. A pixel counts only
        // when it differs between the two, so something red that belongs to the map or the
        // cross-hair cannot pass for a copy. The opacity goes back to 1 before the comparison,
        // which leaves the scene as it was for the next call.
        copies->setOpacity(0);
        settle();
        const QImage without = ui->window()->grabWindow();
        copies->setOpacity(1);
        settle();
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                const QColor c = with.pixelColor(p);
                // Red must exceed both green and blue by more than 60, which allows for smoothed
                // edges while grey, white and green pixels are not taken for the cross.
                if (with.pixel(p) != without.pixel(p) && c.red() - c.green() > 60 && c.red() - c.blue() > 60)
                    return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(crossAtFirstCopy());
    // A pan inside the picture's margin, one far past it, a zoom that rests.
    const QList<std::function<void()>> moves = {
        [this] { map->moveTo(49.99995, 10.00003); },
        [this] { map->moveTo(50.00002, 10.0002); },
        [this] { map->moveTo(map->latitude(), map->longitude(), 20.3); },
    };
    for (qsizetype i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        moves[i]();
        settle();
        // After a move the picture of the copies may be drawn again a little later, so the cross
        // is waited for and not demanded at once.
        EXPECT_TRUE(UiHarness::waitFor(crossAtFirstCopy));
    }
    ui->screenshot(u"planting_placed_copies_after_moves"_qs);
}

TEST_F(PlantingModeTest, AHedgeLineIsDrawnBySpaceAndEndedByItsButton)
{
    // The last argument makes it a hedge, so its positions are gathered into lines under "paths"
    // and not into a list of points. The label on the place button tells whether a line is open:
    // it changes with the first point and changes back when the line ends.
    PlantingModeState *planting = plant({withGeo(typed(1, "S"), std::nullopt, 1, true)});
    ASSERT_NE(planting, nullptr);
    EXPECT_EQ(planting->placeLabelKey(), u"startHedgePath");
    const Json p1 = moveTo(50.0001, 10.0001);
    space();
    EXPECT_EQ(planting->placeLabelKey(), u"setHedgePathPoint");
    const Json p2 = moveTo(50.0001, 10.0002);
    space();
    const Json p3 = moveTo(50.0001, 10.0003);
    ui->screenshot(u"planting_hedge"_qs);
    // Ending the line also sets its last point at the cross-hair. No space is pressed at p3, yet
    // it is part of the stored path.
    planting->endHedgePath();
    EXPECT_EQ(planting->placeLabelKey(), u"startHedgePath");
    // With no line open but one finished, space saves the hedge instead of starting another line.
    space();
    const auto edits = sent<application::EditGardenPlantEvent>();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(*edits[0].gardenPlant.fields().geoData,
              (Json{{"paths", Json::array({Json::array({p1, p2, p3})})}}));
}

TEST_F(PlantingModeTest, SpaceTypesABlankInATextFieldAndAHeldSpacePlacesOnce)
{
    PlantingModeState *planting = plant({withGeo(typed(1, "B"), std::nullopt, 3)});
    ASSERT_NE(planting, nullptr);
    QQmlComponent component(&ui->engine());
    // A plain text field is built on the spot, so the test depends on no particular field of the
    // planting screens.
    component.setData("import QtQuick.Controls\nTextField { objectName: \"searchField\"; width: 200 }", QUrl());
    auto *field = qobject_cast<QQuickItem *>(component.create());
    ASSERT_NE(field, nullptr);
    // The field must be part of the window's item tree before it can take the focus. Its visual
    // parent does not own it, which is why the test deletes it at the end.
    field->setParentItem(ui->window()->contentItem());
    field->forceActiveFocus();
    space();
    EXPECT_EQ(planting->logic()->points().size(), 0);
    // As long as the field has the focus it consumes the key. The focus goes to the window's
    // content so that space reaches planting mode again.
    field->setFocus(false);
    ui->window()->contentItem()->forceActiveFocus();
    space();
    space(true);
    space(true);
    // One real press and two repeats give one point. If repeats counted, holding the key would set
    // all three copies on the same spot.
    EXPECT_EQ(planting->logic()->points().size(), 1);
    delete field;
}

TEST_F(PlantingModeTest, TheMapTakesPreviewsAndReportsOnce)
{
    open(garden(7, {typed(1, "B")}, squareBoundary()));
    // Opened without planting mode, so the previews are handed to the map directly. Of the four
    // calls two leave a point: the repeated position is taken once, and the object with a "points"
    // list is not taken as a preview.
    state->addPlantingPreview(Json{{"latitude", 50.0}, {"longitude", 10.0}});
    state->addPlantingPreview(Json{{"latitude", 50.0}, {"longitude", 10.0}});
    state->addPlantingPreview(Json{{"type", "Point"}, {"coordinates", {10.1, 50.1}}});
    state->addPlantingPreview(points(2));
    ASSERT_EQ(state->previewPoints().size(), 2);
    // The second form is GeoJSON, which puts the longitude first: coordinates 10.1, 50.1 must come
    // out as latitude 50.1 and longitude 10.1.
    EXPECT_EQ(state->previewPoints().last(), (LatLng{50.1, 10.1}));
    state->undoPlantingPreview();
    EXPECT_EQ(state->previewPoints().size(), 1);
    const GardenPlant placed = withGeo(typed(1, "B"), pointJson(50, 10));
    // Reporting the same plant twice replaces it in the map's list, so the list does not grow, and
    // the previews are cleared. Each report is still sent on as an edit, which makes two events.
    state->plantingPlantUpdated(placed);
    state->plantingPlantUpdated(placed);
    EXPECT_EQ(state->gardenPlants().size(), 1);
    EXPECT_TRUE(state->previewPoints().isEmpty());
    EXPECT_EQ(sent<application::EditGardenPlantEvent>().size(), 2u);
}

TEST_F(PlantingModeTest, ThePanelFollowsTheWindowAndNothingToPlaceSaysSo)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool wide;
        double width;
    };
    // The window decides the layout: at 1280 the side panel is 400 wide, at 1000 it is 320, and at
    // 900 there is none, so the plants stand at the bottom. Below a width of 480 the actions show
    // icons only, which of these sizes applies just to 460.
    for (const Case &c : {Case{"1280x800", {1280, 800}, true, 400}, Case{"1000x700", {1000, 700}, true, 320},
                          Case{"900x580", {900, 580}, false, 0}, Case{"460x800", {460, 800}, false, 0}}) {
        SCOPED_TRACE(c.name);
        PlantingModeState *planting = plant({typed(1, "B"), withGeo(typed(2, "S"), pointJson(50, 10))}, c.size);
        ASSERT_NE(planting, nullptr);
        QQuickItem *overlay = hortana::test::statsui::findItem(*ui, u"plantingModeOverlay"_qs);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->property("wide").toBool(), c.wide);
        EXPECT_NEAR(overlay->property("sidePanelWidth").toDouble(), c.width, 0.5);
        EXPECT_EQ(overlay->property("iconsOnly").toBool(), c.size.width() < 480);
        ui->screenshot(u"planting_panel_"_qs + QString::fromLatin1(c.name));
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    }
    // Everything placed: no cross-hair; the side panel says there is nothing to place.
    PlantingModeState *planting = plant({withGeo(typed(2, "S"), pointJson(50, 10))}, {1280, 800});
    ASSERT_NE(planting, nullptr);
    EXPECT_FALSE(planting->hasCurrent());
    // Shown in the wide layout, where the side panel stays in place even though there is no
    // current plant left.
    EXPECT_TRUE(hortana::test::statsui::findItem(*ui, u"noPlantToPlace"_qs)->isVisible());
}

TEST_F(PlantingModeTest, TheCrossHairShowsTheCrownsAndTheLabelMode)
{
    struct Case
    {
        const char *name;
        MarkerLabelMode mode;
        bool label;
        QString text;
        bool picture;
    };
    // For each mode: whether a label shows, its text, and whether it is a picture. The picture
    // modes show a label with an empty text. The modes for which this plant has nothing to show,
    // such as variant, hide the label instead of leaving it blank.
    const std::vector<Case> cases{
        {"none", MarkerLabelMode::none, false, {}, false},
        {"common", MarkerLabelMode::common, true, u"P1"_qs, false},
        {"typeicon", MarkerLabelMode::typeicon, true, {}, true},
        // The plant has no variant.
        {"variant", MarkerLabelMode::variant, false, {}, false},
        {"latin", MarkerLabelMode::latin, true, u"Planta 1"_qs, false},
        {"idlabel", MarkerLabelMode::idlabel, true, u"B1"_qs, false},
        {"displayCode", MarkerLabelMode::displayCode, false, {}, false},
        {"ratingicon", MarkerLabelMode::ratingicon, true, {}, true},
        {"pollinationicon", MarkerLabelMode::pollinationicon, true, {}, true},
    };
    hortana::domain::PlantArgs args;
    args.growtype = u"B"_qs;
    args.category = u"B1"_qs;
    args.blossom_color = u"7U"_qs;
    GardenPlant::Fields f = typed(1, "B").fields();
    f.plant = hortana::domain::Plant(1, u"P1"_qs, u"Planta 1"_qs, args);
    const GardenPlant pollinated(f);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantingModeState *planting = plant({pollinated}, {900, 700});
        ASSERT_NE(planting, nullptr);
        state->setLabelModeExternal(c.mode);
        map->moveTo(50.0, 10.0, 21);
        settle();
        // No diameter: a crown of 1 m.
        const double perMetre = std::abs(map->project(50.0, 10.0 + 1.0 / (111320.0 * std::cos(50.0 * M_PI / 180))).x()
                                         - map->project(50.0, 10.0).x());
        // The expected size is measured on the map itself: one metre of longitude at latitude 50
        // is 1 / (111320 * cos 50°) degrees, or about 1 / 71555, projected to pixels. The radius
        // is half of that, and 5 percent is allowed for the rounded length of a degree.
        EXPECT_NEAR(planting->nowRadius(), perMetre / 2, perMetre * 0.05);
        QQuickItem *label = hortana::test::statsui::findItem(*ui, u"crosshairLabel"_qs);
        EXPECT_EQ(label->isVisible(), c.label);
        EXPECT_EQ(label->property("text").toString(), c.text);
        // A picture label shows the same picture at the centre.
        EXPECT_EQ(hortana::test::statsui::findItem(*ui, u"crosshairCentreIcon"_qs)->isVisible(), c.picture);
        ui->screenshot(u"planting_crosshair_"_qs + QString::fromLatin1(c.name));
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    }
}

TEST_F(PlantingModeTest, TheSearchShowsOnlyTheLatestAnswerAndReportsEachAddedPlantOnce)
{
    // Answers come late for "apf", at once for anything else; "xyz" matches nothing.
    QStringList asked;
    int answered = 0;
    SearchPlantPopupState::Backend backend;
    backend.search = [&asked, &answered](QString query) -> QCoro::Task<std::optional<QList<hortana::domain::Plant>>> {
        asked.append(query);
        if (query == u"apf") {
            // The timer lives inside the coroutine while it is suspended, so the answer to "apf"
            // arrives about 300 ms late and the test goes on in the meantime.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(300);
            co_await hortana::test::NextTimeout(&timer);
        }
        // The search resumes as the answer is returned, before anything else runs.
        ++answered;
        // No value at all means that nothing was found, which the popup state reports as failed().
        // It is different from an answer with a list.
        if (query == u"xyz")
            co_return std::nullopt;
        co_return QList<hortana::domain::Plant>{typed(50, "B").plant()};
    };
    // The search follows the garden through the fixture: state gives the current value and onState
    // calls back on a change. The connection is made with the given context object, so Qt drops it
    // when that object is destroyed and no callback reaches a search that is gone.
    backend.gardens.state = [this] { return gardenState; };
    backend.gardens.onState = [this](QObject *context, std::function<void()> changed) {
        return QObject::connect(&gardenStates, &QObject::objectNameChanged, context, std::move(changed));
    };
    SearchPlantPopupState::install(backend);
    PlantingModeState *planting = plant({typed(1, "B")});
    ASSERT_NE(planting, nullptr);
    {
        // The scope ends the search before planting mode is checked, so what was added must have
        // been handed over by reportTo() and cannot depend on the search still being alive.
        SearchPlantPopupState search;
        ASSERT_TRUE(UiHarness::waitFor([&] { return !search.loading(); }));
        // Creating the state starts a search with an empty query by itself, so the catalogue is
        // there before the user types.
        EXPECT_EQ(asked, QStringList{QString()});
        search.search(u"apf"_qs);
        // Sent while "apf" is still waiting. The spaces around the text are cut off, so the
        // backend is asked for "Apfel".
        search.search(u"  Apfel "_qs);
        ASSERT_TRUE(UiHarness::waitFor([&] { return !search.loading(); }));
        // Loading ends with the latest answer, while the one to "apf" is still on its way. The
        // test waits until three answers match three queries, or it would check the results before
        // the late one could do any harm.
        ASSERT_TRUE(UiHarness::waitFor([&] { return answered == asked.size(); }));
        // The slow answer to "apf" came after "Apfel"'s and changed nothing.
        EXPECT_EQ(asked.last(), u"Apfel");
        EXPECT_EQ(search.results().size(), 1);
        EXPECT_FALSE(search.loading());
        search.search(u"xyz"_qs);
        ASSERT_TRUE(UiHarness::waitFor([&] { return !search.loading(); }));
        EXPECT_TRUE(search.failed());

        // The bloc reports one plant twice and another once.
        const GardenPlant first = typed(60, "S");
        emitGardenState(application::GardenPlantAddedSuccessfully{first});
        emitGardenState(application::GardenPlantAddedSuccessfully{first});
        emitGardenState(application::GardenPlantAddedSuccessfully{typed(61, "K")});
        // Three reports count as two plants because 60 is recognised the second time. Counting it
        // twice would also offer it twice for placing.
        EXPECT_EQ(search.addedCount(), 2);
        search.reportTo(planting);
    }
    // The added plants join those to place, and the first of them becomes the current one, so the
    // user can place it right away.
    EXPECT_EQ(ids(planting->plants()), (QList<qint64>{1, 60, 61}));
    EXPECT_EQ(planting->currentName(), u"P60");
    EXPECT_EQ(std::count_if(state->gardenPlants().begin(), state->gardenPlants().end(),
                            [](const GardenPlant &p) { return p.id() == 60; }),
              1);
    // The backend refers to variables of this test and to the fixture, so it must be taken out
    // before they go. The fixture's TearDown resets the planting state only.
    SearchPlantPopupState::install(std::nullopt);
}

TEST_F(PlantingModeTest, TheSearchOpensFromThePanelWithTheCatalogue)
{
    SearchPlantPopupState::Backend backend;
    // An empty query gives the catalogue of two plants and any other text finds nothing, so both
    // views of the popup can be reached by typing.
    backend.search = [](QString query) -> QCoro::Task<std::optional<QList<hortana::domain::Plant>>> {
        if (!query.isEmpty())
            co_return std::nullopt;
        co_return QList<hortana::domain::Plant>{typed(50, "B").plant(), typed(51, "S").plant()};
    };
    SearchPlantPopupState::install(backend);
    ASSERT_NE(plant({typed(1, "B")}), nullptr);
    ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, u"plantingActionSearch"_qs)));
    ASSERT_TRUE(ui->settlePopups());
    QObject *popup = ui->openPopup(u"searchPlantPopup"_qs);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return hortana::test::statsui::findItem(*ui, u"searchPlantRow"_qs); }));
    ui->screenshot(u"planting_search_popup"_qs);
    ASSERT_TRUE(ui->type(hortana::test::statsui::findItem(*ui, u"searchPlantField"_qs), u"zz"_qs));
    // The message for no result is an item that already exists while hidden, so its visibility is
    // awaited and not its presence.
    ASSERT_TRUE(UiHarness::waitFor([&] { return hortana::test::statsui::findItem(*ui, u"searchPlantNotFound"_qs)->isVisible(); }));
    ui->screenshot(u"planting_search_not_found"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    SearchPlantPopupState::install(std::nullopt);
}

// "Close" right after the modal's "Add": the bloc reports the plant a moment later, and the
// report waits for that answer instead of leaving the plant out of the plants to place.
TEST_F(PlantingModeTest, CloseRightAfterAnAddWaitsForTheBlocsAnswer)
{
    struct Case
    {
        const char *label;
        application::GardenState answer;
        QList<qint64> plantsAfter;
    };
    // Either answer has to end the wait. A success adds plant 60 to those to place, and a failure
    // closes the popup with the list unchanged. Waiting for a success alone would leave the popup
    // open after a failure.
    const QList<Case> cases{
        {"added", application::GardenPlantAddedSuccessfully{typed(60, "S")}, {1, 60}},
        {"failed", application::GardenFailure{std::make_shared<const hortana::domain::NoInternetFailure>()}, {1}},
    };
    SearchPlantPopupState::Backend backend;
    backend.search = [](QString) -> QCoro::Task<std::optional<QList<hortana::domain::Plant>>> {
        co_return QList<hortana::domain::Plant>{typed(50, "B").plant()};
    };
    backend.gardens.state = [this] { return gardenState; };
    backend.gardens.onState = [this](QObject *context, std::function<void()> changed) {
        return QObject::connect(&gardenStates, &QObject::objectNameChanged, context, std::move(changed));
    };
    SearchPlantPopupState::install(backend);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        PlantingModeState *planting = plant({typed(1, "B")});
        ASSERT_NE(planting, nullptr);
        ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, u"plantingActionSearch"_qs)));
        ASSERT_TRUE(ui->settlePopups());
        QObject *popup = ui->openPopup(u"searchPlantPopup"_qs);
        ASSERT_NE(popup, nullptr);
        // As the modal's "Add" does: the plant goes to the bloc, which has not answered yet.
        auto *search = popup->property("search").value<SearchPlantPopupState *>();
        ASSERT_NE(search, nullptr);
        // Tells the search that one answer is still due. From here until the garden's state
        // changes, closing is held back.
        search->expectAdded();
        QQuickItem *close = hortana::test::statsui::findItem(*ui, u"searchPlantClose"_qs);
        ASSERT_TRUE(ui->click(close));
        ASSERT_TRUE(ui->settlePopups());
        EXPECT_EQ(ui->openPopup(u"searchPlantPopup"_qs), popup) << "closed before the bloc answered";
        // The button is disabled after the first click, so the user cannot press it again while
        // the answer is awaited.
        EXPECT_FALSE(close->isEnabled());

        // The popup then closes by itself, with no second click, and the list of plants to place
        // is checked after that because the report happens on closing.
        emitGardenState(c.answer);
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui->openPopup(u"searchPlantPopup"_qs) == nullptr; }));
        EXPECT_EQ(ids(planting->plants()), c.plantsAfter);
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    }
    SearchPlantPopupState::install(std::nullopt);
}

TEST_F(PlantingModeTest, DeletingThePlantsStillToPlaceKeepsACurrentOneWhileAnyIsLeft)
{
    PlantingModeState *planting = plant({typed(1, "B"), typed(2, "S"), typed(3, "K")});
    ASSERT_NE(planting, nullptr);
    // The argument is a position in the list and not an id. In the order B, S, K position 2 is
    // plant 3, which is the id expected in the remove event.
    planting->select(2);
    ASSERT_TRUE(planting->deleteCurrent());
    // The last one went: the new last becomes current.
    EXPECT_EQ(planting->currentIndex(), 1);
    EXPECT_EQ(planting->currentName(), u"P2");
    ASSERT_EQ(sent<application::RemoveGardenPlantEvent>().size(), 1u);
    EXPECT_EQ(sent<application::RemoveGardenPlantEvent>()[0].gardenPlantId, 3);
    EXPECT_EQ(state->gardenPlants().size(), 2);
    ASSERT_TRUE(planting->deleteCurrent());
    ASSERT_TRUE(planting->deleteCurrent());
    EXPECT_FALSE(planting->hasCurrent());
    // With nothing current there is nothing to delete, and the call says so by returning false
    // instead of sending an event.
    EXPECT_FALSE(planting->deleteCurrent());
    // A plant without id is never deleted.
    GardenPlant::Fields local = typed(9, "B").fields();
    local.id.reset();
    // A plant added to an empty list becomes current at once. This one has no id to name in a
    // remove event, so the deletion is refused and the number of events stays at 3.
    planting->addPlants({GardenPlant(local)});
    EXPECT_TRUE(planting->hasCurrent());
    EXPECT_FALSE(planting->deleteCurrent());
    EXPECT_EQ(sent<application::RemoveGardenPlantEvent>().size(), 3u);
}

TEST_F(PlantingModeTest, APlacedCardOpensItsPointsWhoseDeletionTheMapStores)
{
    for (const QSize size : {QSize(1280, 800), QSize(1000, 700), QSize(900, 580)}) {
        const QString name = u"%1x%2"_qs.arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        PlantingModeState *planting = plant({typed(1, "B"), withGeo(typed(2, "S"), pointJson(48.1, 11.5))}, size);
        ASSERT_NE(planting, nullptr);
        ASSERT_NE(openPoints(0), nullptr);
        QQuickItem *text = shown(u"geoPointText"_qs);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), u"Lat: 48.100000,\nLng: 11.500000");
        EXPECT_TRUE(shown(u"geoPointsTitle"_qs)->property("plainText").toString().startsWith(u"P2"));
        ui->screenshot(u"planting_geo_points_"_qs + name);
        // The number of edits is taken before the click and compared afterwards, so the check
        // holds whatever was sent earlier in the test.
        const auto before = sent<application::EditGardenPlantEvent>().size();
        ASSERT_TRUE(ui->click(shown(u"geoPointDelete"_qs)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"geoPointsEmpty"_qs) != nullptr; }));
        const auto edits = sent<application::EditGardenPlantEvent>();
        ASSERT_EQ(edits.size(), before + 1);
        // A single plant that loses its only point is stored with an empty object, not with null
        // or an empty list. With no point left, the button to delete all of them is gone too.
        EXPECT_EQ(*edits.back().gardenPlant.fields().geoData, Json::object());
        EXPECT_EQ(shown(u"geoPointsDeleteAll"_qs), nullptr);
        // A single plant stays with the placed ones; the current plant is untouched.
        EXPECT_EQ(ids(planting->placed()), QList<qint64>{2});
        EXPECT_EQ(planting->currentName(), u"P1");
        EXPECT_TRUE(planting->hasLogic());
        ui->screenshot(u"planting_geo_points_empty_"_qs + name);
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    }
}

TEST_F(PlantingModeTest, ThePointsOfPlacedCopiesGoBackToPlaceMoveAndCentreTheMap)
{
    PlantingModeState *planting = plant({typed(1, "B"), withGeo(typed(3, "S"), points(3), 3)}, {1280, 800});
    ASSERT_NE(planting, nullptr);
    // The last plant to place saved: none is current.
    space();
    space();
    ASSERT_FALSE(planting->hasCurrent());
    // A plant saved in this session goes behind those already placed, so plant 3 keeps position 0
    // and is the one opened next.
    ASSERT_EQ(ids(planting->placed()), (QList<qint64>{3, 1}));

    ASSERT_NE(openPoints(0), nullptr);
    EXPECT_EQ(ui->items(u"geoPointText"_qs).size(), 3);
    // The first visible button belongs to the first point, 50.0 and 10.0. The sheet stays open
    // after centring and is looked up again below.
    ASSERT_TRUE(ui->click(shown(u"geoPointCenter"_qs)));
    EXPECT_NEAR(map->latitude(), 50.0, 1e-7);
    EXPECT_NEAR(map->longitude(), 10.0, 1e-7);
    QObject *sheet = ui->openPopup(u"geoPointsSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    auto *geo = sheet->property("geo").value<GardenPlantGeoPointsState *>();
    ASSERT_NE(geo, nullptr);
    // Takes the middle one of three points, so the first and the third must remain, in their
    // order. The expected latitude is written as the same sum that points() uses, which makes the
    // doubles equal.
    geo->deletePoint(1);
    const auto edits = sent<application::EditGardenPlantEvent>();
    EXPECT_EQ(*edits.back().gardenPlant.fields().geoData,
              (Json{{"points", {pointJson(50.0, 10.0), pointJson(50.0 + 2 * 0.00001, 10.0)}}}));
    // Back with the plants to place, but not current until chosen.
    EXPECT_EQ(ids(planting->unplaced()), QList<qint64>{3});
    EXPECT_FALSE(planting->hasCurrent());
    // Two of three points are left, so the next copy to place is the third.
    EXPECT_EQ(planting->unplacedCards().first().toMap()[u"badge"_qs].toString(), u"3/3");
    planting->select(0);
    EXPECT_EQ(planting->currentName(), u"P3");

    // A move closes the list and waits for the map's next tap.
    geo->movePoint(0);
    EXPECT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"geoPointsSheet"_qs) == nullptr; }));
    // The map keeps which point is to move until the next tap gives the new position. Index 0
    // refers to the list as it stands after the deletion.
    EXPECT_TRUE(state->hasPendingMove());
    EXPECT_EQ(state->pendingMovePointIndex(), 0);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(PlantingModeTest, TheRowShowsArrowsOnlyWhereItScrollsAndAHeldArrowStopsAtTheEnd)
{
    PlantingModeState *few = plant({typed(1, "B"), typed(2, "S")});
    ASSERT_NE(few, nullptr);
    QQuickItem *row = shown(u"plantingRow"_qs);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->property("canScrollLeft").toBool());
    EXPECT_FALSE(row->property("canScrollRight").toBool());
    ui->screenshot(u"planting_row_fits"_qs);

    // Fourteen plants are too many for the row. The heights fall from 99 to 86, so the order with
    // the taller first is also the order of the ids.
    QList<GardenPlant> many;
    for (qint64 id = 1; id <= 14; ++id)
        many.append(typed(id, "B", double(100 - id)));
    ASSERT_NE(plant(many), nullptr);
    row = shown(u"plantingRow"_qs);
    ASSERT_NE(row, nullptr);
    auto *list = row->property("list").value<QQuickItem *>();
    ASSERT_NE(list, nullptr);
    const auto offset = [row] { return row->property("offset").toDouble(); };
    const auto maxExtent = [row] { return row->property("maxExtent").toDouble(); };
    // The scroll range is known only once the cards have been laid out. Checking the arrows before
    // that could find a row that does not scroll yet.
    ASSERT_TRUE(UiHarness::waitFor([&] { return maxExtent() > 200; }));
    EXPECT_FALSE(row->property("canScrollLeft").toBool());
    EXPECT_TRUE(row->property("canScrollRight").toBool());
    ui->screenshot(u"planting_row_start"_qs);

    // A tap near the end goes only up to the end.
    list->setProperty("contentX", list->property("originX").toDouble() + maxExtent() - 30);
    // The row stands 30 px before its end, less than a tap would move it, so a tap that did not
    // stop at the end would overshoot.
    ASSERT_TRUE(ui->click(shown(u"plantingRowRight"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return std::abs(offset() - maxExtent()) < 0.5; }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !row->property("canScrollRight").toBool(); }));
    EXPECT_TRUE(row->property("canScrollLeft").toBool());
    ui->screenshot(u"planting_row_end"_qs);

    // Held from the start: 6 px a tick until it stops by itself at the end.
    list->setProperty("contentX", list->property("originX"));
    // Collects how far the row moved between two looks. The probe fires every millisecond, much
    // more often than needed, so that few ticks fall together, and looks without any movement are
    // not recorded.
    QList<double> steps;
    double last = offset();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = offset();
        if (now != last)
            steps.append(now - last);
        last = now;
    });
    probe.start(1);
    QMetaObject::invokeMethod(row, "startHold", Q_ARG(QVariant, 6.0));
    // No release is ever sent: holding has to turn false by itself when the end is reached. The
    // long limit leaves time to cross the whole row in steps of 6 px.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !row->property("holding").toBool(); }, 30000));
    probe.stop();
    EXPECT_NEAR(offset(), maxExtent(), 0.5);
    ASSERT_FALSE(steps.isEmpty());
    // Each tick moves 6 px (a probe may see two ticks at once), the last one what was left.
    for (qsizetype i = 0; i + 1 < steps.size(); ++i)
        EXPECT_EQ(std::fmod(steps[i], 6.0), 0.0) << steps[i];
    // The last entry can be a full tick of 6 px and the remainder seen at once, so it may reach 12
    // and need not be a multiple of 6.
    EXPECT_LE(steps.last(), 12.0);
    EXPECT_TRUE(UiHarness::waitFor([&] { return !row->property("canScrollRight").toBool(); }));
    EXPECT_TRUE(row->property("canScrollLeft").toBool());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(PlantingModeTest, TheSideGridStandsInSectionsByCategoryOrFlatWithOneDivider)
{
    PlantingModeState *planting =
        plant({typed(1, "pb"), typed(2, "PA"), typed(3, ""), withGeo(typed(4, "B"), pointJson(50, 10))}, {1280, 800});
    ASSERT_NE(planting, nullptr);
    QStringList headers;
    QList<bool> muted;
    // The rows of the grid are headers and cards in one list, told apart by "kind". Collecting the
    // headers alone shows the order of the sections.
    for (const QVariant &row : planting->gridRows()) {
        const QVariantMap map = row.toMap();
        if (map[u"kind"_qs].toString() == u"header") {
            headers.append(map[u"labelKey"_qs].toString());
            muted.append(map[u"muted"_qs].toBool());
        }
    }
    // The type is matched here without regard to case: "pb" falls under the perennials. An empty
    // type gets the section for unknown ones, behind the known categories. The placed plant stands
    // under its own header, the only muted one, and not under that of its type.
    EXPECT_EQ(headers, (QStringList{u"tPLANT_TYPE_STAUDE"_qs, u"tPLANT_TYPE_ANNUELLE"_qs, u"tPLANT_TYPE_UNKNOWN"_qs,
                                    u"tPLACED"_qs}));
    EXPECT_EQ(muted, (QList<bool>{false, false, false, true}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui->items(u"gridSectionLabel"_qs).isEmpty(); }));
    EXPECT_EQ(ui->items(u"gridSectionLabel"_qs).first()->property("text").toString(), u"PERENNIALS");
    EXPECT_TRUE(ui->items(u"gridDivider"_qs).isEmpty());
    ui->screenshot(u"planting_grid_sections_1280x800"_qs);
    // The placed ones at the end, under their muted header.
    QMetaObject::invokeMethod(shown(u"plantingGrid"_qs), "positionViewAtEnd");
    // Looks for a visible label with the given text, since the grid may keep labels that are out
    // of view and create those near the end only after scrolling.
    const auto labelShown = [&](const QString &text) {
        const QList<QQuickItem *> labels = ui->items(u"gridSectionLabel"_qs);
        return std::any_of(labels.begin(), labels.end(), [&](QQuickItem *label) {
            return label->isVisible() && label->property("text").toString() == text;
        });
    };
    EXPECT_TRUE(UiHarness::waitFor([&] { return labelShown(u"PLACED"_qs); }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return labelShown(u"OTHER PLANTS"_qs); }));
    ui->screenshot(u"planting_grid_sections_end_1280x800"_qs);

    // Group mode: flat, one divider between the two lists.
    planting->chooseGroup(-1);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->items(u"gridSectionLabel"_qs).isEmpty(); }));
    // Group mode has its own order, which sections by category would break up, so one line between
    // the plants to place and the placed ones is what remains.
    EXPECT_EQ(ui->items(u"gridDivider"_qs).size(), 1);
    ui->screenshot(u"planting_grid_flat_1280x800"_qs);

    // Nothing placed: no divider.
    PlantingModeState *unplacedOnly = plant({typed(1, "B"), typed(2, "S"), typed(3, "K")}, {1000, 700});
    ASSERT_NE(unplacedOnly, nullptr);
    unplacedOnly->chooseGroup(-1);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->items(u"gridSectionLabel"_qs).isEmpty(); }));
    EXPECT_TRUE(ui->items(u"gridDivider"_qs).isEmpty());
    ui->screenshot(u"planting_grid_flat_1000x700"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(PlantingModeTest, CardsShowTheNextCopyUntilPlaced)
{
    // The heights 5, 4 and 3 fix the order of the three unplaced plants. The first has 2 of 5
    // points stored, so its next copy is the third: 3/5. With one copy, or none, there is nothing
    // to count and the badge is empty. The last plant has its five points and is placed.
    PlantingModeState *planting = plant({withGeo(typed(1, "B"), points(2), 5), withGeo(typed(2, "B", 4), std::nullopt, 1),
                                         withGeo(typed(3, "B", 3), std::nullopt, 0),
                                         withGeo(typed(4, "S"), points(5), 5)});
    ASSERT_NE(planting, nullptr);
    QStringList badges;
    for (const QVariant &card : planting->unplacedCards())
        badges.append(card.toMap()[u"badge"_qs].toString());
    EXPECT_EQ(badges, (QStringList{u"3/5"_qs, QString(), QString()}));
    ASSERT_EQ(planting->placedCards().size(), 1);
    EXPECT_EQ(planting->placedCards().first().toMap()[u"badge"_qs].toString(), QString());
    // The row's badge and the placed card's check mark.
    QQuickItem *card = shown(u"plantCard_0"_qs);
    ASSERT_NE(card, nullptr);
    QQuickItem *badge = UiHarness::visualChild(card, u"cardBadge"_qs);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->property("text").toString(), u"3/5");
    EXPECT_FALSE(UiHarness::visualChild(shown(u"plantCard_1"_qs), u"cardBadge"_qs)->isVisible());
    // A placed card carries a check mark in place of the badge, even for a plant in copies.
    EXPECT_TRUE(UiHarness::visualChild(shown(u"placedCard_0"_qs), u"cardPlaced"_qs)->isVisible());
    EXPECT_FALSE(UiHarness::visualChild(shown(u"placedCard_0"_qs), u"cardBadge"_qs)->isVisible());
    // All five placed and not yet saved: still offered, 5/5.
    for (int n = 1; n <= 3; ++n) {
        // Three more copies join the two already stored. The badge stops at 5/5 and does not go on
        // to a sixth, and the plant stays among those to place until it is saved.
        moveTo(50.0 + n * 0.0001, 10.0001);
        space();
    }
    EXPECT_EQ(planting->unplacedCards().first().toMap()[u"badge"_qs].toString(), u"5/5");
    ui->screenshot(u"planting_cards_badges"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST(PlantingModePlantCardTest, ACardThatCouldNotBeBuiltShowsTheErrorTile)
{
    // The card is loaded by itself, without map or planting state, because it takes what it shows
    // from the "card" map alone. With "failed" set there is no name in the map, and the error tile
    // must take its place without a QML error.
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Planting"_qs, u"PlantingModePlantCard"_qs,
                            {{u"card"_qs, QVariantMap{{u"index"_qs, 0}, {u"failed"_qs, true}}}}, {140, 180}));
    EXPECT_TRUE(ui.item(u"cardFailed"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"cardName"_qs)->isVisible());
    ui.screenshot(u"planting_card_failed"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
