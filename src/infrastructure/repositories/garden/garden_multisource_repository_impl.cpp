// The garden repository's sync lifecycle: the auth listener, the full pull,
// the initial-sync signal and the three realtime followers.
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "domain/core/next_signal.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/mappers/garden/garden_mappers.h"
#include "infrastructure/mappers/garden/garden_plant_mappers.h"

#include <QCoroTimer>

#include <chrono>
#include <set>
#include <utility>

// Database jobs and their tasks are named locals: g++ 12 destroys the temporaries of a
// co_await expression twice.
namespace hortana::infrastructure {

using domain::logger;
using Json = nlohmann::ordered_json;

namespace {

const QString gardensTable = u"gardens"_qs;
const QString gardenPlantsTable = u"gardenPlants"_qs;
const QString groupLinksTable = u"groups_of_gardenplants"_qs;

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Link rows with both ids present; a missing order index is 0.
std::vector<db::GroupsOfGardenPlantsCompanion> linkCompanions(const Json &rows)
{
    std::vector<db::GroupsOfGardenPlantsCompanion> links;
    for (const Json &row : rows) {
        const auto plant = domain::readOptInt(row, "gardenplantid");
        const auto group = domain::readOptInt(row, "groupid");
        if (!plant || !group)
            continue;
        db::GroupsOfGardenPlantsCompanion link;
        link.gardenplantId = *plant;
        link.groupId = *group;
        link.orderIndex = domain::readOptInt(row, "orderindex").value_or(0);
        links.push_back(std::move(link));
    }
    return links;
}

// Ids of garden plants whose local state a cloud copy must not overwrite: changed on
// this device with their cloud write still queued, or removed here (queued, or sent in
// this run while a cloud read that still lists them may be under way).
std::set<qint64> locallyHeldPlantIds(db::DbSession &session, const db::GardenPlantsTable &table,
                                     const QSet<qint64> &removedHere)
{
    // The result joins three sources: ids removed in this run, rows still marked unsynced, and
    // removals waiting in the queue. A plant in several of them is entered once.
    std::set<qint64> ids(removedHere.cbegin(), removedHere.cend());
    db::SelectQuery query;
    query.where = u"\"is_synced\" = 0"_qs;
    for (const auto &row : session.select(table, query))
        ids.insert(row.id);
    // json_valid() keeps damaged payloads out, as json_extract() raises an error on malformed JSON
    // and would fail the whole transaction. The cast makes each id an integer, which
    // std::get<qint64> below relies on.
    const auto queued = session.query(
        u"SELECT CAST(json_extract(payload_json, '$.gardenPlantId') AS INTEGER) FROM pending_ops "
        u"WHERE op_type = 'removeGardenPlant' AND json_valid(payload_json)"_qs);
    for (const auto &row : queued) {
        // A payload without "gardenPlantId" extracts as NULL and is passed over.
        if (!db::isNull(row.at(0)))
            ids.insert(std::get<qint64>(row.at(0)));
    }
    return ids;
}

// With `held` = {4}, plants 3 and 4 come back as 3 alone. A plant whose id is absent or null
// cannot be matched and is kept.
std::vector<db::GardenPlantsCompanion> withoutHeld(std::vector<db::GardenPlantsCompanion> plants,
                                                   const std::set<qint64> &held)
{
    std::erase_if(plants, [&](const db::GardenPlantsCompanion &plant) {
        return plant.id.present() && !plant.id.isNull() && held.contains(plant.id.value());
    });
    return plants;
}

// Ids 3 and 8 give "in.(3,8)". An empty list would give "in.()", so follow() opens no plant stream
// without gardens.
QString inFilterText(const QList<qint64> &ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts << QString::number(id);
    return u"in.("_qs + texts.join(QLatin1Char(',')) + u")"_qs;
}

} // namespace

void InitialSyncSignal::complete()
{
    // One-shot: the flag is set before the signal goes out, so a receiver that calls complete()
    // again returns here and nothing is emitted twice.
    if (std::exchange(m_completed, true))
        return;
    Q_EMIT completed();
}

GardenMultisourceRepositoryImpl::GardenMultisourceRepositoryImpl(db::LocalDriftDatabase &database, CloudService &cloud,
                                                                 InternetCheck internet,
                                                                 UncaughtErrorHandler uncaughtErrors,
                                                                 UserIdSource userId, QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_cloud(cloud)
    , m_userId(std::move(userId))
    , m_internet(std::move(internet))
    , m_uncaughtErrors(std::move(uncaughtErrors))
{
    // The listener is in place before the session is looked at. Without a session the flag below
    // lets the listener accept a later InitialSession event. The task from startSync() is dropped
    // on purpose: a QCoro task starts at once and runs on without its handle.
    initAuthListener();
    if (m_cloud.auth().currentSession())
        startSync();
    else
        m_awaitsKeptSession = true;
}

GardenMultisourceRepositoryImpl::~GardenMultisourceRepositoryImpl()
{
    // First of all, so that no auth event can start a new pull while the object is being torn
    // down.
    QObject::disconnect(m_authSubscription);
    // The waiting pulls and writes end now, while the members they hold
    // guards of still live: a pull waiting for the write lock holds the sync
    // lock's guard.
    m_syncLock.close();
    // Closed after the sync lock: a pull resumed here returns through startSync(), whose guard
    // then finds the sync lock already closed and hands it to nobody.
    m_writeLock.close();
}

void GardenMultisourceRepositoryImpl::initAuthListener()
{
    // A repeated call replaces the earlier subscription, so one auth event is not handled twice.
    QObject::disconnect(m_authSubscription);
    m_authSubscription = m_cloud.auth().subscribe(this, [this](const AuthState &state) {
        if (state.event == AuthChangeEvent::SignedIn || state.event == AuthChangeEvent::InitialSession) {
            // The window is built while the start-up reads the kept session (from a keychain
            // that may take its time): a repository made before then pulls once it is there.
            const bool awaited = std::exchange(m_awaitsKeptSession, false);
            // SignedIn with a session starts a pull in any case. InitialSession does so only if
            // the constructor found no session; otherwise the constructor has already started one.
            // The flag is used up by the first of these events, even one that carries no session.
            if (state.session && (state.event == AuthChangeEvent::SignedIn || awaited))
                startSync();
        } else if (state.event == AuthChangeEvent::SignedOut)
            resetSyncState();
    });
}

void GardenMultisourceRepositoryImpl::resumeAfterOffline()
{
    // The flag is set by a pull that found no connection. It is cleared before the session check,
    // so a second call does not start another pull for the same gap.
    if (std::exchange(m_pullSkippedOffline, false) && m_cloud.auth().currentSession())
        startSync();
}

void GardenMultisourceRepositoryImpl::resetSyncState()
{
    // The followers stay subscribed; until the next pull they write nothing.
    m_initialSyncDone = false;
    // From here on initialSync() waits for the next pull instead of reporting the finished one.
    resetInitialSyncCompleter();
}

void GardenMultisourceRepositoryImpl::resetInitialSyncCompleter()
{
    m_initialSync = std::make_shared<InitialSyncSignal>();
}

// Ends the initial wait, also after a failed or skipped pull: completion means that callers need
// not wait any longer, not that cloud data arrived. Calling it again on a completed signal changes
// nothing.
void GardenMultisourceRepositoryImpl::finishInitialSync()
{
    if (!m_initialSync)
        m_initialSync = std::make_shared<InitialSyncSignal>();
    if (m_initialSync->isCompleted())
        return;
    // Set before the signal, because receivers may run inside the emission and should find the
    // followers' writes already enabled.
    m_initialSyncDone = true;
    m_initialSync->complete();
}

QCoro::Task<bool> GardenMultisourceRepositoryImpl::initialSync()
{
    // A caller may ask before any pull has made the signal, so whichever side comes first creates
    // it.
    if (!m_initialSync)
        m_initialSync = std::make_shared<InitialSyncSignal>();
    if (m_initialSync->isCompleted())
        co_return true;
    // A frame that owned the signal would wait, with all it holds, for good
    // once a sign-out replaced it or the app closed before the pull ended.
    // The wait ends with the signal's last holder instead. Past this point the
    // repository may be gone: nothing of it is touched.
    QCoro::Task<bool> waiting = domain::nextSignal(m_initialSync.get(), &InitialSyncSignal::completed);
    const bool completed = co_await std::move(waiting);
    co_return completed;
}

// Without a checker the device counts as online. A check that throws counts as offline, so the
// pull is skipped and left for resumeAfterOffline().
QCoro::Task<bool> GardenMultisourceRepositoryImpl::hasInternetAccess()
{
    if (!m_internet)
        co_return true;
    try {
        const bool online = co_await m_internet();
        co_return online;
    } catch (const std::exception &e) {
        logger.error(u"Error checking internet access: "_qs + errorText(e), errorText(e));
        co_return false;
    }
}

QCoro::Task<GardenMultisourceRepositoryImpl::PullOutcome> GardenMultisourceRepositoryImpl::startSync()
{
    // The repository can be destroyed during any wait below. This pointer lives in the coroutine
    // frame and tells afterwards whether members may still be used.
    const QPointer<GardenMultisourceRepositoryImpl> self = m_self;
    // One pull runs at a time; a second caller waits its turn and then runs a pull of its own. An
    // empty guard means the repository is closing.
    AsyncMutex::Guard guard = co_await m_syncLock.lock();
    if (!guard)
        co_return PullOutcome::failed;
    PullOutcome outcome = PullOutcome::failed;
    try {
        outcome = co_await pull();
    } catch (const std::exception &e) {
        // The mutex died with the repository. Unless the guard forgets it, the guard's destructor
        // would call unlock() on freed memory.
        if (!self) {
            guard.abandon();
            co_return PullOutcome::failed;
        }
        logger.error(u"⛔ Sync failed"_qs, errorText(e));
        // Callers of initialSync() would otherwise keep waiting for a pull that has already ended.
        // `outcome` still holds `failed`.
        finishInitialSync();
    }
    if (!self)
        guard.abandon();
    co_return outcome;
}

// Runs under the sync lock that startSync() holds. It reads gardens, plants and links from the
// cloud, replaces the local copies in one transaction, and then opens the followers. An exception
// leaves to startSync(), which logs it and ends the initial wait.
QCoro::Task<GardenMultisourceRepositoryImpl::PullOutcome> GardenMultisourceRepositoryImpl::pull()
{
    const QPointer<GardenMultisourceRepositoryImpl> self = m_self;
    const auto session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty()) {
        // A fresh signal is put in first, because finishInitialSync() returns early on a completed
        // one and would leave m_initialSyncDone unset.
        resetInitialSyncCompleter();
        finishInitialSync();
        co_return PullOutcome::noSession;
    }
    const QString userId = session->user.id;
    // Taken before the first wait. stopSync() raises m_syncEpoch, so if this pull began at 4 and a
    // stop makes it 5, the stoppedSince() checks after the waits end the pull.
    const quint64 epoch = m_syncEpoch;
    logger.debug(u"🔄 Starting sync for user "_qs + userId);
    const bool online = co_await hasInternetAccess();
    // Thrown rather than returned: startSync() catches it, sees that the repository is gone and
    // abandons its guard without logging.
    if (!self)
        throw std::runtime_error("the garden repository is gone");
    if (stoppedSince(epoch))
        co_return PullOutcome::stopped;
    // Assigned on both paths, so a pull that finds a connection also clears the mark of an earlier
    // skipped one.
    m_pullSkippedOffline = !online;
    if (!online) {
        finishInitialSync();
        co_return PullOutcome::offline;
    }

    // The cloud is read in full before the write lock is taken, so a slow network does not hold up
    // other local writes, and a failed request leaves the tables as they were.
    CloudQuery gardensQuery = CloudQuery::from(gardensTable).select(u"*"_qs).eq(u"user_id"_qs, userId);
    const Json gardens = co_await m_cloud.list(std::move(gardensQuery));
    QList<qint64> gardenIds;
    QList<FilterValue> idValues;
    std::vector<db::GardensCompanion> gardenRows;
    for (const Json &row : gardens) {
        gardenRows.push_back(GardenMapper::fromJson(row, userId));
        gardenIds << gardenRows.back().id.value();
        idValues << FilterValue(gardenIds.back());
    }
    logger.debug(u"Fetched %1 gardens from Supabase"_qs.arg(gardenIds.size()));

    Json plants = Json::array();
    // Without gardens there is nothing to put in the filter; the request is skipped and `plants`
    // stays an empty array.
    if (!gardenIds.isEmpty()) {
        CloudQuery plantsQuery = CloudQuery::from(gardenPlantsTable).select(u"*"_qs).in(u"garden_id"_qs, idValues);
        plants = co_await m_cloud.list(std::move(plantsQuery));
    }
    std::vector<db::GardenPlantsCompanion> plantRows;
    for (const Json &row : plants)
        plantRows.push_back(GardenPlantMapper::fromJson(row));
    logger.debug(u"Fetched %1 garden plants from Supabase"_qs.arg(plantRows.size()));

    CloudQuery linksQuery = CloudQuery::from(groupLinksTable).select(u"*"_qs);
    const Json links = co_await m_cloud.list(std::move(linksQuery));
    std::vector<db::GroupsOfGardenPlantsCompanion> linkRows = linkCompanions(links);
    // Counts the rows received. linkCompanions() drops those lacking an id, so fewer may be
    // stored.
    logger.debug(u"Received %1 group links from Supabase"_qs.arg(links.size()));
    if (!self)
        throw std::runtime_error("the garden repository is gone");

    {
        // Taken while the sync lock is held, always in this order. The enclosing block frees it
        // again before the pause and the followers below.
        AsyncMutex::Guard write = co_await m_writeLock.lock();
        if (!write)
            co_return PullOutcome::failed;
        // The answers came after a sign-out had cleared the tables: they are not this device's any more.
        if (stoppedSince(epoch))
            co_return PullOutcome::stopped;
        const db::GardensTable gardensTableRef = m_database.gardens();
        const db::GardenPlantsTable plantsTable = m_database.gardenPlants();
        const db::GroupsOfGardenPlantsTable linksTable = m_database.groupsOfGardenPlants();
        try {
            // The job owns copies or moved values of all it needs, including a snapshot of the
            // removed ids, so it never reaches into a repository that may vanish while it runs.
            auto job = [=, removedHere = *m_removedPlantIds, gardenRows = std::move(gardenRows), plantRows = std::move(plantRows),
                        linkRows = std::move(linkRows)](db::DbSession &s) {
                // Order matters: the held ids are collected first, then only synced plants are
                // deleted. Say plant 1 is synced, 2 is changed here, 3 is removed here, and the
                // cloud lists all three: 1 is deleted and inserted anew, 2 keeps its local state,
                // 3 stays away.
                const std::set<qint64> held = locallyHeldPlantIds(s, plantsTable, removedHere);
                s.deleteWhere(plantsTable, u"\"is_synced\" <> 0"_qs);
                // Gardens and links are replaced as a whole, so a local row that the cloud no
                // longer lists disappears. Being in one transaction, the deletes are undone if an
                // insert fails.
                s.deleteWhere(gardensTableRef);
                s.deleteWhere(linksTable);
                s.batchInsert(gardensTableRef, gardenRows, db::InsertMode::InsertOrReplace);
                s.batchInsert(plantsTable, withoutHeld(plantRows, held), db::InsertMode::InsertOrReplace);
                s.batchInsert(linksTable, linkRows, db::InsertMode::InsertOrReplace);
            };
            auto task = m_database.transaction(std::move(job));
            co_await std::move(task);
        } catch (...) {
            // The guard is settled before rethrowing, because unwinding runs its destructor, which
            // must not touch a mutex that is gone.
            if (!self)
                write.abandon();
            throw;
        }
        if (!self) {
            write.abandon();
            co_return PullOutcome::failed;
        }
    }
    logger.debug(u"✅ GroupsOfGardenPlants initial sync completed (%1)"_qs.arg(links.size()));

    // Both locks' owners may change state during the pause: the repository can go and a stop can
    // come in, hence the two checks that follow.
    co_await QCoro::sleepFor(std::chrono::milliseconds(initialSyncPauseMs));
    if (!self)
        throw std::runtime_error("the garden repository is gone");
    if (stoppedSince(epoch))
        co_return PullOutcome::stopped;
    // Called before follow() so that m_initialSyncDone is set when the new followers deliver their
    // first rows; the handlers drop rows while it is false.
    finishInitialSync();
    follow(userId, gardenIds);
    finishInitialSync();
    logger.debug(u"✅ Sync completed for user "_qs + userId);
    co_return PullOutcome::done;
}

void GardenMultisourceRepositoryImpl::follow(const QString &userId, const QList<qint64> &gardenIds)
{
    // Each old stream is destroyed before its successor is made, so two streams never feed the
    // same handler at once.
    m_gardensSubscription.reset();
    m_gardensSubscription = safeStream(m_cloud, gardensTable, {u"id"_qs}, {{u"user_id"_qs, userId.toStdString()}});
    connect(m_gardensSubscription.get(), &SafeStream::rowsChanged, this, [this, userId](const Json &rows) {
        // False between a reset and the end of the next pull. Rows arriving in that time are
        // dropped, not kept for later; the pull reads the full state itself.
        if (m_initialSyncDone)
            writeGardens(rows, userId);
    });

    m_gardenPlantsSubscription.reset();
    // The filter holds the garden ids known at this call, so plants of a garden added later are
    // followed only after follow() runs again. Without gardens the pointer stays null.
    if (!gardenIds.isEmpty()) {
        m_gardenPlantsSubscription = safeStream(m_cloud, gardenPlantsTable, {u"id"_qs},
                                                {{u"garden_id"_qs, inFilterText(gardenIds).toStdString()}});
        connect(m_gardenPlantsSubscription.get(), &SafeStream::rowsChanged, this, [this](const Json &rows) {
            if (m_initialSyncDone)
                writeGardenPlants(rows);
        });
    }

    // Unfiltered: the cloud's policies send only the user's own links.
    m_groupLinksSubscription.reset();
    // A link has no id of its own; the plant and group ids together form its key.
    m_groupLinksSubscription = safeStream(m_cloud, groupLinksTable, {u"gardenplantid"_qs, u"groupid"_qs});
    connect(m_groupLinksSubscription.get(), &SafeStream::rowsChanged, this, [this](const Json &rows) {
        if (m_initialSyncDone)
            writeGroupLinks(rows);
    });
}

void GardenMultisourceRepositoryImpl::reportUncaught(const QString &where, const std::exception &error)
{
    const QString text = where + u": "_qs + errorText(error);
    // With a handler the text goes to it alone; the log is the fallback.
    if (m_uncaughtErrors)
        m_uncaughtErrors(text, {});
    else
        logger.error(text, errorText(error));
}

// `rows` is taken by value because the signal's reference ends with the emission, while this
// coroutine goes on after it.
QCoro::Task<> GardenMultisourceRepositoryImpl::writeGardens(Json rows, QString userId)
{
    const QPointer<GardenMultisourceRepositoryImpl> self = m_self;
    logger.debug(u"Realtime gardens update %1"_qs.arg(rows.size()));
    std::vector<db::GardensCompanion> companions;
    try {
        // All rows are mapped before the lock is requested. One unreadable row discards the whole
        // batch, and nothing is written.
        for (const Json &row : rows)
            companions.push_back(RealtimeGardenMapper::fromRealtime(row, userId));
    } catch (const std::exception &e) {
        reportUncaught(u"gardens follower"_qs, e);
        co_return;
    }
    // Read before waiting for the lock, so that a stop during the wait makes this write give up
    // instead of refilling cleared tables.
    const quint64 epoch = m_syncEpoch;
    AsyncMutex::Guard write = co_await m_writeLock.lock();
    // The guard is tested first: when it is empty the repository is going away, and stoppedSince()
    // must not be reached.
    if (!write || stoppedSince(epoch))
        co_return;
    const db::GardensTable table = m_database.gardens();
    try {
        // Only adds or replaces. A garden missing from `rows` stays in the table until the next
        // pull replaces it.
        co_await m_database.batchInsert(table, std::move(companions), db::InsertMode::InsertOrReplace);
    } catch (const std::exception &e) {
        // With the repository gone there is no handler left to report to, and the guard must not
        // unlock a destroyed mutex.
        if (!self) {
            write.abandon();
            co_return;
        }
        reportUncaught(u"gardens follower"_qs, e);
    }
    if (!self)
        write.abandon();
}

QCoro::Task<> GardenMultisourceRepositoryImpl::writeGardenPlants(Json rows)
{
    const QPointer<GardenMultisourceRepositoryImpl> self = m_self;
    logger.debug(u"Realtime gardenPlants update %1"_qs.arg(rows.size()));
    std::vector<db::GardenPlantsCompanion> companions;
    try {
        for (const Json &row : rows)
            companions.push_back(RealtimeGardenPlantMapper::fromRealtime(row));
    } catch (const std::exception &e) {
        reportUncaught(u"garden plants follower"_qs, e);
        co_return;
    }
    // Same rule as in writeGardens(): the epoch belongs to the moment before the wait.
    const quint64 epoch = m_syncEpoch;
    AsyncMutex::Guard write = co_await m_writeLock.lock();
    if (!write || stoppedSince(epoch))
        co_return;
    const db::GardenPlantsTable table = m_database.gardenPlants();
    try {
        auto job = [table, companions = std::move(companions), removedHere = *m_removedPlantIds](db::DbSession &s) {
            // The held ids are read in the same transaction as the insert, so no local change can
            // slip in between. A cloud row for a plant with is_synced = 0 is left out, and the
            // local edit survives.
            s.batchInsert(table, withoutHeld(companions, locallyHeldPlantIds(s, table, removedHere)),
                          db::InsertMode::InsertOrReplace);
        };
        auto task = m_database.transaction(std::move(job));
        co_await std::move(task);
    } catch (const std::exception &e) {
        if (!self) {
            write.abandon();
            co_return;
        }
        reportUncaught(u"garden plants follower"_qs, e);
    }
    if (!self)
        write.abandon();
}

// Unlike the other two followers this one replaces the table, so `rows` has to be the complete set
// of links; an empty array leaves the table empty.
QCoro::Task<> GardenMultisourceRepositoryImpl::writeGroupLinks(Json rows)
{
    const QPointer<GardenMultisourceRepositoryImpl> self = m_self;
    logger.debug(u"💡 Received %1 group links from Supabase"_qs.arg(rows.size()));
    const quint64 epoch = m_syncEpoch;
    AsyncMutex::Guard write = co_await m_writeLock.lock();
    if (!write || stoppedSince(epoch))
        co_return;
    const db::GroupsOfGardenPlantsTable table = m_database.groupsOfGardenPlants();
    try {
        auto job = [table, links = linkCompanions(rows)](db::DbSession &s) {
            s.deleteWhere(table);
            s.batchInsert(table, links, db::InsertMode::InsertOrReplace);
        };
        // Delete and insert share a transaction, so a failed insert brings the old links back.
        // That failure is only logged.
        auto task = m_database.transaction(std::move(job));
        co_await std::move(task);
        logger.debug(u"✅ GroupsOfGardenPlants synced (%1)"_qs.arg(rows.size()));
    } catch (const std::exception &e) {
        if (!self) {
            write.abandon();
            co_return;
        }
        logger.error(u"⛔ Failed syncing group links"_qs, errorText(e));
    }
    if (!self)
        write.abandon();
}

// Waits for its turn at the sync lock and for the whole pull, then translates the outcome into a
// result for the caller.
QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::triggerManualSync()
{
    try {
        // Only a pull that reached the cloud counts as done.
        const PullOutcome outcome = co_await startSync();
        switch (outcome) {
        case PullOutcome::done:
            co_return domain::unit;
        case PullOutcome::offline:
            co_return domain::fail<domain::NoInternetFailure>();
        // A stop during the pull is answered like a missing session, as neither leaves a user to
        // sync for.
        case PullOutcome::noSession:
        case PullOutcome::stopped:
            co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"No signed-in user to sync"_qs));
        case PullOutcome::failed:
            // Leaves the switch for the general failure below. startSync() has already logged the
            // cause if an exception was behind it.
            break;
        }
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(u"Sync failed"_qs));
    } catch (const std::exception &e) {
        logger.error(u"❌ Manual sync failed"_qs, errorText(e));
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(errorText(e)));
    }
}

