// The community map's scenes: a backend of gardens and entries given by the test, the
// postal-code search and the street tiles of the map-services stand-in, and a tile folder
// under the test's own temporary folder.
#pragma once

#include "presentation/community_map/community_map_backend.h"
#include "presentation/community_map/community_map_model.h"
#include "presentation/map/map_view.h"
#include "presentation/map/tile_layer.h"

#include "domain/core/db_failure.h"
#include "domain/geometry/geometry_utils.h"
#include "services/geocoding/postal_code_geocoding_helper.h"
#include "support/map_services_stand_in.h"
#include "support/ui_harness.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace hortana::test {

class CommunityMapTest : public ::testing::Test
{
protected:
    static constexpr double darmstadtLatitude = 49.87225;
    static constexpr double darmstadtLongitude = 8.65135;

    void SetUp() override
    {
        ASSERT_TRUE(started);
        ASSERT_TRUE(temp.isValid());
        postalGate.setSingleShot(true);
    }
    void TearDown() override { presentation::CommunityMapBackend::install(std::nullopt); }

    presentation::CommunityMapBackend backend()
    {
        presentation::CommunityMapBackend made;
        made.loadGardens = [this]() -> QCoro::Task<QList<domain::PublicGardenWithUser>> {
            ++gardenLoads;
            // A copy: g++ 12 moves a member named in a coroutine lambda's co_return.
            co_return QList<domain::PublicGardenWithUser>(gardens);
        };
        made.loadEntries = [this]() -> QCoro::Task<presentation::CommunityMapBackend::Entries> {
            if (!entriesFailure.isEmpty())
                co_return domain::fail<domain::UnexpectedWithMessageFailure>(entriesFailure);
            co_return QList<domain::MarketEntryWithUser>(entries);
        };
        made.resolvePostalCodes = [this](QList<QVariantMap> items) -> QCoro::Task<QMap<QString, domain::LatLng>> {
            if (holdPostalCodes)
                co_await qCoro(&postalGate, &QTimer::timeout);
            co_return co_await geocoder.resolveBatch(std::move(items));
        };
        made.userCountry = [this] { return userCountry; };
        made.hosts = service.hosts();
        made.supportMailbox = u"maps@hortana.test"_qs;
        made.tileCacheFolder = [this] { return tileFolder; };
        made.markCommentsSeen = [this] { ++commentsSeen; };
        return made;
    }

    // The page in a window of `size`, with the test's backend; waits for the map to be laid out.
    bool open(QSize size = {900, 800})
    {
        presentation::CommunityMapBackend::install(backend());
        harness.reset();
        harness.emplace();
        if (!ui().loadPage(u"Hortana.CommunityMap"_qs, u"CommunityMapPage"_qs, {}, size)) {
            ADD_FAILURE() << ui().errors().join(u'\n').toStdString();
            return false;
        }
        model = ui().item(u"communityMapPage"_qs)->property("model").value<presentation::CommunityMapModel *>();
        map = qobject_cast<presentation::MapView *>(ui().item(u"communityMapView"_qs));
        return model && map && UiHarness::waitFor([&] { return map->isReady(); });
    }
    bool waitLoaded()
    {
        return UiHarness::waitFor([&] { return !model->loading(); });
    }
    UiHarness &ui() { return *harness; }

    static domain::PublicGardenWithUser garden(qint64 id, const domain::GeoPoint &at,
                                               std::optional<domain::GardenType> type = std::nullopt,
                                               const QString &visibility = u"public4_geodata"_qs)
    {
        domain::PublicGardenWithUser made;
        made.id = id;
        made.name = u"Garden %1"_qs.arg(id);
        made.ownerNickname = u"Ida"_qs;
        made.gardenType = type;
        made.publicVisibility = visibility;
        made.mapPosition = std::pair{at.latitude, at.longitude};
        return made;
    }
    static domain::MarketEntryWithUser entry(const QString &id, double lat, double lng, const QString &postalCode,
                                             const QString &country, bool isOffer = true)
    {
        domain::MarketEntryWithUser made;
        made.id = id;
        made.userId = u"ida"_qs;
        made.userNickname = u"Ida"_qs;
        made.createdAt = QDateTime::currentDateTime().addSecs(-3600);
        made.isOffer = isOffer;
        made.title = u"Entry "_qs + id;
        made.description = u"About "_qs + id;
        made.category = u"seeds"_qs;
        made.latitude = lat;
        made.longitude = lng;
        made.postalCode = postalCode;
        made.countryCode = country;
        return made;
    }
    // A point `metres` east of Darmstadt.
    static domain::GeoPoint east(double metres)
    {
        return domain::GeometryUtils::offset({darmstadtLatitude, darmstadtLongitude}, metres, 90.0);
    }

    MapServicesStandIn service;
    // Listening before the geocoder takes its address.
    bool started = service.start();
    QTemporaryDir temp;
    QNetworkAccessManager network;
    services::NominatimPace pace{std::chrono::milliseconds(1)};
    services::PostalCodeGeocodingHelper geocoder{network, QUrl(service.baseUrl() + u"/nominatim"_qs), pace};
    QList<domain::PublicGardenWithUser> gardens;
    QList<domain::MarketEntryWithUser> entries;
    QString entriesFailure;
    QString userCountry;
    QString tileFolder = temp.path() + u"/map_tiles"_qs;
    bool holdPostalCodes = false;
    QTimer postalGate;
    int gardenLoads = 0;
    int commentsSeen = 0;
    std::optional<UiHarness> harness;
    presentation::CommunityMapModel *model = nullptr;
    presentation::MapView *map = nullptr;
};

} // namespace hortana::test
