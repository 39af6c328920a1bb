// Drawn layers against the local cloud: saving a layer (its geometry, colour and values
// compared with the stored row, new and edited layers, nothing written without points or
// with unusable geometry, links only into the own garden), deleting the edited layer
// (done, refused by the row policies, during a new drawing), and links that a removed
// plant or group leaves empty.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/layer/draw_controller.h"
#include "application/layer/draw_layer_saver.h"
#include "domain/core/logger.h"

#include <limits>

using hortana::application::DrawController;
using hortana::application::DrawLayerSaver;
using hortana::domain::DrawModeType;
using hortana::domain::GardenLayer;
using hortana::domain::GeoPoint;
using hortana::domain::LayerSettings;
using hortana::test::awaitTask;

namespace {

// Collects the messages logged while it lives and puts the earlier sink back when it ends. The
// sink holds a pointer to this object, so it must stay in place, neither copied nor moved.
struct Logs
{
    QStringList lines;
    hortana::domain::LogSink previous = hortana::domain::setLogSink(
        [this](const QString &, const QString &message, const QString &, const QString &) { lines << message; });
    ~Logs() { hortana::domain::setLogSink(previous); }
};

// Two users are signed in, each with a garden and a plant in it, so a test can try to cross from
// one to the other. Layers are written through the clients, where the row policies apply, and
// compared through SQL as the database owner, where a row is seen whoever it belongs to.
class DrawLayerCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"drawer"_qs);
        m_garden = insertRow(*m_cloud, u"gardens"_qs, {{"name", "Waldgarten"}});
        m_plant = insertRow(*m_cloud, u"gardenPlants"_qs, {{"garden_id", m_garden}, {"plant_id", 7}});
        m_other = client();
        (void)signedInUser(*m_other, u"neighbour"_qs);
        m_otherGarden = insertRow(*m_other, u"gardens"_qs, {{"name", "Nachbar"}});
        m_otherPlant = insertRow(*m_other, u"gardenPlants"_qs, {{"garden_id", m_otherGarden}, {"plant_id", 7}});
    }

    // Inserts through the given client, so the rights of the user signed in there decide. select()
    // asks for the stored row back, and the new id is read from it.
    static qint64 insertRow(hortana::infrastructure::SupabaseCloudService &cloud, const QString &table, Json row)
    {
        return awaitTask(cloud.single(CloudQuery::from(table).insert(std::move(row)).select()))
            .at("id")
            .get<qint64>();
    }
    // The stored row of a layer as the database owner sees it, geometry as JSON.
    static Json row(qint64 id)
    {
        // No row gives an empty text and thus a null Json, which the tests use as the sign of a
        // deleted layer. A column that is NULL is still present as a JSON null, so a test can read
        // it; a column read by a test must be in this list.
        const QString text = sqlValue(
            u"SELECT row_to_json(l)::text FROM (SELECT type, title, subtitle, geodata, color, opacity, width, "
            "layer_status, vision_element, linked_gardenplant_id, linked_group_id, garden_id, display_order "
            "FROM public.garden_layers WHERE id = %1) l"_qs.arg(id));
        return text.isEmpty() ? Json() : Json::parse(text.toStdString());
    }
    // Counts both gardens, so a layer that lands in the neighbour's garden is noticed as well.
    qint64 layerCount() const
    {
        return sqlValue(u"SELECT count(*) FROM public.garden_layers WHERE garden_id IN (%1, %2)"_qs.arg(m_garden).arg(
                            m_otherGarden))
            .toLongLong();
    }
    // A garden of 0 stands for the user's own. The saver lives only for this call, which is enough
    // because the task is awaited before the return. No settings means the type's defaults, no
    // edited layer means a new row.
    std::optional<GardenLayer> save(std::optional<DrawModeType> type, QList<GeoPoint> points,
                                    std::optional<LayerSettings> settings = std::nullopt,
                                    std::optional<GardenLayer> editing = std::nullopt, qint64 garden = 0)
    {
        DrawLayerSaver saver(*m_cloud);
        return awaitTask(saver.saveLayer(type, garden ? garden : m_garden, std::move(points), std::move(settings),
                                         std::move(editing)));
    }

    // Latitude comes first here, longitude first in the stored geometry: {48.1, 11.5} is stored as
    // [11.5, 48.1]. The second longitude has thirteen decimals, so that rounding on the way would
    // show.
    const QList<GeoPoint> three{{48.1, 11.5}, {48.1005, 11.5012345678901}, {48.0995, 11.501}};
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_other;
    hortana::test::TestUser m_user;
    qint64 m_garden = 0, m_plant = 0, m_otherGarden = 0, m_otherPlant = 0;
};

} // namespace

