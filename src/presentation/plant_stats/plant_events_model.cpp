// Loading, grouping and writing out the recent events of one plant.
#include "presentation/plant_stats/plant_events_model.h"

#include "app/i18n/localization.h"

#include "presentation/plant_stats/plant_stats_sources.h"
#include "presentation/statistics/recent_garden_events_model.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

// Loads one plant's recent events asynchronously and shapes them into rows for QML. A caller sets
// the plant id and then calls load(), which clears the old result and starts run(); that fetches
// the events, looks up their plants if asked, and publishes everything with one changed().
// sections() and events() are computed from m_events on each call. Two guards protect a suspended
// run(): m_alive turns false in the destructor, and m_generation rises with each load so an older
// run drops its result.
constexpr const char *LabelledTypes[] = {"blossom_start", "blossom_end", "fruit_start", "fruit_end",
                                         "cuttings",      "pruning",     "layering",    "grafting"};

QString coordinateText(std::optional<double> value)
{
    // One decimal is kept, so 52.52 reads "52.5"; a missing or non-finite value reads "-".
    return value && std::isfinite(*value) ? QString::number(*value, 'f', 1) : u"-"_qs;
}

bool finite(std::optional<double> value)
{
    return value && std::isfinite(*value);
}

} // namespace

PlantEventsModel::PlantEventsModel(QObject *parent) : QObject(parent) {}

// A suspended run() shares this flag and sees false once the object is gone.
PlantEventsModel::~PlantEventsModel()
{
    *m_alive = false;
}

void PlantEventsModel::setPlantId(qint64 plantId)
{
    if (plantId == m_plantId)
        return;
    // Only the id changes here; the events of the previous plant stay until load() is called.
    m_plantId = plantId;
    emit plantIdChanged();
}

QVariantMap PlantEventsModel::eventTypeMap()
{
    QVariantMap map;
    for (const char *type : LabelledTypes) {
        const QString key = QString::fromLatin1(type);
        map.insert(key, QVariantMap{{u"text"_qs, RecentGardenEventsModel::typeInfo(key).second}});
    }
    return map;
}

QList<QList<domain::RecentGardenEvent>> PlantEventsModel::grouped(const QList<domain::RecentGardenEvent> &events)
{
    QList<QList<domain::RecentGardenEvent>> groups;
    // Maps a type to its index in groups, so groups keep the order in which types first appear:
    // pruning, grafting, pruning gives a pruning group of two, then grafting.
    QHash<QString, qsizetype> at;
    for (const domain::RecentGardenEvent &event : events) {
        const auto found = at.constFind(event.eventType);
        if (found == at.constEnd()) {
            at.insert(event.eventType, groups.size());
            groups.append({event});
        } else {
            groups[*found].append(event);
        }
    }
    // Newest first within a group; the stable sort keeps events of equal date in the order they
    // came.
    for (auto &group : groups)
        std::stable_sort(group.begin(), group.end(), [](const domain::RecentGardenEvent &a,
                                                        const domain::RecentGardenEvent &b) {
            return a.eventDate > b.eventDate;
        });
    return groups;
}

QString PlantEventsModel::dateText(const QDateTime &when)
{
    return app::dateText(when, false);
}

QString PlantEventsModel::coordinatesText(std::optional<double> latitude, std::optional<double> longitude)
{
    return coordinateText(latitude) + u" / "_qs + coordinateText(longitude);
}

QVariantMap PlantEventsModel::eventMap(const domain::RecentGardenEvent &event)
{
    QVariantMap map{{u"eventType"_qs, event.eventType}, {u"eventDate"_qs, event.eventDate}};
    // An absent value leaves its key out, which EventTypeMapModel reads as no coordinate.
    if (event.latitude)
        map.insert(u"latitude"_qs, *event.latitude);
    if (event.longitude)
        map.insert(u"longitude"_qs, *event.longitude);
    if (event.gardenPlantNickname)
        map.insert(u"nickname"_qs, *event.gardenPlantNickname);
    return map;
}

