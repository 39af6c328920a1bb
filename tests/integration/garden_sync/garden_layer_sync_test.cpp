// Garden layers against the local cloud and a real database file: cloud rows mirrored
// into the local table as the layer sync stores them, and who may read and write them.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/layer/garden_layer_sync_service.h"
#include "infrastructure/db/open_connection.h"

#include <QTemporaryDir>

using hortana::application::GardenLayerSyncService;
using hortana::infrastructure::GardenLayerDaoLocal;
using hortana::test::awaitTask;
namespace db = hortana::infrastructure::db;
namespace models = hortana::infrastructure::models;

namespace {

class GardenLayerSyncTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"layers"_qs);
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_dao = std::make_unique<GardenLayerDaoLocal>(*m_database);
        m_sync = std::make_unique<GardenLayerSyncService>(*m_cloud, *m_dao);
        m_gardenId = gardenOf(*m_cloud, u"layered"_qs);
    }

    static qint64 gardenOf(hortana::infrastructure::SupabaseCloudService &cloud, const QString &name)
    {
        Json row = Json::object();
        row["name"] = name.toStdString();
        const Json stored = awaitTask(cloud.single(CloudQuery::from(u"gardens"_qs).insert(row).select()));
        return stored.at("id").get<qint64>();
    }

    static Json layer(qint64 gardenId, const char *type, Json geodata)
    {
        Json row = Json::object();
        row["garden_id"] = gardenId;
        row["type"] = type;
        row["title"] = type;
        row["geodata"] = std::move(geodata);
        row["opacity"] = 1;
        row["width"] = 2;
        return row;
    }

    qint64 insertLayer(hortana::infrastructure::SupabaseCloudService &cloud, Json row)
    {
        return awaitTask(cloud.single(CloudQuery::from(u"garden_layers"_qs).insert(std::move(row)).select()))
            .at("id")
            .get<qint64>();
    }

    std::map<qint64, db::GardenLayerRow> localRows()
    {
        std::map<qint64, db::GardenLayerRow> rows;
        for (db::GardenLayerRow &row : awaitTask(m_dao->getLayersForGarden(m_gardenId)))
            rows.emplace(row.id, std::move(row));
        return rows;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<GardenLayerDaoLocal> m_dao;
    std::unique_ptr<GardenLayerSyncService> m_sync;
    qint64 m_gardenId = 0;
};

} // namespace

TEST_F(GardenLayerSyncTest, CloudLayersMirrorIntoTheLocalTableAndDeletedOnesLeave)
{
    // Writers send the geometry as JSON text; the cloud keeps it as JSON.
    const qint64 point = insertLayer(*m_cloud, layer(m_gardenId, "pointOfInterest",
                                                    R"({"type":"Point","coordinates":[10.5,50.1]})"));
    const qint64 line = insertLayer(
        *m_cloud, layer(m_gardenId, "pathes", Json::parse(R"({"type":"LineString","coordinates":[[1,2],[3,4]]})")));
    const qint64 feature = insertLayer(
        *m_cloud, layer(m_gardenId, "zones",
                        Json::parse(R"({"type":"Feature","geometry":{"type":"Point","coordinates":[1,2]}})")));
    EXPECT_EQ(sqlValue(u"SELECT jsonb_typeof(geodata) FROM public.garden_layers WHERE id = %1"_qs.arg(point)),
              u"object"_qs);

    // A layer drawn on this device only, not yet in the cloud.
    models::GardenLayer drawnHere;
    drawnHere.id = -1;
    drawnHere.gardenId = m_gardenId;
    drawnHere.type = u"row"_qs;
    awaitTask(m_dao->upsertLayer(drawnHere));

    awaitTask(m_sync->syncGardenLayers(m_gardenId));
    auto rows = localRows();
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_TRUE(rows.at(point).geodata.has_value());
    EXPECT_EQ(Json::parse(rows.at(point).geodata->toStdString()), Json::parse(R"({"type":"Point","coordinates":[10.5,50.1]})"));
    EXPECT_TRUE(rows.at(line).geodata.has_value());
    // A Feature is not a geometry: the row is stored without one.
    EXPECT_FALSE(rows.at(feature).geodata.has_value());
    EXPECT_EQ(rows.at(point).opacity, 1.0);
    EXPECT_EQ(rows.at(point).title, u"pointOfInterest"_qs);

    // Deleted and changed in the cloud: the next sync follows, the device's own row stays.
    awaitTask(m_cloud->execute(CloudQuery::from(u"garden_layers"_qs).remove().eq(u"id"_qs, line)));
    Json rename = Json::object();
    rename["title"] = "the well";
    awaitTask(m_cloud->execute(CloudQuery::from(u"garden_layers"_qs).update(rename).eq(u"id"_qs, point)));
    awaitTask(m_sync->syncGardenLayers(m_gardenId));
    rows = localRows();
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows.contains(line));
    EXPECT_TRUE(rows.contains(-1));
    EXPECT_EQ(rows.at(point).title, u"the well"_qs);

    // A garden without layers in the cloud keeps only what this device drew.
    awaitTask(m_cloud->execute(CloudQuery::from(u"garden_layers"_qs).remove().eq(u"garden_id"_qs, m_gardenId)));
    awaitTask(m_sync->syncGardenLayers(m_gardenId));
    rows = localRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.contains(-1));
}

TEST_F(GardenLayerSyncTest, OnlyTheOwnerWritesAndOthersReadPublicGardensOnly)
{
    const qint64 mine = insertLayer(*m_cloud, layer(m_gardenId, "waterareas",
                                                   R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1]]]})"));
    const auto stranger = client();
    (void)signedInUser(*stranger, u"layers-stranger"_qs);

    // Another user can neither add a layer to the garden nor see its layers while it is private.
    EXPECT_THROW((void)insertLayer(*stranger, layer(m_gardenId, "zones", R"({"type":"Point","coordinates":[0,0]})")),
                 std::exception);
    const auto listing = [&] {
        return awaitTask(stranger->list(CloudQuery::from(u"garden_layers"_qs).select(u"*"_qs).eq(u"garden_id"_qs, m_gardenId)));
    };
    EXPECT_TRUE(listing().empty());
    Json rename = Json::object();
    rename["title"] = "taken";
    awaitTask(stranger->execute(CloudQuery::from(u"garden_layers"_qs).update(rename).eq(u"id"_qs, mine)));
    EXPECT_EQ(sqlValue(u"SELECT title FROM public.garden_layers WHERE id = %1"_qs.arg(mine)), u"waterareas"_qs);

    // A public garden's layers are readable by everyone signed in, still writable by the owner only.
    Json visible = Json::object();
    visible["public_visibility"] = "public";
    awaitTask(m_cloud->execute(CloudQuery::from(u"gardens"_qs).update(visible).eq(u"id"_qs, m_gardenId)));
    EXPECT_EQ(listing().size(), 1u);
    awaitTask(stranger->execute(CloudQuery::from(u"garden_layers"_qs).remove().eq(u"id"_qs, mine)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.garden_layers WHERE id = %1"_qs.arg(mine)), u"1"_qs);

    // The creation time belongs to the server.
    Json backdated = Json::object();
    backdated["created_at"] = "2000-01-01T00:00:00Z";
    EXPECT_THROW((void)awaitTask(m_cloud->execute(CloudQuery::from(u"garden_layers"_qs).update(backdated).eq(u"id"_qs, mine))),
                 std::exception);
}