TEST_F(DrawLayerCloudTest, ANewLayerStoresItsGeometryColourAndValuesAndComesBackWithItsId)
{
    struct Case
    {
        const char *name;
        DrawModeType type;
        std::optional<LayerSettings> settings;
        Json geometry;
        const char *title;
        const char *color;
        double opacity, width;
    };
    const Json p0 = Json::array({11.5, 48.1}), p1 = Json::array({11.5012345678901, 48.1005}),
               p2 = Json::array({11.501, 48.0995});
    // All cases use the same three points, so the type alone decides the shape: one position, a
    // ring or a line. The ring holds three positions and does not repeat the first. Colours are
    // stored as #RRGGBB: 0xFF009688 becomes "#009688", and 0x80448AFF loses its leading 80 and
    // becomes "#448AFF".
    const Case cases[] = {
        {"a point layer keeps its first point", DrawModeType::pointOfInterest, std::nullopt,
         Json{{"type", "Point"}, {"coordinates", p0}}, "pointOfInterest", "#FF5252", 0.8, 2.0},
        {"an area is one open ring", DrawModeType::zones, std::nullopt,
         Json{{"type", "Polygon"}, {"coordinates", Json::array({Json::array({p0, p1, p2})})}}, "zones", "#D4AD00", 0.8,
         2.0},
        {"a line", DrawModeType::swales, LayerSettings{u"Mulde"_qs, u"oben"_qs, 0xFF009688, 0.6, 4.0},
         Json{{"type", "LineString"}, {"coordinates", Json::array({p0, p1, p2})}}, "Mulde", "#009688", 0.6, 4.0},
        {"an empty title stores the type's name and alpha is dropped", DrawModeType::sector,
         LayerSettings{QString(), QString(), 0x80448AFF, 0.5, 2.5},
         Json{{"type", "Polygon"}, {"coordinates", Json::array({Json::array({p0, p1, p2})})}}, "sector", "#448AFF", 0.5,
         2.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GardenLayer> saved = save(c.type, three, c.settings);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(saved->id());
        const Json stored = row(*saved->id());
        ASSERT_FALSE(stored.is_null());
        EXPECT_EQ(stored["geodata"], c.geometry);
        EXPECT_EQ(stored["type"], hortana::domain::drawModeTypeName(c.type).toStdString());
        EXPECT_EQ(stored["title"], c.title);
        // Without settings the subtitle is an empty text, not NULL.
        EXPECT_EQ(stored["subtitle"], c.settings ? c.settings->subtitle.toStdString() : std::string());
        EXPECT_EQ(stored["color"], c.color);
        EXPECT_DOUBLE_EQ(stored["opacity"].get<double>(), c.opacity);
        EXPECT_DOUBLE_EQ(stored["width"].get<double>(), c.width);
        EXPECT_EQ(stored["display_order"], 0);
        EXPECT_TRUE(stored["linked_gardenplant_id"].is_null());
        EXPECT_EQ(saved->gardenId(), m_garden);
        EXPECT_EQ(saved->fields().color, QString::fromLatin1(c.color));
    }
}

TEST_F(DrawLayerCloudTest, AnEditUpdatesTheTwelveValuesAndAnEditWithoutLinksClearsThem)
{
    LayerSettings linked{u"Teich"_qs, u"geplant"_qs, 0xFF03A9F4, 0.8, 2.5, u"desired"_qs, u"Teich"_qs, m_plant};
    const std::optional<GardenLayer> first = save(DrawModeType::waterareas, three, linked);
    ASSERT_TRUE(first && first->id());
    // Proves that the link reached the row; otherwise the null after the edit would say nothing.
    EXPECT_EQ(row(*first->id())["linked_gardenplant_id"], m_plant);
    const qint64 before = layerCount();

    // The members after the width are not given, and the edit must write that absence instead of
    // keeping the earlier values.
    const LayerSettings plain{u"Teich neu"_qs, QString(), 0xFF03A9F4, 0.7, 3.0};
    const std::optional<GardenLayer> edited = save(DrawModeType::waterareas, three.mid(0, 2), plain, first);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id(), first->id());
    EXPECT_EQ(layerCount(), before);
    const Json stored = row(*first->id());
    EXPECT_EQ(stored["title"], "Teich neu");
    EXPECT_EQ(stored["geodata"]["coordinates"][0].size(), 2u);
    for (const char *key : {"linked_gardenplant_id", "linked_group_id", "layer_status", "vision_element"})
        EXPECT_TRUE(stored[key].is_null()) << key;
    EXPECT_FALSE(edited->fields().linkedGardenplantId.has_value());
    EXPECT_EQ(edited->fields().title, u"Teich neu");

    // An edited layer without id is saved as a new row.
    GardenLayer::Fields unsaved = first->fields();
    // The id alone decides between update and insert: in all else these fields are those of a
    // stored layer.
    unsaved.id.reset();
    const std::optional<GardenLayer> inserted = save(DrawModeType::waterareas, three, plain, GardenLayer(unsaved));
    ASSERT_TRUE(inserted && inserted->id());
    EXPECT_NE(inserted->id(), first->id());
    EXPECT_EQ(layerCount(), before + 1);
}

