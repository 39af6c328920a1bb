// Drawing a garden's boundary ring by ring and saving it with its size.
#include "domain/geometry/garden_position_logic.h"

#include "domain/garden/garden.h"

#include "domain/geometry/geometry_utils.h"

#include "geo_json_fixture.h"

#include <gtest/gtest.h>

using hortana::domain::GardenPositionLogic;
using hortana::domain::GeometryUtils;
using hortana::domain::GeoPoint;
using hortana::test::pointJson;
using hortana::test::pointListJson;
using hortana::domain::TextKey;
using hortana::domain::Json;

namespace {

const GeoPoint A{50.0, 10.0};
const GeoPoint B{50.0, 10.001};
const GeoPoint C{50.001, 10.001};
const GeoPoint D{50.001, 10.0};

struct BoundaryEditor
{
    std::vector<std::optional<Json>> saved;
    int changes = 0;
    GardenPositionLogic logic;

    BoundaryEditor()
        : BoundaryEditor(hortana::domain::Garden(hortana::domain::Garden::Fields{}))
    {
    }

    explicit BoundaryEditor(const hortana::domain::Garden &garden)
        : logic(
              garden, [this](const std::optional<Json> &boundary) { saved.push_back(boundary); },
              [this] { ++changes; })
    {
    }

    void drawRing(const QList<GeoPoint> &corners)
    {
        logic.startNewPolygonPath();
        for (const GeoPoint &corner : corners)
            logic.onMapTap(corner);
        logic.endPolygonPath();
    }
};

std::optional<QString> hintKey(const GardenPositionLogic &logic)
{
    const auto hint = logic.hintText();
    return hint ? std::optional(hint->key) : std::nullopt;
}

} // namespace

TEST(GardenPositionLogicTest, ARingOfThreeCornersIsClosedAndSavedWithItsSize)
{
    BoundaryEditor editor;
    EXPECT_EQ(hintKey(editor.logic), u"setPolygonToEnableSave");
    editor.logic.startNewPolygonPath();
    EXPECT_EQ(hintKey(editor.logic), u"setPolygonStart");
    editor.logic.onMapTap(A);
    EXPECT_EQ(hintKey(editor.logic), u"setPolygonPathPoint");
    editor.logic.onMapTap(B);
    editor.logic.onMapTap(C);
    editor.logic.endPolygonPath();

    ASSERT_EQ(editor.logic.paths().size(), 1);
    EXPECT_EQ(editor.logic.paths()[0], (QList<GeoPoint>{A, B, C, A}));
    EXPECT_TRUE(editor.logic.canFinalSave());
    EXPECT_FALSE(editor.logic.isFinalSave());
    EXPECT_FALSE(hintKey(editor.logic));

    EXPECT_EQ(editor.logic.finalSave(), (TextKey{QStringLiteral("tPOSITION_SAVED"), {}}));
    ASSERT_EQ(editor.saved.size(), 1);
    const Json &boundary = *editor.saved[0];
    const long long size = GeometryUtils::roundHalfAwayFromZero(GeometryUtils::calculatePolygonArea({A, B, C, A}));
    EXPECT_GT(size, 3000);
    EXPECT_EQ(boundary.dump(), (Json{{"paths", {pointListJson({A, B, C, A})}}, {"size", size}}).dump());
    EXPECT_TRUE(boundary["size"].is_number_integer());
    EXPECT_TRUE(editor.logic.isFinalSave());
}

