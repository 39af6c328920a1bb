// The garden repository's reads and writes of gardens and garden plants: the watched
// list, the local and cloud reads, the online-only garden writes and the offline-first ones.
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/json_decoders.h"
#include "domain/core/logger.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/dao_mappers.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/mappers/garden/garden_mappers.h"
#include "infrastructure/models/garden/garden_model.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/outbox/pending_operation.h"
#include "infrastructure/repositories/plant/plant_signed_url_helper.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <map>
#include <set>

// Database jobs and their tasks are named locals: g++ 12 destroys the temporaries of a
// co_await expression twice.
namespace hortana::infrastructure {

using db::DbSession;
using db::SqlValue;
using domain::Garden;
using domain::GardenPlant;
using domain::logger;
using Json = nlohmann::ordered_json;

namespace {

const QString gardensTable = u"gardens"_qs;
// The cloud spells this table differently from the local database, where getGardenPlantCount
// counts rows of garden_plants. The two names are not interchangeable.
const QString gardenPlantsTable = u"gardenPlants"_qs;

// Reads the bytes of what() as UTF-8, the same encoding toStdString gives the messages thrown
// here, so non-ASCII text survives the trip into the log.
QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// How the list columns of a local gardens row are read: the watched list and getGarden
// take the exact value names between the commas, getGardenLocal the tolerant decoder.
enum class ListReading { exactNames, tolerant };

// The list decoders of the domain extensions take a JSON array, so column texts are wrapped in one
// here. An empty list gives an empty array, not a JSON null.
Json textArray(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

// Pieces are kept exactly as written: "a, b" gives "a" and " b" with its leading space. A null
// column gives an empty list, but empty text gives one empty piece, since split keeps empty parts.
QStringList splitAtCommas(const std::optional<QString> &text)
{
    return text ? text->split(QLatin1Char(',')) : QStringList();
}

// The boundary text as an object; text that is not JSON of an object fails the read.
std::optional<Json> strictJsonObject(const std::optional<QString> &text, const char *column)
{
    // A null column simply means there is no data. Text that is present but empty goes on to the
    // parser, which rejects it, so it throws like any other malformed value.
    if (!text)
        return std::nullopt;
    Json decoded;
    try {
        decoded = Json::parse(text->toStdString());
    } catch (const Json::exception &error) {
        // The parser's own message does not say which column it was reading, so the column name is
        // put in front before the error goes on to the log.
        throw std::runtime_error(std::string(column) + " is not valid JSON: " + error.what());
    }
    if (!decoded.is_object())
        throw std::runtime_error(std::string(column) + " is not a JSON object");
    return decoded;
}

// Builds the model that toEntity turns into a garden. Only soil conditions, landscape type and geo
// data depend on the reading; the other columns are copied as they are. Exact reading throws on
// malformed geo data, so callers need a handler around it. The cover image is not copied, which is
// why updateGarden treats an empty cover as unchanged.
GardenModel modelFromLocalRow(const db::Garden &row, ListReading reading)
{
    GardenModel m;
    m.id = row.id;
    m.name = row.name;
    m.gardenType = row.gardenType;
    m.hardinessZone = row.hardinessZone;
    m.soilType = row.soilType;
    m.soilFertility = row.soilFertility;
    if (reading == ListReading::exactNames) {
        // A null column leaves the model's field at its default instead of assigning a decoded
        // empty list.
        if (row.soilConditions)
            m.soilConditions = domain::SoilConditionsExtension::listFromStringList(textArray(splitAtCommas(row.soilConditions)));
        if (row.landscapeType)
            m.landscapeType = domain::EcosystemExtension::listFromStringList(textArray(splitAtCommas(row.landscapeType)));
        m.geoData = strictJsonObject(row.geoData, "geo_data");
    } else {
        if (row.soilConditions)
            m.soilConditions =
                domain::SoilConditionsExtension::listFromStringList(textArray(domain::safeDecodeStringList(row.soilConditions)));
        if (row.landscapeType)
            m.landscapeType =
                domain::EcosystemExtension::listFromStringList(textArray(domain::safeDecodeStringList(row.landscapeType)));
        m.geoData = domain::safeJsonDecode(row.geoData);
    }
    m.isActive = row.isActive;
    m.location = row.location;
    m.size = row.size;
    m.phValue = row.phValue;
    m.winterStart0 = row.winterStart0;
    m.springStart1 = row.springStart1;
    m.summerStart4 = row.summerStart4;
    m.autumnStart7 = row.autumnStart7;
    m.creationDate = row.creationDate;
    m.isPublic = row.isPublic;
    m.publicVisibility = row.publicVisibility;
    m.postalCode = row.postalCode;
    m.countryCode = row.countryCode;
    m.showOwner = row.showOwner;
    m.tags = row.tags;
    m.publicDescription = row.publicDescription;
    m.unlockedAwards = row.unlockedAwards;
    return m;
}

// A garden plant of a local row; a failure value becomes an exception naming it.
GardenPlant plantOrThrow(const db::GardenPlant &row, domain::Plant plant, QList<qint64> groupIds)
{
    // Throwing lets the caller decide how much one bad row costs: readWatchedGardens catches it
    // per plant, while getGarden and getGardenLocal let it end the whole read.
    domain::Result<GardenPlant> result = db::gardenPlantFromDAO(row, std::move(plant), std::move(groupIds));
    if (!result)
        throw std::runtime_error(QStringLiteral("garden plant %1: %2")
                                     .arg(row.id)
                                     .arg(domain::failureName(result.error()))
                                     .toStdString());
    return *result;
}

// Builds the inside of an SQL IN list: 3 gives "?,?,?". A count of 0 gives empty text and so an IN
// list without entries, which is why the callers return or skip the query when they have no ids.
QString placeholders(std::size_t count)
{
    QStringList marks;
    for (std::size_t i = 0; i < count; ++i)
        marks << u"?"_qs;
    return marks.join(QLatin1Char(','));
}

// Loads all needed catalogue plants in one query instead of one per garden plant. An id without a
// local row is simply missing from the map, and the callers then skip the garden plants that refer
// to it.
std::map<qint64, domain::Plant> cataloguePlants(DbSession &session, const db::PlantsTable &table,
                                                 const std::set<qint64> &ids)
{
    std::map<qint64, domain::Plant> plants;
    if (ids.empty())
        return plants;
    std::vector<SqlValue> args(ids.begin(), ids.end());
    for (const db::PlantsRow &row : session.select(table, {u"id IN ("_qs + placeholders(ids.size()) + u")"_qs, args, {}, {}}))
        plants.emplace(row.id, db::plantFromDAO(row));
    return plants;
}

// One mapping run of the watched list. A row that cannot be read is left out and
// reported, so that it does not hold back every later list.
struct WatchedGardens
{
    QList<Garden> gardens;
    QStringList errors;
};

// Reads the list with three queries, for gardens, their plants and the catalogue plants those use,
// and joins them in memory through maps keyed by id. Ten garden plants that share two catalogue
// plants therefore cost one catalogue query with two ids.
WatchedGardens readWatchedGardens(DbSession &session, const db::GardensTable &gardens,
                                  const db::GardenPlantsTable &gardenPlants, const db::PlantsTable &catalogue,
                                  domain::GardenAccessScope scope, std::optional<qint64> gardenId, QString userId)
{
    WatchedGardens result;
    QStringList conditions;
    std::vector<SqlValue> args;
    // Conditions and arguments must grow in step, because the placeholders are filled by position.
    // Scope own with garden 12 gives "user_id = ? AND id = ?" with the user id first and 12
    // second. Other scopes add no user condition, so without a garden id every local garden is
    // selected.
    if (scope == domain::GardenAccessScope::own) {
        conditions << u"user_id = ?"_qs;
        args.emplace_back(userId);
    }
    if (gardenId) {
        conditions << u"id = ?"_qs;
        args.emplace_back(*gardenId);
    }
    const auto gardenRows = session.select(gardens, {conditions.join(u" AND "_qs), args, {}, {}});
    // Besides saving two queries, this keeps the IN list below from being built without entries.
    if (gardenRows.empty())
        return result;
    std::vector<SqlValue> gardenIds;
    for (const db::Garden &row : gardenRows)
        gardenIds.emplace_back(row.id);
    const auto plantRows = session.select(
        gardenPlants, {u"garden_id IN ("_qs + placeholders(gardenIds.size()) + u")"_qs, gardenIds, {}, {}});
    std::set<qint64> plantIds;
    for (const db::GardenPlant &row : plantRows)
        plantIds.insert(row.plantId);
    const std::map<qint64, domain::Plant> plants = cataloguePlants(session, catalogue, plantIds);

    std::map<qint64, QList<GardenPlant>> byGarden;
    for (const db::GardenPlant &row : plantRows) {
        const auto plant = plants.find(row.plantId);
        if (plant == plants.end())
            continue; // its catalogue plant is not on this device
        try {
            // Group ids are left empty here: the watched list does not read the group links, and
            // only getGarden fills them in.
            byGarden[row.gardenId].append(plantOrThrow(row, plant->second, {}));
        } catch (const std::exception &error) {
            result.errors << errorText(error);
        }
    }
    for (const db::Garden &row : gardenRows) {
        try {
            // The lookup in byGarden creates an empty list for a garden without readable plants,
            // so such a garden still appears in the result.
            result.gardens.append(modelFromLocalRow(row, ListReading::exactNames).toEntity(byGarden[row.id]));
        } catch (const std::exception &error) {
            result.errors << QStringLiteral("garden %1: %2").arg(row.id).arg(errorText(error));
        }
    }
    return result;
}

// The live garden list: waits for the initial sync, lets 50 ms of quiet pass and never
// emits the same list twice.
class WatchedGardenList final : public domain::GardenListWatch
{
public:
    static constexpr int quietMs = 50;

    // The list starts open when there is no signal to wait for or the signal has already fired.
    // Otherwise it stays closed, collects results without emitting them, and opens on the signal.
    explicit WatchedGardenList(std::shared_ptr<InitialSyncSignal> initialSync)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quietMs);
        QObject::connect(&m_quiet, &QTimer::timeout, this, [this] { emitPending(); });
        // The state has to be asked as well as the signal connected: the signal fires once, so a
        // list that only connected after that moment would stay closed for good. The check also
        // comes before the pointer is moved away below.
        m_open = !initialSync || initialSync->isCompleted();
        if (!m_open) {
            // Sharing ownership keeps the signal object alive for as long as this list may still
            // be waiting on it.
            m_initialSync = std::move(initialSync);
            QObject::connect(m_initialSync.get(), &InitialSyncSignal::completed, this, [this] {
                // A result that arrived while the list was closed is sent after the usual quiet
                // time. If none has arrived yet, the timer stays idle and the next deliver starts
                // it.
                m_open = true;
                if (m_pending)
                    m_quiet.start();
            });
        }
    }

