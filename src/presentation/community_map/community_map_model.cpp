// The community map page's state.
#include "presentation/community_map/community_map_model.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/map/map_layers_helper.h"
#include "presentation/community/community_garden_values.h"
#include "presentation/map/tile_layer.h"
#include "presentation/market/market_entry_values.h"
#include "services/geocoding/country_bounds.h"
#include "services/map/tile_loader.h"
#include "services/statistics/garden_type_translations.h"

#include <optional>
#include <stdexcept>

namespace hortana::presentation {

using domain::CommunityMapFilters;
using domain::GardenType;

namespace {

// The street map's template ("<host>/{z}/{x}/{y}.png") and attribution, as the map helper
// builds them for the standard style; the standard style needs no key.
domain::TileLayerConfig streetLayer(const domain::MapServiceHosts &hosts)
{
    // Only the hosts can vary the result here: the style is fixed and the keys are left blank.
    const auto layers = domain::MapLayersHelper::getTileLayers(domain::MapStyle::standard, domain::MapKeys{}, hosts);
    // Both checks come before first(), which must not be called on an empty list; a default config
    // is returned instead.
    if (!layers || layers->isEmpty())
        return {};
    return layers->first();
}

// The folder is asked for once, when the model is built, so disk or memory is settled for the
// page's whole life. A backend without the function is treated like one that returns an empty
// folder.
std::unique_ptr<services::TileLoader> tileLoaderFor(const CommunityMapBackend &backend)
{
    const QString folder = backend.tileCacheFolder ? backend.tileCacheFolder() : QString();
    if (folder.isEmpty()) {
        domain::logger.warning(u"CommunityMap tiles kept in memory only: no temporary folder"_qs);
        return std::make_unique<services::TileLoader>(services::TileLoader::MemoryOnly{});
    }
    return std::make_unique<services::TileLoader>(folder);
}

} // namespace

// The backend is copied, so a later install() does not reach a page that already exists. The tile
// loader is built from m_backend, which therefore has to stay declared before m_tileLoader in the
// class.
CommunityMapModel::CommunityMapModel(QObject *parent)
    : QObject(parent)
    , m_backend(CommunityMapBackend::current())
    , m_tileLoader(tileLoaderFor(m_backend))
{
    m_tileLoader->setUserAgent(tileUserAgent());
}

// Defined here, where TileLoader is a complete type; the header itself only forward-declares it,
// and the unique_ptr needs the full type to delete it.
CommunityMapModel::~CommunityMapModel() = default;

QByteArray CommunityMapModel::tileUserAgent() const
{
    return (u"Hortana/1.0 (contact: "_qs + m_backend.supportMailbox + u")"_qs).toUtf8();
}

QString CommunityMapModel::tileUrlTemplate() const
{
    return streetLayer(m_backend.hosts).urlTemplate;
}

QString CommunityMapModel::attribution() const
{
    return u"© OpenStreetMap contributors"_qs;
}

bool CommunityMapModel::tilesOnDisk() const
{
    return !m_tileLoader->cacheDirectory().isEmpty();
}

QVariantMap CommunityMapModel::startBounds() const
{
    const QString country = m_backend.userCountry ? m_backend.userCountry() : QString();
    // The country is read at the time of the call, with Germany as the view for a user without
    // one. The property is CONSTANT, so QML is not told when the country changes later.
    const domain::LatLngBounds box = services::CountryBounds::get(country.isEmpty() ? u"DE"_qs : country);
    return {{u"north"_qs, box.north}, {u"south"_qs, box.south}, {u"east"_qs, box.east}, {u"west"_qs, box.west}};
}

QVariantMap CommunityMapModel::filtersToValue(const CommunityMapFilters &filters)
{
    QStringList types;
    // Types travel as names, the same ones filtersFromValue() compares against, so a map built
    // here can be read back.
    for (const GardenType type : filters.types())
        types.append(domain::gardenTypeName(type));
    return {{u"showGardens"_qs, filters.showGardens()},
            {u"showMarkets"_qs, filters.showMarkets()},
            {u"showOffers"_qs, filters.showOffers()},
            {u"showRequests"_qs, filters.showRequests()},
            {u"types"_qs, types}};
}

CommunityMapFilters CommunityMapModel::filtersFromValue(const QVariantMap &value)
{
    QList<GardenType> types;
    const QStringList names = value.value(u"types"_qs).toStringList();
    // Walks the known types instead of the given names: unknown names drop out, a name listed
    // twice yields one type, and the order is that of allGardenTypes(), not the caller's.
    for (const GardenType type : CommunityMapFilters::allGardenTypes()) {
        if (names.contains(domain::gardenTypeName(type)))
            types.append(type);
    }
    // A missing flag (a check box that reports nothing) counts as cleared.
    return {value.value(u"showGardens"_qs).toBool(), value.value(u"showMarkets"_qs).toBool(),
            value.value(u"showOffers"_qs).toBool(), value.value(u"showRequests"_qs).toBool(), types};
}

QVariantList CommunityMapModel::gardenTypeChoices() const
{
    QVariantList choices;
    for (const GardenType type : CommunityMapFilters::allGardenTypes()) {
        choices.append(QVariantMap{{u"name"_qs, domain::gardenTypeName(type)},
                                   {u"label"_qs, services::getTranslationForGardenType(type)},
                                   {u"icon"_qs, services::getIconForGardenType(type)}});
    }
    return choices;
}

QVariantList CommunityMapModel::clusterList() const
{
    QVariantList list;
    // The list keeps the order of m_clusters, because QML hands a position in it back to
    // clusterCards().
    for (const domain::GardenCluster &cluster : m_clusters) {
        // Relies on a cluster holding at least one garden. The first garden alone decides the
        // icon: three gardens whose first has no type show "eco" with a count of 3, even if the
        // others have one.
        const auto &type = cluster.gardens.first().gardenType;
        list.append(QVariantMap{{u"latitude"_qs, cluster.center.latitude},
                                {u"longitude"_qs, cluster.center.longitude},
                                {u"count"_qs, int(cluster.gardens.size())},
                                {u"icon"_qs, type ? services::getIconForGardenType(type) : u"eco"_qs}});
    }
    return list;
}

QVariantList CommunityMapModel::marketMarkerList() const
{
    QVariantList list;
    // Same order as m_markers, since entriesAtMarker() takes the position in this list.
    for (const services::MarketMarker &marker : m_markers) {
        list.append(QVariantMap{{u"latitude"_qs, marker.position.latitude},
                                {u"longitude"_qs, marker.position.longitude},
                                {u"isOffer"_qs, marker.entry.isOffer}});
    }
    return list;
}

QVariantList CommunityMapModel::clusterCards(int index) const
{
    // An index belongs to the lists of the latest visibleChanged. One kept from before a rebuild
    // may now be out of range, which gives an empty list, or name another cluster.
    if (index < 0 || index >= m_clusters.size())
        return {};
    QList<domain::PublicGardenWithUser> shown;
    // The cards can be fewer than the count on the marker: with two of five gardens marked
    // "private", clusterList() says 5 and this gives 3.
    for (const domain::PublicGardenWithUser &garden : m_clusters[index].gardens) {
        if (garden.publicVisibility != u"private")
            shown.append(garden);
    }
    return communityGardenCardList(shown);
}

QVariantList CommunityMapModel::entriesAtMarker(int index) const
{
    if (index < 0 || index >= m_markers.size())
        return {};
    QVariantList entries;
    // Searches m_markers rather than m_entries, so entries are found around the place but only
    // among the markers the current filters left.
    for (const domain::MarketEntryWithUser &entry :
         services::MarketEntryPlacement::entriesAt(m_markers, m_markers[index].position))
        entries.append(marketEntryValues(entry));
    return entries;
}

void CommunityMapModel::attachTileLayer(TileLayer *layer)
{
    // The layer gets a plain pointer; the loader stays owned by the model and is destroyed with
    // it.
    if (layer)
        layer->setLoader(m_tileLoader.get());
}

void CommunityMapModel::markCommentsSeen()
{
    if (m_backend.markCommentsSeen)
        m_backend.markCommentsSeen();
}

void CommunityMapModel::togglePublicFilter()
{
    m_publicOnly = !m_publicOnly;
    rebuildVisible();
}

void CommunityMapModel::applyFilters(const QVariantMap &filters)
{
    m_filters = filtersFromValue(filters);
    rebuildVisible();
}

// Recomputes both lists from everything that was read, so filters can be loosened again without a
// new read. Call it after any change to the gardens, entries, positions, filters or m_publicOnly:
// its one signal also notifies the filter properties.
void CommunityMapModel::rebuildVisible()
{
    m_clusters = domain::GardenClustering::cluster(m_gardens, m_filters, m_publicOnly);
    m_markers = services::MarketEntryPlacement::markers(m_entries, m_entryPositions, m_filters);
    emit visibleChanged();
}

// m_loading starts as true, so load() never has to set it, and the first call with false is the
// one that notifies.
void CommunityMapModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void CommunityMapModel::load()
{
    // The flag is never reset, so a failed load is not repeated by calling this again on the same
    // model.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    // The coroutine starts at once and runs up to its first real wait inside this call; the
    // dropped task does not stop it.
    loadCommunityMap(this, m_backend);
}

// Takes its parameters by value because they must outlive the caller: the page may be closed
// during a read. After every co_await, self has to be checked before it is used again.
QCoro::Task<> loadCommunityMap(QPointer<CommunityMapModel> self, CommunityMapBackend backend)
{
    std::optional<QString> failure;
    try {
        // Both reads run at the same time.
        auto gardensRead = backend.loadGardens ? backend.loadGardens()
                                               : []() -> QCoro::Task<QList<domain::PublicGardenWithUser>> {
            co_return QList<domain::PublicGardenWithUser>();
        }();
        // A missing entries function counts as a failed read, while missing gardens are just an
        // empty list.
        auto entriesRead = backend.loadEntries ? backend.loadEntries() : []() -> QCoro::Task<CommunityMapBackend::Entries> {
            co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"No cloud"_qs);
        }();
        // Both tasks are already running here, so waiting for one after the other takes about as
        // long as the slower one. If the gardens read throws, the entries are not used at all.
        QList<domain::PublicGardenWithUser> gardens = co_await std::move(gardensRead);
        CommunityMapBackend::Entries entries = co_await std::move(entriesRead);
        if (!self)
            co_return;
        // The gardens read stay on the map when the entries could not be read.
        self->m_gardens = std::move(gardens);
        if (!entries) {
            self->rebuildVisible();
            // Thrown to reach the catch below, so that this failure is logged and ends the load
            // like any other. The error pointer may be null, hence the fallback text.
            throw std::runtime_error(entries.error() ? entries.error()->toString().toStdString() : "no entries");
        }
        self->m_entries = std::move(*entries);
        const QList<QVariantMap> requests =
            services::MarketEntryPlacement::placeByCoordinates(self->m_entries, self->m_entryPositions);
        // Shows what has a position now, before the wait for the geocoding. If that throws, these
        // markers stay.
        self->rebuildVisible();
        if (!requests.isEmpty() && backend.resolvePostalCodes) {
            const QMap<QString, domain::LatLng> resolved = co_await backend.resolvePostalCodes(requests);
            if (!self)
                co_return;
            services::MarketEntryPlacement::placeByPostalCode(self->m_entries, resolved, self->m_entryPositions);
            self->rebuildVisible();
        }
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = u"unknown error"_qs;
    }
    if (failure)
        domain::logger.error(u"CommunityMap load error"_qs, *failure);
    // Checked again because an exception from a wait jumps past the checks above, and the model
    // may have gone meanwhile.
    if (!self)
        co_return;
    // Cleared before loaded() goes out, so its listeners already see loading as false.
    self->setLoading(false);
    emit self->loaded();
}

} // namespace hortana::presentation