TEST_F(DrawLayerCloudTest, NothingIsWrittenWithoutTypeOrPointsOrWithAPointThatIsNotANumber)
{
    Logs logs;
    const qint64 before = layerCount();
    EXPECT_FALSE(save(DrawModeType::zones, {}));
    EXPECT_FALSE(save(std::nullopt, three));
    QList<GeoPoint> broken = three;
    broken[1].longitude = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(save(DrawModeType::zones, broken));
    EXPECT_EQ(layerCount(), before);
    // A missing type or an empty list ends the save quietly, while the broken point raises an
    // exception that is caught and logged. That is why three refused saves leave one line.
    ASSERT_EQ(logs.lines.size(), 1);
    EXPECT_TRUE(logs.lines.first().startsWith(u"Exception saving layer: "_qs)) << logs.lines.first().toStdString();
}

TEST_F(DrawLayerCloudTest, ALinkToAnotherGardensPlantOrAStrangersLayerIsRefused)
{
    Logs logs;
    const qint64 before = layerCount();
    LayerSettings foreign{u"Fremd"_qs, QString(), 0xFF000000, 0.8, 2.0};
    // The garden is the user's own, so only the link to a plant of another garden can be the
    // ground for the refusal.
    foreign.linkedGardenplantId = m_otherPlant;
    EXPECT_FALSE(save(DrawModeType::zones, three, foreign));
    EXPECT_EQ(layerCount(), before);

    // The neighbour's own layer: the row policies let the update touch no row.
    DrawLayerSaver neighbours(*m_other);
    const std::optional<GardenLayer> theirs =
        awaitTask(neighbours.saveLayer(DrawModeType::zones, m_otherGarden, three, std::nullopt, std::nullopt));
    ASSERT_TRUE(theirs && theirs->id());
    // The neighbour's garden is passed along with the layer, so garden and layer agree and only
    // the user is wrong.
    EXPECT_FALSE(save(DrawModeType::zones, three, LayerSettings{u"Meins"_qs}, theirs, m_otherGarden));
    EXPECT_EQ(row(*theirs->id())["title"], "zones");
    // One line for each refused save; the neighbour's own save in between succeeds and adds none.
    ASSERT_EQ(logs.lines.size(), 2);
    for (const QString &line : logs.lines)
        EXPECT_TRUE(line.startsWith(u"Exception saving layer: "_qs)) << line.toStdString();
}

