// Layer rows from the cloud into the local table: the tolerant geometry reader, the
// number kinds, the upsert, the mirror that drops layers the cloud no longer has, and
// the domain layer read back.
#include "infrastructure/db/garden_layer_dao_local.h"
#include "infrastructure/db/db_test_fixture.h"
#include "infrastructure/mappers/layer/garden_layer_mappers.h"
#include "domain/core/map_reader.h"

using namespace hortana::test;
using hortana::domain::Json;
using hortana::infrastructure::GardenLayerDaoLocal;
using hortana::infrastructure::GardenLayerRowMapper;
using hortana::infrastructure::models::GardenLayer;
using hortana::infrastructure::models::parseGeoData;

namespace {

Json layerRow(qint64 id, const char *geodata = R"("{\"type\":\"Polygon\",\"coordinates\":[[[10,50],[10.1,50],[10.1,50.1]]]}")")
{
    Json row = Json::parse(R"({"garden_id": 3, "type": "zones", "title": "Zone 1", "subtitle": "",
        "color": "#AABBCC", "opacity": 1, "width": 2, "scale_x": 0.5, "display_order": 4,
        "layer_status": "desired", "linked_group_id": 7.0, "created_at": "2026-05-01T10:00:00Z",
        "updated_at": "2026-05-02T10:00:00Z"})");
    row["id"] = id;
    row["geodata"] = Json::parse(geodata);
    return row;
}

class GardenLayerRowsTest : public DbTest
{
protected:
    GardenLayerDaoLocal &dao()
    {
        if (!m_dao)
            m_dao = std::make_unique<GardenLayerDaoLocal>(database());
        return *m_dao;
    }
    std::unique_ptr<GardenLayerDaoLocal> m_dao;
};

} // namespace

TEST(GardenLayerModelTest, GeometryIsReadFromTextOrObjectAndOnlyAsAGeometry)
{
    const Json point = Json::parse(R"({"type":"Point","coordinates":[10.5,50.1]})");
    struct Case { const char *name; Json value; bool readable; };
    const Case cases[] = {
        {"text", Json(point.dump()), true},
        {"object", point, true},
        {"feature", Json::parse(R"({"type":"Feature","geometry":{"type":"Point","coordinates":[1,2]}})"), false},
        {"empty text", Json(""), false},
        {"blanks", Json("   "), false},
        {"not json", Json("{type: Point"), false},
        {"no coordinates", Json::parse(R"({"type":"Point"})"), false},
        {"type not text", Json::parse(R"({"type":1,"coordinates":[]})"), false},
        {"list", Json::parse("[1,2]"), false},
        {"null", Json(nullptr), false},
    };
    for (const Case &c : cases) {
        const std::optional<Json> parsed = parseGeoData(&c.value);
        EXPECT_EQ(parsed.has_value(), c.readable) << c.name;
        if (parsed) {
            EXPECT_EQ(*parsed, point) << c.name;
        }
    }
    EXPECT_FALSE(parseGeoData(nullptr).has_value());
}

TEST(GardenLayerModelTest, ReadsNumbersInTheirKindsAndNeedsIdGardenAndType)
{
    const GardenLayer layer = GardenLayer::fromJson(layerRow(5));
    EXPECT_EQ(layer.opacity, 1.0);
    EXPECT_EQ(layer.linkedGroupId, 7);
    EXPECT_EQ(layer.createdAt, QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(layer.toJson()["geodata"]["type"], "Polygon");
    EXPECT_FALSE(layer.toJson().contains("created_at"));
    EXPECT_TRUE(layer.toJson()["vision_element"].is_null());

    for (const char *key : {"id", "garden_id", "type"}) {
        Json row = layerRow(5);
        row.erase(key);
        EXPECT_THROW(GardenLayer::fromJson(row), hortana::domain::MapReadError) << key;
    }
    Json textId = layerRow(5);
    textId["id"] = "5";
    EXPECT_THROW(GardenLayer::fromJson(textId), hortana::domain::MapReadError);
}

TEST_F(GardenLayerRowsTest, UpsertingTwiceLeavesOneRowWithTheSecondVersion)
{
    await(dao().upsertLayer(GardenLayer::fromJson(layerRow(5))));
    Json second = layerRow(5);
    second["title"] = "Zone 2";
    second["opacity"] = 0.4;
    await(dao().upsertLayer(GardenLayer::fromJson(second)));
    const auto rows = await(dao().getLayersForGarden(3));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().title, u"Zone 2"_qs);
    EXPECT_EQ(rows.front().opacity, 0.4);
    EXPECT_FALSE(rows.front().createdAt.has_value());
    EXPECT_TRUE(await(dao().getLayersForGarden(99)).empty());
}

TEST_F(GardenLayerRowsTest, AFeatureIsStoredWithoutGeometryAndLayersReadBackPlain)
{
    await(dao().upsertLayer(GardenLayer::fromJson(
        layerRow(6, R"({"type":"Feature","geometry":{"type":"Point","coordinates":[10.5,50.1]}})"))));
    await(dao().upsertLayer(GardenLayer::fromJson(layerRow(7))));
    const auto rows = await(dao().getLayersForGarden(3));
    ASSERT_EQ(rows.size(), 2u);
    for (const db::GardenLayerRow &row : rows) {
        const hortana::domain::GardenLayer entity = GardenLayerRowMapper::toEntity(row);
        EXPECT_EQ(entity.displayOrder(), 0);
        EXPECT_FALSE(entity.fields().scaleX.has_value());
        EXPECT_FALSE(entity.fields().layerStatus.has_value());
        EXPECT_FALSE(entity.fields().linkedGroupId.has_value());
        if (row.id == 6) {
            EXPECT_FALSE(row.geodata.has_value());
            EXPECT_TRUE(entity.points().isEmpty());
        } else {
            EXPECT_EQ(entity.points().size(), 3);
        }
    }
}

TEST_F(GardenLayerRowsTest, TheMirrorDropsLayersTheCloudNoLongerHasButKeepsDeviceOnesAndOtherGardens)
{
    await(dao().upsertLayer(GardenLayer::fromJson(layerRow(5))));
    await(dao().upsertLayer(GardenLayer::fromJson(layerRow(6))));
    await(dao().upsertLayer(GardenLayer::fromJson(layerRow(-1))));
    Json otherGarden = layerRow(9);
    otherGarden["garden_id"] = 4;
    await(dao().upsertLayer(GardenLayer::fromJson(otherGarden)));

    Json changed = layerRow(6);
    changed["title"] = "renamed";
    await(dao().mirrorGardenLayers(3, {GardenLayer::fromJson(changed), GardenLayer::fromJson(layerRow(8))}));
    QList<qint64> ids;
    for (const db::GardenLayerRow &row : await(dao().getLayersForGarden(3)))
        ids.append(row.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{-1, 6, 8}));
    EXPECT_EQ(await(dao().getLayersForGarden(4)).size(), 1u);

    await(dao().mirrorGardenLayers(3, {}));
    ASSERT_EQ(await(dao().getLayersForGarden(3)).size(), 1u);
    EXPECT_EQ(await(dao().getLayersForGarden(3)).front().id, -1);
}
