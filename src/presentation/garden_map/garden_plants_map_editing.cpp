// What the garden map changes and stores: a plant point moved or deleted, a plant
// changed in its sheet, and the garden's boundary edited in place.
#include "presentation/garden_map/garden_plants_map_state.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/geo/geo_data_engine.h"
#include "domain/geo/geo_point_reader.h"
#include "domain/geometry/plant_point_move.h"
#include "presentation/garden_map/garden_map_layers.h"
#include "services/garden/same_garden_plant.h"

#include <algorithm>

namespace hortana::presentation {

using domain::Garden;
using domain::GardenPlant;
using domain::GeoPoint;
using domain::LatLng;

namespace {

QVariantList latLngList(const QList<LatLng> &points)
{
    QVariantList list;
    for (const LatLng &p : points)
        list.append(QVariantMap{{u"latitude"_qs, p.latitude}, {u"longitude"_qs, p.longitude}});
    return list;
}

// Ids are optional values, so two plants that both lack an id compare as equal.
bool sameId(const GardenPlant &a, const GardenPlant &b)
{
    return a.id() == b.id();
}

GardenPlant withGeoData(const GardenPlant &plant, const domain::Json &geoData)
{
    GardenPlant::Changes changes;
    changes.geoData = geoData;
    return plant.copyWith(changes);
}

} // namespace

// --- the stored forms ----------------------------------------------------------------

Garden GardenPlantsMapState::storedGarden() const
{
    // The stored garden is preferred because m_garden holds what the host shows, which can be
    // filtered or simulated ahead. Whatever is sent for storing should start from this form.
    if (m_storedGarden) {
        if (std::optional<Garden> stored = m_storedGarden())
            return *stored;
    }
    return m_garden;
}

// Finds the stored form of a shown plant by its id. Without an id, a stored garden or a match, the
// shown plant itself comes back, so callers get a usable plant but cannot tell which form it is.
GardenPlant GardenPlantsMapState::storedPlant(const GardenPlant &shown) const
{
    if (!shown.id() || !m_storedGarden)
        return shown;
    const std::optional<Garden> stored = m_storedGarden();
    if (!stored)
        return shown;
    for (const GardenPlant &plant : stored->gardenPlants()) {
        if (plant.id() == shown.id())
            return plant;
    }
    return shown;
}

// Changes the map's working list and nothing else: no event is sent and no layer is rebuilt. With
// appendMissing false, a plant that has left the list meanwhile is not put back.
void GardenPlantsMapState::replaceWorkingPlant(const GardenPlant &plant, bool appendMissing)
{
    const auto it = std::find_if(m_gardenPlants.begin(), m_gardenPlants.end(),
                                 [&plant](const GardenPlant &p) { return sameId(p, plant); });
    if (it != m_gardenPlants.end())
        *it = plant;
    else if (appendMissing)
        m_gardenPlants.append(plant);
}

// --- moving a point --------------------------------------------------------------------

void GardenPlantsMapState::placePendingPlantMoveAt(const LatLng &point)
{
    if (!m_pendingMovePlant || !m_pendingMovePointIndex)
        return;
    // Both values are copied and cleared before the work starts, so the waiting move also ends
    // when the geo data turns out to be unreadable.
    const GardenPlant shown = *m_pendingMovePlant;
    const int index = *m_pendingMovePointIndex;
    m_pendingMovePlant.reset();
    m_pendingMovePointIndex.reset();
    const GardenPlant stored = storedPlant(shown);
    // Rewriting geo data read only in part would drop every point after the fault.
    if (const auto readable = domain::GeoPointReader::latLngPoints(stored.fields().geoData); !readable) {
        domain::logger.error(u"Failed to parse geoData for plant move: "_qs, readable.error());
        emitChanged();
        return;
    }
    // The new geo data is built from the stored plant and then put into two copies: the stored
    // form goes out in the event, the shown form goes back on the map. Sending the shown form
    // would store its simulated values.
    const domain::Json geoData =
        domain::PlantPointMove::rebuildGeoDataWithMovedPoint(stored, index, GeoPoint{point.latitude, point.longitude});
    const GardenPlant updated = withGeoData(stored, geoData);
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::EditGardenPlantEvent{updated});
    // The map keeps showing the plant as it was shown (simulated ahead in future mode).
    replaceWorkingPlant(withGeoData(shown, geoData), true);
    updateLayers();
    emitChanged();
    // The listeners of changed have run by now and may have closed the map, hence the test before
    // the message.
    if (!m_disposed)
        emit message(u"tPOINT_MOVED"_qs, 1000);
}

// --- the plant sheet ---------------------------------------------------------------------

