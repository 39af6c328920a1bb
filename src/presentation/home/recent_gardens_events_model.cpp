// Loading the recent events of public gardens and their plants.
#include "presentation/home/recent_gardens_events_model.h"

#include "app/startup/app_startup.h"
#include "application/search/result_cubit.h"
#include "domain/core/logger.h"
#include "domain/usecases/get_plant_by_id_impl.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/home/home_view_model.h"
#include "presentation/home/recent_comments_model.h"
#include "presentation/statistics/award_progress.h"
#include "presentation/statistics/recent_garden_events_model.h"
#include "services/garden/garden_rpc_service.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Process-wide override, read once by each model's constructor; empty means the app's services are
// used.
std::optional<RecentGardensEventsModel::Sources> &installedEventsSources()
{
    static std::optional<RecentGardensEventsModel::Sources> sources;
    return sources;
}

// Fills in every source even when no service is registered. Each cloud lambda then checks its
// captured pointer and answers with an empty result, so a missing cloud looks like "nothing found"
// to the model.
RecentGardensEventsModel::Sources eventsAppSources()
{
    RecentGardensEventsModel::Sources sources;
    // Captured by value below, so the services stay alive as long as the lambdas do, including
    // while one of their coroutines is suspended.
    std::shared_ptr<infrastructure::CloudService> cloud;
    std::shared_ptr<application::ResultCubit> results;
    if (app::AppStartup *startup = app::AppStartup::instance()) {
        auto &services = startup->services();
        if (services.isRegistered<infrastructure::CloudService>())
            cloud = services.get<infrastructure::CloudService>();
        if (services.isRegistered<application::ResultCubit>())
            results = services.get<application::ResultCubit>();
    }
    sources.events = [cloud](int gardens) -> QCoro::Task<QList<domain::RecentGardenEvent>> {
        if (!cloud)
            co_return {};
        // Lives in the coroutine, so the repository is still there when the awaited load resumes.
        infrastructure::RecentGardenEventsRepository repository(*cloud);
        auto task = repository.loadRecentEvents(gardens);
        QList<domain::RecentGardenEvent> events = co_await std::move(task);
        co_return events;
    };
    sources.plant = [](qint64 plantId) { return catalogueEntry(plantId); };
    sources.incrementViews = [cloud](qint64 gardenId) -> QCoro::Task<> {
        if (!cloud)
            co_return;
        services::GardenRpcService rpc(*cloud);
        auto task = rpc.incrementViews(gardenId);
        co_await std::move(task);
    };
    sources.publicGarden = [cloud](qint64 gardenId) -> QCoro::Task<std::optional<domain::PublicGardenWithUser>> {
        if (!cloud)
            co_return std::nullopt;
        infrastructure::PublicGardenRepositoryImpl repository(*cloud);
        auto task = repository.getPublicGardenById(gardenId);
        std::optional<domain::PublicGardenWithUser> garden = co_await std::move(task);
        co_return garden;
    };
    sources.selectPlant = [results](const domain::Plant &plant) {
        if (results)
            results->selectPlant(plant);
    };
    return sources;
}

} // namespace

