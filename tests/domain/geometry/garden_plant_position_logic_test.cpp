// Setting one garden plant's position as a single point, as copies or as hedge lines.
#include "domain/geometry/garden_plant_position_logic.h"

#include "domain/garden/garden_plant.h"


#include <QCoro/QCoroTimer>
#include "geo_json_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

using hortana::domain::GardenPlantPositionLogic;
using hortana::domain::GeoPoint;
using hortana::test::pointJson;
using hortana::test::pointListJson;
using hortana::domain::TextKey;
using hortana::domain::Json;
using namespace std::chrono_literals;

namespace {

const GeoPoint p1{50.0, 10.0};
const GeoPoint p2{50.0001, 10.0};
const GeoPoint p3{50.0002, 10.0};
const GeoPoint p4{50.0003, 10.0};

struct PositionEditor
{
    std::vector<std::optional<Json>> saved;
    int changes = 0;
    GardenPlantPositionLogic logic;

    PositionEditor(bool isHedge, int copies, const std::optional<Json> &geoData = std::nullopt)
        : logic(
              isHedge, copies, geoData, [this](const std::optional<Json> &data) { saved.push_back(data); },
              [this] { ++changes; })
    {
    }

    void place(const GeoPoint &point)
    {
        logic.onMapTap(point);
        logic.savePoint();
    }
};

QString hintKey(GardenPlantPositionLogic &logic)
{
    const auto hint = logic.hintText();
    return hint ? hint->key : QString();
}

} // namespace

TEST(GardenPlantPositionLogicTest, CopiesFillUpAndFurtherTapsAreIgnored)
{
    PositionEditor editor(false, 3);
    EXPECT_EQ(editor.logic.mode(), GardenPlantPositionLogic::Mode::copies);
    EXPECT_EQ(editor.logic.hintText(), (TextKey{QStringLiteral("copiesLeft"), {QStringLiteral("3")}}));
    editor.logic.onMapTap(p1);
    EXPECT_EQ(hintKey(editor.logic), u"fixPosition");
    EXPECT_TRUE(editor.logic.canSetPoint());
    editor.logic.savePoint();
    editor.place(p2);
    editor.place(p3);
    EXPECT_EQ(editor.logic.points(), (QList<GeoPoint>{p1, p2, p3}));

    const int changesBefore = editor.changes;
    editor.logic.onMapTap(p4);
    EXPECT_FALSE(editor.logic.currentPoint());
    EXPECT_EQ(editor.changes, changesBefore);
    EXPECT_FALSE(editor.logic.allCopiesPlaced());
    EXPECT_EQ(hintKey(editor.logic), u"nocopiesLeft");
    EXPECT_TRUE(editor.logic.allCopiesPlaced());

    editor.logic.undoLast();
    EXPECT_EQ(editor.logic.currentPoint(), p3);
    EXPECT_EQ(editor.logic.points().size(), 2);
    EXPECT_FALSE(editor.logic.allCopiesPlaced());

    // Saving them all marks every copy as placed.
    editor.logic.savePoint();
    EXPECT_EQ(editor.logic.finalSave(), (TextKey{QStringLiteral("tPOSITION_SAVED"), {}}));
    EXPECT_TRUE(editor.logic.allCopiesPlaced());
    EXPECT_EQ((*editor.saved.back())["copies_set"], 3);
}

TEST(GardenPlantPositionLogicTest, PartialCopiesAreSavedWithTheirCounters)
{
    PositionEditor editor(false, 3);
    editor.place(p1);
    editor.place(p2);
    ASSERT_TRUE(editor.logic.canFinalSave());
    // A copy set but not saved (here the device position, which keeps the saved mark) is left out.
    (void)QCoro::waitFor(editor.logic.setCurrentLocation(
        []() -> QCoro::Task<std::optional<GeoPoint>> { co_return p3; }));
    ASSERT_TRUE(editor.logic.canFinalSave());

    EXPECT_EQ(editor.logic.finalSave(),
              (TextKey{QStringLiteral("tPOSITION_PARTIALLY_SAVED"), {QStringLiteral("2"), QStringLiteral("3")}}));
    const Json expected{{"points", pointListJson({p1, p2})}, {"copies_total", 3}, {"copies_set", 2}};
    ASSERT_EQ(editor.saved.size(), 1u);
    EXPECT_EQ(editor.saved[0]->dump(), expected.dump());
    EXPECT_FALSE(editor.logic.allCopiesPlaced());
    EXPECT_FALSE(editor.logic.canFinalSave());

    // A new tap clears the saved mark until the copy is saved.
    editor.logic.onMapTap(p4);
    EXPECT_FALSE(editor.logic.canFinalSave());
    editor.logic.savePoint();
    EXPECT_TRUE(editor.logic.canFinalSave());
}

TEST(GardenPlantPositionLogicTest, SinglePlantTakesTheLastTap)
{
    PositionEditor editor(false, 1);
    EXPECT_EQ(hintKey(editor.logic), u"setPositionToEnableSave");
    EXPECT_FALSE(editor.logic.finalSave());
    EXPECT_TRUE(editor.saved.empty());
    editor.logic.onMapTap(p1);
    editor.logic.onMapTap(p2);
    EXPECT_FALSE(editor.logic.hintText());
    EXPECT_EQ(editor.logic.getAllMapPoints(), (QList<GeoPoint>{p2}));
    EXPECT_EQ(editor.logic.finalSave(), (TextKey{QStringLiteral("tPOSITION_SAVED"), {}}));
    EXPECT_EQ(*editor.saved.back(), pointJson(p2));
    EXPECT_EQ(editor.logic.copiesLeft(), 1);
}