    // The query is handed over after construction because its callback needs the address of a
    // finished list. The list owns it from then on, so dropping the list also drops the query.
    void setQuery(std::unique_ptr<db::WatchedQuery<WatchedGardens>> query) { m_query = std::move(query); }

    // Takes each new result of the watched query. Only the newest list is kept, and starting a
    // running timer restarts it, so a burst becomes one signal: results at 0, 30 and 60 ms lead to
    // a single emission at about 110 ms, carrying the third list.
    void deliver(const WatchedGardens &result)
    {
        for (const QString &error : result.errors)
            logger.error(u"🔥 Error watching gardens:"_qs, error);
        // Stored even while the list is closed, so the opening handler in the constructor finds
        // the latest state waiting.
        m_pending = result.gardens;
        if (m_open)
            m_quiet.start();
    }

private:
    void emitPending()
    {
        if (!m_pending)
            return;
        // Moving the list out leaves the optional still engaged, so it has to be reset explicitly;
        // otherwise the next timeout would take the moved-from list for a new result.
        QList<Garden> list = std::move(*m_pending);
        m_pending.reset();
        // Nothing has been sent before the first emission, so the first list goes out even when it
        // is empty. That tells the listener that loading has ended with no gardens.
        if (m_last && *m_last == list)
            return;
        // Remembered before the signal goes out, so that a slot which leads back into this method
        // is already compared with the list being sent.
        m_last = list;
        Q_EMIT gardensChanged(list);
    }

