// The state of a public garden's satellite map.
#include "presentation/community/public_garden_map_model.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/logger.h"
#include "domain/map/map_layers_helper.h"
#include "presentation/community/community_garden_popup_model.h"
#include "presentation/garden_map/garden_map_initializer.h"
#include "presentation/garden_map/garden_map_layers.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "services/map/map_service_settings.h"

#include <QDate>

#include <array>
#include <cmath>

namespace hortana::presentation {

namespace {

// Derives what a public garden's map draws from the garden, the label mode and the zoom, and keeps
// the results in members. Garden, map and layers may arrive in any order: the later of a ready map
// and a garden triggers the first camera fit and build, and a layer set late gets what is already
// built. After that the plant layers are rebuilt for a new garden, a new label mode or a large
// enough zoom step. Tile keys, hosts and the year come from a backend that is chosen when the
// model is constructed.
std::optional<PublicGardenMapModel::Backend> &installedPublicGardenMapBackend()
{
    static std::optional<PublicGardenMapModel::Backend> backend;
    return backend;
}

PublicGardenMapModel::Backend appPublicGardenMapBackend()
{
    PublicGardenMapModel::Backend backend;
    // The keys stay a function, asked on each read of tileLayers, while the hosts are loaded once,
    // when the model is constructed.
    backend.mapKeys = &GardenPlantsMapState::appMapKeys;
    backend.hosts = services::MapServiceSettings::loadHosts({});
    backend.currentYear = [] { return QDate::currentDate().year(); };
    return backend;
}

} // namespace

PublicGardenMapModel::PublicGardenMapModel(QObject *parent)
    : QObject(parent),
      m_backend(installedPublicGardenMapBackend() ? *installedPublicGardenMapBackend() : appPublicGardenMapBackend())
{
}

// The constructor copies the installed backend, so a call here reaches models constructed later
// and leaves existing ones as they are. Passing none brings back the app's backend.
void PublicGardenMapModel::install(std::optional<Backend> backend)
{
    installedPublicGardenMapBackend() = std::move(backend);
}

void PublicGardenMapModel::setGarden(const QVariant &garden)
{
    const domain::Garden *shown = gardenIn(garden);
    // A value without a garden is ignored: the garden shown before, its border and its layers
    // stay.
    if (!shown)
        return;
    m_gardenValue = garden;
    m_garden = *shown;
    m_plants = m_garden.gardenPlants();
    m_initialCenter = GardenMapInitializer::calculateInitialCenter(m_garden);
    // Unreadable boundary data keeps the rings read before it, and says nothing.
    m_borderRings = GardenMapLayers::readBorderRings(m_garden.fields().geoData);
    m_borderPolygons = GardenMapLayers::buildBorderPolygonsFromRings(m_borderRings);
    pushBorder();
    // Must be set before onMapReady() is called below, which returns early without it.
    m_hasGarden = true;
    emit gardenChanged();
    // A map that is already running gets new plant layers but keeps its camera. A map that was
    // ready before any garden came gets its postponed first fit here.
    if (m_mapReady)
        rebuildPlantLayers();
    else if (m_map && m_map->isReady())
        onMapReady();
}

QVariantList PublicGardenMapModel::tileLayers() const
{
    // Without keys the satellite layer is asked without one and stays blank; nothing else is lost.
    const std::optional<domain::MapKeys> keys = m_backend.mapKeys ? m_backend.mapKeys() : std::nullopt;
    const auto configs = domain::MapLayersHelper::getTileLayers(domain::MapStyle::satellite,
                                                               keys.value_or(domain::MapKeys{}), m_backend.hosts);
    return configs ? GardenPlantsMapState::tileLayerList(*configs) : QVariantList();
}

void PublicGardenMapModel::setMap(MapView *map)
{
    if (m_map == map)
        return;
    m_map = map;
    emit layersChanged();
}

// Each generated setter pushes the stored shapes into the new layer at once, so one attached after
// a build does not stay empty until the next. Setting the same layer again does nothing.
#define HORTANA_PUBLIC_MAP_LAYER(setter, Type, member, push)                                                           \
    void PublicGardenMapModel::setter(Type *layer)                                                                     \
    {                                                                                                                  \
        if (member == layer)                                                                                           \
            return;                                                                                                    \
        member = layer;                                                                                                \
        push();                                                                                                        \
        emit layersChanged();                                                                                          \
    }
// The border depends on the garden alone and has its own push. The other setters share one push,
// so attaching one plant layer refills all those already attached.
HORTANA_PUBLIC_MAP_LAYER(setBorderLayer, PolygonLayer, m_borderLayer, pushBorder)
HORTANA_PUBLIC_MAP_LAYER(setCrownLayer, PolygonLayer, m_crownLayer, pushPlantLayers)
HORTANA_PUBLIC_MAP_LAYER(setShadowLayer, MarkerLayer, m_shadowLayer, pushPlantLayers)
HORTANA_PUBLIC_MAP_LAYER(setIconLayer, MarkerLayer, m_iconLayer, pushPlantLayers)
HORTANA_PUBLIC_MAP_LAYER(setHedgeLayer, PolylineLayer, m_hedgeLayer, pushPlantLayers)
HORTANA_PUBLIC_MAP_LAYER(setTapLayer, MarkerLayer, m_tapLayer, pushPlantLayers)
HORTANA_PUBLIC_MAP_LAYER(setLabelLayer, MarkerLayer, m_labelLayer, pushPlantLayers)
#undef HORTANA_PUBLIC_MAP_LAYER

QString PublicGardenMapModel::labelModeText() const
{
    return app::translated(labelModeTextKey(m_labelMode));
}

QList<domain::LatLng> PublicGardenMapModel::allPoints() const
{
    QList<domain::LatLng> points;
    for (const domain::GeoPoint &point : m_garden.geoLatLngPoints())
        points.append({point.latitude, point.longitude});
    points.append(GardenMapInitializer::plantPoints(m_plants));
    return points;
}

void PublicGardenMapModel::onMapReady()
{
    // A map laid out before its garden came waits for it.
    if (!m_map || m_mapReady || !m_hasGarden)
        return;
    // The order matters: the fit comes first so that m_zoom, and with it the markers, belong to
    // the fitted view and not to the start zoom.
    fitToGarden();
    m_zoom = m_map->zoom();
    rebuildPlantLayers();
    // Set last, so that a position change reported during the fit finds it false and does not
    // build the layers an extra time.
    m_mapReady = true;
    emit mapReadyChanged();
}

void PublicGardenMapModel::fitToGarden()
{
    const std::optional<domain::LatLngBounds> bounds = domain::LatLngBounds::of(allPoints());
    // Without bounds there is nothing to fit, and the camera and m_fitHolds stay as they are.
    if (!bounds)
        return;
    // A fit that fails leaves the start view; the map's zoom limits hold it between 20 and 22.
    m_fitHolds = m_map->fitBounds(*bounds, fitPadding);
    // The camera is read back from the map and not computed, because onPositionChanged() compares
    // it for exact equality to tell the fit from a move.
    m_fitCamera = {m_map->latitude(), m_map->longitude(), m_map->zoom(), m_map->bearing()};
}

void PublicGardenMapModel::onMapResized()
{
    // The page may still settle its size after the map first showed (its bar laid out): the
    // fit is made again until the user moves the map.
    if (m_map && m_mapReady && m_fitHolds) {
        // The fit renews m_fitCamera before the position check runs, so the check does not take
        // the new camera for a move by the user. It rebuilds the plant layers only if the fit
        // changed the zoom enough.
        fitToGarden();
        onPositionChanged();
    }
}

void PublicGardenMapModel::onPositionChanged()
{
    if (!m_map)
        return;
    const std::array<double, 4> camera{m_map->latitude(), m_map->longitude(), m_map->zoom(), m_map->bearing()};
    // A difference in any of the four values, even a pure pan or turn, ends the hold, and later
    // size changes then leave the view alone.
    if (camera != m_fitCamera)
        m_fitHolds = false;
    // The step is measured from the zoom of the last build, not from the last position, so small
    // moves add up. With layers built at 20.5, a zoom of 20.504 and then 20.508 builds nothing,
    // but 20.512 is 0.012 away and does.
    if (!m_mapReady || std::abs(m_map->zoom() - m_zoom) <= zoomStep)
        return;
    m_zoom = m_map->zoom();
    rebuildPlantLayers();
}

void PublicGardenMapModel::cycleLabelMode()
{
    m_labelMode = getNextMarkerLabelMode(m_labelMode);
    emit labelModeChanged();
    // Before the map is ready only the mode is stored; the first build then uses it.
    if (m_mapReady)
        rebuildPlantLayers();
}

bool PublicGardenMapModel::rebuildPlantLayers()
{
    m_circles = GardenMapLayers::buildGardenPlantCircles(m_plants);
    m_polylines = GardenMapLayers::buildGardenPlantPolylines(m_plants);
    const QSizeF size = m_map ? QSizeF(m_map->width(), m_map->height()) : QSizeF();
    const int year = m_backend.currentYear ? m_backend.currentYear() : QDate::currentDate().year();
    domain::MapResult<GardenPlantMarkerSets> sets =
        GardenPlantMarkers::buildSets(m_plants, m_labelMode, m_map.data(), size, MapSeason::none, m_zoom, year);
    const bool built = sets.has_value();
    // When the markers fail, the earlier sets stay and are pushed again beside the new circles and
    // lines. The pass still counts as a rebuild and is announced; only the return value tells the
    // failure.
    if (built)
        m_markerSets = std::move(*sets);
    else
        domain::logger.error(u"Public garden map markers not built: "_qs, domain::mapErrorText(sets.error()));
    ++m_rebuilds;
    pushPlantLayers();
    emit rebuilt();
    return built;
}

void PublicGardenMapModel::pushBorder()
{
    if (m_borderLayer)
        m_borderLayer->setPolygons(m_borderPolygons);
}

void PublicGardenMapModel::pushPlantLayers()
{
    // The layers are guarded pointers, so one that was never set or is already destroyed is
    // skipped here.
    if (m_crownLayer)
        m_crownLayer->setPolygons(m_circles);
    if (m_hedgeLayer)
        m_hedgeLayer->setPolylines(m_polylines);
    GardenPlantMarkers::pushSets(m_markerSets, m_shadowLayer, m_iconLayer, m_tapLayer, m_labelLayer);
}

QVariantMap PublicGardenMapModel::plantInfo(const QString &tapKey) const
{
    bool ok = false;
    const int tap = tapKey.toInt(&ok);
    // The key is a position in the tap markers, not in the plants. With five taps "5" is out of
    // range, and so is text that is no number; "3" takes taps[3], whose plantIndex, perhaps 7,
    // picks the plant.
    if (!ok || tap < 0 || tap >= m_markerSets.taps.size())
        return {};
    const int index = m_markerSets.taps[tap].plantIndex;
    // Checked as well because setGarden() replaces m_plants before the markers are rebuilt, so an
    // index from the earlier build can lie past the new end.
    if (index < 0 || index >= m_plants.size())
        return {};
    return plantInfoOf(m_plants[index]);
}

QVariantMap PublicGardenMapModel::plantInfoOf(const domain::GardenPlant &plant)
{
    const domain::GardenPlant::Fields &fields = plant.fields();
    const QString variant = fields.variant.value_or(QString()).trimmed();
    const QString latin = fields.plant.name_latin().trimmed();
    // Missing values become empty strings, so all five keys are present. A variant of blanks only
    // gives way to the common name. A diameter of 2.34 reads "⌀ 2.3 m", and three copies read "3×"
    // while a single one reads nothing.
    QVariantMap info{{u"title"_qs, !variant.isEmpty() ? variant : fields.plant.name_common()},
                     {u"latinName"_qs, latin},
                     {u"layerKey"_qs, fields.layer ? u"tLAYER_"_qs + domain::PlantLayerExtension::name(*fields.layer) : QString()},
                     {u"diameterText"_qs, fields.diameter ? u"⌀ %1 m"_qs.arg(*fields.diameter, 0, 'f', 1) : QString()},
                     {u"copiesText"_qs, fields.copies > 1 ? u"%1×"_qs.arg(fields.copies) : QString()}};
    return info;
}

} // namespace hortana::presentation
