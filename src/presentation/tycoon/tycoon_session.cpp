/*
 * Stands between the QML page and the game's cubit: calls from the page are passed on to the
 * cubit, and each state the cubit reports comes back through onState. There the pool and pick
 * lists are rebuilt as plain QML values before stateChanged goes out, so a listener reads lists
 * that match the state. Phase and house are compared with the last ones seen to decide when the
 * page should open the plant picker or centre the map. The biome textures are generated in the
 * background and arrive separately, through a watcher.
 */
#include "presentation/tycoon/tycoon_session.h"

#include "presentation/core/app_state_access.h"

#include <QPoint>

#include <cmath>

namespace hortana::presentation {

namespace {

using domain::EnumClimateZone;
using domain::tycoon::TycoonPhase;

// Held in a function's static, so it is built on first use and does not depend on the order in
// which other globals start up.
std::optional<TycoonSession::Backend> &installedBackend()
{
    static std::optional<TycoonSession::Backend> backend;
    return backend;
}

QString phaseName(TycoonPhase phase)
{
    switch (phase) {
    case TycoonPhase::pickingClimate:
        return u"pickingClimate"_qs;
    case TycoonPhase::placingHouse:
        return u"placingHouse"_qs;
    case TycoonPhase::choosingPlants:
        return u"choosingPlants"_qs;
    case TycoonPhase::placingPlants:
        return u"placingPlants"_qs;
    case TycoonPhase::harvesting:
        return u"harvesting"_qs;
    }
    return {};
}

// Both the zones offered to the page, in this order, and the only ones selectClimate accepts.
constexpr EnumClimateZone kZones[] = {EnumClimateZone::mediterranean, EnumClimateZone::temperate,
                                      EnumClimateZone::subtropical, EnumClimateZone::coldContinental};

QString shownName(const domain::Plant &plant)
{
    return plant.name_common().isEmpty() ? plant.name_latin() : plant.name_common();
}

QString firstCardImage(const domain::Plant &plant)
{
    // Blank entries are passed over, so a plant whose first address is only spaces still gets a
    // later picture.
    for (const QString &url : plant.image_card_url()) {
        if (!url.trimmed().isEmpty())
            return url.trimmed();
    }
    return {};
}

std::unique_ptr<application::TycoonGameCubit> newCubit()
{
    if (const auto &backend = installedBackend()) {
        // A given seed makes the game's random draws repeatable; without one every session starts
        // from a fresh seed.
        std::mt19937 random = backend->seed ? std::mt19937(*backend->seed) : std::mt19937(std::random_device{}());
        return std::make_unique<application::TycoonGameCubit>(backend->pool, random);
    }
    return std::make_unique<application::TycoonGameCubit>(appService<domain::TycoonPlantPoolRepository>());
}

} // namespace

void TycoonSession::install(std::optional<Backend> backend)
{
    // Read when a session makes its cubit, so it has to be installed before the session is
    // created; running sessions keep theirs.
    installedBackend() = std::move(backend);
}

TycoonSession::TycoonSession(QObject *parent) : QObject(parent), m_cubit(newCubit())
{
    // Taken before the connection below, so that the first reported state is compared with the
    // real starting state and not with defaults.
    m_lastPhase = state().phase;
    m_lastHouseX = state().game ? state().game->houseAnchorX : std::nullopt;
    connect(m_cubit.get(), &application::StateHolder::stateChanged, this, &TycoonSession::onState);
    // The watcher belongs to this session: a result that comes after the page has gone
    // has no one to reach and is dropped.
    connect(&m_texturesWatcher, &QFutureWatcherBase::finished, this, [this] {
        m_textures = m_texturesWatcher.result();
        emit texturesChanged();
    });
    // Set only after the finished handler is connected, so that a quick result is not missed.
    m_texturesWatcher.setFuture(services::BiomeTextures::generateAll());
    rebuildPool();
    rebuildPicks();
}

TycoonSession::~TycoonSession()
{
    // Disconnected before the wait, so no result is delivered to a session being torn down. The
    // wait then holds the destructor until the generation has ended.
    m_texturesWatcher.disconnect(this);
    m_texturesWatcher.waitForFinished();
}

void TycoonSession::onState()
{
    const application::TycoonGameState &now = state();
    // The pool list is rebuilt only when one of its two sources changed, since hover moves arrive
    // here too and would otherwise make the page's list anew each time.
    if (now.availablePool != m_shownPool || now.chosenPlantIds != m_shownChosen)
        rebuildPool();
    rebuildPicks();
    emit stateChanged();

    const std::optional<int> houseX = now.game ? now.game->houseAnchorX : std::nullopt;
    const bool fullAnchor = now.game && now.game->houseAnchorX && now.game->houseAnchorY;
    const bool phaseMoved = m_lastPhase != now.phase;
    // A new house column counts as a move only once both coordinates are set, as the centring
    // below needs the pair.
    const bool houseMoved = houseX != m_lastHouseX && fullAnchor;
    // Remembered before the early return, so the next state is compared with this one even when
    // nothing is signalled.
    m_lastPhase = now.phase;
    m_lastHouseX = houseX;
    if (!phaseMoved && !houseMoved)
        return;
    if (now.phase == TycoonPhase::choosingPlants)
        emit pickerDue();
    // A placed house takes precedence in every phase; the fixed point 50, 50 serves only while the
    // house is still to be placed.
    if (fullAnchor)
        emit centreDue(*now.game->houseAnchorX, *now.game->houseAnchorY, 4);
    else if (now.phase == TycoonPhase::placingHouse)
        emit centreDue(50, 50, 4);
}

void TycoonSession::rebuildPool()
{
    const application::TycoonGameState &now = state();
    // Copies of what the list is built from, which onState compares with the next state.
    m_shownPool = now.availablePool;
    m_shownChosen = now.chosenPlantIds;
    m_pool.clear();
    for (const domain::Plant &plant : now.availablePool) {
        // A width that is not a number is shown as "0m", since rounding NaN gives no defined
        // result; 2.5 becomes "3m".
        const double width = plant.width().toDouble();
        m_pool.append(QVariantMap{
            {u"id"_qs, plant.plantId()},
            {u"name"_qs, shownName(plant)},
            {u"imageUrl"_qs, firstCardImage(plant)},
            {u"growtype"_qs, plant.growtype()},
            {u"width"_qs, QString::number(std::isnan(width) ? 0 : std::lround(width)) + u"m"_qs},
            {u"picked"_qs, now.chosenPlantIds.contains(plant.plantId())},
        });
    }
    emit poolChanged();
}

void TycoonSession::rebuildPicks()
{
    const application::TycoonGameState &now = state();
    QSet<QString> placed;
    if (now.game) {
        for (const auto &standing : now.game->plants) {
            // Only plants of the current round mark a pick as placed; the same plant standing from
            // an earlier round does not.
            if (standing.plantedRound == now.game->currentRound)
                placed.insert(standing.plantId);
        }
    }
    QVariantList picks;
    for (int index = 0; index < now.chosenPlantIds.size(); ++index) {
        const qint64 id = now.chosenPlantIds[index];
        QVariantMap slot{{u"index"_qs, index},
                         {u"id"_qs, id},
                         {u"selected"_qs, now.placingPlantIdx == index},
                         {u"placed"_qs, placed.contains(QString::number(id))}};
        // The picks hold ids only, so name and picture are looked up in the pool. An id the pool
        // lacks still gets its slot, marked empty and without these two, which keeps the slot
        // positions equal to the indexes selectPlantToPlace takes.
        const auto found = std::find_if(now.availablePool.begin(), now.availablePool.end(),
                                        [id](const domain::Plant &plant) { return plant.plantId() == id; });
        slot.insert(u"empty"_qs, found == now.availablePool.end());
        if (found != now.availablePool.end()) {
            slot.insert(u"name"_qs, shownName(*found));
            slot.insert(u"imageUrl"_qs, firstCardImage(*found));
        }
        picks.append(slot);
    }
    // The sidebar's cards are built anew for a new list: a card being carried must outlive
    // the hover changes of its drag.
    if (picks == m_picks)
        return;
    m_picks = std::move(picks);
    emit picksChanged();
}

QString TycoonSession::phase() const
{
    return phaseName(state().phase);
}

QString TycoonSession::climateZone() const
{
    return domain::EnumClimateZoneExtension::name(state().climateZone);
}

QStringList TycoonSession::climateZones()
{
    QStringList names;
    for (const EnumClimateZone zone : kZones)
        names.append(domain::EnumClimateZoneExtension::name(zone));
    return names;
}

bool TycoonSession::hasHouse() const
{
    return state().game && state().game->houseAnchorX && state().game->houseAnchorY;
}

QPoint TycoonSession::house() const
{
    // The point -1, -1 means no house, for QML has no optional; hover does the same.
    return hasHouse() ? QPoint(*state().game->houseAnchorX, *state().game->houseAnchorY) : QPoint(-1, -1);
}

QPoint TycoonSession::hover() const
{
    return state().hoverTile ? QPoint(state().hoverTile->x, state().hoverTile->y) : QPoint(-1, -1);
}

QString TycoonSession::hint() const
{
    // These are text keys, not finished sentences; the phases not named here give an empty hint.
    switch (state().phase) {
    case TycoonPhase::placingHouse:
        return u"tTYCOON_HINT_PLACE_HOUSE"_qs;
    case TycoonPhase::placingPlants:
        return u"tTYCOON_HINT_PLACE_PLANTS"_qs;
    case TycoonPhase::harvesting:
        return u"tTYCOON_HINT_HARVESTING"_qs;
    default:
        return {};
    }
}

int TycoonSession::pickedCount() const
{
    // Counts different plants, so an id chosen twice counts once: 7, 7, 9 gives 2.
    QSet<qint64> distinct(state().chosenPlantIds.begin(), state().chosenPlantIds.end());
    return int(distinct.size());
}

void TycoonSession::selectClimate(const QString &zone)
{
    // A name matching none of the offered zones is ignored and the climate stays as it was.
    for (const EnumClimateZone known : kZones) {
        if (domain::EnumClimateZoneExtension::name(known) == zone) {
            m_cubit->selectClimate(known);
            return;
        }
    }
}

void TycoonSession::regenerateMap()
{
    m_cubit->regenerateMap();
}

void TycoonSession::toggleHillShading()
{
    m_cubit->toggleHillShading();
}

void TycoonSession::toggleContours()
{
    m_cubit->toggleContours();
}

void TycoonSession::startPlacingHouse()
{
    // The cubit itself checks after the pool's wait that it still exists.
    (void)m_cubit->startPlacingHouse();
}

void TycoonSession::confirmHover()
{
    const application::TycoonGameState &now = state();
    if (!now.hoverTile)
        return;
    // The same confirmation serves both placing phases. A plant also needs a selected pick, and in
    // the other phases nothing happens even if a hover tile is left.
    if (now.phase == TycoonPhase::placingHouse)
        m_cubit->confirmHouseAt(*now.hoverTile);
    else if (now.phase == TycoonPhase::placingPlants && now.placingPlantIdx)
        m_cubit->confirmPlantAt(*now.hoverTile);
}

void TycoonSession::togglePlantChoice(qint64 plantId)
{
    m_cubit->togglePlantChoice(plantId);
}

void TycoonSession::confirmPlantChoices()
{
    m_cubit->confirmPlantChoices();
}

void TycoonSession::selectPlantToPlace(int index)
{
    m_cubit->selectPlantToPlace(index);
}

} // namespace hortana::presentation
