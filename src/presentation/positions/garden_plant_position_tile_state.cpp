// The garden plant position panel's state.
#include "presentation/positions/garden_plant_position_tile_state.h"

#include "domain/core/logger.h"
#include "domain/repositories/garden_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/positions/device_location.h"
#include "presentation/positions/position_store.h"

namespace hortana::presentation {

using domain::GardenPlantPositionLogic;
using domain::GeoPoint;

namespace {

// Joins one plant's position logic to the panel that edits it. The first non-empty plant creates
// the logic and starts the single boundary load; until then the getters give empty or default
// values and the actions do nothing. Actions go to the logic, which reports back through two
// callbacks that become saved() and changed(), and the getters convert its points for QML afresh
// on each read. The boundary arrives later by coroutine and serves as the centre when no device
// position is found.
std::optional<GardenPlantPositionTileState::Backend> &installedPlantTileBackend()
{
    static std::optional<GardenPlantPositionTileState::Backend> backend;
    return backend;
}

GardenPlantPositionTileState::Backend plantTileAppBackend()
{
    GardenPlantPositionTileState::Backend b;
    b.currentLocation = deviceLocation;
    // Held weakly, so a panel does not keep the repository alive; it is locked again when a
    // boundary is requested.
    const std::weak_ptr<domain::GardenRepository> gardens = appService<domain::GardenRepository>();
    b.gardenGeoData = [gardens](qint64 gardenId) -> QCoro::Task<std::optional<domain::GardenGeoData>> {
        const auto repository = gardens.lock();
        if (!repository)
            throw std::runtime_error("no garden repository");
        co_return co_await repository->getGardenGeoDataById(gardenId);
    };
    return b;
}

// Reads a whole number from the plant's map. A missing key or a text that is no number fails the
// conversion and gives the fallback, while a text such as "12" is read as 12.
qint64 mapInteger(const QVariantMap &map, const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = map.value(key).toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

GardenPlantPositionTileState::GardenPlantPositionTileState(QObject *parent)
    : QObject(parent)
    , m_backend(installedPlantTileBackend() ? *installedPlantTileBackend() : plantTileAppBackend())
{
}

GardenPlantPositionTileState::~GardenPlantPositionTileState() = default;

void GardenPlantPositionTileState::install(std::optional<Backend> backend)
{
    // Panels already made keep the backend they copied; an empty optional brings back the app's
    // own for later ones.
    installedPlantTileBackend() = std::move(backend);
}

void GardenPlantPositionTileState::setGardenPlant(const QVariantMap &gardenPlant)
{
    // The logic is made once: a later copy of the plant (after a save) keeps the editing.
    if (m_logic || gardenPlant.isEmpty())
        return;
    m_gardenPlant = gardenPlant;
    const domain::Json geo = geoDataFromVariant(gardenPlant.value(u"geo_data"_qs));
    // A plant without a count is taken as one copy. The clamp keeps the value within int: -3
    // becomes 0 and 5000000000 becomes 1073741824, where a bare cast could change it into an
    // unrelated number.
    const qint64 copies = mapInteger(gardenPlant, u"copies"_qs, 1);
    m_logic = std::make_unique<GardenPlantPositionLogic>(
        gardenPlant.value(u"is_hedge"_qs).toBool(), int(std::clamp<qint64>(copies, 0, 1 << 30)),
        geo.is_null() ? std::nullopt : std::optional<domain::Json>(geo),
        [this](const std::optional<domain::Json> &result) {
            // No result turns into an invalid QVariant, which tells the owner that the position is
            // gone.
            emit saved(result ? geoDataToVariant(*result) : QVariant());
        },
        [this] { emit changed(); });
    // Emitted only after the plant and the logic are both set, so handlers that read the
    // properties at once see the new state.
    emit gardenPlantChanged();
    emit changed();
    loadBoundary();
}

qint64 GardenPlantPositionTileState::gardenPlantId() const
{
    return mapInteger(m_gardenPlant, u"id"_qs, 0);
}

QString GardenPlantPositionTileState::mode() const
{
    // QML may read this before a plant is given, hence a valid answer without the logic.
    if (!m_logic)
        return u"single"_qs;
    switch (m_logic->mode()) {
    case GardenPlantPositionLogic::Mode::hedge:
        return u"hedge"_qs;
    case GardenPlantPositionLogic::Mode::copies:
        return u"copies"_qs;
    case GardenPlantPositionLogic::Mode::single:
        break;
    }
    return u"single"_qs;
}

QString GardenPlantPositionTileState::hintKey() const
{
    // The key and its arguments are fetched by separate getters from the same hintText(); both are
    // notified by changed(), so QML rereads them together.
    const auto hint = m_logic ? m_logic->hintText() : std::nullopt;
    return hint ? hint->key : QString();
}

QStringList GardenPlantPositionTileState::hintArguments() const
{
    const auto hint = m_logic ? m_logic->hintText() : std::nullopt;
    return hint ? hint->arguments : QStringList();
}

QVariantList GardenPlantPositionTileState::mapPoints() const
{
    return m_logic ? latLngList(m_logic->getAllMapPoints()) : QVariantList();
}

QVariantList GardenPlantPositionTileState::paths() const
{
    QVariantList list;
    if (m_logic) {
        for (const auto &path : m_logic->paths())
            list.append(QVariant(latLngList(path)));
    }
    return list;
}

QVariantList GardenPlantPositionTileState::currentPath() const
{
    return m_logic ? latLngList(m_logic->currentPath()) : QVariantList();
}

QString GardenPlantPositionTileState::hedgeButtonKey() const
{
    // Tests the same condition as pressHedgeButton(), so the label names what the press will do.
    return m_logic && m_logic->hasHedgeStart() ? u"endHedgePath"_qs : u"startHedgePath"_qs;
}

QVariantList GardenPlantPositionTileState::boundary() const
{
    QVariantList rings;
    if (m_boundary) {
        for (const auto &ring : m_boundary->paths)
            rings.append(QVariant(latLngList(ring)));
    }
    return rings;
}

QVariantMap GardenPlantPositionTileState::fallbackCenter() const
{
    double latitude = 0, longitude = 0;
    int count = 0;
    if (m_boundary) {
        for (const auto &ring : m_boundary->paths) {
            // The points of all rings count alike. Corners (48.0, 11.0), (48.0, 11.2), (48.2,
            // 11.2) and (48.2, 11.0) sum to 192.4 and 44.4, and divided by 4 give 48.1 and 11.1.
            // This is a mean of corners, so a side with many points pulls it closer.
            for (const GeoPoint &p : ring) {
                latitude += p.latitude;
                longitude += p.longitude;
                ++count;
            }
        }
    }
    // Covers a boundary that is not loaded yet as well as one without points, and keeps the
    // division below from a zero count.
    if (count == 0)
        return {{u"latitude"_qs, 48.0}, {u"longitude"_qs, 11.0}};
    return {{u"latitude"_qs, latitude / count}, {u"longitude"_qs, longitude / count}};
}

void GardenPlantPositionTileState::tap(double latitude, double longitude)
{
    if (m_logic)
        m_logic->onMapTap({latitude, longitude});
}

void GardenPlantPositionTileState::savePoint()
{
    if (!m_logic)
        return;
    m_logic->savePoint();
    // The logic leaves the rebuild to its caller here.
    emit changed();
}

void GardenPlantPositionTileState::pressHedgeButton()
{
    if (!m_logic)
        return;
    if (m_logic->hasHedgeStart())
        m_logic->endHedgePath();
    else
        m_logic->startNewHedge();
}

void GardenPlantPositionTileState::undo()
{
    if (m_logic)
        m_logic->undoLast();
}

void GardenPlantPositionTileState::reset()
{
    if (m_logic)
        m_logic->reset();
}

QVariantMap GardenPlantPositionTileState::finalSave()
{
    // The logic is asked to save only when it allows it. An empty map therefore means either that
    // saving was not possible or that the logic had no message to give.
    const auto message = m_logic && m_logic->canFinalSave() ? m_logic->finalSave() : std::nullopt;
    if (!message)
        return {};
    return {{u"key"_qs, message->key}, {u"arguments"_qs, message->arguments}};
}

QCoro::Task<> locate(QPointer<GardenPlantPositionTileState> self)
{
    // Without a position source or a plant nothing is emitted, not even the fallback centre.
    if (!self->m_backend.currentLocation || !self->m_logic)
        co_return;
    const auto provider = self->m_backend.currentLocation;
    std::optional<GeoPoint> point;
    try {
        // One call both places the point in the logic and returns it, so the map is centred on the
        // very position that was taken.
        point = co_await self->m_logic->setCurrentLocation(provider);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to get the current location, "_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (point) {
        emit self->centerRequested(point->latitude, point->longitude);
        co_return;
    }
    // Reached after an exception as well as after an empty answer, because the point stays unset
    // in both cases.
    const QVariantMap fallback = self->fallbackCenter();
    emit self->centerRequested(fallback.value(u"latitude"_qs).toDouble(), fallback.value(u"longitude"_qs).toDouble());
}

void GardenPlantPositionTileState::useCurrentLocation()
{
    // The task is not awaited: a QCoro task runs at once up to its first wait and carries on from
    // the event loop after this method has returned.
    locate(QPointer(this));
}

QCoro::Task<> loadGardenBoundary(QPointer<GardenPlantPositionTileState> self, qint64 gardenId)
{
    const auto load = self->m_backend.gardenGeoData;
    std::optional<domain::GardenGeoData> boundary;
    try {
        boundary = co_await load(gardenId);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to load gardenGeoData, "_qs, QString::fromUtf8(error.what()));
        // The boundary stays empty and m_boundaryAsked stays set, so a failed load is not tried
        // again by this panel.
        co_return;
    }
    if (!self)
        co_return;
    // An answer without a boundary is stored and announced in the same way; boundary() then gives
    // an empty list.
    self->m_boundary = std::move(boundary);
    emit self->boundaryChanged();
}

void GardenPlantPositionTileState::loadBoundary()
{
    const qint64 gardenId = mapInteger(m_gardenPlant, u"garden_id"_qs, 0);
    // A garden id of 0 stands for a plant map without one. It returns before the flag is set, so
    // it does not use up the one load.
    if (m_boundaryAsked || !m_backend.gardenGeoData || gardenId == 0)
        return;
    // Set before the load starts, so a call made while it is still running does not start a second
    // one.
    m_boundaryAsked = true;
    loadGardenBoundary(QPointer(this), gardenId);
}

} // namespace hortana::presentation
