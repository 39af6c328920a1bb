// Loading and showing a garden's recent plant events.
#include "presentation/statistics/recent_garden_events_model.h"

#include "app/i18n/localization.h"
#include "app/startup/app_startup.h"
#include "domain/usecases/get_plant_by_id_impl.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"
#include "presentation/statistics/chart_painting.h"

namespace hortana::presentation {

namespace {

// Fills a list model once from two asynchronous sources, first a garden's events, then the plant
// behind each distinct plant id, and swaps both lists in with one model reset. The sources are
// fixed when a model is constructed: the installed pair if there is one, otherwise functions built
// over the app's registered services. load() starts the coroutine run(), which collects into
// locals and checks a shared alive flag after each wait before it touches the model again. data()
// and openDetails() then join events and plants by id.
std::optional<RecentGardenEventsModel::Sources> &installed()
{
    static std::optional<RecentGardenEventsModel::Sources> sources;
    return sources;
}

// The shared pointer is taken by value, so the coroutine frame keeps the cloud service alive
// across the wait while the repository made from it is in use.
QCoro::Task<QList<domain::RecentGardenEvent>> eventsFrom(std::shared_ptr<infrastructure::CloudService> cloud,
                                                         qint64 gardenId, int limit, bool publicView)
{
    if (!cloud)
        co_return {};
    infrastructure::RecentGardenEventsRepository repository(*cloud);
    auto task = publicView ? repository.loadRecentEventsForPublicGarden(gardenId, limit)
                           : repository.loadRecentEventsForPrivateGarden(gardenId, limit);
    QList<domain::RecentGardenEvent> events = co_await std::move(task);
    co_return events;
}

// A null catalogue and a lookup without a result both end as nullopt; run() then leaves the plant
// out, and its events show the unknown-plant text.
QCoro::Task<std::optional<domain::Plant>> plantFrom(std::shared_ptr<domain::PlantRepository> plants, qint64 plantId)
{
    if (!plants)
        co_return std::nullopt;
    const domain::GetPlantByIdImpl getPlantById(plants);
    auto task = getPlantById.call(plantId);
    const auto result = co_await std::move(task);
    if (!result)
        co_return std::nullopt;
    domain::Plant plant = *result;
    co_return plant;
}

// A service that is not registered, or a missing startup, leaves a null pointer in the lambdas,
// which eventsFrom() and plantFrom() answer with an empty result.
RecentGardenEventsModel::Sources appSources()
{
    RecentGardenEventsModel::Sources sources;
    std::shared_ptr<infrastructure::CloudService> cloud;
    std::shared_ptr<domain::PlantRepository> plants;
    if (app::AppStartup *startup = app::AppStartup::instance()) {
        auto &services = startup->services();
        if (services.isRegistered<infrastructure::CloudService>())
            cloud = services.get<infrastructure::CloudService>();
        if (services.isRegistered<domain::PlantRepository>())
            plants = services.get<domain::PlantRepository>();
    }
    // The lambda only forwards: the coroutine gets its own copy of the pointer, so a running task
    // does not depend on the lambda, which goes with the model.
    sources.events = [cloud](qint64 gardenId, int limit, bool publicView) {
        return eventsFrom(cloud, gardenId, limit, publicView);
    };
    sources.plant = [plants](qint64 plantId) { return plantFrom(plants, plantId); };
    return sources;
}

} // namespace

RecentGardenEventsModel::RecentGardenEventsModel(QObject *parent)
    : QAbstractListModel(parent), m_sources(installed() ? *installed() : appSources())
{
}

// A waiting run() shares this flag and can still read it after the model is gone.
RecentGardenEventsModel::~RecentGardenEventsModel()
{
    *m_alive = false;
}

// Models that already exist keep the sources they copied; nullopt sends new models back to the
// app's services.
void RecentGardenEventsModel::setDefaultSources(std::optional<Sources> sources)
{
    installed() = std::move(sources);
}

// The match is exact: "pruning" gives "plantcare" and "tPruning", while an unknown type gives two
// empty strings, on which data() falls back to the raw type and no icon.
std::pair<QString, QString> RecentGardenEventsModel::typeInfo(const QString &eventType)
{
    static const QHash<QString, std::pair<QString, QString>> table{
        {u"blossom_start"_qs, {u"blossom"_qs, u"tBlossomStart"_qs}},
        {u"blossom_end"_qs, {u"blossom"_qs, u"tBlossomEnd"_qs}},
        {u"fruit_start"_qs, {u"fruit"_qs, u"tFruitStart"_qs}},
        {u"fruit_end"_qs, {u"fruit"_qs, u"tFruitEnd"_qs}},
        {u"cuttings"_qs, {u"plantcare"_qs, u"tCuttings"_qs}},
        {u"pruning"_qs, {u"plantcare"_qs, u"tPruning"_qs}},
        {u"layering"_qs, {u"plantcare"_qs, u"tLayering"_qs}},
        {u"grafting"_qs, {u"plantcare"_qs, u"tGrafting"_qs}},
    };
    return table.value(eventType);
}

// Garden id, limit and the public flag are read here and m_started is never reset, so they must be
// set before the first call.
void RecentGardenEventsModel::load()
{
    if (m_started)
        return;
    m_started = true;
    m_loading = true;
    emit loadingChanged();
    run(m_gardenId, m_limit, m_public);
}

QCoro::Task<> RecentGardenEventsModel::run(qint64 gardenId, int limit, bool publicView)
{
    // This copy lives in the coroutine frame; reading m_alive itself after a wait would go through
    // a destroyed model.
    const std::shared_ptr<bool> alive = m_alive;
    QList<domain::RecentGardenEvent> events;
    if (m_sources.events) {
        auto task = m_sources.events(gardenId, limit, publicView);
        events = co_await std::move(task);
    }
    if (!*alive)
        co_return;
    // Each plant once, one after another, in the order of the events.
    QList<std::pair<qint64, domain::Plant>> plants;
    QSet<qint64> asked;
    for (const domain::RecentGardenEvent &event : events) {
        // Plant ids 5, none, 5, 8 lead to two requests, 5 and then 8. An id counts as asked even
        // if no plant comes back, so it is not requested again.
        if (!event.plantId || asked.contains(*event.plantId) || !m_sources.plant)
            continue;
        asked.insert(*event.plantId);
        auto task = m_sources.plant(*event.plantId);
        const std::optional<domain::Plant> plant = co_await std::move(task);
        if (!*alive)
            co_return;
        if (plant)
            plants.append({*event.plantId, *plant});
    }
    // Both lists change inside one reset, so views that read the rows again find the events
    // together with their plants.
    beginResetModel();
    m_events = events;
    m_plants = plants;
    endResetModel();
    m_loading = false;
    // The count property notifies through this signal too, so it has to follow the filling of
    // m_events.
    emit loadingChanged();
    emit loaded();
}

// With plants 5 and 8 loaded, a row whose event belongs to 8 gives plantIds [5, 8] and index 1.
QVariantMap RecentGardenEventsModel::openDetails(int row) const
{
    if (row < 0 || row >= m_events.size() || !m_events[row].plantId)
        return {};
    const qint64 plantId = *m_events[row].plantId;
    QVariantList ids;
    int index = -1;
    for (const auto &[id, plant] : m_plants) {
        if (id == plantId && index < 0)
            index = int(ids.size());
        ids.append(id);
    }
    if (index < 0)
        return {};
    return {{u"plantIds"_qs, ids}, {u"index"_qs, index}};
}

int RecentGardenEventsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

QVariant RecentGardenEventsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size())
        return {};
    const domain::RecentGardenEvent &event = m_events[index.row()];
    // Points into m_plants and is valid only within this call; it stays null for an event without
    // a plant or with one that was not loaded.
    const domain::Plant *plant = nullptr;
    for (const auto &[id, loaded] : m_plants) {
        if (event.plantId && id == *event.plantId) {
            plant = &loaded;
            break;
        }
    }
    const auto [icon, labelKey] = typeInfo(event.eventType);
    switch (role) {
    case LabelRole:
        return labelKey.isEmpty() ? event.eventType : chartText(labelKey);
    case IconRole:
        return icon.isEmpty() ? QString() : u"assets/images/"_qs + icon + u".png"_qs;
    case DateRole:
        return app::dateText(event.eventDate, false);
    case PlantNameRole:
        return plant ? plant->name_common() : chartText(u"tUnknownPlant"_qs);
    case NoteRole:
        return event.note.value_or(QString());
    case NicknameRole:
        return event.gardenPlantNickname.value_or(QString());
    case HasPlantRole:
        return plant != nullptr;
    case TileRole:
        if (!plant)
            return u"none"_qs;
        // The tile goes by substring, unlike the exact table lookup, so a type outside the table
        // that contains "blossom" still gets the blossom tile.
        if (event.eventType.contains(u"blossom"_qs))
            return u"blossom"_qs;
        if (event.eventType.contains(u"fruit"_qs))
            return u"fruit"_qs;
        return u"picture"_qs;
    case PlantIdRole:
        return event.plantId ? QVariant(*event.plantId) : QVariant();
    }
    return {};
}

QHash<int, QByteArray> RecentGardenEventsModel::roleNames() const
{
    return {{LabelRole, "label"},   {IconRole, "icon"},         {DateRole, "dateText"},
            {PlantNameRole, "plantName"}, {NoteRole, "note"}, {NicknameRole, "nickname"},
            {HasPlantRole, "hasPlant"}, {TileRole, "tile"},   {PlantIdRole, "plantId"}};
}

} // namespace hortana::presentation
