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

const QString gardenPlantsTable = QStringLiteral("gardenPlants");
const QString notFoundRemotely =
    QStringLiteral("Garden plant not found remotely — possibly not yet synced or deleted elsewhere.");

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

// The cloud's answer to a delete: unreachable, or refused for another reason.
enum class DeleteOutcome { done, unreachable, refused };

} // namespace

GardenPlantWrites::GardenPlantWrites(db::LocalDriftDatabase &database, CloudService &cloud, OutboxRepository &outbox,
                                     Online online)
    : m_database(database), m_cloud(cloud), m_outbox(outbox), m_online(std::move(online))
{
}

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

QCoro::Task<qint64> GardenPlantWrites::insertWithTemporaryId(GardenPlant plant)
{
    const db::GardenPlantsTable table = m_database.gardenPlants();
    auto job = [table, plant](DbSession &session) {
        // Below every local id and every id a queued entry still names, so that a temporary
        // id freed by a removal is never handed out while its queued operations wait.
        const auto rows = session.query(QStringLiteral(
            "SELECT MIN(m) FROM (SELECT MIN(id) AS m FROM garden_plants UNION ALL "
            "SELECT MIN(CAST(json_extract(payload_json, CASE op_type WHEN 'addGardenPlant' THEN '$.id' "
            "ELSE '$.gardenPlantId' END) AS INTEGER)) FROM pending_ops WHERE json_valid(payload_json) AND op_type IN "
            "('addGardenPlant', 'editGardenPlant', 'removeGardenPlant'))"));
        qint64 smallest = 0;
        if (!rows.empty() && !db::isNull(rows.front().at(0)))
            smallest = std::get<qint64>(rows.front().at(0));
        const qint64 temporaryId = smallest < 0 ? smallest - 1 : -1;
        db::GardenPlantsCompanion row = localRow(plant, false);
        row.id = temporaryId;
        session.insert(table, row);
        return temporaryId;
    };
    auto task = m_database.transaction(std::move(job));
    co_return co_await std::move(task);
}

