// The planting mode over the garden map.
#include "presentation/planting/planting_mode_state.h"

#include "domain/core/logger.h"
#include "domain/geo/geo_data_engine.h"
#include "domain/geometry/geometry_utils.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"
#include "presentation/core/app_state_access.h"
#include "presentation/garden_map/garden_plant_markers.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/map/map_view.h"
#include "presentation/planting/garden_plant_geo_points_state.h"
#include "services/garden/same_garden_plant.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QWindow>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::GeoPoint;
using Logic = domain::GardenPlantPositionLogic;

namespace {

// Takes a chosen list of plants, splits it into those still to place and those placed, and drives
// one position logic for the current plant. A choice runs through splitPlants and buildLogic, then
// changed and updatePreview; placing, ending a hedge path and saving feed that logic and refresh
// in the same way. The logic hands geo data back to onLogicSave, which moves the plant to the
// placed list and tells the map state. The two lists and the current index are shared by nearly
// all of this, so a step that brings another current plant has to rebuild the logic.
std::optional<PlantingModeState::GroupPlants> &installedGroupPlants()
{
    static std::optional<PlantingModeState::GroupPlants> lookup;
    return lookup;
}

PlantingModeState::GroupPlants appGroupPlants()
{
    // The repository is fetched when the lookup is made, but a missing one throws only when the
    // lookup runs, where loadGroupPlants catches it.
    const auto groups = appService<infrastructure::GardenPlantGroupRepositoryImpl>();
    return [groups](qint64 groupId) -> QCoro::Task<QList<GardenPlant>> {
        if (!groups)
            throw std::runtime_error("no group repository");
        auto members = co_await groups->getPlantsInGroup(groupId);
        if (!members)
            throw std::runtime_error("group members could not be read");
        auto sorted = *members;
        // Stable, so members with the same orderIndex keep the order the repository gave them.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto &a, const auto &b) { return a.orderIndex < b.orderIndex; });
        QList<GardenPlant> plants;
        for (const auto &member : sorted)
            plants.append(member.gardenPlant);
        co_return plants;
    };
}

// The change is an optional inside an optional: left alone it changes nothing, while
// emplace(nullopt) sets the field to nothing. Passing no geo data therefore clears the plant's geo
// data instead of keeping it.
GardenPlant withGeoData(const GardenPlant &plant, const std::optional<domain::Json> &geoData)
{
    GardenPlant::Changes changes;
    if (geoData)
        changes.geoData = *geoData;
    else
        changes.geoData.emplace(std::nullopt);
    return plant.copyWith(changes);
}

QVariantMap screenPoint(QPointF p)
{
    return {{u"x"_qs, p.x()}, {u"y"_qs, p.y()}};
}

// Focus inside something that takes typed text: the space key is a blank there.
bool focusTakesText(QQuickItem *focus)
{
    QQuickItem *item = focus ? focus : qobject_cast<QQuickItem *>(QGuiApplication::focusObject());
    // The focused item can be an inner part of a text control, so its parents are asked too.
    for (; item; item = item->parentItem()) {
        if (item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod))
            return true;
    }
    return false;
}

} // namespace

