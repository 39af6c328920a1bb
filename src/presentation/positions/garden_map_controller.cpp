// The boundary map's controller.
#include "presentation/positions/garden_map_controller.h"

#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "presentation/positions/device_location.h"
#include "services/geocoding/address_geocoder.h"
#include "services/map/map_service_settings.h"

#include <QNetworkAccessManager>

namespace hortana::presentation {

namespace {

// Centres a map on a typed address or on the device position. Both searches run as coroutines on
// functions copied from the backend when the controller is made, so an install() reaches
// controllers constructed afterwards. A found point goes through centerOn(), which stores it and
// asks the view to move; an empty or failed search ends in a not-found signal and leaves the
// centre alone. The coroutines hold the controller by QPointer and test it after their wait, since
// it may be destroyed meanwhile.
std::optional<GardenMapController::Backend> &installedControllerBackend()
{
    static std::optional<GardenMapController::Backend> backend;
    return backend;
}

GardenMapController::Backend controllerAppBackend()
{
    GardenMapController::Backend b;
    b.currentLocation = deviceLocation;
    b.geocode = [](QString address) -> QCoro::Task<std::optional<domain::LatLng>> {
        // Made at the first lookup and shared by later ones, so it outlives the geocoder, which
        // lives only in this coroutine's frame.
        static QNetworkAccessManager network;
        app::AppStartup *startup = app::AppStartup::instance();
        // Without a running AppStartup the address of a default-built config is used.
        const QString site = startup ? startup->config().websiteUrl : app::AppConfig{}.websiteUrl;
        services::AddressGeocoder geocoder(network, QUrl(services::MapServiceSettings::loadHosts({}).nominatim), site);
        co_return co_await geocoder.geocode(std::move(address));
    };
    return b;
}

} // namespace

GardenMapController::GardenMapController(QObject *parent)
    : QObject(parent)
    , m_backend(installedControllerBackend() ? *installedControllerBackend() : controllerAppBackend())
{
}

void GardenMapController::install(std::optional<Backend> backend)
{
    installedControllerBackend() = std::move(backend);
}

void GardenMapController::setCenter(const QVariant &center)
{
    // An equal centre emits nothing, so a listener that writes the same value back starts no
    // further round.
    if (center == m_center)
        return;
    m_center = center;
    emit centerChanged();
}

void GardenMapController::centerOn(double latitude, double longitude)
{
    setCenter(QVariantMap{{u"latitude"_qs, latitude}, {u"longitude"_qs, longitude}});
    // Sent even when the centre was already this point, so centring twice still brings the map
    // back to zoom 16.
    emit moveRequested(latitude, longitude, centerZoom);
}

QCoro::Task<> lookUp(QPointer<GardenMapController> self, QString address)
{
    // The copy stays in the coroutine frame and keeps the function, with whatever it captured,
    // alive during the wait even if the controller goes.
    const auto geocode = self->m_backend.geocode;
    self->m_searching = true;
    emit self->searchingChanged();
    std::optional<domain::LatLng> point;
    try {
        point = co_await geocode(address);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to center on address: "_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Cleared before the outcome is looked at, so a failed lookup ends the searching state too.
    self->m_searching = false;
    emit self->searchingChanged();
    if (!point) {
        // The address itself stays out of the log: it may say where the user lives.
        domain::logger.error(u"Controller: no coordinates found for the address"_qs);
        emit self->addressNotFound();
        co_return;
    }
    // The centre is stored first, so a handler of addressFound() already reads the new one.
    self->centerOn(point->latitude, point->longitude);
    emit self->addressFound(point->latitude, point->longitude);
}

void GardenMapController::centerOnAddress(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty() || !m_backend.geocode)
        return;
    lookUp(QPointer(this), text);
}

QCoro::Task<> locate(QPointer<GardenMapController> self)
{
    const auto currentLocation = self->m_backend.currentLocation;
    std::optional<domain::GeoPoint> point;
    try {
        point = co_await currentLocation();
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to get the current location, "_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (point)
        self->centerOn(point->latitude, point->longitude);
    else
        emit self->locationNotFound();
}

void GardenMapController::centerOnCurrentLocation()
{
    if (m_backend.currentLocation)
        locate(QPointer(this));
    else
        emit locationNotFound();
}

} // namespace hortana::presentation