void PlantEventsModel::load()
{
    // Ids below 1 count as no plant. The fetched id is recorded when a load starts, so a second
    // call for the same plant does nothing, even while the first is still running.
    if (m_plantId < 1 || m_plantId == m_fetchedId)
        return;
    m_fetchedId = m_plantId;
    const int generation = ++m_generation;
    m_loading = true;
    m_events.clear();
    m_plantName.clear();
    // Announces the cleared, loading state before run() begins.
    emit changed();
    run(m_plantId, m_limit, m_lookUpPlants, generation);
}

QCoro::Task<> PlantEventsModel::run(qint64 plantId, int limit, bool lookUpPlants, int generation)
{
    // A local copy keeps the flag readable after the object is destroyed, when the member no
    // longer is.
    const std::shared_ptr<bool> alive = m_alive;
    const PlantStatsSources sources = PlantStatsSources::current();
    // The flag is tested first because m_generation is a member and may only be read while the
    // object exists.
    const auto current = [&] { return *alive && generation == m_generation; };
    QList<domain::RecentGardenEvent> events;
    if (sources.events) {
        auto task = sources.events(plantId, limit);
        events = co_await std::move(task);
    }
    // The object may have gone or a newer load begun during the wait, so this check comes before
    // members are touched; it is repeated after each plant lookup.
    if (!current())
        co_return;
    // Each plant once, one after another, in the order of the events.
    QHash<qint64, domain::Plant> plants;
    QSet<qint64> asked;
    for (const domain::RecentGardenEvent &event : events) {
        if (!lookUpPlants || !sources.plant || !event.plantId || asked.contains(*event.plantId))
            continue;
        // Marked before the answer is known, so a plant that is not found is not asked for again.
        asked.insert(*event.plantId);
        auto task = sources.plant(*event.plantId);
        const std::optional<domain::Plant> plant = co_await std::move(task);
        if (!current())
            co_return;
        if (plant)
            plants.insert(*event.plantId, *plant);
    }
    // Members are set only after the last lookup, so events and plant name appear together.
    m_events = events;
    // The name is found only if an event carries this plant's id and the lookup succeeded;
    // otherwise it stays empty.
    const auto own = plants.constFind(plantId);
    m_plantName = own != plants.constEnd() ? own->name_latin() : QString();
    m_loading = false;
    emit changed();
}

QVariantList PlantEventsModel::sections() const
{
    QVariantList list;
    for (const QList<domain::RecentGardenEvent> &group : grouped(m_events)) {
        QVariantList rows;
        for (const domain::RecentGardenEvent &event : group) {
            // Both coordinates must be finite. Otherwise both are given as 0.0, which is also a
            // real place, so readers have to check hasPoint first.
            const bool hasPoint = finite(event.latitude) && finite(event.longitude);
            rows.append(QVariantMap{{u"dateText"_qs, dateText(event.eventDate)},
                                    {u"nickname"_qs, event.gardenPlantNickname.value_or(QString())},
                                    {u"countryCode"_qs, event.countryCode.trimmed().toUpper()},
                                    {u"postalCode"_qs, event.postalCode},
                                    {u"coordinates"_qs, coordinatesText(event.latitude, event.longitude)},
                                    {u"hasPoint"_qs, hasPoint},
                                    {u"latitude"_qs, hasPoint ? *event.latitude : 0.0},
                                    {u"longitude"_qs, hasPoint ? *event.longitude : 0.0}});
        }
        // first() is valid here because grouped() creates a group only together with its first
        // event.
        const QString type = group.first().eventType;
        list.append(QVariantMap{{u"eventType"_qs, type},
                                {u"labelKey"_qs, RecentGardenEventsModel::typeInfo(type).second},
                                {u"events"_qs, rows}});
    }
    return list;
}

QVariantList PlantEventsModel::events() const
{
    QVariantList list;
    for (const domain::RecentGardenEvent &event : m_events)
        list.append(eventMap(event));
    return list;
}

} // namespace hortana::presentation