// A ring larger than a garden's size can be stored with is refused before anything is sent,
// and stays unsaved; one just inside the limit is saved.
TEST(GardenPositionLogicTest, ARingTooLargeToStoreIsRefusedAndStaysUnsaved)
{
    struct Case
    {
        const char *name;
        double halfSideDegrees;
        bool saved;
    };
    const Case cases[] = {
        {"a garden of a few hectares", 0.001, true},
        {"a ring of about 1,000 km², inside the limit", 0.18, true},
        {"a ring drawn across a country", 2.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoundaryEditor editor;
        const double d = c.halfSideDegrees;
        editor.drawRing({{50.0 - d, 10.0 - d}, {50.0 - d, 10.0 + d}, {50.0 + d, 10.0 + d}, {50.0 + d, 10.0 - d}});
        const auto message = editor.logic.finalSave();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->key, c.saved ? u"tPOSITION_SAVED"_qs : u"tBOUNDARY_TOO_LARGE"_qs);
        EXPECT_EQ(editor.saved.size(), c.saved ? 1u : 0u);
        EXPECT_EQ(editor.logic.isFinalSave(), c.saved);
    }
}

TEST(GardenPositionLogicTest, TwoCornersMakeNoRingAndDrawingGoesOn)
{
    BoundaryEditor editor;
    editor.drawRing({A, B});
    EXPECT_TRUE(editor.logic.paths().isEmpty());
    EXPECT_TRUE(editor.logic.isDrawingPolygon());
    EXPECT_EQ(editor.logic.currentPath(), (QList<GeoPoint>{A, B}));
    EXPECT_FALSE(editor.logic.canFinalSave());
    EXPECT_FALSE(editor.logic.finalSave());
    EXPECT_TRUE(editor.saved.empty());
}

TEST(GardenPositionLogicTest, UndoTakesBackCornersThenTheLastRing)
{
    BoundaryEditor editor;
    editor.drawRing({A, B, C});
    editor.drawRing({A, C, D});
    editor.logic.startNewPolygonPath();
    editor.logic.onMapTap(B);
    editor.logic.undoLast();
    EXPECT_TRUE(editor.logic.currentPath().isEmpty());
    EXPECT_EQ(editor.logic.paths().size(), 2);
    editor.logic.undoLast();
    ASSERT_EQ(editor.logic.paths().size(), 1);
    EXPECT_EQ(editor.logic.paths()[0], (QList<GeoPoint>{A, B, C, A}));
    // Drawing marks stay: a new tap still extends the started ring.
    EXPECT_TRUE(editor.logic.isDrawingPolygon());
}

TEST(GardenPositionLogicTest, TwoRingsMeasureAsOnePolygonThroughAllVertices)
{
    BoundaryEditor editor;
    editor.drawRing({A, B, C});
    const GeoPoint far{50.01, 10.01};
    editor.drawRing({far, {50.01, 10.012}, {50.012, 10.012}});
    (void)editor.logic.finalSave();
    QList<GeoPoint> all = editor.logic.paths()[0];
    all.append(editor.logic.paths()[1]);
    EXPECT_EQ((*editor.saved.back())["size"].get<long long>(),
              GeometryUtils::roundHalfAwayFromZero(GeometryUtils::calculatePolygonArea(all)));
    EXPECT_EQ((*editor.saved.back())["paths"].size(), 2u);
}

TEST(GardenPositionLogicTest, StoredBoundaryStartsSavedAndResetHandsOverNone)
{
    hortana::domain::Garden::Fields garden;
    garden.name = QStringLiteral("Hof");
    garden.geoData = Json{{"paths", {pointListJson({A, B, C, A})}}};
    BoundaryEditor editor{hortana::domain::Garden(garden)};
    ASSERT_EQ(editor.logic.paths().size(), 1);
    EXPECT_EQ(editor.logic.paths()[0].size(), 4);
    EXPECT_TRUE(editor.logic.isFinalSave());
    EXPECT_EQ(editor.logic.getAllMapPoints().size(), 4);

    editor.logic.reset();
    ASSERT_EQ(editor.saved.size(), 1);
    EXPECT_FALSE(editor.saved[0]);
    EXPECT_TRUE(editor.logic.paths().isEmpty());
    EXPECT_FALSE(editor.logic.finalSave());
    EXPECT_EQ(editor.saved.size(), 1u);

    // A tap outside a started ring is not taken.
    editor.logic.onMapTap(A);
    EXPECT_TRUE(editor.logic.getAllMapPoints().isEmpty());
}