void GardenPlantsMapState::applyPlantUpdate(const GardenPlant &plant)
{
    // Updates the map alone. Sending the change is the caller's part, as deletePlantPoint does
    // just before it calls this.
    if (m_disposed)
        return;
    replaceWorkingPlant(plant, false);
    updateLayers();
    emitChanged();
}

// Answers the points that remain after the deletion, which may be an empty list. nullopt means
// that the deletion was refused and neither the map nor the stored plant was changed.
std::optional<QList<GeoPoint>> GardenPlantsMapState::deletePlantPoint(const GardenPlant &shown, const LatLng &tapped)
{
    const GardenPlant stored = storedPlant(shown);
    if (!stored.id()) {
        domain::logger.error(u"Delete failed: "_qs, u"the garden plant has no id"_qs);
        return std::nullopt;
    }
    // The same guard as a move: a partly readable list would lose the unread points.
    if (const auto readable = domain::GeoPointReader::latLngPoints(stored.fields().geoData); !readable) {
        domain::logger.error(u"Delete failed: "_qs, readable.error());
        return std::nullopt;
    }
    using Engine = domain::GeoDataEngine;
    // The geo data is flattened into a list of points, the tapped one is taken out, and the form
    // that fits the plant is built again from the rest.
    const QList<Engine::GeoPoint> remaining =
        Engine::removePoint(Engine::toPointsList(stored.fields().geoData), {tapped.latitude, tapped.longitude});
    const auto &f = stored.fields();
    // The number is capped before it is narrowed to int, so a huge count cannot overflow.
    // fromPointsList therefore sees 1 as 1 but 2, 5 or 500 as 2, not the real number of copies.
    const int copies = int(std::min<qint64>(f.copies, 2));
    const domain::Json geoData = Engine::fromPointsList(copies, f.isHedge, remaining);
    // Through the garden bloc: the local row and the outbox take it, also offline.
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::EditGardenPlantEvent{withGeoData(stored, geoData)});
    applyPlantUpdate(withGeoData(shown, geoData));
    emit message(u"tPOINT_DELETED"_qs, 1000);
    QList<GeoPoint> points;
    for (const Engine::GeoPoint &p : remaining)
        points.append(GeoPoint{p.latitude, p.longitude});
    return points;
}

// --- the boundary --------------------------------------------------------------------------

void GardenPlantsMapState::syncBorderFromEdit()
{
    // Data flows one way here: the editor's rings are copied into m_borderRings, and the polygons
    // are built from those. Callers run this after changing m_borderEdit, otherwise the map would
    // show the old outline.
    m_borderRings.clear();
    for (const domain::GardenBorderEdit::Ring &ring : m_borderEdit.rings()) {
        QList<LatLng> points;
        for (const GeoPoint &p : ring)
            points.append(LatLng{p.latitude, p.longitude});
        m_borderRings.append(points);
    }
    m_borderPolygons = GardenMapLayers::buildBorderPolygonsFromRings(m_borderRings);
}

// The rings are joined in order into one flat list. replaceBorderHandle turns a position in this
// list back into ring and vertex, so both must walk m_borderRings in the same order.
QVariantList GardenPlantsMapState::borderHandles() const
{
    if (!editingBorder())
        return {};
    QList<LatLng> all;
    for (const QList<LatLng> &ring : m_borderRings)
        all.append(ring);
    return latLngList(all);
}

QVariantList GardenPlantsMapState::editBorderPolygons() const
{
    if (!editingBorder())
        return {};
    QVariantList list;
    for (const QList<LatLng> &ring : m_borderRings) {
        // An empty ring has no first point to close with, and first() on an empty list is not
        // allowed.
        if (ring.isEmpty())
            continue;
        QList<LatLng> closed = ring;
        // The first point is repeated at the end to close the outline: A, B, C becomes A, B, C, A.
        // The handles are built from the open ring, so the repeated point gets no handle of its
        // own.
        closed.append(ring.first());
        list.append(QVariantMap{{u"points"_qs, latLngList(closed)},
                                {u"borderColor"_qs, QColor(0x00, 0xC8, 0x53)},
                                {u"borderWidth"_qs, 3},
                                {u"fillColor"_qs, QColor(0x69, 0xF0, 0xAE, int(0.18 * 255))}});
    }
    return list;
}

// Switching the mode off this way discards the edit; keeping it goes through saveBorderEdit.
void GardenPlantsMapState::toggleBorderEditing()
{
    if (editingBorder())
        cancelBorderEdit();
    else
        startBorderEdit();
}

void GardenPlantsMapState::startBorderEdit()
{
    // A refusal carries the text key to show. The map then stays as it was and changed is not
    // emitted.
    if (const std::optional<domain::TextKey> refusal = m_borderEdit.start()) {
        emit message(refusal->key, 4000);
        return;
    }
    syncBorderFromEdit();
    emitChanged();
}