QCoro::Task<> GardenPlantWrites::swapToServerId(qint64 localId, qint64 serverId)
{
    const db::GardenPlantsTable plants = m_database.gardenPlants();
    const db::PendingOpsTable pending = m_database.pendingOps();
    auto job = [=](DbSession &session) {
        if (localId != serverId) {
            // A realtime copy of the server row may have arrived first; the local row wins.
            session.deleteWhere(plants, QStringLiteral("id = ?"), {SqlValue{serverId}});
        }
        db::GardenPlantsCompanion swap;
        swap.id = serverId;
        swap.isSynced = true;
        session.update(plants, swap, QStringLiteral("id = ?"), {SqlValue{localId}});
        if (localId == serverId)
            return;
        const std::vector<SqlValue> ids{serverId, localId};
        session.execute(QStringLiteral("UPDATE groups_of_garden_plants SET gardenplant_id = ? WHERE gardenplant_id = ?"),
                        ids, {QStringLiteral("groups_of_garden_plants")});
        session.execute(QStringLiteral("UPDATE garden_plant_events SET gardenplant_id = ? WHERE gardenplant_id = ?"),
                        ids, {QStringLiteral("garden_plant_events")});
        session.execute(QStringLiteral("UPDATE notes SET garden_plant_id = ? WHERE garden_plant_id = ?"),
                        {QString::number(serverId), QString::number(localId)}, {QStringLiteral("notes")});
        OutboxRepository::moveGardenPlantId(session, pending, localId, serverId);
    };
    auto task = m_database.transaction(std::move(job));
    co_await std::move(task);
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

QCoro::Task<std::optional<GardenPlant>> GardenPlantWrites::readGardenPlantLocal(qint64 gardenPlantId)
{
    try {
        const db::GardenPlantsTable plants = m_database.gardenPlants();
        const db::PlantsTable catalogue = m_database.plants();
        auto job = [=](DbSession &session) -> std::optional<domain::Result<GardenPlant>> {
            const auto row = session.getSingleOrNull(plants, {QStringLiteral("id = ?"), {SqlValue{gardenPlantId}}, {}, {}});
            if (!row)
                return std::nullopt;
            const auto plant = session.getSingleOrNull(catalogue, {QStringLiteral("id = ?"), {SqlValue{row->plantId}}, {}, {}});
            if (!plant)
                return std::nullopt;
            return db::gardenPlantFromDAO(*row, db::plantFromDAO(*plant), {});
        };
        auto task = m_database.run(std::move(job));
        const auto read = co_await std::move(task);
        if (!read)
            co_return std::nullopt;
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
    const bool replay = plant.id().has_value();
    // Entries queued before adds carried a key replay once more with a fresh one.
    if (clientKey.isEmpty())
        clientKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qint64 localId = 0;
    GardenPlant local = plant;
    try {
        if (replay) {
            localId = *plant.id();
            if (!co_await localRowById(localId))
                co_return plant;
            // The current row carries every edit made since the add was queued.
            if (auto current = co_await readGardenPlantLocal(localId))
                local = *current;
        } else {
            localId = co_await insertWithTemporaryId(plant);
            GardenPlant::Changes withId;
            withId.id = std::optional<qint64>(localId);
            local = plant.copyWith(withId);
        }
    } catch (const std::exception &error) {
        logger.fatal(QStringLiteral("Fatal error adding garden plant"), errorText(error));
        co_return domain::fail<domain::UnexpectedFailure>();
    }

    if (m_online && m_online()) {
        std::optional<GardenPlant> stored;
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
    if (replay)
        co_return domain::fail<domain::UnexpectedFailure>();
    try {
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
    const qint64 id = m_serverIdOf.value(*plant.id(), *plant.id());
    GardenPlant::Changes stamp;
    stamp.lastEditOn = QDateTime::currentDateTime();
    const GardenPlant edited = plant.copyWith(stamp);
    try {
        if (m_online && m_online()) {
            const auto row = co_await localRowById(id);
            if (row && !row->isSynced && id < 0) {
                // Its add is still queued and replays the current row, this edit included.
                co_await writeLocalUpdate(id, edited, false);
                co_return edited;
            }
            domain::Json update = GardenPlantModel::fromEntity(edited).toDbMap();
            update.erase("id");
            const domain::Json rows =
                co_await m_cloud.list(CloudQuery::from(gardenPlantsTable).update(update).eq(u"id"_qs, id).select());
            if (!rows.is_array() || rows.empty())
                co_return domain::fail<domain::NotFoundFailure>(notFoundRemotely);
            const GardenPlant stored = GardenPlantModel::fromDbMap(rows.front(), edited.plant()).toEntity();
            co_await writeLocalUpdate(id, stored, true);
            co_return stored;
        }
        co_await writeLocalUpdate(id, edited, false);
        co_await m_outbox.enqueue(std::make_shared<PendingEditGardenPlantOperation>(id));
        co_return edited;
    } catch (const std::exception &error) {
        logger.error(QStringLiteral("Error editing garden plant: %1, ").arg(errorText(error)));
        co_return domain::fail<domain::UnexpectedFailure>();
    }
}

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

QCoro::Task<domain::UnitResult> GardenPlantWrites::removeGardenPlants(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return domain::unit;
    const bool many = ids.size() > 1;
    for (qint64 &id : ids) {
        id = m_serverIdOf.value(id, id);
        if (m_addsInFlight.contains(id))
            m_removedWhileAdding.insert(id);
    }
    try {
        const db::GardenPlantsTable table = m_database.gardenPlants();
        auto job = [table, ids](DbSession &session) {
            for (const qint64 id : ids)
                session.deleteWhere(table, QStringLiteral("id = ?"), {SqlValue{id}});
        };
        auto task = m_database.run(std::move(job));
        co_await std::move(task);
        DeleteOutcome outcome = DeleteOutcome::unreachable;
        QString refusal;
        if (m_online && m_online()) {
            try {
                CloudQuery query = CloudQuery::from(gardenPlantsTable).remove();
                if (many) {
                    QStringList texts;
                    for (const qint64 id : ids)
                        texts << QString::number(id);
                    query.filter(u"id"_qs, u"in"_qs, u"("_qs + texts.join(u',') + u")"_qs);
                } else {
                    query.eq(u"id"_qs, ids.front());
                }
                co_await m_cloud.execute(std::move(query));
                outcome = DeleteOutcome::done;
            } catch (const CloudSocketError &) {
                outcome = DeleteOutcome::unreachable;
            } catch (const std::exception &error) {
                outcome = DeleteOutcome::refused;
                refusal = errorText(error);
            }
        }
        if (outcome == DeleteOutcome::refused) {
            logger.error(many ? QStringLiteral("❌ Unexpected error during Supabase bulk delete")
                              : QStringLiteral("❌ Unexpected error during Supabase delete"),
                         refusal);
        }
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