    std::shared_ptr<InitialSyncSignal> m_initialSync;
    std::unique_ptr<db::WatchedQuery<WatchedGardens>> m_query;
    QTimer m_quiet;
    // False while the initial sync is awaited. It only ever changes from closed to open.
    bool m_open = false;
    // The latest result not yet emitted. Unset means nothing is waiting, which is different from a
    // waiting list that is empty.
    std::optional<QList<Garden>> m_pending;
    // The list last emitted, kept to drop repeats: a table change that leaves the mapped gardens
    // equal produces no signal.
    std::optional<QList<Garden>> m_last;
};

} // namespace

// Replaces the queue and the online status together and rebuilds the plant writer on them. A null
// outbox leaves no writer: the garden plant writes then return a failure, and removeGarden fails
// once it has to queue.
void GardenMultisourceRepositoryImpl::setOutbox(std::shared_ptr<OutboxRepository> outbox, OnlineStatus online)
{
    m_outbox = std::move(outbox);
    m_online = std::move(online);
    // The writer was built on the outbox it was given, so it cannot be kept across a change. The
    // new one receives the same set of removed plant ids and so still knows about earlier
    // removals.
    m_plantWrites.reset();
    if (m_outbox)
        m_plantWrites = std::make_unique<GardenPlantWrites>(m_database, m_cloud, *m_outbox, m_online, m_removedPlantIds);
}

// Prefers the user state and falls back to the cloud session when the source is not set or returns
// an empty id. With neither, the result is an empty string, not an error.
QString GardenMultisourceRepositoryImpl::currentUserId() const
{
    if (m_userId) {
        const QString id = m_userId();
        if (!id.isEmpty())
            return id;
    }
    const auto session = m_cloud.auth().currentSession();
    return session ? session->user.id : QString();
}