// Loads in two stages, the events and then the plants they name that are not cached yet, and
// replaces the list once both are done. After every await it checks that the model still exists
// and that `ticket` is still the newest before touching the model.
QCoro::Task<> runLoad(QPointer<RecentGardensEventsModel> self, int gardens, int ticket)
{
    // The source lambdas are coroutines that reach their captures through the function object, so
    // a copy is kept here; the model's own may be gone before they finish.
    auto sources = self->m_sources;
    QList<domain::RecentGardenEvent> events;
    if (sources.events) {
        auto task = sources.events(gardens);
        events = co_await std::move(task);
    }
    // An answer to an older load that arrives after a newer one was asked for is dropped:
    // "Show less" right after "Show more" must not end with the longer list.
    if (!self || ticket != self->m_loadTicket)
        co_return;
    // Each plant once, in the order the events name them.
    QList<qint64> wanted;
    // Skips events without a plant and plants already cached or already listed. With plant 3
    // cached, events naming 7, 3, 7 and 9 give 7, 9.
    for (const auto &event : events)
        if (event.plantId && !self->m_plants.contains(*event.plantId) && !wanted.contains(*event.plantId))
            wanted.append(*event.plantId);
    // Plants are read one after another, so the list appears after the last of them. A plant that
    // can't be read is not cached: its row shows up without a plant, and the next load that names
    // it tries again.
    for (const qint64 plantId : wanted) {
        std::optional<domain::Plant> plant;
        if (sources.plant) {
            auto task = sources.plant(plantId);
            plant = co_await std::move(task);
        }
        // A newer load() may have been asked for during this read. Plants stored before that point
        // stay in the cache and spare the newer load from reading them, if it collects its ids
        // later.
        if (!self || ticket != self->m_loadTicket)
            co_return;
        // The map and the order list must grow together, with each id once, because openPlant()
        // looks up every id of the list in the map and uses positions in the list as indexes.
        if (plant && !self->m_plants.contains(plantId)) {
            self->m_plants.insert(plantId, *plant);
            self->m_plantOrder.append(plantId);
        }
    }
    // The whole list is exchanged, so views are told to drop their rows. The events may change
    // only between these two calls.
    self->beginResetModel();
    self->m_events = std::move(events);
    // True from construction until the first load that gets this far; load() does not set it
    // again, so a later load keeps the old list on show without a loading state.
    self->m_loading = false;
    self->endResetModel();
    emit self->changed();
}

// Waits for the view count call to end before reading the garden. Unlike runLoad() there is no
// ticket, so two taps can lead to two gardenOpened() signals.
QCoro::Task<> runOpenGarden(QPointer<RecentGardensEventsModel> self, qint64 gardenId)
{
    // Copied for the same reason as in runLoad(): the lambdas must outlive their suspended calls.
    auto sources = self->m_sources;
    if (sources.incrementViews) {
        auto task = sources.incrementViews(gardenId);
        co_await std::move(task);
    }
    if (!self || !sources.publicGarden)
        co_return;
    auto read = sources.publicGarden(gardenId);
    const auto garden = co_await std::move(read);
    // No signal is sent for a garden that was not found, so the tap then has no visible answer
    // from this model.
    if (!self || !garden)
        co_return;
    emit self->gardenOpened(QVariant::fromValue(*garden));
}

RecentGardensEventsModel::RecentGardensEventsModel(QObject *parent)
    : QAbstractListModel(parent), m_sources(installedEventsSources() ? *installedEventsSources() : eventsAppSources())
{
}

RecentGardensEventsModel::~RecentGardensEventsModel() = default;

void RecentGardensEventsModel::setDefaultSources(std::optional<Sources> sources)
{
    installedEventsSources() = std::move(sources);
}

// Publishes the new limit at once, before any event has been read, and then starts the load
// without waiting for it.
void RecentGardensEventsModel::load(int gardens)
{
    m_lastLimit = gardens;
    emit changed();
    // Raising the ticket makes every load still under way outdated: if load 1 is waiting when this
    // one starts as 2, load 1 finds 2 in the model and stops.
    runLoad(QPointer<RecentGardensEventsModel>(this), gardens, ++m_loadTicket);
}

// The dots come on top of the limit: "Rose garden" cut to 4 gives "Rose...", 7 characters, and
// "Roses" with limit 5 is returned whole. A negative limit means no cutting.
QString RecentGardensEventsModel::cutName(const QString &name, int limit)
{
    if (limit < 0 || name.size() <= limit)
        return name;
    return name.left(limit) + u"..."_qs;
}

// Null when the event names no plant or its plant is not cached. The pointer leads into m_plants,
// so use it at once and do not keep it across a change of that map.
const domain::Plant *RecentGardensEventsModel::plantOf(const domain::RecentGardenEvent &event) const
{
    if (!event.plantId)
        return nullptr;
    const auto found = m_plants.constFind(*event.plantId);
    return found == m_plants.constEnd() ? nullptr : &*found;
}

