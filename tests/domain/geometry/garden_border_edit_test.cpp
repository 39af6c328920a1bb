// Correcting a stored boundary on the map: vertex moves, cancel and save.
#include "domain/geometry/garden_border_edit.h"

#include "domain/garden/garden.h"

#include "domain/geometry/geometry_utils.h"

#include "geo_json_fixture.h"

#include <gtest/gtest.h>

using hortana::domain::GardenBorderEdit;
using hortana::domain::GeometryUtils;
using hortana::domain::GeoPoint;
using hortana::domain::Json;
using hortana::test::pointJson;
using hortana::test::pointListJson;

namespace {

const QList<GeoPoint> ring{{50.0, 10.0}, {50.0, 10.001}, {50.001, 10.001}, {50.0, 10.0}};

} // namespace

TEST(GardenBorderEditTest, WithoutABoundaryEditingStaysOff)
{
    GardenBorderEdit edit;
    const auto message = edit.toggle();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->key, u"tNO_GARDEN_BORDER_SET");
    EXPECT_FALSE(edit.isEditing());
    EXPECT_FALSE(edit.save(120));
}

TEST(GardenBorderEditTest, MovesInsideTheRingsOnlyAndCancelRestoresTheStoredRings)
{
    GardenBorderEdit edit;
    edit.setStoredRings({ring});
    EXPECT_FALSE(edit.toggle());
    ASSERT_TRUE(edit.isEditing());

    const GeoPoint moved{50.0005, 10.0002};
    struct Case
    {
        qsizetype ringIndex;
        qsizetype vertexIndex;
        bool applied;
    };
    const Case cases[] = {{-1, 0, false}, {1, 0, false}, {0, -1, false}, {0, 4, false}, {0, 3, true}, {0, 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ringIndex << "/" << c.vertexIndex);
        EXPECT_EQ(edit.replaceVertex(c.ringIndex, c.vertexIndex, moved), c.applied);
    }
    // The closing point is a vertex of its own.
    EXPECT_EQ(edit.rings()[0], (QList<GeoPoint>{ring[0], moved, ring[2], moved}));

    edit.toggle();
    EXPECT_FALSE(edit.isEditing());
    EXPECT_EQ(edit.rings(), (QList<QList<GeoPoint>>{ring}));
}

TEST(GardenBorderEditTest, SaveWritesPathsOnlyAndTheSizeApart)
{
    GardenBorderEdit edit;
    const QList<GeoPoint> second{{50.01, 10.01}, {50.01, 10.012}, {50.012, 10.012}, {50.01, 10.01}};
    edit.setStoredRings({ring, second});
    (void)edit.start();
    const auto saved = edit.save(42);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(edit.isEditing());
    EXPECT_EQ(edit.rings().size(), 2);
    EXPECT_EQ(saved->geoData, (Json{{"paths", {pointListJson(ring), pointListJson(second)}}}));
    EXPECT_FALSE(saved->geoData.contains("size"));
    QList<GeoPoint> all = ring;
    all.append(second);
    EXPECT_EQ(saved->size, GeometryUtils::roundHalfAwayFromZero(GeometryUtils::calculatePolygonArea(all)));
    EXPECT_NE(saved->size, GeometryUtils::roundHalfAwayFromZero(GeometryUtils::calculatePolygonArea(ring)
                                                                + GeometryUtils::calculatePolygonArea(second)));

    // Two vertices in all keep the garden's size.
    GardenBorderEdit thin;
    thin.setStoredRings({{ring[0], ring[1]}});
    (void)thin.start();
    EXPECT_EQ(thin.save(42)->size, 42);
    EXPECT_EQ(thin.save(std::nullopt)->size, std::nullopt);
}

TEST(GardenBorderEditTest, SavingToAGardenReplacesItsBoundaryAndSize)
{
    hortana::domain::Garden::Fields fields;
    fields.id = 3;
    fields.name = QStringLiteral("Waldgarten");
    fields.size = 42;
    fields.geoData = Json{{"paths", {pointListJson(ring)}}};
    const hortana::domain::Garden garden(fields);

    GardenBorderEdit edit;
    edit.setStoredRings({ring});
    (void)edit.start();
    const GeoPoint moved{50.002, 10.002};
    ASSERT_TRUE(edit.replaceVertex(0, 2, moved));
    const auto saved = edit.saveTo(garden);
    ASSERT_TRUE(saved);
    const QList<GeoPoint> edited{ring[0], ring[1], moved, ring[3]};
    EXPECT_EQ(saved->fields().geoData, (Json{{"paths", {pointListJson(edited)}}}));
    EXPECT_EQ(saved->fields().size, GeometryUtils::roundHalfAwayFromZero(GeometryUtils::calculatePolygonArea(edited)));
    EXPECT_EQ(saved->name(), u"Waldgarten");
    EXPECT_EQ(saved->id(), 3);

    GardenBorderEdit thin;
    thin.setStoredRings({{ring[0], ring[1]}});
    (void)thin.start();
    EXPECT_EQ(thin.saveTo(garden)->fields().size, 42);
}
