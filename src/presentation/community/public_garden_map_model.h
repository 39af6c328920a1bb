// The state of a public garden's satellite map: the garden's plants and boundary, the
// start view, the label mode, and the plant layers, built when the map reports ready,
// on a zoom step of more than 0.01 and on a new label mode, never while it only pans or
// turns.
#pragma once

#include "domain/garden/garden.h"
#include "domain/map/lat_lng.h"
#include "domain/map/map_service_hosts.h"
#include "presentation/garden_map/garden_plant_markers.h"
#include "presentation/garden_map/marker_label_mode.h"
#include "presentation/map/map_shapes.h"
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace hortana::presentation {

class PublicGardenMapModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A domain::Garden (as the public garden page builds it).
    Q_PROPERTY(QVariant garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(QString gardenName READ gardenName NOTIFY gardenChanged)
    Q_PROPERTY(double initialLatitude READ initialLatitude NOTIFY gardenChanged)
    Q_PROPERTY(double initialLongitude READ initialLongitude NOTIFY gardenChanged)
    Q_PROPERTY(QVariantList tileLayers READ tileLayers CONSTANT)
    Q_PROPERTY(hortana::presentation::MapView *map READ map WRITE setMap NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::PolygonLayer *borderLayer MEMBER m_borderLayer WRITE setBorderLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::PolygonLayer *crownLayer MEMBER m_crownLayer WRITE setCrownLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::MarkerLayer *shadowLayer MEMBER m_shadowLayer WRITE setShadowLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::MarkerLayer *iconLayer MEMBER m_iconLayer WRITE setIconLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::PolylineLayer *hedgeLayer MEMBER m_hedgeLayer WRITE setHedgeLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::MarkerLayer *tapLayer MEMBER m_tapLayer WRITE setTapLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::MarkerLayer *labelLayer MEMBER m_labelLayer WRITE setLabelLayer NOTIFY layersChanged)
    Q_PROPERTY(bool mapReady READ mapReady NOTIFY mapReadyChanged)
    Q_PROPERTY(QString labelMode READ labelModeName NOTIFY labelModeChanged)
    // The label mode's translated name, the label button's tooltip.
    Q_PROPERTY(QString labelModeText READ labelModeText NOTIFY labelModeChanged)
    // How often the plant layers were built (a bench and a test read it).
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY rebuilt)

public:
    static constexpr double startZoom = 20.0;
    static constexpr double fitPadding = 40.0;
    static constexpr double zoomStep = 0.01;

    // Where the tiles come from; the app's environment file and map settings by default.
    struct Backend
    {
        // The keys of the loaded environment file; none when it was not loaded.
        std::function<std::optional<domain::MapKeys>()> mapKeys;
        domain::MapServiceHosts hosts;
        std::function<int()> currentYear;
    };

    explicit PublicGardenMapModel(QObject *parent = nullptr);
    // A test scene's tile hosts and keys; none: the app's.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] QVariant garden() const { return m_gardenValue; }
    void setGarden(const QVariant &garden);
    [[nodiscard]] QString gardenName() const { return m_garden.name(); }
    [[nodiscard]] double initialLatitude() const { return m_initialCenter.latitude; }
    [[nodiscard]] double initialLongitude() const { return m_initialCenter.longitude; }
    [[nodiscard]] QVariantList tileLayers() const;
    [[nodiscard]] MapView *map() const { return m_map; }
    void setMap(MapView *map);
    void setBorderLayer(PolygonLayer *layer);
    void setCrownLayer(PolygonLayer *layer);
    void setShadowLayer(MarkerLayer *layer);
    void setIconLayer(MarkerLayer *layer);
    void setHedgeLayer(PolylineLayer *layer);
    void setTapLayer(MarkerLayer *layer);
    void setLabelLayer(MarkerLayer *layer);
    [[nodiscard]] bool mapReady() const { return m_mapReady; }
    [[nodiscard]] MarkerLabelMode labelMode() const { return m_labelMode; }
    [[nodiscard]] QString labelModeName() const { return markerLabelModeName(m_labelMode); }
    [[nodiscard]] QString labelModeText() const;
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }
    [[nodiscard]] const QList<MapPolygon> &borderPolygons() const { return m_borderPolygons; }
    [[nodiscard]] const QList<MapPolygon> &plantCircles() const { return m_circles; }
    [[nodiscard]] const QList<MapPolyline> &hedgePolylines() const { return m_polylines; }
    [[nodiscard]] const GardenPlantMarkerSets &markerSets() const { return m_markerSets; }
    // The boundary points followed by every point of every plant.
    [[nodiscard]] QList<domain::LatLng> allPoints() const;

    // The map has been laid out: fits the camera to the garden and builds the plant layers.
    Q_INVOKABLE void onMapReady();
    // The camera moved: a zoom step of more than 0.01 builds the plant layers again.
    Q_INVOKABLE void onPositionChanged();
    // The map's size changed.
    Q_INVOKABLE void onMapResized();
    Q_INVOKABLE void cycleLabelMode();
    // What the sheet of the tapped plant shows: {title, latinName, layerKey, diameterText,
    // copiesText}; empty for a key no plant has.
    Q_INVOKABLE QVariantMap plantInfo(const QString &tapKey) const;
    // The sheet of one garden plant.
    [[nodiscard]] static QVariantMap plantInfoOf(const domain::GardenPlant &plant);

    // Builds circles, lines and marker sets for the current zoom and mode; false when the
    // markers could not be built.
    bool rebuildPlantLayers();

signals:
    void gardenChanged();
    void layersChanged();
    void mapReadyChanged();
    void labelModeChanged();
    void rebuilt();

private:
    void fitToGarden();
    void pushBorder();
    void pushPlantLayers();

    Backend m_backend;
    QVariant m_gardenValue;
    domain::Garden m_garden{domain::Garden::Fields{}};
    QList<domain::GardenPlant> m_plants;
    domain::LatLng m_initialCenter{50.0, 10.0};
    QList<QList<domain::LatLng>> m_borderRings;
    QList<MapPolygon> m_borderPolygons;
    QList<MapPolygon> m_circles;
    QList<MapPolyline> m_polylines;
    GardenPlantMarkerSets m_markerSets;
    double m_zoom = startZoom;
    MarkerLabelMode m_labelMode = MarkerLabelMode::common;
    bool m_hasGarden = false;
    // The camera the fit left: latitude, longitude, zoom, bearing.
    std::array<double, 4> m_fitCamera{};
    // The view is still the fit (the user has not moved it).
    bool m_fitHolds = false;
    bool m_mapReady = false;
    int m_rebuilds = 0;

    QPointer<MapView> m_map;
    QPointer<PolygonLayer> m_borderLayer;
    QPointer<PolygonLayer> m_crownLayer;
    QPointer<MarkerLayer> m_shadowLayer;
    QPointer<MarkerLayer> m_iconLayer;
    QPointer<PolylineLayer> m_hedgeLayer;
    QPointer<MarkerLayer> m_tapLayer;
    QPointer<MarkerLayer> m_labelLayer;
};

} // namespace hortana::presentation
