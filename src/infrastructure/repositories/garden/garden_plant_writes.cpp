// Adding, editing and removing garden plants offline first, with the id swap after a cloud insert.
// They need the garden-plant row model; a build without it has no such writes.
#if __has_include("infrastructure/models/garden/garden_plant_model.h")

#include "infrastructure/models/garden/garden_plant_model.h"
#include "infrastructure/repositories/garden/garden_plant_writes.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/db/dao_mappers.h"
#include "infrastructure/repositories/outbox/pending_operation.h"

#include <QUuid>

// Database jobs and their tasks are named locals: g++ 12 destroys the temporaries of a
// co_await expression twice.
namespace hortana::infrastructure {

using db::DbSession;
using db::SqlValue;
using domain::GardenPlant;
using domain::logger;

namespace {

// The table's name in the cloud; the SQL run on the local database calls its counterpart
// garden_plants.
const QString gardenPlantsTable = QStringLiteral("gardenPlants");
const QString notFoundRemotely =
    QStringLiteral("Garden plant not found remotely — possibly not yet synced or deleted elsewhere.");

// A missing number stays missing and does not turn into 0, so an unmeasured height remains
// distinct from a height of zero.
std::optional<double> real(const std::optional<domain::Number> &number)
{
    return number ? std::optional(number->toDouble()) : std::nullopt;
}

std::optional<QString> jsonText(const std::optional<domain::Json> &json)
{
    return json ? std::optional(QString::fromStdString(json->dump())) : std::nullopt;
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Takes the first column of the first row. MIN and MAX over an empty table still give one row,
// holding NULL, which becomes 0 here just as an empty result does. A value stored as anything but
// an integer makes std::get throw.
qint64 scalarOrZero(DbSession &session, const QString &sql, const std::vector<SqlValue> &args = {})
{
    const auto rows = session.query(sql, args);
    return rows.empty() || db::isNull(rows.front().at(0)) ? 0 : std::get<qint64>(rows.front().at(0));
}

} // namespace

// Below every local id, every id a queued entry names and every id handed out before, so
// that a temporary id is never handed out twice: not while queued operations of a removed
// plant still name it, and not after the cloud renamed its plant, whose old id still leads
// to the new one. Queued entries only ever trade a temporary id for a server id, so each
// entry is read once, when it is new; entry ids only grow.
qint64 GardenPlantWrites::TemporaryIds::next(DbSession &session)
{
    // The upper end is fixed first: the query below reads the entries above m_entriesSeen up to
    // this id, and then the mark moves there. With nothing new in the queue the JSON query is
    // skipped.
    const qint64 newest = scalarOrZero(session, QStringLiteral("SELECT MAX(id) FROM pending_ops"));
    if (newest > m_entriesSeen) {
        // An add carries its plant's id in `$.id`, an edit or a remove in `$.gardenPlantId`.
        // Entries whose payload is not valid JSON are passed over, since json_extract would raise
        // an error on them. If no entry qualifies, MIN gives NULL and so 0, which cannot raise
        // m_lowest.
        m_lowest = std::min(
            m_lowest,
            scalarOrZero(session,
                         QStringLiteral("SELECT MIN(CAST(json_extract(payload_json, CASE op_type WHEN 'addGardenPlant' "
                                        "THEN '$.id' ELSE '$.gardenPlantId' END) AS INTEGER)) FROM pending_ops "
                                        "WHERE id > ? AND id <= ? AND json_valid(payload_json) AND op_type IN "
                                        "('addGardenPlant', 'editGardenPlant', 'removeGardenPlant')"),
                         {SqlValue{m_entriesSeen}, SqlValue{newest}}));
        m_entriesSeen = newest;
    }
    // The rows are asked on each call, unlike the queue. A newly built TemporaryIds knows nothing
    // of the ids in use, so the table and the queue have to supply them.
    m_lowest = std::min(m_lowest, scalarOrZero(session, QStringLiteral("SELECT MIN(id) FROM garden_plants")));
    // Capping at 0 keeps the result negative even when the table holds just server ids. With
    // m_lowest at 0 and a smallest row id of 12 the result is -1; with a row at -3 and a queued
    // entry naming -5 it is -6, and the call after that gives -7 even if those rows are gone.
    m_lowest = std::min<qint64>(m_lowest, 0) - 1;
    return m_lowest;
}

namespace {

// Inside a transaction: the plant known locally by `localId` takes the cloud's id everywhere.
void swapIdIn(DbSession &session, const db::GardenPlantsTable &plants, const db::PendingOpsTable &pending,
              qint64 localId, qint64 serverId)
{
    // With equal ids, as when a replayed add already carries the server's id, this delete would
    // remove the very row that the update below has to mark as synced.
    if (localId != serverId) {
        // A realtime copy of the server row may have arrived first; the local row wins.
        session.deleteWhere(plants, QStringLiteral("id = ?"), {SqlValue{serverId}});
    }
    // Just the two columns set here change. If the local row was removed in the meantime the
    // update matches nothing, yet the references below still move to the new id.
    db::GardenPlantsCompanion swap;
    swap.id = serverId;
    swap.isSynced = true;
    session.update(plants, swap, QStringLiteral("id = ?"), {SqlValue{localId}});
    if (localId == serverId)
        return;
    // The new id comes first because SET precedes WHERE in the two statements that share this
    // list.
    const std::vector<SqlValue> ids{serverId, localId};
    session.execute(QStringLiteral("UPDATE groups_of_garden_plants SET gardenplant_id = ? WHERE gardenplant_id = ?"),
                    ids, {QStringLiteral("groups_of_garden_plants")});
    session.execute(QStringLiteral("UPDATE garden_plant_events SET gardenplant_id = ? WHERE gardenplant_id = ?"),
                    ids, {QStringLiteral("garden_plant_events")});
    // Both ids are bound as decimal text here, -3 as "-3", while the two updates above bind
    // integers.
    session.execute(QStringLiteral("UPDATE notes SET garden_plant_id = ? WHERE garden_plant_id = ?"),
                    {QString::number(serverId), QString::number(localId)}, {QStringLiteral("notes")});
    // The queue moves in the same transaction as the rows. Otherwise a queued edit or remove could
    // still name the temporary id after its plant has taken the server's.
    OutboxRepository::moveGardenPlantId(session, pending, localId, serverId);
}

// The garden plant of a local row with its catalogue plant; none when either row is missing.
std::optional<domain::Result<GardenPlant>> readLocalPlant(DbSession &session, const db::GardenPlantsTable &plants,
                                                          const db::PlantsTable &catalogue, qint64 id)
{
    // Callers meet three outcomes and have to test two layers: an empty optional for a missing
    // row, a failure inside it when the stored row cannot be turned into a plant, or the plant
    // itself.
    const auto row = session.getSingleOrNull(plants, {QStringLiteral("id = ?"), {SqlValue{id}}, {}, {}});
    if (!row)
        return std::nullopt;
    const auto plant = session.getSingleOrNull(catalogue, {QStringLiteral("id = ?"), {SqlValue{row->plantId}}, {}, {}});
    if (!plant)
        return std::nullopt;
    return db::gardenPlantFromDAO(*row, db::plantFromDAO(*plant), {});
}

// One cloud request carries at most this many plants, so that a large import stays
// well inside the server's body limit and one refusal sends few plants back one by one.
constexpr qsizetype plantsPerRequest = 500;

// A random key identifies one add across all its attempts. The upserts below use it as their
// conflict column, so sending the same add again meets the row it made before and does not create
// a second one.
QString newClientKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The cloud's answer to a delete: unreachable, or refused for another reason.
enum class DeleteOutcome { done, unreachable, refused };

} // namespace

// Without a set from the caller an empty one is created, so removeGardenPlants can insert into it
// without a null test. The temporary ids sit behind a shared pointer because the database jobs
// capture a copy of it, and all of them must lower the same counter.
GardenPlantWrites::GardenPlantWrites(db::LocalDriftDatabase &database, CloudService &cloud, OutboxRepository &outbox,
                                     Online online, RemovedIds removedHere)
    : m_database(database), m_cloud(cloud), m_outbox(outbox), m_online(std::move(online)),
      m_removedHere(removedHere ? std::move(removedHere) : std::make_shared<QSet<qint64>>()),
      m_temporaryIds(std::make_shared<TemporaryIds>())
{
}

// Maps the whole plant to a local row. The id is set when the plant has one; the two inserting
// callers then overwrite it with a temporary id, and writeLocalUpdate takes it out again.
db::GardenPlantsCompanion GardenPlantWrites::localRow(const GardenPlant &plant, bool isSynced)
{
    const GardenPlant::Fields &f = plant.fields();
    db::GardenPlantsCompanion row;
    if (f.id)
        row.id = *f.id;
    row.gardenId = f.gardenId;
    row.plantId = f.plant.plantId();
    row.variant = f.variant;
    row.germYear = f.germYear;
    row.diameter = f.diameter;
    row.addedOn = f.addedOn;
    row.lastEditOn = f.lastEditOn;
    row.sublayerPossible = f.sublayerPossible;
    row.isPlanted = f.isPlanted;
    row.isHedge = f.isHedge;
    row.hedgeLength = f.hedgeLength;
    row.copies = f.copies;
    // Layer and status are stored by name. A plant without a layer keeps an empty optional,
    // whereas the status has a value in any case.
    row.layer = f.layer ? std::optional(domain::PlantLayerExtension::name(*f.layer)) : std::nullopt;
    row.plantStatus = domain::PlantStatusExtension::name(f.plantStatus);
    row.geoData = jsonText(f.geoData);
    row.trunkDiameter = real(f.trunkDiameter);
    row.height = real(f.height);
    row.harvestPricePerKg = real(f.harvestPricePerKg);
    row.future_event = f.futureEvent;
    row.realYieldKg = real(f.realYieldKg);
    row.maxWidth = real(f.maxWidth);
    row.maxHeight = real(f.maxHeight);
    row.moreInfo = jsonText(f.moreInfo);
    row.isSynced = isSynced;
    return row;
}

// Choosing the id and inserting the row share one transaction, so the id is in the table by the
// time another transaction looks for the lowest one. The plant stays marked as not synced until
// swapIdIn runs.
QCoro::Task<qint64> GardenPlantWrites::insertWithTemporaryId(GardenPlant plant)
{
    const db::GardenPlantsTable table = m_database.gardenPlants();
    auto job = [table, plant, ids = m_temporaryIds](DbSession &session) {
        const qint64 temporaryId = ids->next(session);
        db::GardenPlantsCompanion row = localRow(plant, false);
        row.id = temporaryId;
        session.insert(table, row);
        return temporaryId;
    };
    auto task = m_database.transaction(std::move(job));
    co_return co_await std::move(task);
}

// The row, its references and the queued entries change in one transaction: either all of them
// know the server id or none does.
QCoro::Task<> GardenPlantWrites::swapToServerId(qint64 localId, qint64 serverId)
{
    const db::GardenPlantsTable plants = m_database.gardenPlants();
    const db::PendingOpsTable pending = m_database.pendingOps();
    auto job = [=](DbSession &session) { swapIdIn(session, plants, pending, localId, serverId); };
    auto task = m_database.transaction(std::move(job));
    co_await std::move(task);
}

// Sends one slice as a single upsert and gives the plants back in the order of `locals`. Each
// plant must already have its local id, and `clientKeys` must run parallel to the plants. Errors
// are thrown, because the callers differ: addGardenPlants queues the slice, replayGardenPlantAdds
// reports a failure.
QCoro::Task<QList<GardenPlant>> GardenPlantWrites::sendAdds(QList<GardenPlant> locals, QStringList clientKeys)
{
    domain::Json body = domain::Json::array();
    for (qsizetype i = 0; i < locals.size(); ++i) {
        domain::Json map = GardenPlantModel::fromEntity(locals[i]).toDbMap();
        // The temporary id has a meaning on this device alone, so it is left out and the cloud
        // assigns its own.
        map.erase("id");
        map["client_key"] = clientKeys[i].toStdString();
        body.push_back(std::move(map));
    }
    // The marks are set before the first suspension. A removal that runs while the request is
    // under way finds its id here and notes it in m_removedWhileAdding, which is read once the
    // server id is known.
    for (const GardenPlant &local : locals)
        m_addsInFlight.insert(*local.id());
    auto settle = [this, &locals] {
        for (const GardenPlant &local : locals)
            m_addsInFlight.remove(*local.id());
    };
    domain::Json rows;
    try {
        CloudQuery insert = CloudQuery::from(gardenPlantsTable);
        // If an earlier attempt reached the cloud but its answer was lost, the conflict on
        // client_key leads back to that row. The select makes the cloud return the rows, from
        // which the new ids are read.
        insert.upsert(std::move(body), QStringLiteral("client_key")).select();
        rows = co_await m_cloud.list(insert);
    } catch (...) {
        // The marks must go on the failing paths too, or later removals would take these ids for
        // adds still under way.
        settle();
        throw;
    }
    // The answer's order is the database's: each row is matched to its plant by its key.
    QHash<QString, qsizetype> indexOfKey;
    for (qsizetype i = 0; i < clientKeys.size(); ++i)
        indexOfKey.insert(clientKeys[i], i);
    // Starting from a copy gives each plant its position, so answers can be filled in by index in
    // whatever order they arrive.
    QList<GardenPlant> stored = locals;
    std::vector<std::pair<qint64, qint64>> swaps;
    QList<bool> answered(locals.size(), false);
    // An answer that is no array counts as one without rows and ends in the error for missing
    // plants below.
    if (!rows.is_array())
        rows = domain::Json::array();
    for (const domain::Json &row : rows) {
        const auto key = row.find("client_key");
        // A key that is missing, not text or unknown gives -1, and the row is skipped.
        const qsizetype index =
            key != row.end() && key->is_string() ? indexOfKey.value(QString::fromStdString(key->get<std::string>()), -1) : -1;
        if (index < 0)
            continue;
        const GardenPlantModel model = GardenPlantModel::fromDbMap(row, locals[index].plant());
        // Without a server id there is nothing to swap to, so the plant stays unanswered.
        if (!model.id)
            continue;
        answered[index] = true;
        stored[index] = model.toEntity();
        swaps.emplace_back(*locals[index].id(), *model.id);
    }
    // A slice succeeds as a whole or not at all. If three plants were sent and two came back, no
    // local id is swapped and all three keep their temporary ids and keys; sending them again
    // meets the two existing cloud rows by key.
    if (answered.contains(false)) {
        settle();
        throw std::runtime_error("The cloud's answer to a bulk add misses some of its plants");
    }
    const db::GardenPlantsTable plants = m_database.gardenPlants();
    const db::PendingOpsTable pending = m_database.pendingOps();
    // One transaction covers the whole slice, so an error in one swap undoes the others as well.
    auto job = [plants, pending, swaps](DbSession &session) {
        for (const auto &[localId, serverId] : swaps)
            swapIdIn(session, plants, pending, localId, serverId);
    };
    auto task = m_database.transaction(std::move(job));
    try {
        co_await std::move(task);
    } catch (...) {
        settle();
        throw;
    }
    // No suspension lies between dropping the marks and filling m_serverIdOf. An id is therefore
    // found either as still under way or as already translated, not in a gap between the two.
    settle();
    QList<qint64> removedMeanwhile;
    for (const auto &[localId, serverId] : swaps) {
        // Callers may hold the temporary id long after the swap; edits and removals look it up
        // here.
        m_serverIdOf.insert(localId, serverId);
        // QSet::remove tells whether the id was present, so this both tests the note and clears
        // it.
        if (m_removedWhileAdding.remove(localId))
            removedMeanwhile.append(serverId);
    }
    // Removed before the cloud named them: the removal went to the temporary ids, so the
    // cloud rows (and any copies of them) go now.
    if (!removedMeanwhile.isEmpty())
        (void)co_await removeGardenPlants(std::move(removedMeanwhile));
    co_return stored;
}

// Writes the rows locally first and sends them afterwards when online. The returned plants carry
// server ids where the cloud answered and temporary ids elsewhere; a refused or unreachable cloud
// is no failure for the caller, since those adds are queued. Errors of the local database or the
// queue are.
QCoro::Task<domain::Result<QList<GardenPlant>>> GardenPlantWrites::addGardenPlants(QList<GardenPlant> plants)
{
    if (plants.isEmpty())
        co_return QList<GardenPlant>{};
    // Asked once, so the whole call follows one path even if the connection changes midway.
    const bool online = m_online && m_online();
    QStringList keys;
    // The keys exist before anything is sent or queued, so a failed request and its queued retry
    // share the same key.
    for (qsizetype i = 0; i < plants.size(); ++i)
        keys.append(newClientKey());
    QList<GardenPlant> locals;
    try {
        // Offline, each row and its queued add commit together: a crash keeps both or neither.
        std::optional<OutboxRepository::Queue> queue;
        if (!online)
            queue.emplace(m_outbox.openQueue(QStringLiteral("addGardenPlant")));
        const db::GardenPlantsTable table = m_database.gardenPlants();
        // The queue travels into the job and back out with the result. `mutable` is needed for
        // that, as a constant capture could not be moved from.
        auto job = [table, plants, keys, queue = std::move(queue), ids = m_temporaryIds](DbSession &session) mutable {
            QList<GardenPlant> added;
            added.reserve(plants.size());
            for (qsizetype i = 0; i < plants.size(); ++i) {
                const qint64 temporaryId = ids->next(session);
                db::GardenPlantsCompanion row = localRow(plants[i], false);
                row.id = temporaryId;
                session.insert(table, row);
                GardenPlant::Changes withId;
                withId.id = std::optional<qint64>(temporaryId);
                added.append(plants[i].copyWith(withId));
                // The entry holds the plant with its temporary id, by which the replay finds the
                // current row again.
                if (queue)
                    (void)queue->enqueue(session, PendingAddGardenPlantOperation(added.back(), keys[i]));
            }
            return std::pair{std::move(added), std::move(queue)};
        };
        auto task = m_database.transaction(std::move(job));
        auto written = co_await std::move(task);
        locals = std::move(written.first);
        // Reached after the transaction has committed; a rolled-back one throws and jumps past it.
        if (written.second)
            m_outbox.finishQueued(*written.second);
    } catch (const std::exception &error) {
        logger.fatal(QStringLiteral("Fatal error adding garden plants"), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
    if (!online)
        co_return locals;

    QList<GardenPlant> result;
    std::vector<std::shared_ptr<const PendingOperation>> unsent;
    // For example, 1200 plants go out as 500, 500 and 200, since mid() stops at the end of the
    // list. A failing slice is collected for the queue and the next one is still tried.
    for (qsizetype start = 0; start < locals.size(); start += plantsPerRequest) {
        const QList<GardenPlant> slice = locals.mid(start, plantsPerRequest);
        const QStringList sliceKeys = keys.mid(start, plantsPerRequest);
        try {
            result.append(co_await sendAdds(slice, sliceKeys));
            continue;
        } catch (const std::exception &error) {
            logger.error(QStringLiteral("Supabase error: ") + errorText(error), errorText(error));
        }
        for (qsizetype i = 0; i < slice.size(); ++i)
            unsent.push_back(std::make_shared<PendingAddGardenPlantOperation>(slice[i], sliceKeys[i]));
        // The unsent plants join the result with their temporary ids, in their place, so the
        // result keeps the order of the input.
        result.append(slice);
    }
    try {
        co_await m_outbox.enqueueAll(std::move(unsent));
    } catch (const std::exception &error) {
        logger.fatal(QStringLiteral("Fatal error adding garden plants"), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
    co_return result;
}

// Sends queued adds again in bulk. Success means that each plant still present was sent and
// swapped. Being offline or any error gives a failure, and nothing is queued here, because the
// adds come from the queue already.
QCoro::Task<domain::UnitResult> GardenPlantWrites::replayGardenPlantAdds(QList<std::pair<GardenPlant, QString>> adds)
{
    if (!m_online || !m_online())
        co_return domain::fail<domain::UnexpectedFailure>();
    try {
        // The current rows carry every edit made since the adds were queued; a plant
        // whose row is gone was removed meanwhile and has nothing to send.
        QList<qint64> ids;
        for (const auto &add : adds)
            ids.append(add.first.id().value_or(0));
        const db::GardenPlantsTable plants = m_database.gardenPlants();
        const db::PlantsTable catalogue = m_database.plants();
        auto job = [plants, catalogue, ids](DbSession &session) {
            // One element per add, empty where the row is gone, so that index i means the same
            // plant in `adds`, `ids` and `current`.
            std::vector<std::optional<domain::Result<GardenPlant>>> current;
            for (const qint64 id : ids)
                current.push_back(readLocalPlant(session, plants, catalogue, id));
            return current;
        };
        auto task = m_database.run(std::move(job));
        const auto current = co_await std::move(task);
        QList<GardenPlant> locals;
        QStringList keys;
        for (qsizetype i = 0; i < adds.size(); ++i) {
            if (!current[size_t(i)])
                continue;
            // A row that cannot be turned into a plant stops the replay before the first request
            // goes out.
            if (!*current[size_t(i)])
                co_return domain::fail<domain::UnexpectedFailure>();
            locals.append(**current[size_t(i)]);
            // Entries queued before adds carried a key replay once more with a fresh one.
            keys.append(adds[i].second.isEmpty() ? newClientKey() : adds[i].second);
        }
        // Unlike in addGardenPlants, an error in one slice leaves the loop and the later slices
        // are not sent.
        for (qsizetype start = 0; start < locals.size(); start += plantsPerRequest)
            (void)co_await sendAdds(locals.mid(start, plantsPerRequest), keys.mid(start, plantsPerRequest));
    } catch (const std::exception &error) {
        logger.error(QStringLiteral("Supabase error: ") + errorText(error), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
    co_return domain::unit;
}

QCoro::Task<std::optional<db::GardenPlant>> GardenPlantWrites::localRowById(qint64 id)
{
    const db::GardenPlantsTable table = m_database.gardenPlants();
    auto job = [table, id](DbSession &session) {
        return session.getSingleOrNull(table, {QStringLiteral("id = ?"), {SqlValue{id}}, {}, {}});
    };
    auto task = m_database.run(std::move(job));
    co_return co_await std::move(task);
}

QCoro::Task<> GardenPlantWrites::writeLocalUpdate(qint64 id, GardenPlant plant, bool isSynced)
{
    // localRow also fills in the plant's own id, which may be outdated: after -3 became 40, a
    // caller's plant can still say -3 while `id` is 40. Writing it would rename the row back, so
    // the slot is emptied.
    db::GardenPlantsCompanion row = localRow(plant, isSynced);
    // id, garden, catalogue plant and the time it was added keep their values.
    row.id = db::Slot<qint64>::absent();
    row.gardenId = db::Slot<qint64>::absent();
    row.plantId = db::Slot<qint64>::absent();
    row.addedOn = db::Slot<QDateTime>::absent();
    const db::GardenPlantsTable table = m_database.gardenPlants();
    auto job = [table, row, id](DbSession &session) {
        session.update(table, row, QStringLiteral("id = ?"), {SqlValue{id}});
    };
    auto task = m_database.run(std::move(job));
    co_await std::move(task);
}

// An empty result stands for a missing row as well as for an error; the log alone tells them
// apart, as a missing row is not logged.
QCoro::Task<std::optional<GardenPlant>> GardenPlantWrites::readGardenPlantLocal(qint64 gardenPlantId)
{
    try {
        const db::GardenPlantsTable plants = m_database.gardenPlants();
        const db::PlantsTable catalogue = m_database.plants();
        auto job = [=](DbSession &session) { return readLocalPlant(session, plants, catalogue, gardenPlantId); };
        auto task = m_database.run(std::move(job));
        const auto read = co_await std::move(task);
        if (!read)
            co_return std::nullopt;
        // The failure becomes an exception so that the handler below logs it like a database
        // error.
        if (!*read)
            throw std::runtime_error(domain::failureName(read->error()).toStdString());
        co_return **read;
    } catch (const std::exception &error) {
        logger.error(QStringLiteral("readGardenPlantLocal failed for id=%1: %2").arg(gardenPlantId).arg(errorText(error)),
                     errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<domain::Result<GardenPlant>> GardenPlantWrites::addGardenPlant(GardenPlant plant, QString clientKey)
{
    // An id on the plant marks the replay of a queued add; a new plant comes without one. An
    // offline replay does not take the branch below, but runs on to the failure near the end.
    const bool replay = plant.id().has_value();
    if (!replay && !(m_online && m_online())) {
        // Offline the row and its queued add commit together, as in a batch of one.
        QList<GardenPlant> one;
        one.append(std::move(plant));
        const domain::Result<QList<GardenPlant>> added = co_await addGardenPlants(std::move(one));
        if (!added)
            co_return std::unexpected(added.error());
        co_return added->front();
    }
    // Entries queued before adds carried a key replay once more with a fresh one.
    if (clientKey.isEmpty())
        clientKey = newClientKey();
    qint64 localId = 0;
    GardenPlant local = plant;
    try {
        if (replay) {
            localId = *plant.id();
            // The plant was removed since its add was queued. The replay counts as done and sends
            // nothing.
            if (!co_await localRowById(localId))
                co_return plant;
            // The current row carries every edit made since the add was queued.
            if (auto current = co_await readGardenPlantLocal(localId))
                local = *current;
        } else {
            // The row is stored before the cloud is asked, so the plant remains under its
            // temporary id if the request fails.
            localId = co_await insertWithTemporaryId(plant);
            GardenPlant::Changes withId;
            withId.id = std::optional<qint64>(localId);
            local = plant.copyWith(withId);
        }
    } catch (const std::exception &error) {
        logger.fatal(QStringLiteral("Fatal error adding garden plant"), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }

    // Asked again, because the connection may have changed during the local work above.
    if (m_online && m_online()) {
        std::optional<GardenPlant> stored;
        // Kept apart from `stored` and set before the swap. If the swap throws, `stored` stays
        // empty and the add counts as unsent, but a removal noted meanwhile can still reach the
        // cloud row.
        std::optional<qint64> serverId;
        m_addsInFlight.insert(localId);
        try {
            domain::Json map = GardenPlantModel::fromEntity(local).toDbMap();
            map.erase("id");
            map["client_key"] = clientKey.toStdString();
            CloudQuery insert = CloudQuery::from(gardenPlantsTable);
            insert.upsert(std::move(map), QStringLiteral("client_key")).select();
            const domain::Json row = co_await m_cloud.single(insert);
            const GardenPlantModel model = GardenPlantModel::fromDbMap(row, local.plant());
            serverId = model.id;
            if (model.id) {
                co_await swapToServerId(localId, *model.id);
                m_serverIdOf.insert(localId, *model.id);
            }
            stored = model.toEntity();
        } catch (const std::exception &error) {
            logger.error(QStringLiteral("Supabase error: ") + errorText(error), errorText(error));
        }
        m_addsInFlight.remove(localId);
        // The note is cleared first, even when no server id arrived; the order of the two
        // conditions matters for that.
        if (m_removedWhileAdding.remove(localId) && serverId) {
            // Removed before the cloud named it: the removal went to the
            // temporary id, so the cloud row (and any copy of it) goes now.
            QList<qint64> ids;
            ids.append(*serverId);
            (void)co_await removeGardenPlants(std::move(ids));
        }
        if (stored)
            co_return *stored;
    }
    // A replayed add is already in the queue, so it reports failure here and does not queue a
    // second entry.
    if (replay)
        co_return domain::fail<domain::UnexpectedFailure>();
    try {
        // The key of the failed request goes into the entry, since that request may have reached
        // the cloud before it failed.
        auto operation = std::make_shared<PendingAddGardenPlantOperation>(local, clientKey);
        co_await m_outbox.enqueue(std::move(operation));
    } catch (const std::exception &error) {
        logger.fatal(QStringLiteral("Fatal error adding garden plant"), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
    co_return local;
}

QCoro::Task<domain::Result<GardenPlant>> GardenPlantWrites::editGardenPlant(GardenPlant plant)
{
    if (!plant.id())
        co_return domain::fail<domain::UnexpectedFailure>();
    // Translates a temporary id the caller still holds: with -3 mapped to 40, the edit goes to row
    // 40. An id without a mapping stays as it is.
    const qint64 id = m_serverIdOf.value(*plant.id(), *plant.id());
    GardenPlant::Changes stamp;
    stamp.lastEditOn = QDateTime::currentDateTime();
    const GardenPlant edited = plant.copyWith(stamp);
    try {
        // Online the cloud comes first and the local row follows, so a request that throws leaves
        // the local row unchanged and queues nothing. Offline the local row is written first and
        // the edit is queued after it.
        if (m_online && m_online()) {
            const auto row = co_await localRowById(id);
            if (row && !row->isSynced && id < 0) {
                // Its add is still queued and replays the current row, this edit included.
                co_await writeLocalUpdate(id, edited, false);
                co_return edited;
            }
            domain::Json update = GardenPlantModel::fromEntity(edited).toDbMap();
            // The row is chosen by the filter below; the plant's own id may still be the temporary
            // one and must not be written to the cloud.
            update.erase("id");
            const domain::Json rows =
                co_await m_cloud.list(CloudQuery::from(gardenPlantsTable).update(update).eq(u"id"_qs, id).select());
            // An update that matched no row comes back empty. The local row has not been touched
            // at this point.
            if (!rows.is_array() || rows.empty())
                co_return domain::fail<domain::NotFoundFailure>(notFoundRemotely);
            // What the cloud returned is stored, not what was sent, so the local row matches the
            // cloud's values.
            const GardenPlant stored = GardenPlantModel::fromDbMap(rows.front(), edited.plant()).toEntity();
            co_await writeLocalUpdate(id, stored, true);
            co_return stored;
        }
        co_await writeLocalUpdate(id, edited, false);
        // The entry names the plant's id alone; the edited values are in the local row written
        // just before.
        co_await m_outbox.enqueue(std::make_shared<PendingEditGardenPlantOperation>(id));
        co_return edited;
    } catch (const std::exception &error) {
        logger.error(QStringLiteral("Error editing garden plant: %1, ").arg(errorText(error)));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

// The entries are queued one after another in the order of the list. An error ends the loop and
// passes to the handler in removeGardenPlants.
QCoro::Task<> GardenPlantWrites::queueRemoves(QList<qint64> ids)
{
    for (const qint64 id : ids)
        co_await m_outbox.enqueue(std::make_shared<PendingRemoveGardenPlantOperation>(id));
}

QCoro::Task<domain::UnitResult> GardenPlantWrites::removeGardenPlant(qint64 gardenPlantId)
{
    QList<qint64> ids;
    ids.append(gardenPlantId);
    co_return co_await removeGardenPlants(std::move(ids));
}

// Deletes locally first and in the cloud second. The caller gets success even when the cloud could
// not be reached or refused, because the removal is then queued; failure means that the local
// delete or the queueing went wrong.
QCoro::Task<domain::UnitResult> GardenPlantWrites::removeGardenPlants(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return domain::unit;
    const bool many = ids.size() > 1;
    // The loop rewrites the list in place, so the steps below work with translated ids: [-3, 7]
    // becomes [40, 7] once -3 is known as 40. Both sets are filled before the first suspension.
    for (qint64 &id : ids) {
        id = m_serverIdOf.value(id, id);
        // The cloud id of an add under way is still unknown. This note makes addGardenPlant or
        // sendAdds remove the cloud row as soon as it has one.
        if (m_addsInFlight.contains(id))
            m_removedWhileAdding.insert(id);
        m_removedHere->insert(id);
    }
    try {
        const db::GardenPlantsTable table = m_database.gardenPlants();
        auto job = [table, ids](DbSession &session) {
            for (const qint64 id : ids)
                session.deleteWhere(table, QStringLiteral("id = ?"), {SqlValue{id}});
        };
        auto task = m_database.run(std::move(job));
        co_await std::move(task);
        // This starting value also covers being offline, where no request is made and the removal
        // has to be queued.
        DeleteOutcome outcome = DeleteOutcome::unreachable;
        QString refusal;
        if (m_online && m_online()) {
            try {
                CloudQuery query = CloudQuery::from(gardenPlantsTable).remove();
                if (many) {
                    QStringList texts;
                    for (const qint64 id : ids)
                        texts << QString::number(id);
                    // The filter takes the ids as one text in parentheses, for example (40,7).
                    query.filter(u"id"_qs, u"in"_qs, u"("_qs + texts.join(u',') + u")"_qs);
                } else {
                    query.eq(u"id"_qs, ids.front());
                }
                co_await m_cloud.execute(std::move(query));
                outcome = DeleteOutcome::done;
            } catch (const CloudSocketError &) {
                outcome = DeleteOutcome::unreachable;
            } catch (const std::exception &error) {
                // Any error other than a lost connection counts as a refusal. It is logged, with
                // the text kept for the message below, while an unreachable cloud is passed over
                // silently.
                outcome = DeleteOutcome::refused;
                refusal = errorText(error);
            }
        }
        if (outcome == DeleteOutcome::refused) {
            logger.error(many ? QStringLiteral("❌ Unexpected error during Supabase bulk delete")
                              : QStringLiteral("❌ Unexpected error during Supabase delete"),
                         refusal);
        }
        // Refused removals are queued as well as unreachable ones; the local rows are already
        // gone, so the queue is what still carries the removal.
        if (outcome != DeleteOutcome::done)
            co_await queueRemoves(ids);
        co_return domain::unit;
    } catch (const std::exception &error) {
        logger.fatal(many ? QStringLiteral("❌ Unexpected failure removing garden plants")
                          : QStringLiteral("❌ Unexpected failure removing garden plant"),
                     errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

} // namespace hortana::infrastructure

#endif