PlantingModeState::PlantingModeState(QObject *parent)
    : QObject(parent)
{
    // The space key is seen before the focused control, for as long as the mode lasts.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

PlantingModeState::~PlantingModeState()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// The lookup is shared by all planting states and read at each group choice, so a new one counts
// from the next choice on. Passing nullopt goes back to the app's repository.
void PlantingModeState::install(std::optional<GroupPlants> lookup)
{
    installedGroupPlants() = std::move(lookup);
}

// --- plain rules -------------------------------------------------------------------------

QList<std::pair<QPointF, QPointF>> PlantingModeState::dashes(const QList<QPointF> &points)
{
    QList<std::pair<QPointF, QPointF>> list;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = points[i];
        const QPointF b = points[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Two equal points have no direction, and the division below would be by 0.
        if (length <= 0)
            continue;
        const QPointF unit = (b - a) / length;
        // Dashes of 8 with gaps of 5, begun afresh at each point: a segment of length 30 gives 0
        // to 8, 13 to 21 and 26 to 30, the last one cut off at the end point.
        for (double d = 0; d < length; d += 13)
            list.append({a + unit * d, a + unit * std::min(d + 8, length)});
    }
    return list;
}

// Diameters are in pixels. One that is not finite or not above 0 becomes 0, for which the copies'
// item draws no crown, and larger ones stop at 2000. The box follows the mature crown if there is
// one, else the crown now, and is never under 24: diameters 10 and 0 give now 10, mature 0 and box
// 24.
PlantingModeState::CopyCircle PlantingModeState::copyCircle(double nowDiameter, double matureDiameter)
{
    const auto counted = [](double d) { return std::isfinite(d) && d > 0 ? std::min(d, 2000.0) : 0.0; };
    CopyCircle circle;
    circle.now = counted(nowDiameter);
    circle.mature = counted(matureDiameter);
    circle.box = std::clamp(circle.mature > 0 ? circle.mature : circle.now, 24.0, 2000.0);
    return circle;
}

// Turns away NaN and infinite values, latitudes beyond 85, close to where Web Mercator ends, and
// the exact pair 0,0; a point with just one coordinate at 0 passes.
bool PlantingModeState::drawable(const GeoPoint &p)
{
    return std::isfinite(p.latitude) && std::isfinite(p.longitude) && std::abs(p.latitude) <= 85
           && std::abs(p.longitude) <= 180 && !(p.latitude == 0 && p.longitude == 0);
}

// --- the map and the choice ------------------------------------------------------------

MapView *PlantingModeState::view() const
{
    return m_map ? m_map->map() : nullptr;
}

void PlantingModeState::setMapState(GardenPlantsMapState *map)
{
    if (map == m_map)
        return;
    // The connection belongs to the previous map's view, whose movements must no longer refresh
    // this preview.
    if (m_mapEvents)
        disconnect(m_mapEvents);
    m_map = map;
    // The previews follow every move, turn, zoom and fling of the camera.
    if (MapView *v = view())
        m_mapEvents = connect(v, &MapView::mapEvent, this, [this](const MapEvent &) { updatePreview(); });
    // The cross-hair's label follows the map's label mode.
    if (m_map)
        connect(m_map, &GardenPlantsMapState::changed, this, &PlantingModeState::changed);
    emit changed();
}

QVariantList PlantingModeState::groupChoices() const
{
    QVariantList list;
    if (!m_map)
        return list;
    for (const domain::GardenPlantGroup &group : m_map->groups())
        list.append(QVariantMap{{u"id"_qs, group.id()}, {u"name"_qs, group.name()}});
    return list;
}

void PlantingModeState::setPlants(const QList<GardenPlant> &plants)
{
    m_chosen = true;
    // The same list again (an unrestricted choice twice) keeps the split and the current plant.
    if (m_plants.isSharedWith(plants) && !m_unplaced.isEmpty())
        return emit changed();
    m_plants = plants;
    // The order matters: buildLogic takes the current plant from the fresh split, and
    // updatePreview draws what the new logic holds.
    splitPlants();
    buildLogic();
    emit changed();
    updatePreview();
}

void PlantingModeState::chooseGrowtype(const QString &code)
{
    if (!m_map)
        return;
    // Set before setPlants, because the split depends on the mode.
    m_groupMode = false;
    setPlants(code.isEmpty() ? m_map->gardenPlants() : PlantingOrder::ofGrowtype(m_map->gardenPlants(), code));
}

void PlantingModeState::chooseLayer(const QString &letter)
{
    if (!m_map)
        return;
    m_groupMode = false;
    setPlants(letter.isEmpty() ? m_map->gardenPlants() : PlantingOrder::ofLayer(m_map->gardenPlants(), letter));
}

// Each call takes a new request number, and after the wait only the newest one, with the state
// still alive, may set its plants. A failed lookup is logged and gives an empty list, so the
// plants of the previous choice do not stay on under the new group.
QCoro::Task<void> loadGroupPlants(QPointer<PlantingModeState> self, qint64 groupId)
{
    const int request = ++self->m_groupRequest;
    // Held as a local until the wait is over: the lookup can be a coroutine lambda, whose captures
    // live in this function object and not in the coroutine's own frame.
    const PlantingModeState::GroupPlants lookup = installedGroupPlants() ? *installedGroupPlants() : appGroupPlants();
    QList<GardenPlant> members;
    try {
        members = co_await lookup(groupId);
    } catch (const std::exception &error) {
        domain::logger.error(u"Group plants not read: "_qs, QString::fromUtf8(error.what()));
        members.clear();
    }
    // A later choice wins over an older lookup.
    if (!self || request != self->m_groupRequest)
        co_return;
    self->setPlants(members);
}

void PlantingModeState::chooseGroup(qint64 groupId)
{
    if (!m_map)
        return;
    m_groupMode = true;
    if (groupId < 0) {
        // A negative id means no group in particular. Raising the number makes a lookup still
        // under way drop its result, which would otherwise replace the full list.
        ++m_groupRequest;
        setPlants(m_map->gardenPlants());
        return;
    }
    loadGroupPlants(this, groupId);
}

void PlantingModeState::cancel()
{
    if (m_map)
        m_map->cancelPlantingMode();
}

void PlantingModeState::exitMode()
{
    if (m_map)
        m_map->exitPlantingMode();
}

// --- split and logic ------------------------------------------------------------------------

void PlantingModeState::splitPlants()
{
    const PlantingSplit split = PlantingOrder::split(m_plants, m_groupMode);
    m_unplaced = split.unplaced;
    m_placed = split.placed;
    // A caller that wants another plant sets the index after the split, as addPlants does. In an
    // empty list 0 is out of range, so currentPlant gives nothing.
    m_currentIndex = 0;
}

// Hands out a copy, which stays valid when a save takes the entry out of m_unplaced. The index can
// be -1, or 0 with an empty list; both give nullopt.
std::optional<GardenPlant> PlantingModeState::currentPlant() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_unplaced.size())
        return std::nullopt;
    return m_unplaced[m_currentIndex];
}

