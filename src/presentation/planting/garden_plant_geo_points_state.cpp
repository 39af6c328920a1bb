// The point list of one placed garden plant.
#include "presentation/planting/garden_plant_geo_points_state.h"

#include "domain/core/logger.h"
#include "domain/core/number_text.h"
#include "domain/geo/geo_data_engine.h"
#include "presentation/core/app_state_access.h"
#include "services/statistics/plant_name.h"

#include <QClipboard>
#include <QGuiApplication>

#include <expected>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::GeoPoint;
using domain::Json;

namespace {

// Reads the stored geo data of one garden plant into a flat list of points and carries out the
// actions on them. setUp() must come first: it takes the plant and the host's hooks and fills the
// list through extractGeoPoints(). The point index used by the actions is the place in that list.
// Deleting rebuilds the geo data in the form the plant calls for and passes the changed plant to
// the host, while centring and moving are left to the hooks. m_complete records whether all the
// data could be read, and deletion depends on it.
constexpr int messageMilliseconds = 1000;

// One entry of a list: a point object gives its point; anything else is passed over.
// A coordinate list that is not at least two reals is a fault that ends the reading.
std::expected<std::optional<GeoPoint>, QString> readEntry(const Json &entry)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto coordinates = entry.find("coordinates");
    if (coordinates == entry.end() || !coordinates->is_array())
        return std::nullopt;
    if (coordinates->size() < 2)
        return std::unexpected(u"coordinates hold fewer than two numbers: "_qs
                               + QString::fromStdString(coordinates->dump()));
    // Every value is checked, also a third one that is not used afterwards. The test is on the
    // JSON type, so 9.0 passes and a plain 9 is a fault.
    for (const Json &value : *coordinates) {
        if (!value.is_number_float())
            return std::unexpected(u"coordinates are not real numbers: "_qs + QString::fromStdString(coordinates->dump()));
    }
    // The stored order is longitude first, as in GeoJSON: [9.18, 48.78] becomes latitude 48.78 and
    // longitude 9.18.
    return GeoPoint{(*coordinates)[1].get<double>(), (*coordinates)[0].get<double>()};
}

} // namespace

GardenPlantGeoPointsState::GardenPlantGeoPointsState(QObject *parent)
    : QObject(parent)
{
}

void GardenPlantGeoPointsState::setUp(std::optional<domain::Garden> garden, GardenPlant plant, Hooks hooks)
{
    m_garden = std::move(garden);
    m_plant = std::move(plant);
    m_hooks = std::move(hooks);
    // Points and completeness come from the same reading and are both in place before either
    // signal goes out, so a listener does not meet the new plant with the old points.
    const Reading reading = extractGeoPoints(m_plant);
    m_points = reading.points;
    m_complete = reading.complete;
    emit plantChanged();
    emit pointsChanged();
}

// Accepts three layouts, tried one after the other: a "points" list, a "paths" list of lists, and
// a single object of type "Point". Their points are appended in that order, which fixes the
// indices. Missing geo data gives an empty reading that still counts as complete.
GardenPlantGeoPointsState::Reading GardenPlantGeoPointsState::extractGeoPoints(const GardenPlant &plant)
{
    const QString name = plant.plant().name_common();
    Reading reading;
    const std::optional<Json> &geoData = plant.fields().geoData;
    if (!geoData || geoData->is_null()) {
        domain::logger.info(u"GeoData is null for "_qs + name);
        return reading;
    }
    // Takes one entry; false once the reading has to end.
    const auto take = [&](const Json &entry) {
        const auto read = readEntry(entry);
        if (!read) {
            domain::logger.error(u"Error parsing geoData for "_qs + name + u": "_qs + read.error(), read.error());
            // Points read before the fault are kept and can be shown, copied and centred on; only
            // deleting is refused from then on.
            reading.complete = false;
            return false;
        }
        if (*read)
            reading.points.append(**read);
        return true;
    };
    // Wrapped in a lambda so that a fault can leave the nested loops with a plain return and the
    // summary below is still logged.
    const auto run = [&]() {
        if (!geoData->is_object())
            return;
        if (const auto points = geoData->find("points"); points != geoData->end() && points->is_array()) {
            for (const Json &entry : *points) {
                if (!take(entry))
                    return;
            }
        }
        if (const auto paths = geoData->find("paths"); paths != geoData->end() && paths->is_array()) {
            for (const Json &path : *paths) {
                if (!path.is_array())
                    continue;
                // Paths are flattened: [[a, b], [c]] gives the indices 0, 1 and 2.
                for (const Json &entry : path) {
                    if (!take(entry))
                        return;
                }
            }
        }
        // The null default makes a missing type compare unequal to "Point". The object itself is
        // then read as an entry, since it carries the coordinates directly.
        if (geoData->value("type", Json()) == "Point") {
            if (const auto coordinates = geoData->find("coordinates");
                coordinates != geoData->end() && coordinates->is_array())
                take(*geoData);
        }
    };
    run();
    domain::logger.info(u"Extracted %1 GeoPoints for "_qs.arg(reading.points.size()) + name);
    return reading;
}