// Once the returned task finishes, no earlier write holds the lock, and pulls or follower writes
// begun before the stop give up at their epoch check. A caller that clears the tables should
// therefore await it first.
QCoro::Task<> GardenMultisourceRepositoryImpl::stopSync()
{
    const QPointer<GardenMultisourceRepositoryImpl> self = m_self;
    // Raised before the first wait: QCoro runs a task at once up to its first suspension, so the
    // stop takes effect during the call itself.
    ++m_syncEpoch;
    m_pullSkippedOffline = false;
    m_gardensSubscription.reset();
    m_gardenPlantsSubscription.reset();
    m_groupLinksSubscription.reset();
    resetSyncState();
    // A write that took the lock before the stop finishes first; those after it write nothing.
    AsyncMutex::Guard write = co_await m_writeLock.lock();
    // The guard may belong to a mutex destroyed during the wait; on an already empty guard this
    // does nothing.
    if (!self)
        write.abandon();
}

QCoro::Task<> GardenMultisourceRepositoryImpl::dispose()
{
    // Only the followers end here. Unlike stopSync(), this leaves the epoch and the initial-sync
    // signal alone and waits for no write.
    m_gardensSubscription.reset();
    m_gardenPlantsSubscription.reset();
    m_groupLinksSubscription.reset();
    co_return;
}

} // namespace hortana::infrastructure