// Replaces the logic with one built from the current plant's entry. If the constructor throws, a
// second try goes without the plant's geo data; if that throws too, m_logic stays null, and
// placing, saving and undoing do nothing until another build succeeds.
void PlantingModeState::buildLogic()
{
    m_logic.reset();
    const std::optional<GardenPlant> current = currentPlant();
    if (!current)
        return;
    QPointer<PlantingModeState> self = this;
    const auto make = [self](const GardenPlant &plant) {
        // The save callback keeps the very plant the logic was built from, so a save is written to
        // that plant whichever one is current by then.
        const auto held = std::make_shared<const GardenPlant>(plant);
        return std::make_unique<Logic>(
            plant,
            [self, held](const std::optional<domain::Json> &geoData) {
                if (self)
                    self->onLogicSave(*held, geoData);
            },
            [self] {
                if (self)
                    emit self->changed();
            });
    };
    try {
        m_logic = make(*current);
    } catch (const std::exception &error) {
        domain::logger.error(u"❌ Failed to init logic for "_qs + current->plant().name_common() + u" (id="_qs
                                 + QString::number(current->id().value_or(0)) + u"): "_qs,
                             QString::fromUtf8(error.what()));
        try {
            m_logic = make(withGeoData(*current, std::nullopt));
        } catch (const std::exception &again) {
            domain::logger.error(u"❌ Even fallback init failed for "_qs + current->plant().name_common() + u": "_qs,
                                 QString::fromUtf8(again.what()));
        }
    }
}