TEST(GardenPlantPositionLogicTest, HedgeLinesNeedTwoPoints)
{
    PositionEditor editor(true, 1);
    EXPECT_EQ(hintKey(editor.logic), u"readyToSetHedge");
    editor.logic.onMapTap(p1); // no line started: ignored
    EXPECT_TRUE(editor.logic.getAllMapPoints().isEmpty());

    editor.logic.startNewHedge();
    EXPECT_EQ(hintKey(editor.logic), u"setHedgeStart");
    editor.logic.onMapTap(p1);
    EXPECT_EQ(hintKey(editor.logic), u"setHedgePathPoint");
    editor.logic.endHedgePath();
    EXPECT_TRUE(editor.logic.paths().isEmpty());
    EXPECT_TRUE(editor.logic.isDrawingHedge());
    EXPECT_FALSE(editor.logic.canFinalSave());

    editor.logic.onMapTap(p2);
    editor.logic.endHedgePath();
    ASSERT_EQ(editor.logic.paths().size(), 1);
    EXPECT_EQ(hintKey(editor.logic), u"readyToSetHedge");

    // Undo while no line is being drawn leaves finished lines alone.
    editor.logic.undoLast();
    EXPECT_EQ(editor.logic.paths().size(), 1);

    ASSERT_TRUE(editor.logic.canFinalSave());
    (void)editor.logic.finalSave();
    EXPECT_EQ(editor.saved.back()->dump(), (Json{{"paths", {pointListJson({p1, p2})}}}).dump());
}

TEST(GardenPlantPositionLogicTest, StartContentFollowsTheModeAndResetHandsOverNone)
{
    const Json single = pointJson(p1);
    // A plant whose copies went from 1 to 4 does not take over its single point.
    PositionEditor grown(false, 4, single);
    EXPECT_TRUE(grown.logic.getAllMapPoints().isEmpty());

    PositionEditor hedge(true, 1, Json{{"paths", {pointListJson({p1, p2}), Json::array()}}});
    EXPECT_EQ(hedge.logic.paths(), (QList<QList<GeoPoint>>{{p1, p2}}));
    EXPECT_TRUE(hedge.logic.canFinalSave());

    PositionEditor plant(false, 1, single);
    EXPECT_EQ(plant.logic.currentPoint(), p1);
    plant.logic.reset();
    ASSERT_EQ(plant.saved.size(), 1u);
    EXPECT_FALSE(plant.saved[0]);
    EXPECT_FALSE(plant.logic.currentPoint());
}

TEST(GardenPlantPositionLogicTest, DevicePositionIsTakenWhenItArrives)
{
    PositionEditor editor(false, 2);
    editor.place(p1);
    editor.place(p2);
    // The device position skips the copies-left check and keeps the saved mark.
    const auto point = QCoro::waitFor(editor.logic.setCurrentLocation(
        []() -> QCoro::Task<std::optional<GeoPoint>> { co_return p3; }));
    EXPECT_EQ(point, p3);
    EXPECT_EQ(editor.logic.currentPoint(), p3);
    EXPECT_TRUE(editor.logic.pointSaved());

    const auto none = QCoro::waitFor(editor.logic.setCurrentLocation(
        []() -> QCoro::Task<std::optional<GeoPoint>> { co_return std::nullopt; }));
    EXPECT_FALSE(none);
    EXPECT_EQ(editor.logic.currentPoint(), p3);

    // The logic may be gone before the position comes.
    auto gone = std::make_unique<PositionEditor>(false, 1);
    auto pending = gone->logic.setCurrentLocation([]() -> QCoro::Task<std::optional<GeoPoint>> {
        co_await QCoro::sleepFor(20ms);
        co_return p4;
    });
    gone.reset();
    EXPECT_EQ(QCoro::waitFor(std::move(pending)), p4);
}

TEST(GardenPlantPositionLogicTest, AGardenPlantChoosesTheModeByHedgeFlagThenCopies)
{
    struct Case
    {
        bool isHedge;
        qint64 copies;
        GardenPlantPositionLogic::Mode expected;
    };
    const Case cases[] = {{true, 4, GardenPlantPositionLogic::Mode::hedge},
                          {false, 2, GardenPlantPositionLogic::Mode::copies},
                          {false, 1, GardenPlantPositionLogic::Mode::single},
                          {false, 0, GardenPlantPositionLogic::Mode::single}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copies);
        hortana::domain::GardenPlant::Fields fields;
        fields.gardenId = 7;
        fields.isHedge = c.isHedge;
        fields.copies = c.copies;
        fields.geoData = Json{{"points", pointListJson({p1, p2})}};
        const GardenPlantPositionLogic logic(hortana::domain::GardenPlant(fields), {}, {});
        EXPECT_EQ(logic.mode(), c.expected);
        EXPECT_EQ(logic.points().size(), c.expected == GardenPlantPositionLogic::Mode::copies ? 2 : 0);
    }
}