void GardenPlantsMapState::cancelBorderEdit()
{
    // The edit has to end first: while editingBorder() holds, rebuildBorderPolygons keeps the
    // working copy instead of the garden's own rings.
    m_borderEdit.cancel();
    rebuildBorderPolygons();
    emitChanged();
}

bool GardenPlantsMapState::replaceBorderVertex(qsizetype ringIndex, qsizetype vertexIndex, const LatLng &point)
{
    if (!m_borderEdit.replaceVertex(ringIndex, vertexIndex, GeoPoint{point.latitude, point.longitude}))
        return false;
    syncBorderFromEdit();
    emitChanged();
    return true;
}

// Subtracts ring sizes until the index falls inside a ring. With rings of 4 and 3 points, handle 5
// leaves 5 - 4 = 1, so it is vertex 1 of the second ring. Handle 7 lies past the end and changes
// nothing.
void GardenPlantsMapState::replaceBorderHandle(int handleIndex, double latitude, double longitude)
{
    if (handleIndex < 0)
        return;
    qsizetype rest = handleIndex;
    for (qsizetype ring = 0; ring < m_borderRings.size(); ++ring) {
        if (rest < m_borderRings[ring].size()) {
            // This call rebuilds m_borderRings, the list being walked, so the loop must not go on
            // after it.
            replaceBorderVertex(ring, rest, LatLng{latitude, longitude});
            return;
        }
        rest -= m_borderRings[ring].size();
    }
}

void GardenPlantsMapState::saveBorderEdit()
{
    if (m_borderEdit.rings().isEmpty())
        return;
    // The garden is stored only online; offline the edited rings stay in the editor.
    if (!m_backend.online || !m_backend.online()) {
        emit message(u"tOFFLINE_GENERIC"_qs, 4000);
        return;
    }
    // Copied before saveTo, so that a later retry does not depend on what saveTo leaves in the
    // editor.
    const QList<domain::GardenBorderEdit::Ring> rings = m_borderEdit.rings();
    const Garden before = storedGarden();
    const std::optional<Garden> saved = m_borderEdit.saveTo(before);
    if (!saved)
        return;
    // Recorded before the event is sent, because onGardenState ignores states while no save is
    // pending and an answer may already come during the send. before holds the boundary to go back
    // to, rings the edit to offer again.
    m_pendingBorderSave = PendingBorderSave{before, rings, false};
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::EditGardenEvent{*saved});
    // The page takes the new boundary and size over; its plants stay its own.
    Garden::Changes changes;
    changes.geoData = saved->fields().geoData;
    changes.size = saved->fields().size;
    const Garden shown = m_garden.copyWith(changes);
    if (m_onGardenUpdated)
        m_onGardenUpdated(shown);
    else
        setGarden(shown);
    syncBorderFromEdit();
    emitChanged();
    emit message(u"tPOSITION_SAVED"_qs, 4000);
}

// Follows one boundary save through the garden states. A result counts only after NewGardenLoading
// has been seen, so a loaded or failed state left from earlier work is not taken for the answer.
// Failure restores the old boundary, a loaded state ends the wait, and other states leave it
// pending.
void GardenPlantsMapState::onGardenState()
{
    if (!m_pendingBorderSave || m_disposed || !m_backend.gardens.state)
        return;
    const application::GardenState state = m_backend.gardens.state();
    if (std::holds_alternative<application::NewGardenLoading>(state)) {
        m_pendingBorderSave->loading = true;
        return;
    }
    if (!m_pendingBorderSave->loading)
        return;
    if (const auto *failure = std::get_if<application::GardenFailure>(&state)) {
        // The pending save is moved out and cleared first, so a state that arrives while the host
        // is being told finds nothing to handle twice.
        PendingBorderSave pending = std::move(*m_pendingBorderSave);
        m_pendingBorderSave.reset();
        // The page goes back to the stored boundary; the editor keeps the edit to retry.
        Garden::Changes changes;
        changes.geoData = pending.before.fields().geoData;
        changes.size = pending.before.fields().size;
        const Garden restored = m_garden.copyWith(changes);
        if (m_onGardenUpdated)
            m_onGardenUpdated(restored);
        else
            setGarden(restored);
        // The editor starts anew and receives the edited points one by one. This relies on the
        // rings having the same counts as before, which holds because edits here replace vertices
        // and do not add or remove them.
        m_borderEdit.start();
        for (qsizetype r = 0; r < pending.rings.size(); ++r) {
            for (qsizetype v = 0; v < pending.rings[r].size(); ++v)
                m_borderEdit.replaceVertex(r, v, pending.rings[r][v]);
        }
        syncBorderFromEdit();
        emitChanged();
        // The failure pointer may be null; the message is then the general one.
        const bool offline = failure->failure
                             && dynamic_cast<const domain::NoInternetFailure *>(failure->failure.get()) != nullptr;
        emit message(offline ? u"tOFFLINE_GENERIC"_qs : u"tGENERIC_ERROR"_qs, 4000);
        return;
    }
    if (std::holds_alternative<application::GardenListLoaded>(state)
        || std::holds_alternative<application::GardenLoaded>(state))
        m_pendingBorderSave.reset();
}