// Writes saved geo data into the plant and files it under placed: an entry already there is
// replaced where it stands, otherwise the plant is appended and leaves m_unplaced. The call comes
// out of the logic itself, so m_logic must not be rebuilt here, as that would destroy the object
// still running; finalSave rebuilds it once the logic has returned.
void PlantingModeState::onLogicSave(const GardenPlant &plant, const std::optional<domain::Json> &geoData)
{
    // A reset hands no geo data: nothing is stored.
    if (!geoData || geoData->empty())
        return;
    const GardenPlant saved = withGeoData(plant, geoData);
    const auto same = [&saved](const GardenPlant &p) { return p.id() == saved.id(); };
    if (auto it = std::find_if(m_unplaced.begin(), m_unplaced.end(), same); it != m_unplaced.end())
        *it = saved;
    if (auto it = std::find_if(m_placed.begin(), m_placed.end(), same); it != m_placed.end()) {
        *it = saved;
    } else {
        m_placed.append(saved);
        m_unplaced.removeIf(same);
    }
    // Sent after both lists are up to date, since listeners read the cards from them.
    emit changed();
    if (m_map) {
        m_map->addPlantingPreview(*geoData);
        m_map->plantingPlantUpdated(saved);
    }
}

// --- placing -------------------------------------------------------------------------------------

void PlantingModeState::placePoint()
{
    MapView *v = view();
    if (!m_logic || m_logic->allCopiesPlaced() || !v)
        return;
    // The point placed is the middle of the map view, not a place the user touched.
    const GeoPoint centre{v->latitude(), v->longitude()};
    const std::optional<GardenPlant> current = currentPlant();
    if (!current)
        return;
    if (current->fields().isHedge) {
        // Only the first point opens a path; later ones extend it until endHedgePath closes it.
        if (!m_logic->isDrawingHedge())
            m_logic->startNewHedge();
        m_logic->onMapTap(centre);
    } else {
        m_logic->onMapTap(centre);
        m_logic->savePoint();
        if (m_map)
            m_map->addPlantingPreview(domain::Json{{"latitude", centre.latitude}, {"longitude", centre.longitude}});
        if (current->fields().copies >= 2) {
            // The progress stays with the plant's entry (and survives a later split).
            QList<domain::GeoDataEngine::GeoPoint> points;
            // Read back after savePoint, so that the new point is among them.
            for (const GeoPoint &p : m_logic->points())
                points.append({p.latitude, p.longitude});
            domain::Json geo = domain::GeoDataEngine::fromPlacedCopies(points, int(current->fields().copies));
            // copyBadge and the cards count the points in this entry, so the badge moves on with
            // each copy: after two of five it reads 3/5. Selecting another plant and coming back
            // also builds the logic from here.
            m_unplaced[m_currentIndex] = withGeoData(*current, geo);
        }
    }
    emit changed();
    updatePreview();
}

void PlantingModeState::endHedgePath()
{
    MapView *v = view();
    if (!m_logic || !m_logic->hasHedgeStart() || !v)
        return;
    // The view's centre becomes the last point of the path before it is closed, so the end needs
    // no placePoint of its own.
    m_logic->onMapTap(GeoPoint{v->latitude(), v->longitude()});
    m_logic->endHedgePath();
    emit changed();
    updatePreview();
}

void PlantingModeState::finalSave()
{
    if (!m_logic || !m_logic->canFinalSave())
        return;
    // The save callback can run inside this call and take the plant out of m_unplaced, so the
    // index is set only afterwards; 0 is then the next plant and -1 means that none is left.
    if (const std::optional<domain::TextKey> shown = m_logic->finalSave())
        emit message(shown->key, shown->arguments, Logic::messageMilliseconds);
    m_currentIndex = m_unplaced.isEmpty() ? -1 : 0;
    buildLogic();
    emit changed();
    updatePreview();
}

void PlantingModeState::undo()
{
    if (!m_logic)
        return;
    m_logic->undoLast();
    if (m_map)
        m_map->undoPlantingPreview();
    emit changed();
    updatePreview();
}

void PlantingModeState::select(int index)
{
    if (index < 0 || index >= m_unplaced.size())
        return;
    m_currentIndex = index;
    // The new logic knows only what the plant's entry holds, including the copies' progress
    // written by placePoint; anything held by the old logic alone is gone.
    buildLogic();
    emit changed();
    updatePreview();
}

