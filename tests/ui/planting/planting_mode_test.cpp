// Planting mode on the garden map as a user works it: the category sheet, the order the
// plants are offered in, placing at the cross-hair by button and space key as single
// points, copies and hedge lines, the previews at the map's scale, the panels per window
// size, and what the map stores and shows of each report.
#include "presentation/planting/planting_mode_state.h"
#include "presentation/planting/planting_order.h"
#include "presentation/planting/search_plant_popup_state.h"
#include "services/garden/same_garden_plant.h"
#include "ui/garden_map/garden_map_scene_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QTimeZone>
#include <QTimer>
#include <QCoroSignal>
#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::GardenPlant;
using hortana::domain::Json;
using hortana::domain::LatLng;
using hortana::test::UiHarness;
namespace application = hortana::application;

namespace {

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

GardenPlant withGeo(GardenPlant plant, std::optional<Json> geo, qint64 copies = 1, bool hedge = false)
{
    GardenPlant::Fields f = plant.fields();
    f.geoData = std::move(geo);
    f.copies = copies;
    f.isHedge = hedge;
    return GardenPlant(f);
}

QList<qint64> ids(const QList<GardenPlant> &plants)
{
    QList<qint64> list;
    for (const GardenPlant &p : plants)
        list.append(*p.id());
    return list;
}

Json points(int n)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(pointJson(50.0 + i * 0.00001, 10.0));
    return Json{{"points", list}};
}

class PlantingModeTest : public GardenMapSceneFixture
{
protected:
    void TearDown() override
    {
        PlantingModeState::install(std::nullopt);
        GardenMapSceneFixture::TearDown();
    }
    // Opens the map, switches planting mode on and answers the category sheet with all types.
    PlantingModeState *plant(QList<GardenPlant> plants, QSize size = {900, 580}, bool answer = true)
    {
        open(garden(7, std::move(plants), squareBoundary()), size);
        spy = std::make_unique<QSignalSpy>(state, &State::message);
        state->togglePlantMode();
        if (!UiHarness::waitFor([this] { return ui->item(u"plantingModeWrapper"_qs) != nullptr; }))
            return nullptr;
        auto *wrapper = ui->item(u"plantingModeWrapper"_qs);
        auto *planting = wrapper->property("planting").value<PlantingModeState *>();
        messages = std::make_unique<QSignalSpy>(planting, &PlantingModeState::message);
        if (!ui->settlePopups() || !UiHarness::waitFor([this] { return ui->openPopup(u"categorySelector"_qs); }))
            return nullptr;
        if (answer) {
            // As a tap on the sheet's "all" plant types does.
            QMetaObject::invokeMethod(ui->openPopup(u"categorySelector"_qs), "choose", Q_ARG(QVariant, u"growType"_qs),
                                      Q_ARG(QVariant, QString()));
            ui->settlePopups();
        }
        settle();
        return planting;
    }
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
        return pointJson(map->latitude(), map->longitude());
    }

    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<QSignalSpy> messages;
};

} // namespace

