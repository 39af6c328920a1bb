// The state of the community map page: the public gardens and market entries read once per
// page (gardens and entries with coordinates first, entries placed by postal code after the
// geocoding), the filters and the public-only switch applied in memory, the clusters and
// market markers they give, the first view, and the page's own tile loader.
#pragma once

#include "domain/community/community_map_filters.h"
#include "domain/community/garden_cluster.h"
#include "domain/geo/geo_point.h"
#include "presentation/community_map/community_map_backend.h"
#include "presentation/map/tile_layer.h"
#include "services/geocoding/market_entry_placement.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace hortana::services {
class TileLoader;
}

namespace hortana::presentation {

class CommunityMapModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool publicOnly READ publicOnly NOTIFY visibleChanged)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY visibleChanged)
    // {showGardens, showMarkets, showOffers, showRequests, types: [type names]}
    Q_PROPERTY(QVariantMap filters READ filtersValue NOTIFY visibleChanged)
    // [{latitude, longitude, count, icon}] and [{latitude, longitude, isOffer}], by index.
    Q_PROPERTY(QVariantList clusters READ clusterList NOTIFY visibleChanged)
    Q_PROPERTY(QVariantList marketMarkers READ marketMarkerList NOTIFY visibleChanged)
    Q_PROPERTY(QString tileUrlTemplate READ tileUrlTemplate CONSTANT)
    Q_PROPERTY(QString attribution READ attribution CONSTANT)
    // The tiles are cached in a folder (else only in memory).
    Q_PROPERTY(bool tilesOnDisk READ tilesOnDisk CONSTANT)
    // The first view: the user's country's box {north, south, east, west}.
    Q_PROPERTY(QVariantMap startBounds READ startBounds CONSTANT)

public:
    static constexpr double minZoom = 3.0;
    static constexpr double maxZoom = 10.0;
    static constexpr double fitPadding = 32.0;

    explicit CommunityMapModel(QObject *parent = nullptr);
    ~CommunityMapModel() override;

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool publicOnly() const { return m_publicOnly; }
    [[nodiscard]] bool hasActiveFilters() const { return m_filters.hasActiveFilters(); }
    [[nodiscard]] const domain::CommunityMapFilters &filters() const { return m_filters; }
    [[nodiscard]] QVariantMap filtersValue() const { return filtersToValue(m_filters); }
    [[nodiscard]] QVariantList clusterList() const;
    [[nodiscard]] QVariantList marketMarkerList() const;
    [[nodiscard]] const QList<domain::GardenCluster> &clusters() const { return m_clusters; }
    [[nodiscard]] const QList<services::MarketMarker> &markers() const { return m_markers; }
    [[nodiscard]] QString tileUrlTemplate() const;
    [[nodiscard]] QString attribution() const;
    [[nodiscard]] bool tilesOnDisk() const;
    [[nodiscard]] QVariantMap startBounds() const;
    [[nodiscard]] services::TileLoader &tileLoader() const { return *m_tileLoader; }
    // "Hortana/1.0 (contact: <support mailbox>)".
    [[nodiscard]] QByteArray tileUserAgent() const;

    [[nodiscard]] static QVariantMap filtersToValue(const domain::CommunityMapFilters &filters);
    [[nodiscard]] static domain::CommunityMapFilters filtersFromValue(const QVariantMap &value);

    // Reads gardens and entries, once per page.
    Q_INVOKABLE void load();
    // After the first frame.
    Q_INVOKABLE void markCommentsSeen();
    // The tile layer draws through this page's loader.
    Q_INVOKABLE void attachTileLayer(hortana::presentation::TileLayer *layer);
    Q_INVOKABLE void togglePublicFilter();
    // The sheet's choice; the same filters change nothing.
    Q_INVOKABLE void applyFilters(const QVariantMap &filters);
    // The default filters and the garden types the sheet offers, [{name, label, icon}].
    Q_INVOKABLE QVariantMap defaultFilters() const { return filtersToValue({}); }
    Q_INVOKABLE QVariantList gardenTypeChoices() const;
    // The card values of a cluster's gardens that are not marked "private".
    Q_INVOKABLE QVariantList clusterCards(int index) const;
    // The entries within 50 m of a market marker's place, as the entry cards take them.
    Q_INVOKABLE QVariantList entriesAtMarker(int index) const;

signals:
    void loadingChanged();
    void visibleChanged();
    // The load ended (also after a failure).
    void loaded();

private:
    friend QCoro::Task<> loadCommunityMap(QPointer<CommunityMapModel> self, CommunityMapBackend backend);
    void rebuildVisible();
    void setLoading(bool loading);

    CommunityMapBackend m_backend;
    std::unique_ptr<services::TileLoader> m_tileLoader;
    bool m_loadStarted = false;
    bool m_loading = true;
    bool m_publicOnly = true;
    domain::CommunityMapFilters m_filters;
    QList<domain::PublicGardenWithUser> m_gardens;
    QList<domain::MarketEntryWithUser> m_entries;
    QHash<QString, domain::GeoPoint> m_entryPositions;
    QList<domain::GardenCluster> m_clusters;
    QList<services::MarketMarker> m_markers;
};

} // namespace hortana::presentation