TEST_F(DrawLayerCloudTest, DeletingTheEditedLayerRemovesItsRowUnlessThePoliciesRefuse)
{
    Logs logs;
    // The delete runs through the first user's client, so that user's rights decide what may go.
    DrawController controller(DrawController::cloudDelete(*m_cloud));
    const std::optional<GardenLayer> mine = save(DrawModeType::zones, three);
    ASSERT_TRUE(mine && mine->id());

    GardenLayer::Fields unsaved = mine->fields();
    // Without an id there is no row to address, and the controller must stay in editing instead of
    // dropping the work.
    unsaved.id.reset();
    controller.startEditingLayer(GardenLayer(unsaved), three, DrawModeType::zones);
    awaitTask(controller.deleteEditingLayer());
    EXPECT_EQ(logs.lines, QStringList{u"Error: editingLayer has null ID"_qs});
    EXPECT_TRUE(controller.isEditing());

    controller.startEditingLayer(*mine, three, DrawModeType::zones);
    awaitTask(controller.deleteEditingLayer());
    EXPECT_EQ(controller.lastDeletedLayerId(), mine->id());
    EXPECT_FALSE(controller.isDrawing());
    EXPECT_TRUE(row(*mine->id()).is_null());

    DrawLayerSaver neighbours(*m_other);
    const std::optional<GardenLayer> theirs =
        awaitTask(neighbours.saveLayer(DrawModeType::zones, m_otherGarden, three, std::nullopt, std::nullopt));
    ASSERT_TRUE(theirs && theirs->id());
    // The message of the first attempt and the id of the successful delete would otherwise still
    // be there and spoil the comparisons below.
    logs.lines.clear();
    controller.setLastDeletedLayerId(std::nullopt);
    controller.startEditingLayer(*theirs, three, DrawModeType::zones);
    awaitTask(controller.deleteEditingLayer());
    EXPECT_EQ(logs.lines, QStringList{u"Exception while deleting layer"_qs});
    EXPECT_TRUE(controller.isEditing());
    EXPECT_FALSE(controller.lastDeletedLayerId().has_value());
    EXPECT_FALSE(row(*theirs->id()).is_null());
}

TEST_F(DrawLayerCloudTest, ADrawingStartedWhileTheDeleteIsOnItsWaySurvivesIt)
{
    DrawController controller(DrawController::cloudDelete(*m_cloud));
    const std::optional<GardenLayer> mine = save(DrawModeType::zones, three);
    ASSERT_TRUE(mine && mine->id());
    controller.startEditingLayer(*mine, three, DrawModeType::zones);
    // The delete is started but not awaited, so the new drawing begins before its answer is taken
    // up.
    auto pending = controller.deleteEditingLayer();
    controller.toggleDrawMode(DrawModeType::row);
    controller.addOrReplacePoint(three.first());
    awaitTask(std::move(pending));
    EXPECT_EQ(controller.lastDeletedLayerId(), mine->id());
    EXPECT_TRUE(controller.isDrawing());
    EXPECT_EQ(controller.mode(), DrawModeType::row);
    // One point: neither the three of the deleted layer nor an empty list cleared by the late
    // answer.
    EXPECT_EQ(controller.drawPoints().size(), 1);
    EXPECT_TRUE(row(*mine->id()).is_null());
}

TEST_F(DrawLayerCloudTest, ARemovedPlantOrGroupLeavesItsLayersWithoutTheLink)
{
    // The groups table calls its garden column gardenid, unlike garden_id in gardenPlants.
    const qint64 group = insertRow(*m_cloud, u"groups"_qs, {{"name", "Hecke"}, {"gardenid", m_garden}});
    LayerSettings linked{u"Beet"_qs, QString(), 0xFF2E7D32, 0.8, 2.0};
    linked.linkedGardenplantId = m_plant;
    linked.linkedGroupId = group;
    const std::optional<GardenLayer> layer = save(DrawModeType::zones, three, linked);
    ASSERT_TRUE(layer && layer->id());
    EXPECT_EQ(row(*layer->id())["linked_group_id"], group);
    // Plant and group are removed as their owner through the client. The test writes nothing to
    // the layer itself, so the links must be emptied as a consequence of these two deletes.
    awaitTask(m_cloud->execute(CloudQuery::from(u"gardenPlants"_qs).remove().eq(u"id"_qs, m_plant)));
    awaitTask(m_cloud->execute(CloudQuery::from(u"groups"_qs).remove().eq(u"id"_qs, group)));
    const Json stored = row(*layer->id());
    // The layer itself must survive; removing a plant must not take its drawing along.
    ASSERT_FALSE(stored.is_null());
    EXPECT_TRUE(stored["linked_gardenplant_id"].is_null());
    EXPECT_TRUE(stored["linked_group_id"].is_null());
}