// Chooses the layout from the plant and not from the number of points: the hedge flag wins over
// the copies, and a plant with three copies and one point left is still written as a plant with
// copies.
Json GardenPlantGeoPointsState::geoDataFor(const GardenPlant &plant, const QList<GeoPoint> &points)
{
    // The engine has a point type of its own, so the values are carried over one by one.
    QList<domain::GeoDataEngine::GeoPoint> list;
    for (const GeoPoint &p : points)
        list.append({p.latitude, p.longitude});
    // With no point left a hedge keeps one empty path and copies an empty list.
    if (plant.fields().isHedge)
        return domain::GeoDataEngine::fromHedgePaths({list});
    if (plant.fields().copies >= 2)
        return list.isEmpty() ? Json{{"points", Json::array()}} : domain::GeoDataEngine::fromPointsList(int(plant.fields().copies), false, list);
    // Everything below two copies is written as a single plant, whatever number the field holds.
    return domain::GeoDataEngine::fromPointsList(1, false, list);
}

QString GardenPlantGeoPointsState::coordinatesText(const GeoPoint &point)
{
    return domain::numberText(point.latitude) + u',' + domain::numberText(point.longitude);
}

// Leaves out each part that says nothing, so no double spaces or empty brackets appear. A plant
// "Tomato" with three copies, the variant "Roma" and no status icon gives "Tomato 3x (Roma)"; with
// one copy and no variant just "Tomato".
QString GardenPlantGeoPointsState::titleOf(const GardenPlant &plant)
{
    QStringList parts{plant.plant().name_common()};
    const QString emoji = services::getPlantStatusIcon(plant.fields().plantStatus);
    if (!emoji.isEmpty())
        parts.append(emoji);
    if (plant.fields().copies >= 2)
        parts.append(u"%1x"_qs.arg(plant.fields().copies));
    if (const QString variant = plant.fields().variant.value_or(QString()); !variant.isEmpty())
        parts.append(u'(' + variant + u')');
    return parts.join(u' ');
}

QVariantMap GardenPlantGeoPointsState::plantMap() const
{
    return jsonToVariantMap(m_plant.plant().toMap());
}

QVariantList GardenPlantGeoPointsState::pointsList() const
{
    QVariantList list;
    for (const GeoPoint &p : m_points) {
        // Carries the full numbers for calculations beside the text, which is fixed at six
        // decimals: 48.7 is shown as 48.700000.
        list.append(QVariantMap{{u"latitude"_qs, p.latitude},
                                {u"longitude"_qs, p.longitude},
                                {u"text"_qs, u"Lat: %1,\nLng: %2"_qs.arg(p.latitude, 0, 'f', 6).arg(p.longitude, 0, 'f', 6)}});
    }
    return list;
}