void RecentGardensEventsModel::openPlant(int row)
{
    if (row < 0 || row >= m_events.size())
        return;
    const domain::Plant *plant = plantOf(m_events[row]);
    if (!plant)
        return;
    if (m_sources.selectPlant)
        m_sources.selectPlant(*plant);
    // The details get every cached plant, not just those of the rows on show, in the order they
    // were first loaded.
    QVariantList plants;
    for (const qint64 id : m_plantOrder)
        plants.append(HomeViewModel::plantCardValues(*m_plants.constFind(id), false).value(u"plant"_qs));
    // The index is the plant's place in that same list: with cached ids 7, 3, 9, a row about plant
    // 3 opens at 1. This relies on the plant carrying the id it was loaded under.
    NavigationDestinations::activate(
        {{u"verb"_qs, u"plant"_qs},
         {u"route"_qs, u"DetailsRouteWithRouteView"_qs},
         {u"args"_qs, QVariantMap{{u"plants"_qs, plants},
                                  {u"currentPlantIndex"_qs, int(m_plantOrder.indexOf(plant->plantId()))},
                                  {u"scrollToComments"_qs, false}}}});
}

void RecentGardensEventsModel::openGarden(int row)
{
    if (row < 0 || row >= m_events.size())
        return;
    runOpenGarden(QPointer<RecentGardensEventsModel>(this), m_events[row].gardenId);
}

int RecentGardensEventsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_events.size());
}

QVariant RecentGardensEventsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size())
        return {};
    const domain::RecentGardenEvent &event = m_events[index.row()];
    const domain::Plant *plant = plantOf(event);
    // This is the statistics page's model, whose name differs by one letter; sharing its table
    // gives an event type the same icon and label in both places.
    const auto [iconKind, labelKey] = RecentGardenEventsModel::typeInfo(event.eventType);
    const domain::TextLookup texts = appTexts();
    // Without a text lookup the key itself is shown.
    const auto text = [&](const QString &key) { return texts ? texts(key, {}) : key; };
    // The fallback also covers a cached plant whose common name is empty.
    const QString plantName = plant && !plant->name_common().isEmpty() ? plant->name_common() : text(u"tUnknownPlant"_qs);
    switch (role) {
    case GardenNameRole:
        return event.gardenName;
    case GardenIdRole:
        return QVariant::fromValue(event.gardenId);
    case DateRole:
        return event.eventDate.toLocalTime();
    case EventTypeRole:
        return event.eventType;
    case LineRole:
        // Joins label and plant name as "<label>: <plant>". An event type without a label key
        // shows its raw name instead.
        return (labelKey.isEmpty() ? event.eventType : text(labelKey)) + u": "_qs + plantName;
    case IconKindRole:
        return iconKind;
    case HasPlantRole:
        return plant != nullptr;
    case PlantIdRole:
        // An event without a plant gives 0. The id can be set while HasPlantRole is false, namely
        // when the plant could not be read.
        return QVariant::fromValue(event.plantId.value_or(0));
    case ImageUrlRole:
        return plant ? plant->getPriorityImageUrl() : QString();
    case PlantNameRole:
        // Angle brackets mark a plant with spikes, as in "<Rose>". Without a plant this is empty,
        // whereas the line above still names it as unknown.
        return plant ? (plant->spikes() ? u"<"_qs + plantName + u">"_qs : plantName) : QString();
    case EvergreenRole:
        return plant && plant->evergreen();
    case HedgeRole:
        return plant && plant->hedge();
    case CountryCodeRole:
        return event.countryCode.toUpper();
    case PostalCodeRole:
        return event.postalCode;
    case NicknameRole:
        return event.gardenPlantNickname.value_or(QString());
    case NoteRole:
        return event.note.value_or(QString());
    default:
        return {};
    }
}

// These are the names delegates bind to. Some differ from their role: DateRole is "eventDate" and
// NicknameRole is "gpNick".
QHash<int, QByteArray> RecentGardensEventsModel::roleNames() const
{
    return {{GardenNameRole, "gardenName"},   {GardenIdRole, "gardenId"},       {DateRole, "eventDate"},
            {EventTypeRole, "eventType"},     {LineRole, "line"},               {IconKindRole, "iconKind"},
            {HasPlantRole, "hasPlant"},       {PlantIdRole, "plantId"},         {ImageUrlRole, "imageUrl"},
            {PlantNameRole, "plantName"},     {EvergreenRole, "evergreen"},     {HedgeRole, "hedge"},
            {CountryCodeRole, "countryCode"}, {PostalCodeRole, "postalCode"},   {NicknameRole, "gpNick"},
            {NoteRole, "note"}};
}

} // namespace hortana::presentation