void PlantingModeState::applyPlantUpdate(GardenPlantHandle *edited)
{
    if (!edited)
        return;
    const GardenPlant plant = edited->gardenPlant();
    const auto same = [&plant](const GardenPlant &p) { return p.id() == plant.id(); };
    // Replaced where they stand, so the order of the lists and the current index keep their
    // meaning.
    std::replace_if(m_unplaced.begin(), m_unplaced.end(), same, plant);
    std::replace_if(m_placed.begin(), m_placed.end(), same, plant);
    // The logic works on its own copy of the plant, so an edit, say of the number of copies,
    // reaches it only through a new build.
    buildLogic();
    emit changed();
    if (m_map)
        m_map->plantingPlantUpdated(plant);
}

// Gives false and changes nothing when there is no current plant or it has no id, because the
// lists and the map are told by id what to drop.
bool PlantingModeState::deleteCurrent()
{
    const auto current = currentPlant();
    if (!current || !current->id())
        return false;
    const qint64 id = *current->id();
    const auto same = [id](const GardenPlant &p) { return p.id() == id; };
    m_unplaced.removeIf(same);
    m_placed.removeIf(same);
    // addPlants splits m_plants again, so a plant left in it would come back with the next
    // addition.
    m_plants.removeIf(same);
    // The plant that moves up becomes current, and after the last one it is the new last: deleting
    // index 0 of three leaves 0, deleting index 2 leaves 1.
    if (m_currentIndex >= m_unplaced.size())
        m_currentIndex = m_unplaced.isEmpty() ? 0 : int(m_unplaced.size()) - 1;
    buildLogic();
    emit changed();
    updatePreview();
    if (m_map)
        m_map->plantingPlantRemoved(id);
    return true;
}

bool PlantingModeState::bindGeoPoints(GardenPlantGeoPointsState *sheet, int placedIndex)
{
    if (!sheet || placedIndex < 0 || placedIndex >= m_placed.size() || !m_map)
        return false;
    // The sheet keeps the hooks and can outlive this state, so each hook checks the pointer before
    // it does anything.
    QPointer<PlantingModeState> self = this;
    GardenPlantGeoPointsState::Hooks hooks;
    hooks.changed = [self](const GardenPlant &plant) {
        if (self)
            self->applyGeoPointsChange(plant);
    };
    hooks.centerOn = [self](const GeoPoint &point) {
        if (MapView *v = self ? self->view() : nullptr)
            v->moveTo(point.latitude, point.longitude);
    };
    hooks.movePoint = [self](const GardenPlant &plant, int index) {
        if (self && self->m_map)
            self->m_map->startPendingPlantMove(plant, index);
    };
    // The index is used only here. The order of m_placed may change while the sheet is open, so
    // its changes come back as whole plants and are matched by id.
    sheet->setUp(m_map->storedGarden(), m_placed[placedIndex], std::move(hooks));
    return true;
}

void PlantingModeState::applyGeoPointsChange(const GardenPlant &plant)
{
    const auto same = [&plant](const GardenPlant &p) { return p.id() == plant.id(); };
    // Taken out of both lists and then appended to one, so the plant cannot stand in both; it
    // moves to the end of its list.
    m_placed.removeIf(same);
    m_unplaced.removeIf(same);
    // Copies with points missing are to place again; a single plant or a hedge stays placed.
    const qint64 copies = plant.fields().copies;
    // With five copies, a plant whose fifth point was deleted has four set and goes back to
    // m_unplaced; with all five set it stays placed.
    if (copies >= 2 && PlantingOrder::pointsSet(plant) < copies)
        m_unplaced.append(plant);
    else
        m_placed.append(plant);
    emit changed();
    if (m_map)
        m_map->plantingPlantUpdated(plant);
}

GardenHandle *PlantingModeState::gardenHandle(QObject *owner) const
{
    return m_map ? new GardenHandle(m_map->storedGarden(), owner) : nullptr;
}

GardenPlantHandle *PlantingModeState::currentPlantHandle(QObject *owner) const
{
    const auto current = currentPlant();
    if (!current || !m_map)
        return nullptr;
    return new GardenPlantHandle(m_map->storedGarden(), *current, owner);
}

