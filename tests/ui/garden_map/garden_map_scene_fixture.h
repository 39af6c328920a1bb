// A garden map in a window under Xvfb with the app's parts replaced: a fake
// clock, a preferences file, layers and groups that a test answers, drawn-layer
// saves and deletes it records and answers, the local map services stand-in, a
// scripted geolocation service and a future-mode provider.
#pragma once

#include "app/navigation/scheduler.h"
#include "application/layer/draw_layer_saver.h"
#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/map/map_view.h"
#include "presentation/terrain/terrain_overlay.h"
#include "app/config/env_file.h"
#include "services/map/terrain_tile_cache.h"
#include "support/fake_scheduler.h"
#include "support/map_services_stand_in.h"
#include "support/ui_harness.h"
#include "ui/garden_map/garden_map_fixture.h"

#include <QCoroSignal>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

namespace hortana::test::gardenmap {

// Raised when a state a test plays changes (its name is the change count).
class GardenStateSignal final : public QObject
{
public:
    // Qt emits objectNameChanged only when the name really differs. The growing number makes each
    // call a change, and using QObject's own signal spares this class a Q_OBJECT macro.
    void raise() { setObjectName(QString::number(++m_changes)); }

private:
    int m_changes = 0;
};

class GardenMapSceneFixture : public ::testing::Test
{
protected:
    using State = presentation::GardenPlantsMapState;

    // Installs the replacements before a map exists. A test changes the fields below and then
    // calls open(), and most backend answers read those fields at the moment of the call.
    void SetUp() override
    {
        ASSERT_TRUE(tiles.start());
        // Lies in the test's own temporary folder, so stored visibility can't reach another test.
        store = std::make_unique<infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
        // Runs a deferred action at once, so the provider's changes take effect within the call
        // that makes them.
        presentation::FutureModeProvider::install([](QObject *, std::function<void()> action) { action(); }, {});
        State::install(backend());
        terrainTiles = std::make_unique<services::TerrainTileCache>(tiles.hosts().mapbox, dir.filePath(u"terrain"_qs));
        presentation::TerrainOverlay::install(terrainBackend());
    }
    void TearDown() override
    {
        // The window goes before the hooks, because the objects in it may still use them while
        // they are destroyed.
        ui.reset();
        presentation::TerrainOverlay::install(std::nullopt);
        State::install(std::nullopt);
        presentation::FutureModeProvider::install({}, {});
    }