// --- the planting mode's reports --------------------------------------------------------------

void GardenPlantsMapState::plantingPlantUpdated(const GardenPlant &plant)
{
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::EditGardenPlantEvent{plant});
    // Here a plant missing from the list is appended, so a newly planted one appears at once.
    replaceWorkingPlant(plant, true);
    m_previewPoints.clear();
    updateLayers();
    emitChanged();
}

void GardenPlantsMapState::addPlantingPreview(const domain::Json &geoData)
{
    std::optional<double> latitude;
    std::optional<double> longitude;
    if (geoData.is_object()) {
        // Answers nullopt for a missing member and for one that is not a number, such as the text
        // "52.5", where a direct get would throw.
        const auto number = [&geoData](const char *key) -> std::optional<double> {
            const auto it = geoData.find(key);
            return it != geoData.end() && it->is_number() ? std::optional(it->get<double>()) : std::nullopt;
        };
        latitude = number("latitude");
        longitude = number("longitude");
        // Without a latitude member the data may be a GeoJSON point, which puts longitude first:
        // [13.4, 52.5] gives latitude 52.5 and longitude 13.4.
        if (!latitude && geoData.value("type", domain::Json()) == "Point") {
            const auto coordinates = geoData.find("coordinates");
            if (coordinates != geoData.end() && coordinates->is_array() && coordinates->size() >= 2
                && (*coordinates)[0].is_number() && (*coordinates)[1].is_number()) {
                longitude = (*coordinates)[0].get<double>();
                latitude = (*coordinates)[1].get<double>();
            }
        }
    }
    // The copies and hedge forms carry no single point: no pin.
    if (latitude && longitude) {
        const LatLng point{*latitude, *longitude};
        // A point already in the list is not added again, so one undo removes its pin completely.
        if (!m_previewPoints.contains(point))
            m_previewPoints.append(point);
    }
    updateLayers();
    emitChanged();
}

// Before the start the plants go into m_garden, from which start() takes the working copy.
// Afterwards they go into the working copy itself, since the map no longer reads them from
// m_garden until a new garden is set.
void GardenPlantsMapState::addPlants(const QList<GardenPlant> &plants)
{
    if (!m_started) {
        // The working copy is taken from the garden when the map starts.
        domain::Garden::Changes changes;
        changes.gardenPlants = services::SameGardenPlant::merged(m_garden.gardenPlants(), plants);
        m_garden = m_garden.copyWith(changes);
        return;
    }
    m_gardenPlants = services::SameGardenPlant::merged(m_gardenPlants, plants);
    updateLayers();
    emitChanged();
}

void GardenPlantsMapState::plantingPlantRemoved(qint64 gardenPlantId)
{
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::RemoveGardenPlantEvent{gardenPlantId});
    // A plant without an id does not match the number and stays in the list.
    m_gardenPlants.removeIf([gardenPlantId](const GardenPlant &p) { return p.id() == gardenPlantId; });
    updateLayers();
    emitChanged();
}

void GardenPlantsMapState::undoPlantingPreview()
{
    if (m_previewPoints.isEmpty())
        return;
    m_previewPoints.removeLast();
    updateLayers();
    emitChanged();
}

void GardenPlantsMapState::exitPlantingMode()
{
    if (m_plantMode)
        togglePlantMode();
    // Gives the list storage of its own. setGarden tells plant lists apart by shared storage, so
    // the list handed to the host below is not mistaken for the one m_garden already holds.
    m_gardenPlants = QList<GardenPlant>(m_gardenPlants.begin(), m_gardenPlants.end());
    m_previewPoints.clear();
    updateLayers();
    emitChanged();
    // The page takes the placed positions over.
    refreshMap();
}

// Leaves the mode without the other steps of exitPlantingMode: the preview points stay, and the
// host is not handed the working plants.
void GardenPlantsMapState::cancelPlantingMode()
{
    if (m_plantMode)
        togglePlantMode();
}

QVariantList GardenPlantsMapState::previewPointList() const
{
    return latLngList(m_previewPoints);
}

} // namespace hortana::presentation