// Places while anything is open and saves only when the logic allows it, no copy is left and no
// hedge path is being drawn. With three copies the presses place until copiesLeft is 0, and the
// next one can save. During a hedge path a press adds a point and does not end the path. True
// means the key is used up, even if placePoint found nothing to do.
bool PlantingModeState::handleSpace(QQuickItem *focus)
{
    if (!m_logic || focusTakesText(focus))
        return false;
    const std::optional<GardenPlant> current = currentPlant();
    const bool copiesLeft = current && current->fields().copies >= 2 && m_logic->copiesLeft() > 0;
    const bool drawing = current && current->fields().isHedge && m_logic->isDrawingHedge();
    if (!m_logic->canFinalSave() || copiesLeft || drawing)
        placePoint();
    else
        finalSave();
    return true;
}

// Installed on the application, so it meets events for objects of all kinds and acts only on a key
// press delivered to a window. Returning true stops the press there, so a focused button is not
// triggered too; in a text field handleSpace gives false and the blank is typed.
bool PlantingModeState::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A held key repeats: it places once. The window sees each press first, its items after.
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && qobject_cast<QWindow *>(watched)) {
            // A window that is no QQuickWindow has no focus item to offer; focusTakesText then
            // asks the application for its focus object.
            auto *window = qobject_cast<QQuickWindow *>(watched);
            return handleSpace(window ? window->activeFocusItem() : nullptr);
        }
    }
    return QObject::eventFilter(watched, event);
}

void PlantingModeState::addPlants(const QList<GardenPlant> &added)
{
    if (added.isEmpty())
        return;
    m_plants = services::SameGardenPlant::merged(m_plants, added);
    splitPlants();
    // Looked up after the split, which has set the index to 0 and may have moved entries. If the
    // first added plant is not among the unplaced, the first unplaced one becomes current.
    const auto first = std::find_if(m_unplaced.begin(), m_unplaced.end(),
                                    [&added](const GardenPlant &p) { return p.id() == added.first().id(); });
    m_currentIndex = first != m_unplaced.end() ? int(first - m_unplaced.begin()) : 0;
    buildLogic();
    emit changed();
    if (m_map)
        m_map->plantingPlantsAdded(added);
}

// --- what the panels show ----------------------------------------------------------------------

QString PlantingModeState::currentName() const
{
    const auto current = currentPlant();
    return current ? current->plant().name_common() : QString();
}

QString PlantingModeState::currentVariant() const
{
    const auto current = currentPlant();
    return current ? current->fields().variant.value_or(QString()) : QString();
}

QVariantMap PlantingModeState::currentPlantMap() const
{
    const auto current = currentPlant();
    return current ? jsonToVariantMap(current->plant().toMap()) : QVariantMap();
}

QString PlantingModeState::copyBadge() const
{
    const auto current = currentPlant();
    if (!current || current->fields().copies <= 1)
        return {};
    const qint64 copies = current->fields().copies;
    // The number of the copy to place next, kept within the count: two of five set gives 3/5, and
    // all five set stays at 5/5 instead of 6/5.
    const qint64 next = std::clamp<qint64>(PlantingOrder::pointsSet(*current) + 1, 1, copies);
    return u"%1/%2"_qs.arg(next).arg(copies);
}

bool PlantingModeState::isHedge() const
{
    const auto current = currentPlant();
    return current && current->fields().isHedge;
}

QVariantMap PlantingModeState::hint() const
{
    if (!m_logic)
        return {};
    const std::optional<domain::TextKey> text = m_logic->hintText();
    if (!text)
        return {};
    return {{u"key"_qs, text->key}, {u"arguments"_qs, text->arguments}};
}

QString PlantingModeState::placeLabelKey() const
{
    if (!isHedge())
        return u"tPLACE_PLANT"_qs;
    return isDrawingHedge() ? u"setHedgePathPoint"_qs : u"startHedgePath"_qs;
}

QString PlantingModeState::placeIcon() const
{
    if (!isHedge())
        return u"place"_qs;
    return hasHedgeStart() ? u"add_location"_qs : u"play_arrow"_qs;
}