// Returns a list the caller owns and connects to. The user id and scope are fixed at the moment of
// the call, so a list opened for one user does not follow a later sign-in; it has to be opened
// anew.
std::unique_ptr<domain::GardenListWatch> GardenMultisourceRepositoryImpl::watchAllGardens(
    domain::GardenAccessScope scope, std::optional<qint64> specificGardenId)
{
    // Only the cloud session counts here, not the user state that currentUserId asks first.
    // Without a session the caller still gets a list that reports once, empty, so it need not
    // treat signed-out users separately.
    const auto session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty()) {
        auto empty = std::make_unique<domain::GardenListWatch>();
        QPointer<domain::GardenListWatch> watch(empty.get());
        // After the caller has connected to it.
        QTimer::singleShot(0, empty.get(), [watch] {
            if (watch)
                Q_EMIT watch->gardensChanged({});
        });
        return empty;
    }
    const QString userId = session->user.id;
    logger.debug(u"🔐 Using Supabase userId: "_qs + userId);
    logger.debug(u"Watching gardens with scope="_qs + domain::gardenAccessScopeText(scope));
    // The signal is created on first need and kept by the repository, so that lists opened before
    // the sync has ended all wait on the same object.
    if (!m_initialSync)
        m_initialSync = std::make_shared<InitialSyncSignal>();
    // Once the initial sync is done the list gets no signal at all and opens at once.
    auto list = std::make_unique<WatchedGardenList>(m_initialSyncDone ? nullptr : m_initialSync);
    // A plain pointer is enough for the callback: the query that calls it is owned by the very
    // list it points to.
    WatchedGardenList *listener = list.get();
    // The query runs again long after this call has returned, so table handles, scope and ids are
    // captured by value. Nothing in the mapping job refers to the repository itself.
    const db::GardensTable gardens = m_database.gardens();
    const db::GardenPlantsTable gardenPlants = m_database.gardenPlants();
    const db::PlantsTable catalogue = m_database.plants();
    // A change to any of these three tables reruns the mapping. The catalogue belongs among them
    // because a garden plant is skipped until its catalogue row exists, and must show up once that
    // row arrives.
    list->setQuery(m_database.watch<WatchedGardens>(
        {gardens.actualTableName(), gardenPlants.actualTableName(), catalogue.actualTableName()},
        [=](DbSession &session) {
            return readWatchedGardens(session, gardens, gardenPlants, catalogue, scope, specificGardenId, userId);
        },
        [listener](const WatchedGardens &result) { listener->deliver(result); }));
    return list;
}

