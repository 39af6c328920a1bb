// Scenes of the position maps over the map-services stand-in: the tile hosts and the
// address search point at it, the garden bloc is a fake whose state a test sets and whose
// events it records, the device position and the garden boundary are what a test gives.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "application/garden/garden_state.h"
#include "presentation/core/snack_bars.h"
#include "presentation/map/map_view.h"
#include "presentation/positions/garden_map_controller.h"
#include "presentation/positions/garden_plant_position_tile_state.h"
#include "presentation/positions/position_maps.h"
#include "presentation/positions/position_store.h"
#include "services/geocoding/address_geocoder.h"
#include "support/map_services_stand_in.h"
#include "support/ui_harness.h"
#include "ui/garden/garden_ui_fixture.h"
#include "ui/gardens/gardens_ui_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

namespace hortana::test::positionsui {

// Gives position tests a complete set of replaceable backends and the helpers to look into the
// scene. SetUp starts the map server and installs lambdas that read this fixture's members at the
// time of the call, so a test changes `state`, `device`, `boundary` or `online` whenever it likes.
// Edits flow the other way, into `sent`, and do not change `state`. TearDown removes the installs
// while the members are still alive, since the lambdas hold `this`. A derived fixture must call
// both base methods.
class PositionsSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server has to run before its hosts are read below. A fatal failure here makes
        // GoogleTest skip the test body.
        ASSERT_TRUE(server.start());
        presentation::PositionMaps::install(presentation::PositionMaps::Settings{server.hosts(), u"tf-key"_qs});
        presentation::SnackBars::install(snackBars, nullptr, nullptr);

        presentation::PositionStore::Backend store;
        store.gardens.state = [this] { return state; };
        store.gardens.send = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        // A plain QObject serves as the change signal: subscribers listen to its
        // objectNameChanged, and the connection ends with their context object.
        store.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(notifier.get(), &QObject::objectNameChanged, context, std::move(changed));
        };
        store.online = [this] { return online; };
        store.showError = [this](const QString &text) { errorsShown.append(text); };
        presentation::PositionStore::install(store);

        presentation::GardenPlantPositionTileState::Backend plant;
        plant.currentLocation = [this]() -> QCoro::Task<std::optional<domain::GeoPoint>> { co_return device; };
        // The garden's id is ignored; whichever garden asks gets the same boundary.
        plant.gardenGeoData = [this](qint64) -> QCoro::Task<std::optional<domain::GardenGeoData>> {
            co_return boundary;
        };
        presentation::GardenPlantPositionTileState::install(plant);

        presentation::GardenMapController::Backend map;
        map.currentLocation = [this]() -> QCoro::Task<std::optional<domain::GeoPoint>> { co_return device; };
        map.geocode = [this](QString address) -> QCoro::Task<std::optional<domain::LatLng>> {
            // The geocoder lives in the coroutine's frame and so lasts until its reply is awaited.
            // It is built for each search, so a geocodeTimeout changed by a test counts from the
            // next one.
            services::AddressGeocoder geocoder(network, QUrl(server.hosts().nominatim), u"https://hortana.example"_qs,
                                               pace, geocodeTimeout);
            co_return co_await geocoder.geocode(std::move(address));
        };
        presentation::GardenMapController::install(map);
    }
    void TearDown() override
    {
        presentation::GardenMapController::install(std::nullopt);
        presentation::GardenPlantPositionTileState::install(std::nullopt);
        presentation::PositionStore::install(std::nullopt);
        presentation::PositionMaps::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    void setState(application::GardenState next)
    {
        // State first, then the signal, so that a listener asking for the state already gets the
        // new one.
        state = std::move(next);
        // Qt emits objectNameChanged only when the name really differs. Adding a sign makes it
        // "+", "++" and so on, so setting an equal state still notifies.
        notifier->setObjectName(notifier->objectName() + u'+');
    }

    // Creates `qml` (a body importing nothing) in a window of `size`.
    QQuickItem *place(const QByteArray &body, QSize size = {900, 700})
    {
        // An empty page is loaded first and the body is placed into it. Null means that the page
        // or the item could not be created.
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        QQuickItem *item = statsui::place(ui,
                                          "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Positions\n" + body,
                                          &error);
        EXPECT_NE(item, nullptr) << error.toStdString();
        return item;
    }
    [[nodiscard]] QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }
    // Every item of that name, Repeater delegates and popups included.
    [[nodiscard]] QList<QQuickItem *> all(const QString &name) const
    {
        QList<QQuickItem *> found = everyItem();
        found.removeIf([&name](const QQuickItem *item) { return item->objectName() != name; });
        return found;
    }
    // Climbs above the content item to the topmost one, because popups live in an overlay beside
    // the page, then walks down breadth first. Parents are therefore listed before their children.
    [[nodiscard]] QList<QQuickItem *> everyItem() const
    {
        QQuickItem *root = ui.window()->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        QList<QQuickItem *> found, pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            found.append(item);
            pending.append(item->childItems());
        }
        return found;
    }
    [[nodiscard]] bool shown(const QString &name) const
    {
        QQuickItem *item = find(name);
        // The width matters as well: a visible item laid out to nothing does not count as shown.
        return item && item->isVisible() && item->width() > 0;
    }
    [[nodiscard]] QString text(const QString &name) const
    {
        QQuickItem *item = find(name);
        // A missing item and an empty label both give an empty string, so comparing with QString()
        // does not prove that the item exists.
        return item ? item->property("text").toString() : QString();
    }
    [[nodiscard]] QString snackBarText() const
    {
        return snackBars->current() ? snackBars->current()->text : QString();
    }
    // Lets the maps settle: each shown map ready (its first frame, which starts its fit or its
    // move), and what that changed laid out and drawn.
    void frames()
    {
        // Hidden maps are left out, as they may never draw a first frame and would hold up the
        // wait. A scene without maps passes at once.
        EXPECT_TRUE(UiHarness::waitFor([this] {
            const QList<QQuickItem *> items = everyItem();
            return std::none_of(items.cbegin(), items.cend(), [](QQuickItem *item) {
                const auto *map = qobject_cast<presentation::MapView *>(item);
                return map && map->isVisible() && !map->isReady();
            });
        })) << "a map never got ready";
        ui.waitUntilDrawn();
    }

    MapServicesStandIn server;
    QNetworkAccessManager network;
    // No pause between address searches, so tests do not wait out the spacing.
    services::NominatimPace pace{std::chrono::milliseconds(0)};
    std::chrono::milliseconds geocodeTimeout{services::AddressGeocoder::defaultTimeout};
    std::shared_ptr<app::SnackBarQueue> snackBars = std::make_shared<app::SnackBarQueue>();
    application::GardenState state{application::GardenInitial{}};
    QList<application::GardenEvent> sent;
    std::unique_ptr<QObject> notifier = std::make_unique<QObject>();
    bool online = true;
    QStringList errorsShown;
    std::optional<domain::GeoPoint> device;
    std::optional<domain::GardenGeoData> boundary;
    // The garden pages' fake app, for scenes of whole pages; it must outlive their window.
    gardenui::FakeApp fakeApp;
    // Declared last and so destroyed first: the window and its items go before the server, the
    // network manager, the notifier and fakeApp that they may still use.
    UiHarness ui;
};

} // namespace hortana::test::positionsui