QVariantList PlantingModeState::cards(const QList<GardenPlant> &plants, bool placed) const
{
    QVariantList list;
    for (qsizetype i = 0; i < plants.size(); ++i) {
        const GardenPlant &plant = plants[i];
        // One plant whose data cannot be shown never takes the other cards with it.
        try {
            const qint64 copies = plant.fields().copies;
            const int set = PlantingOrder::pointsSet(plant);
            // The next copy of a plant with copies still to place: 3/5 after two of five.
            const QString badge = !placed && copies > 1
                                      ? u"%1/%2"_qs.arg(std::clamp<qint64>(set + 1, 1, copies)).arg(copies)
                                      : QString();
            // The index is the position in the list passed in, which is what select expects for
            // unplaced plants and bindGeoPoints for placed ones.
            list.append(QVariantMap{{u"index"_qs, int(i)},
                                    {u"name"_qs, plant.plant().name_common()},
                                    {u"variant"_qs, plant.fields().variant.value_or(QString())},
                                    {u"plantMap"_qs, jsonToVariantMap(plant.plant().toMap())},
                                    {u"badge"_qs, badge},
                                    {u"placed"_qs, placed}});
        } catch (const std::exception &error) {
            domain::logger.error(u"PlantingModePlantCard build failed: "_qs, QString::fromUtf8(error.what()));
            // A failed plant still gets a card, so cards and plants stay equal in number; gridRows
            // pairs them by position.
            list.append(QVariantMap{{u"index"_qs, int(i)}, {u"placed"_qs, placed}, {u"failed"_qs, true}});
        }
    }
    return list;
}

// Each row is either a header or a pair of cells. Group mode runs all cards together without
// headers, while the other modes give each category its own section and put the placed plants
// last.
QVariantList PlantingModeState::gridRows() const
{
    QVariantList rows;
    const auto pairUp = [&rows](const QVariantList &cells) {
        // An odd number leaves one cell alone in its row: five cells give rows of 2, 2 and 1.
        for (qsizetype i = 0; i < cells.size(); i += 2)
            rows.append(QVariantMap{{u"kind"_qs, u"cells"_qs}, {u"cells"_qs, cells.mid(i, 2)}});
    };
    const auto header = [&rows](const QString &labelKey, bool muted) {
        rows.append(QVariantMap{{u"kind"_qs, u"header"_qs}, {u"labelKey"_qs, labelKey}, {u"muted"_qs, muted}});
    };
    const QVariantList unplaced = unplacedCards();
    const QVariantList placed = placedCards();
    if (m_groupMode) {
        QVariantList cells = unplaced;
        // The divider takes up a cell of its own and shifts the pairs: three unplaced and two
        // placed plants give two unplaced, then one unplaced with the divider, then two placed.
        if (!unplaced.isEmpty() && !placed.isEmpty())
            cells.append(QVariantMap{{u"divider"_qs, true}});
        cells.append(placed);
        pairUp(cells);
        return rows;
    }
    // Sections in the order their category first occurs; the plants keep theirs.
    QStringList keys;
    // The hash has no order of its own, which is why keys records it.
    QHash<QString, QVariantList> sections;
    for (qsizetype i = 0; i < m_unplaced.size(); ++i) {
        const QString key = PlantingOrder::categoryKey(m_unplaced[i].plant().growtype());
        if (!sections.contains(key))
            keys.append(key);
        sections[key].append(unplaced[i]);
    }
    for (const QString &key : keys) {
        header(PlantingOrder::categoryLabelKey(key), false);
        pairUp(sections[key]);
    }
    if (!placed.isEmpty()) {
        header(u"tPLACED"_qs, true);
        pairUp(placed);
    }
    return rows;
}

QVariantList PlantingModeState::unplacedCards() const
{
    return cards(m_unplaced, false);
}

QVariantList PlantingModeState::placedCards() const
{
    return cards(m_placed, true);
}