TEST(PlantingOrderTest, CategoriesThenTallerFirstOutsideGroupMode)
{
    const QList<GardenPlant> plants{typed(1, "B"), typed(2, "PA"), typed(3, "P"), typed(4, "S"), typed(5, "W"),
                                    typed(6, "K"), typed(7, "X"), typed(8, "PB")};
    EXPECT_EQ(ids(PlantingOrder::split(plants, false).unplaced), (QList<qint64>{1, 4, 6, 3, 8, 2, 5, 7}));
    EXPECT_EQ(ids(PlantingOrder::split(plants, true).unplaced), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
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
    const std::vector<Case> cases = {
        {"5 copies with 5 points", withGeo(typed(1, "B"), points(5), 5), true},
        {"5 copies with 3 points", withGeo(typed(2, "B"), points(3), 5), false},
        {"3 copies stored as one point", withGeo(typed(3, "B"), pointJson(50, 10), 3), false},
        {"a single plant without geo data", withGeo(typed(4, "B"), std::nullopt), false},
        {"a single plant with {}", withGeo(typed(5, "B"), Json::object()), false},
        {"a hedge with an empty path", withGeo(typed(6, "S"), Json{{"paths", Json::array({Json::array()})}}, 1, true), true},
    };
    for (const Case &c : cases) {
        const PlantingSplit split = PlantingOrder::split({c.plant}, false);
        EXPECT_EQ(split.placed.size(), c.placed ? 1 : 0) << c.name;
    }
}

TEST(PlantingOrderTest, AddedPlantsStandOnceByIdOrByPlantAndTimeAsStored)
{
    GardenPlant::Fields local = typed(0, "B").fields();
    local.id.reset();
    local.plant = typed(9, "B").plant();
    local.addedOn = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    GardenPlant::Fields reported = local;
    // The search reports the time with its milliseconds; the local row keeps whole seconds.
    reported.addedOn = QDateTime::fromMSecsSinceEpoch(1'700'000'000'456, Qt::UTC);
    const QList<GardenPlant> merged = hortana::services::SameGardenPlant::merged(
        {GardenPlant(local), typed(2, "S")}, {GardenPlant(reported), typed(2, "S"), typed(3, "K")});
    EXPECT_EQ(merged.size(), 3);
    EXPECT_EQ(merged.last().id(), 3);
}

TEST(PlantingPreviewTest, DashesCirclesAndDrawablePoints)
{
    const auto dashes = PlantingModeState::dashes({{0, 0}, {30, 0}});
    ASSERT_EQ(dashes.size(), 3);
    const double expected[][2] = {{0, 8}, {13, 21}, {26, 30}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(dashes[i].first.x(), expected[i][0]);
        EXPECT_DOUBLE_EQ(dashes[i].second.x(), expected[i][1]);
    }
    const auto huge = PlantingModeState::copyCircle(3000, 0);
    EXPECT_EQ(huge.now, 2000);
    EXPECT_EQ(huge.box, 2000);
    const auto small = PlantingModeState::copyCircle(10, 0);
    EXPECT_EQ(small.mature, 0);
    EXPECT_EQ(small.box, 24);
    EXPECT_FALSE(PlantingModeState::drawable({0, 0}));
    EXPECT_FALSE(PlantingModeState::drawable({86, 10}));
    EXPECT_TRUE(PlantingModeState::drawable({50, 10}));
}

TEST_F(PlantingModeTest, DismissingTheFirstSheetLeavesPlantingMode)
{
    ASSERT_NE(plant({typed(1, "B")}, {900, 580}, false), nullptr);
    QMetaObject::invokeMethod(ui->openPopup(u"categorySelector"_qs), "close");
    ASSERT_TRUE(UiHarness::waitFor([this] { return !state->plantMode(); }));
    EXPECT_TRUE(UiHarness::waitFor([this] { return ui->item(u"plantingModeWrapper"_qs) == nullptr; }));
}

TEST_F(PlantingModeTest, TheCategoryChoiceNarrowsThePlants)
{
    GardenPlant::Fields layered = typed(4, "B").fields();
    layered.layer = hortana::domain::PlantLayer::H;
    PlantingModeState::install([](qint64) -> QCoro::Task<QList<GardenPlant>> {
        // Members by their order index, one of them missing from the map.
        co_return QList<GardenPlant>{typed(3, "P"), typed(42, "B")};
    });
    PlantingModeState *planting =
        plant({typed(1, "PP"), typed(2, "pp"), typed(3, "P"), GardenPlant(layered), typed(5, "B")});
    ASSERT_NE(planting, nullptr);
    planting->chooseGrowtype(u"PP"_qs);
    EXPECT_EQ(ids(planting->plants()), QList<qint64>{1});
    planting->chooseLayer(u"H"_qs);
    EXPECT_EQ(ids(planting->plants()), QList<qint64>{4});
    // A type after a layer drops the layer.
    planting->chooseGrowtype(u"B"_qs);
    EXPECT_EQ(ids(planting->plants()), (QList<qint64>{4, 5}));
    planting->chooseGroup(9);
    ASSERT_TRUE(UiHarness::waitFor([&] { return planting->plants().size() == 2; }));
    EXPECT_EQ(ids(planting->unplaced()), (QList<qint64>{3, 42}));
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
    EXPECT_TRUE(sent<application::EditGardenPlantEvent>().empty());
    EXPECT_EQ(state->previewPoints().size(), 1);
    space();
    const auto edits = sent<application::EditGardenPlantEvent>();
    ASSERT_EQ(edits.size(), 1u);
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
    EXPECT_EQ(messages->last().at(0).toString(), u"tPOSITION_SAVED");
    // Four copies saved after two.
    EXPECT_EQ(planting->currentName(), u"P2");
    EXPECT_EQ(planting->copyBadge(), u"1/4");
    space();
    moveTo(50.0003, 10.0001);
    space();
    EXPECT_EQ(planting->unplacedCards().first().toMap()[u"badge"_qs].toString(), u"3/4");
    planting->finalSave();
    EXPECT_EQ(messages->last().at(0).toString(), u"tPOSITION_PARTIALLY_SAVED");
    EXPECT_EQ(messages->last().at(1).toStringList(), (QStringList{u"2"_qs, u"4"_qs}));
    const auto edits = sent<application::EditGardenPlantEvent>();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[1].gardenPlant.fields().geoData->at("points").size(), 2u);
    EXPECT_FALSE(planting->hasCurrent());
}