// Shared last step of both deletions. The host is told of the changed plant before m_points is
// replaced and announced; without a hook only the list held here changes.
void GardenPlantGeoPointsState::updateGeoData(const QList<GeoPoint> &points)
{
    GardenPlant::Changes changes;
    changes.geoData = geoDataFor(m_plant, points);
    const GardenPlant changed = m_plant.copyWith(changes);
    if (m_hooks.changed)
        m_hooks.changed(changed);
    m_points = points;
    emit pointsChanged();
}

void GardenPlantGeoPointsState::deletePoint(int index)
{
    // An index outside the list is ignored without a message, as in the other actions on one
    // point.
    if (index < 0 || index >= m_points.size())
        return;
    // Rewriting geo data read only in part would drop every point after the fault.
    if (!m_complete) {
        domain::logger.error(u"Delete refused for "_qs + m_plant.plant().name_common(),
                             u"its geo data could not be read in full"_qs);
        return;
    }
    // Works on a copy, so m_points keeps the old state until updateGeoData() has informed the
    // host. After deleting index 1 of three points, the former point 2 is found at index 1.
    QList<GeoPoint> points = m_points;
    points.removeAt(index);
    updateGeoData(points);
    emit message(u"tPOINT_DELETED"_qs, messageMilliseconds);
    domain::logger.info(u"Deleted point %1 for "_qs.arg(index) + m_plant.plant().name_common());
}

void GardenPlantGeoPointsState::deleteAllPoints()
{
    // A list read only in part may even be empty here, yet writing it back would wipe stored
    // entries the user was not shown.
    if (!m_complete) {
        domain::logger.error(u"Delete refused for "_qs + m_plant.plant().name_common(),
                             u"its geo data could not be read in full"_qs);
        return;
    }
    updateGeoData({});
    emit message(u"tALL_POINTS_DELETED"_qs, messageMilliseconds);
    domain::logger.info(u"🗑️ All GeoPoints deleted for "_qs + m_plant.plant().name_common());
}

// Returns the copied text, latitude first and without a space after the comma; an index outside
// the list gives an empty text and leaves the clipboard as it was.
QString GardenPlantGeoPointsState::copyCoordinates(int index)
{
    if (index < 0 || index >= m_points.size())
        return {};
    const QString text = coordinatesText(m_points[index]);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    emit message(u"tCOPIED_TO_CLIPBOARD"_qs, messageMilliseconds);
    domain::logger.info(u"Copied coordinates: "_qs + text);
    return text;
}

void GardenPlantGeoPointsState::centerOnPoint(int index)
{
    if (index < 0 || index >= m_points.size())
        return;
    if (m_hooks.centerOn)
        m_hooks.centerOn(m_points[index]);
    domain::logger.info(u"🗺️ Center map on "_qs + m_plant.plant().name_common() + u" point %1"_qs.arg(index));
}

// Changes no point itself: it announces the request and gives the host the plant with the index.
void GardenPlantGeoPointsState::movePoint(int index)
{
    if (index < 0 || index >= m_points.size())
        return;
    domain::logger.info(u"✋ Move requested for point %1 ("_qs.arg(index) + m_plant.plant().name_common() + u')');
    // Sent before the hook, so directly connected listeners have reacted by the time the host
    // takes over.
    emit moveRequested();
    if (m_hooks.movePoint)
        m_hooks.movePoint(m_plant, index);
}

// Passes the edited plant on without taking it over: m_plant and the points stay as they are until
// setUp() is called again. A null handle is ignored.
void GardenPlantGeoPointsState::plantEdited(GardenPlantHandle *edited)
{
    if (edited && m_hooks.changed)
        m_hooks.changed(edited->gardenPlant());
}

GardenPlantHandle *GardenPlantGeoPointsState::plantHandle(QObject *owner) const
{
    // Each call creates a new handle from the garden and plant held at that moment, so one fetched
    // before a later setUp() was made from the earlier plant.
    return new GardenPlantHandle(m_garden, m_plant, owner);
}

} // namespace hortana::presentation