QString PlantingModeState::previewLabel() const
{
    const auto current = currentPlant();
    if (!current || !m_map)
        return {};
    switch (m_map->labelMode()) {
    case MarkerLabelMode::common: return current->plant().name_common();
    case MarkerLabelMode::variant: return current->fields().variant.value_or(QString());
    case MarkerLabelMode::latin: return current->plant().name_latin();
    case MarkerLabelMode::idlabel: return current->plant().category();
    default: return {};
    }
}

QVariantMap PlantingModeState::previewBadge() const
{
    const auto current = currentPlant();
    if (!current || !m_map)
        return {};
    MarkerLabelMode mode = m_map->labelMode();
    // The cross-hair shows the plant's yield for both of the edible modes.
    if (mode == MarkerLabelMode::edibileicon)
        mode = MarkerLabelMode::harvesticon;
    // These modes have no badge on the cross-hair; the others go through the same builder as the
    // garden's markers.
    switch (mode) {
    case MarkerLabelMode::none:
    case MarkerLabelMode::common:
    case MarkerLabelMode::variant:
    case MarkerLabelMode::latin:
    case MarkerLabelMode::idlabel:
    case MarkerLabelMode::displayCode: return {};
    default: break;
    }
    const std::optional<PlantBadge> badge = GardenPlantMarkers::buildLabelData(*current, mode, 1).badge;
    if (!badge)
        return {};
    return {{u"picture"_qs, badge->picture}, {u"value"_qs, badge->valueText}};
}

QString PlantingModeState::previewPicture() const
{
    return previewBadge().value(u"picture"_qs).toString();
}

// --- previews ----------------------------------------------------------------------------------

void PlantingModeState::updatePreview()
{
    MapView *v = view();
    const auto current = currentPlant();
    // Emptied before the checks, so that without a ready map or a current plant the listeners get
    // an empty preview and not the last plant's shapes.
    m_nowRadius = m_matureRadius = 0;
    m_hedgePaths.clear();
    m_currentHedge.clear();
    m_hedgeDashes.clear();
    if (!v || !v->isReady() || !current) {
        emit previewChanged();
        return;
    }
    const double now = current->fields().diameter.value_or(1.0);
    const double mature = current->plant().width().toDouble();
    // Metres due east of a point as view pixels.
    const auto pixels = [v](const GeoPoint &at, double metres) {
        // Written as a negation so that NaN gives 0 as well as zero and negative widths.
        if (!(metres > 0))
            return 0.0;
        const GeoPoint east = domain::GeometryUtils::offset(at, metres, 90.0);
        return std::abs(v->project(east.latitude, east.longitude).x() - v->project(at.latitude, at.longitude).x());
    };
    const GeoPoint centre{v->latitude(), v->longitude()};
    // Radii, so half of each diameter goes in: a plant without a diameter counts as 1 metre wide
    // and is measured to a point 0.5 metres east.
    m_nowRadius = pixels(centre, now / 2.0);
    m_matureRadius = pixels(centre, mature / 2.0);

    if (m_logic) {
        if (current->fields().isHedge) {
            // The logic keeps geographic points, and their pixels hold for one camera only, so all
            // paths are projected again at each map event.
            for (const Logic::Path &path : m_logic->paths()) {
                QVariantList line;
                for (const GeoPoint &p : path)
                    line.append(screenPoint(v->project(p.latitude, p.longitude)));
                // Wrapped in a QVariant to stay one entry per path; appending the list itself
                // would mix its points into m_hedgePaths.
                m_hedgePaths.append(QVariant(line));
            }
            QList<QPointF> drawing;
            for (const GeoPoint &p : m_logic->currentPath()) {
                drawing.append(v->project(p.latitude, p.longitude));
                m_currentHedge.append(screenPoint(drawing.last()));
            }
            // The dashes are cut in view pixels, so they keep their length at every zoom. Each one
            // is passed on as four numbers, start x and y, then end x and y.
            for (const auto &[from, to] : dashes(drawing))
                m_hedgeDashes.append(QVariant(QVariantList{from.x(), from.y(), to.x(), to.y()}));
        }
    }
    emit previewChanged();
}

} // namespace hortana::presentation