TEST_F(PlantingModeTest, AHedgeLineIsDrawnBySpaceAndEndedByItsButton)
{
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
    planting->endHedgePath();
    EXPECT_EQ(planting->placeLabelKey(), u"startHedgePath");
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
    component.setData("import QtQuick.Controls\nTextField { objectName: \"searchField\"; width: 200 }", QUrl());
    auto *field = qobject_cast<QQuickItem *>(component.create());
    ASSERT_NE(field, nullptr);
    field->setParentItem(ui->window()->contentItem());
    field->forceActiveFocus();
    space();
    EXPECT_EQ(planting->logic()->points().size(), 0);
    field->setFocus(false);
    ui->window()->contentItem()->forceActiveFocus();
    space();
    space(true);
    space(true);
    EXPECT_EQ(planting->logic()->points().size(), 1);
    delete field;
}

TEST_F(PlantingModeTest, TheMapTakesPreviewsAndReportsOnce)
{
    open(garden(7, {typed(1, "B")}, squareBoundary()));
    state->addPlantingPreview(Json{{"latitude", 50.0}, {"longitude", 10.0}});
    state->addPlantingPreview(Json{{"latitude", 50.0}, {"longitude", 10.0}});
    state->addPlantingPreview(Json{{"type", "Point"}, {"coordinates", {10.1, 50.1}}});
    state->addPlantingPreview(points(2));
    ASSERT_EQ(state->previewPoints().size(), 2);
    EXPECT_EQ(state->previewPoints().last(), (LatLng{50.1, 10.1}));
    state->undoPlantingPreview();
    EXPECT_EQ(state->previewPoints().size(), 1);
    const GardenPlant placed = withGeo(typed(1, "B"), pointJson(50, 10));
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
    EXPECT_TRUE(hortana::test::statsui::findItem(*ui, u"noPlantToPlace"_qs)->isVisible());
}

