// Saving a drawn layer from the garden map to the local cloud: a stored layer joins the
// map's list; one the row policies refuse (a garden of another user) brings the drawing
// back with its message instead of losing it.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/layer/draw_layer_saver.h"
#include "presentation/drawing/map_draw_layer_state.h"
#include "presentation/garden_map/garden_plants_map_state.h"

#include <QSignalSpy>
#include <QTest>

using hortana::application::DrawLayerSaver;
using hortana::domain::DrawModeType;
using hortana::domain::GeoPoint;
using hortana::presentation::GardenPlantsMapState;
using hortana::presentation::MapDrawLayerState;

namespace {

// Saves a drawn zone through the map state's real backend path and checks both outcomes. SetUp
// signs in two users with a garden each, but the installed backend always saves through the first
// user's client. A save into m_garden is therefore the owner's, and one into m_otherGarden is a
// stranger's that the cloud turns down. The backend is installed statically and captures the
// fixture, so it has to be in place before a test builds its map state and be taken out again in
// TearDown.
class GardenMapDrawingCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"map-drawer"_qs);
        m_garden = gardenOf(m_user.id, u"Zeichengarten"_qs);
        m_other = client();
        const hortana::test::TestUser neighbour = signedInUser(*m_other, u"map-neighbour"_qs);
        m_otherGarden = gardenOf(neighbour.id, u"Nachbargarten"_qs);

        GardenPlantsMapState::Backend backend;
        backend.online = [] { return true; };
        backend.saveLayer = [this](DrawModeType type, qint64 gardenId, QList<GeoPoint> points,
                                   hortana::domain::LayerSettings settings,
                                   std::optional<hortana::domain::GardenLayer> editing)
            -> QCoro::Task<std::optional<hortana::domain::GardenLayer>> {
            // The saver lives in the coroutine's frame, so it lasts until the awaited save has
            // ended. The arguments come by value for the same reason.
            DrawLayerSaver saver(*m_cloud);
            co_return co_await saver.saveLayer(type, gardenId, std::move(points), std::move(settings), std::move(editing));
        };
        GardenPlantsMapState::install(backend);
    }
    void TearDown() override
    {
        // The installed lambda still refers to this fixture and its client, so it goes before the
        // base class is torn down.
        GardenPlantsMapState::install(std::nullopt);
        CloudClientTest::TearDown();
    }

    static qint64 gardenOf(const QString &userId, const QString &name)
    {
        // Written by SQL with the owner's id given, so a garden can be made for either user
        // without going through the clients under test.
        return sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', '%2') RETURNING id"_qs.arg(userId, name))
            .toLongLong();
    }
    static qint64 layersOf(qint64 gardenId)
    {
        // Counts the table itself and not the map's list, so a layer shown but never stored, or
        // stored but not shown, is told apart.
        return sqlValue(u"SELECT count(*) FROM public.garden_layers WHERE garden_id = %1"_qs.arg(gardenId)).toLongLong();
    }
    static hortana::domain::Garden garden(qint64 id)
    {
        // Carries an id and a name but no layers, so a layer count of 1 later on comes from the
        // save.
        hortana::domain::Garden::Fields f;
        f.id = id;
        f.name = u"Garten"_qs;
        return hortana::domain::Garden(f);
    }

    // Three corners, latitude first, with the first one not repeated at the end. The refused case
    // compares the restored points with this list, so their order counts as well.
    const QList<GeoPoint> ring{{48.1, 11.5}, {48.1005, 11.501}, {48.0995, 11.501}};
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_other;
    hortana::test::TestUser m_user;
    qint64 m_garden = 0, m_otherGarden = 0;
};

} // namespace

TEST_F(GardenMapDrawingCloudTest, AStoredLayerJoinsTheMapAndARefusedOneKeepsTheDrawing)
{
    struct Case
    {
        const char *name;
        bool ownGarden;
    };
    // Each pass builds its own state and drawing, so nothing of the refused save reaches the
    // accepted one.
    for (const Case c : {Case{"a garden of another user", false}, Case{"the own garden", true}}) {
        SCOPED_TRACE(c.name);
        const qint64 gardenId = c.ownGarden ? m_garden : m_otherGarden;
        GardenPlantsMapState state;
        state.setGarden(garden(gardenId));
        MapDrawLayerState drawing;
        state.setDrawLayer(&drawing);
        // Connected before the save, so that a message cannot be sent before the spy listens.
        QSignalSpy messages(&drawing, &MapDrawLayerState::message);
        auto &controller = state.drawController();
        controller.toggleDrawMode(DrawModeType::zones);
        for (const GeoPoint &p : ring)
            controller.addOrReplacePoint(p);
        drawing.applySettings({{u"title"_qs, u"Kartoffelbeet"_qs}});
        drawing.save();
        // The save closes the drawing at once; a refusal brings it back.
        EXPECT_FALSE(controller.isDrawing());
        if (c.ownGarden) {
            ASSERT_TRUE(QTest::qWaitFor([&state] { return state.layerCount() == 1; }, 20000));
            EXPECT_FALSE(controller.isDrawing());
            EXPECT_EQ(layersOf(gardenId), 1);
            EXPECT_EQ(state.gardenLayers().first().fields().title, u"Kartoffelbeet"_qs);
            EXPECT_TRUE(state.gardenLayers().first().id());
            EXPECT_TRUE(messages.isEmpty());
        } else {
            // The message is the sign that the refusal has arrived. Before it the drawing is
            // closed in both cases, so checking for its return any earlier would prove nothing.
            ASSERT_TRUE(QTest::qWaitFor([&messages] { return !messages.isEmpty(); }, 20000));
            EXPECT_EQ(messages.first().at(0).toString(), u"tLAYER_SAVE_FAILED");
            EXPECT_EQ(layersOf(gardenId), 0);
            EXPECT_EQ(state.layerCount(), 0);
            ASSERT_TRUE(controller.isDrawing());
            EXPECT_EQ(controller.mode(), DrawModeType::zones);
            EXPECT_EQ(controller.drawPoints(), ring);
            EXPECT_EQ(drawing.settings().title, u"Kartoffelbeet");
        }
        // Called while the drawing still exists: it is declared after the state and so is
        // destroyed before it.
        state.dispose();
    }
}