// Reads one garden with plants and group links from the local tables. Unlike the watched list, it
// is all or nothing: one plant that cannot be mapped fails the call, while a plant without a
// catalogue row is still just left out.
QCoro::Task<domain::Result<Garden>> GardenMultisourceRepositoryImpl::getGarden(qint64 gardenId)
{
    try {
        const db::GardensTable gardens = m_database.gardens();
        const db::GardenPlantsTable gardenPlants = m_database.gardenPlants();
        const db::PlantsTable catalogue = m_database.plants();
        const db::GroupsOfGardenPlantsTable links = m_database.groupsOfGardenPlants();
        auto job = [=](DbSession &session) -> Garden {
            const auto garden = session.getSingleOrNull(gardens, {u"id = ?"_qs, {SqlValue{gardenId}}, {}, {}});
            // A missing garden takes the same path as an unreadable one, so the caller gets
            // UnexpectedFailure for both and only the log tells them apart. getGardenLocal returns
            // a separate message for this case.
            if (!garden)
                throw std::runtime_error("no local garden " + std::to_string(gardenId));
            const auto rows = session.select(gardenPlants, {u"garden_id = ?"_qs, {SqlValue{gardenId}}, {}, {}});
            std::set<qint64> plantIds;
            std::vector<SqlValue> gardenPlantIds;
            for (const db::GardenPlant &row : rows) {
                plantIds.insert(row.plantId);
                gardenPlantIds.emplace_back(row.id);
            }
            const auto plants = cataloguePlants(session, catalogue, plantIds);
            std::map<qint64, QList<qint64>> groupsOf;
            // A garden without plants has no links to look for, and the IN list would have no
            // entries.
            if (!gardenPlantIds.empty()) {
                for (const auto &link : session.select(
                         links, {u"gardenplant_id IN ("_qs + placeholders(gardenPlantIds.size()) + u")"_qs,
                                 gardenPlantIds, {}, {}}))
                    groupsOf[link.gardenplantId].append(link.groupId);
            }
            QList<GardenPlant> result;
            // The row is copied because its status may be rewritten below before mapping.
            for (db::GardenPlant row : rows) {
                const auto plant = plants.find(row.plantId);
                if (plant == plants.end())
                    continue;
                // An unknown status reads as planted here; layer and geo data stay strict.
                if (!domain::PlantStatusExtension::find(row.plantStatus))
                    row.plantStatus = domain::PlantStatusExtension::name(domain::PlantStatus::planted);
                // Called only for its exception; the decoded object is thrown away. Malformed geo
                // data of a plant thus fails the read, while a null column passes.
                strictJsonObject(row.geoData, "geo_data");
                // A plant without links gets an empty group list, which the map lookup creates on
                // the spot.
                result.append(plantOrThrow(row, plant->second, groupsOf[row.id]));
            }
            return modelFromLocalRow(*garden, ListReading::exactNames).toEntity(result);
        };
        auto task = m_database.run(std::move(job));
        Garden garden = co_await std::move(task);
        co_return garden;
    } catch (const std::exception &error) {
        logger.error(u"⛔ Error getting garden %1"_qs.arg(gardenId), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

// The forgiving local read: list columns and geo data go through the tolerant decoders, and the
// plants carry no group ids. The garden and its plants are read in two separate database steps.
QCoro::Task<domain::Result<Garden>> GardenMultisourceRepositoryImpl::getGardenLocal(qint64 gardenId)
{
    try {
        auto read = m_database.gardenDao().getGardenById(gardenId);
        const std::optional<db::Garden> garden = co_await std::move(read);
        if (!garden)
            co_return domain::fail(
                std::make_shared<const domain::UnexpectedWithMessageFailure>(u"Garden not found locally: %1"_qs.arg(gardenId)));
        const db::GardenPlantsTable gardenPlants = m_database.gardenPlants();
        const db::PlantsTable catalogue = m_database.plants();
        auto job = [=](DbSession &session) {
            QList<GardenPlant> result;
            for (db::GardenPlant row : session.select(gardenPlants, {u"garden_id = ?"_qs, {SqlValue{gardenId}}, {}, {}})) {
                // The catalogue is asked once per garden plant here, unlike the single query of
                // cataloguePlants.
                const auto plant = session.getSingleOrNull(catalogue, {u"id = ?"_qs, {SqlValue{row.plantId}}, {}, {}});
                if (!plant)
                    continue;
                // Unreadable geo data is dropped; an unknown layer or status fails the read.
                if (!domain::safeJsonDecode(row.geoData))
                    row.geoData = std::nullopt;
                result.append(plantOrThrow(row, db::plantFromDAO(*plant), {}));
            }
            return result;
        };
        auto task = m_database.run(std::move(job));
        const QList<GardenPlant> plants = co_await std::move(task);
        Garden result = modelFromLocalRow(*garden, ListReading::tolerant).toEntity(plants);
        co_return result;
    } catch (const std::exception &error) {
        logger.error(u"❌ getGardenLocal failed"_qs, errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

// Reads the garden straight from the cloud and writes nothing to the local tables. There is no
// internet check beforehand: a failed request ends in the handler, whose failure carries the error
// text instead of a log entry.
QCoro::Task<domain::Result<Garden>> GardenMultisourceRepositoryImpl::getGardenRemote(qint64 gardenId)
{
    try {
        CloudQuery gardenQuery = CloudQuery::from(gardensTable).select(u"*"_qs).eq(u"id"_qs, gardenId).maybeSingle();
        const std::optional<Json> row = co_await m_cloud.maybeSingle(std::move(gardenQuery));
        // Both an absent answer and a JSON null count as not found.
        if (!row || row->is_null())
            co_return domain::fail(std::make_shared<const domain::UnexpectedWithMessageFailure>(
                u"Garden not found in remote: %1"_qs.arg(gardenId)));
        CloudQuery plantsQuery = CloudQuery::from(gardenPlantsTable).select(u"*"_qs).eq(u"garden_id"_qs, gardenId);
        const Json plantRows = co_await m_cloud.list(std::move(plantsQuery));
        QList<FilterValue> plantIds;
        std::set<qint64> seen;
        for (const Json &plantRow : plantRows) {
            if (const auto id = domain::readOptNumber(plantRow, "plant_id")) {
                // The id is read as a number and cut to a whole one, so 12.0 becomes 12. The
                // lookup further down converts the same way, otherwise its keys would not match.
                const auto whole = static_cast<qint64>(id->toDouble());
                // Each id is requested once and in order of first appearance: 5, 9, 5 becomes 5,
                // 9.
                if (seen.insert(whole).second)
                    plantIds << FilterValue(whole);
            }
        }
        std::map<qint64, domain::Plant> plants;
        if (!plantIds.isEmpty()) {
            CloudQuery catalogueQuery = CloudQuery::from(u"plants"_qs).select(u"*"_qs).in(u"id"_qs, plantIds);
            Json catalogueRows = co_await m_cloud.list(std::move(catalogueQuery));
            // Nothing is returned here, so the image columns can only change within catalogueRows
            // itself. It therefore has to finish before the rows are decoded into plants.
            co_await signUrlMiddleWare(m_cloud, catalogueRows, plantImageColumns(), plantImagePath);
            for (const Json &plantRow : catalogueRows)
                plants.emplace(domain::readInt(plantRow, "id"), domain::Plant::fromMap(plantRow));
        }
        QList<GardenPlant> gardenPlants;
        for (const Json &plantRow : plantRows) {
            // Stays unset when the row has no plant id or the catalogue did not return that plant.
            // The garden plant is still decoded and kept, whereas the local reads leave such a row
            // out.
            std::optional<domain::Plant> plant;
            if (const auto id = domain::readOptNumber(plantRow, "plant_id")) {
                const auto found = plants.find(static_cast<qint64>(id->toDouble()));
                if (found != plants.end())
                    plant = found->second;
            }
            gardenPlants.append(domain::GardenPlantWithPlant::fromMap(plantRow, plant));
        }
        Garden garden = Garden::fromMap(*row, gardenPlants);
        co_return garden;
    } catch (const std::exception &error) {
        co_return domain::fail(std::make_shared<const domain::UnexpectedWithMessageFailure>(errorText(error)));
    }
}

// Built on getGarden, so a garden that cannot be read, even because of one of its plants, gives no
// geo data either. A garden that merely has none returns nothing without a log entry; malformed
// data is logged.
QCoro::Task<std::optional<domain::GardenGeoData>> GardenMultisourceRepositoryImpl::getGardenGeoDataById(qint64 gardenId)
{
    const domain::Result<Garden> garden = co_await getGarden(gardenId);
    if (!garden) {
        logger.error(u"Failed to get garden %1: %2"_qs.arg(gardenId).arg(domain::failureName(garden.error())));
        co_return std::nullopt;
    }
    const auto &geoData = garden->fields().geoData;
    if (!geoData)
        co_return std::nullopt;
    try {
        co_return domain::GardenGeoData::fromJson(*geoData);
    } catch (const std::exception &error) {
        logger.error(u"Failed to get garden %1: %2"_qs.arg(gardenId).arg(errorText(error)));
        co_return std::nullopt;
    }
}

// Works in two phases with different rules. Until the cloud has accepted the garden, any error
// fails the call and nothing is stored locally. After that, the row the cloud returned is decoded
// and copied into the local table, and a failed copy no longer fails the call.
QCoro::Task<domain::Result<Garden>> GardenMultisourceRepositoryImpl::createGarden(Garden garden)
{
    if (!co_await hasInternetAccess())
        co_return domain::fail<domain::NoInternetFailure>();
    const QString userId = currentUserId();
    Json stored;
    try {
        Json map = GardenModel::fromEntity(garden).toMap();
        // The owner is set from the signed-in user, whatever the passed garden says.
        map["user_id"] = userId.toStdString();
        stored = co_await m_cloud.single(CloudQuery::from(gardensTable).insert(map).select());
    } catch (const std::exception &error) {
        logger.error(u"Error creating garden: %1, "_qs.arg(errorText(error)), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
    std::optional<Garden> created;
    try {
        // Set before the local insert, so the handler below can tell an answer that could not be
        // decoded from an insert that failed. A new garden starts without plants.
        created = GardenModel::fromMap(stored).toEntity({});
        db::GardensCompanion row = GardenMapper::fromJson(stored, userId);
        // A size that is missing or null in the cloud row is stored locally as 0.
        if (!domain::presentValue(stored, "size"))
            row.size = qint64{0};
        // Local activity time comes from this device's clock, and the cover, likes and views are
        // marked absent instead of taking the values of the cloud row.
        row.lastActivityAt = QDateTime::currentDateTime();
        row.coverImageUrl = db::Slot<QString>::absent();
        row.likesCount = db::Slot<qint64>::absent();
        row.viewsCount = db::Slot<qint64>::absent();
        const db::GardensTable table = m_database.gardens();
        auto job = [table, row](DbSession &session) { session.insert(table, row); };
        auto task = m_database.run(std::move(job));
        co_await std::move(task);
    } catch (const std::exception &error) {
        // The cloud holds the garden: failing now would make a retry create it twice.
        // The realtime refetch or the next pull brings the local copy.
        logger.error(u"Error creating garden: %1, "_qs.arg(errorText(error)), errorText(error));
        // Only reached without a garden when the cloud's answer itself could not be decoded, as
        // there is then nothing to return.
        if (!created)
            co_return domain::fail<domain::UnexpectedFailure>();
    }
    co_return *created;
}

// Sends the change to the cloud first and then writes the returned row locally. It needs both a
// connection and an id. Unlike createGarden, a failed local write fails the call, and a repeat
// addresses the same row by id instead of adding another.
QCoro::Task<domain::Result<Garden>> GardenMultisourceRepositoryImpl::updateGarden(Garden garden)
{
    if (!co_await hasInternetAccess())
        co_return domain::fail<domain::NoInternetFailure>();
    if (!garden.id())
        co_return domain::fail<domain::EmptyDataFailure>();
    const qint64 id = *garden.id();
    const QString userId = currentUserId();
    try {
        Json map = GardenModel::fromEntity(garden).toMap();
        // The id selects the row in the filter below and is not itself a value to change.
        map.erase("id");
        // Local reads carry no cover image: an empty one keeps the stored cover.
        const auto &cover = garden.fields().coverImageUrl;
        if (!cover || cover->isEmpty())
            map.erase("cover_image_url");
        map["user_id"] = userId.toStdString();
        // Filtering by id and owner together keeps the update from touching a garden that belongs
        // to someone else.
        CloudQuery query =
            CloudQuery::from(gardensTable).update(map).eq(u"id"_qs, id).eq(u"user_id"_qs, userId).select();
        const Json row = co_await m_cloud.single(std::move(query));
        // The returned row holds only the garden itself, so the plants are carried over from the
        // garden that was passed in.
        Garden updated = GardenModel::fromMap(row).toEntity(garden.gardenPlants());
        db::GardensCompanion local = GardenMapper::fromJson(row, userId);
        // Identity and owner of the local row stay as they are; the row is found by id in the job
        // below.
        local.id = db::Slot<qint64>::absent();
        local.userId = db::Slot<QString>::absent();
        local.coverImageUrl = db::Slot<QString>::absent();
        local.likesCount = db::Slot<qint64>::absent();
        local.viewsCount = db::Slot<qint64>::absent();
        local.lastActivityAt = QDateTime::currentDateTime();
        const db::GardensTable table = m_database.gardens();
        auto job = [table, local, id](DbSession &session) { session.update(table, local, u"id = ?"_qs, {SqlValue{id}}); };
        auto task = m_database.run(std::move(job));
        co_await std::move(task);
        co_return updated;
    } catch (const std::exception &error) {
        logger.error(u"⛔ Error updating garden: %1, "_qs.arg(errorText(error)), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

// Throws when there is no outbox, so that removeGarden reports a failure instead of a success
// whose cloud part would never happen.
QCoro::Task<> GardenMultisourceRepositoryImpl::queueGardenRemoval(qint64 gardenId)
{
    if (!m_outbox)
        throw std::runtime_error("No outbox to queue the garden removal in");
    auto enqueue = m_outbox->enqueue(std::make_shared<PendingRemoveGardenOperation>(gardenId));
    co_await std::move(enqueue);
}

// Removes the local rows first, then tries the cloud when online, and otherwise leaves the cloud
// part to the outbox. Success therefore means the garden is gone locally and its cloud removal is
// either done or queued.
QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::removeGarden(qint64 gardenId)
{
    // Read before the first suspension, so a sign-out during the local delete does not change
    // whose garden the cloud is asked to remove.
    const QString userId = currentUserId();
    try {
        const db::GardensTable gardens = m_database.gardens();
        const db::GardenPlantsTable gardenPlants = m_database.gardenPlants();
        // One transaction, so a failure never leaves a garden without its plants or plants without
        // their garden. The plants go first because they refer to the garden.
        auto job = [=](DbSession &session) {
            session.deleteWhere(gardenPlants, u"garden_id = ?"_qs, {SqlValue{gardenId}});
            session.deleteWhere(gardens, u"id = ?"_qs, {SqlValue{gardenId}});
        };
        auto task = m_database.transaction(std::move(job));
        co_await std::move(task);
        // Stays true unless both cloud deletes succeed. If the plants are deleted but the garden
        // is not, the whole removal is queued and starts again from the plants.
        bool queue = true;
        if (isOnlineNow()) {
            try {
                co_await m_cloud.execute(CloudQuery::from(gardenPlantsTable).remove().eq(u"garden_id"_qs, gardenId));
                co_await m_cloud.execute(
                    CloudQuery::from(gardensTable).remove().eq(u"id"_qs, gardenId).eq(u"user_id"_qs, userId));
                queue = false;
            } catch (const CloudSocketError &) {
            } catch (const std::exception &error) {
                // A lost connection is an expected case and is queued silently; other errors are
                // logged before the removal is queued too.
                logger.error(u"Remote garden delete failed, queuing"_qs, errorText(error));
            }
        }
        // Queuing happens here because C++ does not allow co_await inside a catch handler, so the
        // handlers can only leave the flag standing.
        if (queue)
            co_await queueGardenRemoval(gardenId);
        co_return domain::unit;
    } catch (const std::exception &error) {
        logger.error(u"Error removing garden: %1, "_qs.arg(errorText(error)), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

// A best-effort push whose outcome nobody sees: offline it returns at once, and errors end inside
// it. The arguments are taken by value because the caller does not wait, so they must live in the
// coroutine itself.
QCoro::Task<> GardenMultisourceRepositoryImpl::pushUnlockedAwards(qint64 gardenId, QString userId, QStringList awards)
{
    if (!isOnlineNow())
        co_return;
    try {
        Json update = Json::object();
        update["unlocked_awards"] = domain::toJson(awards);
        co_await m_cloud.execute(
            CloudQuery::from(gardensTable).update(update).eq(u"id"_qs, gardenId).eq(u"user_id"_qs, userId));
    } catch (const std::exception &) {
        // The next award or garden update while online sends the list again.
    }
}

// The local write alone decides the result. The given list replaces the stored one instead of
// being merged into it, so callers must pass every award, old ones included.
QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::updateGardenUnlockedAwards(qint64 gardenId,
                                                                                           QStringList awards)
{
    try {
        // Only the awards and the activity time are set, so the update names nothing else of the
        // garden.
        db::GardensCompanion update;
        update.unlockedAwards = awards;
        update.lastActivityAt = QDateTime::currentDateTime();
        const db::GardensTable table = m_database.gardens();
        auto job = [table, update, gardenId](DbSession &session) {
            session.update(table, update, u"id = ?"_qs, {SqlValue{gardenId}});
        };
        auto task = m_database.run(std::move(job));
        co_await std::move(task);
    } catch (const std::exception &error) {
        logger.error(u"❌ Error updating unlocked awards for garden %1: %2, "_qs.arg(gardenId).arg(errorText(error)),
                     errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
    // Deliberately not awaited: the caller gets its answer without waiting for the network.
    pushUnlockedAwards(gardenId, currentUserId(), awards);
    co_return domain::unit;
}

// Counts the rows of the local table without a user condition, so it covers all gardens stored on
// the device, not just those of scope own.
QCoro::Task<domain::Result<int>> GardenMultisourceRepositoryImpl::getGardenCount()
{
    try {
        auto job = [](DbSession &session) {
            const auto rows = session.query(u"SELECT COUNT(*) FROM gardens"_qs);
            // COUNT gives one row with one number. The checks for no row and for null come first
            // because reading a null as an integer would throw.
            return rows.empty() || db::isNull(rows.front().at(0)) ? 0 : int(std::get<qint64>(rows.front().at(0)));
        };
        auto task = m_database.run(std::move(job));
        const int count = co_await std::move(task);
        co_return count;
    } catch (const std::exception &error) {
        logger.error(u"Error counting gardens"_qs, errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

// Counts local rows directly, including garden plants whose catalogue plant is not on the device.
// The number can therefore be higher than the length of the plant list from getGarden.
QCoro::Task<domain::Result<int>> GardenMultisourceRepositoryImpl::getGardenPlantCount(qint64 gardenId)
{
    try {
        auto job = [gardenId](DbSession &session) {
            const auto rows =
                session.query(u"SELECT COUNT(*) FROM garden_plants WHERE garden_id = ?"_qs, {SqlValue{gardenId}});
            return rows.empty() || db::isNull(rows.front().at(0)) ? 0 : int(std::get<qint64>(rows.front().at(0)));
        };
        auto task = m_database.run(std::move(job));
        const int count = co_await std::move(task);
        co_return count;
    } catch (const std::exception &error) {
        logger.error(u"Error counting garden plants"_qs, errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

QCoro::Task<domain::Result<GardenPlant>> GardenMultisourceRepositoryImpl::addGardenPlant(GardenPlant plant)
{
    // The writer exists only after setOutbox was given an outbox. Before that, this method and the
    // other plant writes below answer with a failure value, so callers need no exception handling
    // for it.
    if (!m_plantWrites)
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No outbox for garden plant writes"_qs));
    co_return co_await m_plantWrites->addGardenPlant(std::move(plant));
}

// Uses the same writer method as addGardenPlant, but passes along the client key of the add being
// replayed instead of leaving it out.
QCoro::Task<domain::Result<GardenPlant>> GardenMultisourceRepositoryImpl::replayGardenPlantAdd(GardenPlant plant,
                                                                                             QString clientKey)
{
    if (!m_plantWrites)
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No outbox for garden plant writes"_qs));
    co_return co_await m_plantWrites->addGardenPlant(std::move(plant), std::move(clientKey));
}

QCoro::Task<domain::Result<QList<GardenPlant>>> GardenMultisourceRepositoryImpl::addGardenPlants(QList<GardenPlant> plants)
{
    if (!m_plantWrites)
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No outbox for garden plant writes"_qs));
    co_return co_await m_plantWrites->addGardenPlants(std::move(plants));
}

// Each plant travels paired with its own client key, so the batch keeps the link between a plant
// and its key whatever its size.
QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::replayGardenPlantAdds(
    QList<std::pair<GardenPlant, QString>> adds)
{
    if (!m_plantWrites)
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No outbox for garden plant writes"_qs));
    co_return co_await m_plantWrites->replayGardenPlantAdds(std::move(adds));
}

QCoro::Task<domain::Result<GardenPlant>> GardenMultisourceRepositoryImpl::editGardenPlant(GardenPlant plant)
{
    if (!m_plantWrites)
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No outbox for garden plant writes"_qs));
    co_return co_await m_plantWrites->editGardenPlant(std::move(plant));
}

QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::removeGardenPlant(qint64 gardenPlantId)
{
    if (!m_plantWrites)
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No outbox for garden plant writes"_qs));
    co_return co_await m_plantWrites->removeGardenPlant(gardenPlantId);
}

QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::removeGardenPlants(QList<qint64> gardenPlantIds)
{
    if (!m_plantWrites)
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No outbox for garden plant writes"_qs));
    co_return co_await m_plantWrites->removeGardenPlants(std::move(gardenPlantIds));
}

// Without an outbox there is no writer to read through, so the answer is an empty optional. The
// return type has no room for a failure, so a caller cannot tell the two apart.
QCoro::Task<std::optional<GardenPlant>> GardenMultisourceRepositoryImpl::readGardenPlantLocal(qint64 gardenPlantId)
{
    if (!m_plantWrites)
        co_return std::nullopt;
    co_return co_await m_plantWrites->readGardenPlantLocal(gardenPlantId);
}

} // namespace hortana::infrastructure