TEST_F(PlantingModeTest, TheCrossHairShowsTheCrownsAndTheLabelMode)
{
    struct Case
    {
        const char *name;
        MarkerLabelMode mode;
        bool label;
    };
    for (const Case &c : {Case{"none", MarkerLabelMode::none, false}, Case{"common", MarkerLabelMode::common, true},
                          Case{"typeicon", MarkerLabelMode::typeicon, true}}) {
        SCOPED_TRACE(c.name);
        PlantingModeState *planting = plant({typed(1, "B")}, {900, 700});
        ASSERT_NE(planting, nullptr);
        state->setLabelModeExternal(c.mode);
        map->moveTo(50.0, 10.0, 21);
        settle();
        // No diameter: a crown of 1 m.
        const double perMetre = std::abs(map->project(50.0, 10.0 + 1.0 / (111320.0 * std::cos(50.0 * M_PI / 180))).x()
                                         - map->project(50.0, 10.0).x());
        EXPECT_NEAR(planting->nowRadius(), perMetre / 2, perMetre * 0.05);
        EXPECT_EQ(hortana::test::statsui::findItem(*ui, u"crosshairLabel"_qs)->isVisible(), c.label);
        ui->screenshot(u"planting_crosshair_"_qs + QString::fromLatin1(c.name));
    }
}

TEST_F(PlantingModeTest, TheSearchShowsOnlyTheLatestAnswerAndReportsEachAddedPlantOnce)
{
    // Answers come late for "apf", at once for anything else; "xyz" matches nothing.
    QStringList asked;
    SearchPlantPopupState::Backend backend;
    backend.search = [&asked](QString query) -> QCoro::Task<std::optional<QList<hortana::domain::Plant>>> {
        asked.append(query);
        if (query == u"apf") {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(300);
            co_await qCoro(&timer, &QTimer::timeout);
        }
        if (query == u"xyz")
            co_return std::nullopt;
        co_return QList<hortana::domain::Plant>{typed(50, "B").plant()};
    };
    backend.gardens.state = [this] { return gardenState; };
    backend.gardens.onState = [this](QObject *context, std::function<void()> changed) {
        return QObject::connect(&gardenStates, &QObject::objectNameChanged, context, std::move(changed));
    };
    SearchPlantPopupState::install(backend);
    PlantingModeState *planting = plant({typed(1, "B")});
    ASSERT_NE(planting, nullptr);
    {
        SearchPlantPopupState search;
        ASSERT_TRUE(UiHarness::waitFor([&] { return !search.loading(); }));
        EXPECT_EQ(asked, QStringList{QString()});
        search.search(u"apf"_qs);
        search.search(u"  Apfel "_qs);
        ASSERT_TRUE(UiHarness::waitFor([&] { return !search.loading(); }));
        QTest::qWait(400);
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
        EXPECT_EQ(search.addedCount(), 2);
        search.reportTo(planting);
    }
    EXPECT_EQ(ids(planting->plants()), (QList<qint64>{1, 60, 61}));
    EXPECT_EQ(planting->currentName(), u"P60");
    EXPECT_EQ(std::count_if(state->gardenPlants().begin(), state->gardenPlants().end(),
                            [](const GardenPlant &p) { return p.id() == 60; }),
              1);
    SearchPlantPopupState::install(std::nullopt);
}

TEST_F(PlantingModeTest, TheSearchOpensFromThePanelWithTheCatalogue)
{
    SearchPlantPopupState::Backend backend;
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
    ASSERT_TRUE(UiHarness::waitFor([&] { return hortana::test::statsui::findItem(*ui, u"searchPlantNotFound"_qs)->isVisible(); }));
    ui->screenshot(u"planting_search_not_found"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    SearchPlantPopupState::install(std::nullopt);
}

TEST_F(PlantingModeTest, DeletingThePlantsStillToPlaceKeepsACurrentOneWhileAnyIsLeft)
{
    PlantingModeState *planting = plant({typed(1, "B"), typed(2, "S"), typed(3, "K")});
    ASSERT_NE(planting, nullptr);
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
    EXPECT_FALSE(planting->deleteCurrent());
    // A plant without id is never deleted.
    GardenPlant::Fields local = typed(9, "B").fields();
    local.id.reset();
    planting->addPlants({GardenPlant(local)});
    EXPECT_TRUE(planting->hasCurrent());
    EXPECT_FALSE(planting->deleteCurrent());
    EXPECT_EQ(sent<application::RemoveGardenPlantEvent>().size(), 3u);
}
