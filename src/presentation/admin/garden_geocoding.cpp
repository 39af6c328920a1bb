// Runs the gardens' geocoding for the admin board.
#include "presentation/admin/garden_geocoding.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin/admin_cloud.h"
#include "services/geocoding/garden_geocoder.h"
#include "services/map/map_service_settings.h"

#include <QNetworkAccessManager>

namespace hortana::presentation {

// Runs one geocoding pass over the gardens at a time. start() puts the current cloud client into a
// Runner and hands it to the coroutine, which co-owns it until the pass ends. m_running is the
// gate: start() raises it and the coroutine lowers it.
struct GardenGeocoding::Runner
{
    explicit Runner(std::shared_ptr<infrastructure::CloudService> client)
        : cloud(std::move(client))
        , geocoder(*cloud, network, QUrl(services::MapServiceSettings::loadHosts({}).nominatim))
    {
    }
    // The geocoder is built from cloud and network, and members are built in declaration order, so
    // it must stay last.
    std::shared_ptr<infrastructure::CloudService> cloud;
    QNetworkAccessManager network;
    services::GardenGeocoder geocoder;
};

GardenGeocoding::GardenGeocoding(QObject *parent)
    : QObject(parent)
{
}

GardenGeocoding::~GardenGeocoding() = default;

void GardenGeocoding::start()
{
    if (m_running)
        return;
    const auto cloud = adminCloud();
    if (!cloud) {
        domain::trackLog(u"error"_qs, u"Geocoding gardens failed"_qs, u"no cloud"_qs);
        return;
    }
    if (!m_runner || m_runner->cloud != cloud)
        m_runner = std::make_shared<Runner>(cloud);
    // Raised before the call, because the coroutine runs at once up to its first wait and may even
    // end there; raised afterwards, the flag could stay true.
    m_running = true;
    emit runningChanged();
    runGardenGeocoding(QPointer(this), m_runner);
}

QCoro::Task<> runGardenGeocoding(QPointer<GardenGeocoding> self, std::shared_ptr<GardenGeocoding::Runner> runner)
{
    bool ran = false;
    try {
        auto run = runner->geocoder.geocodeMissingGardens();
        ran = co_await std::move(run);
    } catch (const std::exception &error) {
        // The gardens could not be read: nothing was written, and no end is announced.
        domain::trackLog(u"error"_qs, u"Geocoding gardens failed"_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Lowered before finished() goes out, so that a handler of it can call start() again.
    self->m_running = false;
    emit self->runningChanged();
    if (ran)
        emit self->finished();
}

} // namespace hortana::presentation