    State::Backend backend()
    {
        State::Backend b;
        b.loadLayers = [this](qint64) -> QCoro::Task<QList<domain::GardenLayer>> {
            // Thrown inside the coroutine, so the error reaches the caller when it awaits the
            // layers, as a failed request would.
            if (layersFail)
                throw std::runtime_error("offline");
            co_return layers;
        };
        b.loadGroups = [](qint64) -> QCoro::Task<QList<domain::GardenPlantGroup>> { co_return {}; };
        b.store = [this] { return store.get(); };
        b.scheduler = [this]() -> app::Scheduler & { return scheduler; };
        b.userCountry = [this] { return userCountry; };
        b.mapKeys = [this]() -> std::optional<domain::MapKeys> { return keys; };
        b.hosts = tiles.hosts();
        // A fixed year keeps simulated plant ages the same whenever the tests run.
        b.currentYear = [] { return 2026; };
        // A lookup by id finds nothing here; the map gets its garden from setGarden in open().
        b.garden = [](qint64) { return std::optional<domain::Garden>(); };
        b.futureMode = [this] { return &future; };
        b.geolocation = [this]() -> services::GeolocationService * { return &geolocation; };
        b.gardens.state = [this] { return gardenState; };
        // Events are only recorded. No state follows by itself, so a test plays the answer with
        // emitGardenState.
        b.gardens.send = [this](application::GardenEvent event) { gardenEvents.push_back(std::move(event)); };
        b.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&gardenStates, &QObject::objectNameChanged, context, std::move(changed));
        };
        b.notes.state = [this] { return noteState; };
        b.notes.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&noteStates, &QObject::objectNameChanged, context, std::move(changed));
        };
        b.online = [this] { return online; };
        // The parameters are taken by value because a coroutine can outlive the arguments of its
        // caller.
        b.saveLayer = [this](domain::DrawModeType type, qint64 gardenId, QList<domain::GeoPoint> points,
                             domain::LayerSettings settings, std::optional<domain::GardenLayer> editing)
            -> QCoro::Task<std::optional<domain::GardenLayer>> {
            saveCalls.append({type, gardenId, points, settings, editing});
            // A test that sets saveAnswer decides the result, including nullopt for no layer.
            // Without it the save succeeds with the layer from savedLayer.
            co_return saveAnswer ? saveAnswer(saveCalls.last()) : savedLayer(saveCalls.last());
        };
        b.deleteLayer = [this](qint64 id) -> QCoro::Task<void> {
            // Only notes the id; `layers` keeps the deleted layer, so loading again would bring it
            // back.
            deletedLayers.append(id);
            co_return;
        };
        b.track = [this](const QString &event, const nlohmann::ordered_json &metadata) {
            tracked.append({event, metadata});
        };
        return b;
    }

    // The terrain overlays read the same keys (none: the environment file failed to load),
    // run on the same fake clock and fetch from the stand-in.
    presentation::TerrainOverlay::Backend terrainBackend()
    {
        presentation::TerrainOverlay::Backend b;
        b.accessToken = [this] {
            // Checked at each call, so a test can reset `keys` after SetUp and the overlays then
            // meet the exception.
            if (!keys)
                throw app::EnvNotInitializedError();
            return keys->mapbox;
        };
        b.scheduler = [this]() -> app::Scheduler & { return scheduler; };
        b.tiles = [this]() -> services::TerrainTileCache & { return *terrainTiles; };
        return b;
    }

    // Opens the map of `g` in a window of `size` and waits for its first marker build.
    void open(const domain::Garden &g, QSize size = {900, 700}, bool waitForMarkers = true)
    {
        // Replaces the window of an earlier call, and with it the objects `state` and `map`
        // pointed to; both are set again below.
        ui = std::make_unique<UiHarness>();
        ASSERT_TRUE(ui->loadPage(u"Hortana.GardenMap"_qs, u"GardenPlantsMap"_qs, {}, size))
            << ui->errors().join(u'\n').toStdString();
        QObject *root = ui->window()->property("page").value<QObject *>();
        ASSERT_NE(root, nullptr);
        state = root->property("mapState").value<State *>();
        map = root->property("mapView").value<presentation::MapView *>();
        ASSERT_NE(state, nullptr);
        // The garden is set only once the map is ready, so that its view and markers meet a
        // working map.
        ASSERT_TRUE(UiHarness::waitFor([this] { return map->isReady(); }));
        state->setGarden(g);
        // Pass false for a map on which no marker build is to be expected.
        if (waitForMarkers) {
            ASSERT_TRUE(UiHarness::waitFor([this] { return state->markerBuilds() > 0; }));
        }
        settle();
    }

    // What the last step posted is delivered, and the map has laid out and drawn it.
    void settle()
    {
        // Handling one event can post the next, so a single pass could leave follow-up work
        // undone.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        (void)QQuickTest::qWaitForPolish(ui->window());
        // Polishing lays the items out; the frame after it brings them to the screen. The last
        // pass delivers what drawing has posted.
        UiHarness::waitForFrames(ui->window(), 1);
        QCoreApplication::processEvents();
    }

    // The garden bloc as the map sees it: each state a test emits, each event the map sends.
    void emitGardenState(application::GardenState next)
    {
        // Stored before the signal, because listeners fetch the state through the backend while it
        // is raised.
        gardenState = std::move(next);
        gardenStates.raise();
    }
    void emitNoteState(application::NoteState next)
    {
        // The same order as for the garden: first the state, then the signal.
        noteState = std::move(next);
        noteStates.raise();
    }
    // Picks the events of one type out of the record, in the order they were sent, for example
    // sent<SomeEvent>().size() to count them.
    template <class Event>
    [[nodiscard]] std::vector<Event> sent() const
    {
        std::vector<Event> events;
        for (const application::GardenEvent &event : gardenEvents) {
            if (const auto *e = std::get_if<Event>(&event))
                events.push_back(*e);
        }
        return events;
    }

    // The arguments of one save as the map handed them over; `editing` is empty for a new layer.
    struct SaveCall
    {
        domain::DrawModeType type;
        qint64 gardenId;
        QList<domain::GeoPoint> points;
        domain::LayerSettings settings;
        std::optional<domain::GardenLayer> editing;
    };
    // What the cloud would give back: the edited layer's id, else a new one from 500 on.
    static domain::GardenLayer savedLayer(const SaveCall &call)
    {
        domain::GardenLayer::Fields f;
        // A new layer with 4 points gets 504, so two new layers with equally many points share an
        // id. When the layer with id 8 is edited, the answer keeps 8.
        f.id = call.editing && call.editing->id() ? *call.editing->id() : 500 + qint64(call.points.size());
        f.gardenId = call.gardenId;
        f.type = domain::drawModeTypeName(call.type);
        f.title = call.settings.title;
        f.subtitle = call.settings.subtitle;
        // Geometry and colour go through the app's own converters, so the answer has the format a
        // real save would have produced.
        f.geodata = application::DrawLayerSaver::geometryText(call.type, call.points);
        f.color = application::DrawLayerSaver::colorToHex(call.settings.color);
        f.opacity = call.settings.opacity;
        f.width = call.settings.width;
        return domain::GardenLayer(f);
    }

    QList<SaveCall> saveCalls;
    // Unset by default, which lets every save succeed.
    std::function<std::optional<domain::GardenLayer>(const SaveCall &)> saveAnswer;
    QList<qint64> deletedLayers;
    application::GardenState gardenState = application::GardenInitial{};
    std::vector<application::GardenEvent> gardenEvents;
    GardenStateSignal gardenStates;
    application::NoteState noteState = application::NoteInitial{};
    GardenStateSignal noteStates;
    bool online = true;
    QList<std::pair<QString, nlohmann::ordered_json>> tracked;

    // Declared before the store and the tile cache, so the folder is removed after both are gone.
    QTemporaryDir dir;
    std::unique_ptr<infrastructure::KeyValueStore> store;
    FakeScheduler scheduler;
    MapServicesStandIn tiles;
    std::unique_ptr<services::TerrainTileCache> terrainTiles;
    // Reset it to play a missing environment file: the map then gets no keys and the overlays'
    // token lookup throws.
    std::optional<domain::MapKeys> keys = domain::MapKeys{u"mapbox-test"_qs, u"thunder-test"_qs};
    std::optional<QString> userCountry;
    QList<domain::GardenLayer> layers;
    // Set it before open() to make loading the layers fail.
    bool layersFail = false;
    presentation::FutureModeProvider future;
    ScriptedGeolocation geolocation;
    // Declared after the parts it uses, so it is destroyed before them even without the reset in
    // TearDown.
    std::unique_ptr<UiHarness> ui;
    // Owned by the loaded page, as is `map`; neither may be used once `ui` is reset.
    State *state = nullptr;
    presentation::MapView *map = nullptr;
};

} // namespace hortana::test::gardenmap
