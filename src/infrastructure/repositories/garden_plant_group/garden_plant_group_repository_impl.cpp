// Plant groups: local first, the cloud behind; what the cloud cannot take now is queued
// in the outbox, and links go up once both their ids are the cloud's.
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/db/dao_mappers.h"
#include "infrastructure/repositories/outbox/group_operations.h"
#include "infrastructure/repositories/outbox/outbox_exceptions.h"

#include <set>

namespace hortana::infrastructure {

using domain::GardenPlantGroup;
using Json = CloudService::Json;
using db::SqlValue;

namespace {

// The public methods change the local tables first, then try the cloud, and queue in the outbox
// what it did not take. The send methods do the cloud half of such a queued operation later and
// answer through exceptions: retry keeps the entry, drop gives it up. A group made here has a
// negative id until the cloud assigns one; swapToCloudId then moves the group, its links and its
// queued operations to the new id together.
const QString GroupsTable = u"groups"_qs;
const QString LinksTable = u"groups_of_gardenplants"_qs;

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// The id is left out because a local one means nothing to the cloud; insertCloudGroup reads the
// assigned id from the answer.
Json groupRow(const GardenPlantGroup &group)
{
    Json row = Json::object();
    row["name"] = group.name().toStdString();
    row["gardenid"] = domain::toJson(group.gardenid());
    row["type"] = domain::toJson(group.type());
    row["note"] = domain::toJson(group.note());
    return row;
}

// The cloud's column names have no underscores, unlike the local link table, where the group
// column is "group_id".
Json linkRow(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex)
{
    Json row = Json::object();
    row["gardenplantid"] = static_cast<std::int64_t>(gardenPlantId);
    row["groupid"] = static_cast<std::int64_t>(groupId);
    row["orderindex"] = static_cast<std::int64_t>(orderIndex);
    return row;
}

// Names the group alone, so that for link operations the match is not tied to one plant. The ids
// are given as text, and the key is the one mirrorGroups reads from the payload as '$.groupId'.
QList<std::pair<QString, QString>> groupValues(qint64 groupId)
{
    return {{u"groupId"_qs, QString::number(groupId)}};
}

// Names both ids, so that only the queued operations of this one pair are meant and the group's
// other links keep theirs.
QList<std::pair<QString, QString>> linkValues(qint64 gardenPlantId, qint64 groupId)
{
    return {{u"gardenPlantId"_qs, QString::number(gardenPlantId)}, {u"groupId"_qs, QString::number(groupId)}};
}

// The cloud's failure as the replayer's retry: the entry stays for a later run.
[[noreturn]] void retryLater(const QString &what, const std::exception &error)
{
    throw OutboxRetryException(what + u": "_qs + errorText(error));
}

// Built outside the coroutines: g++ 12 rejects braced initialisers inside them.
db::SelectQuery byColumn(const QString &column, qint64 value)
{
    // The column goes into the SQL text itself, so callers pass fixed names; the value is bound.
    // byColumn("id", 5) gives "id" = ? with 5 as its argument.
    return db::SelectQuery{u"\"%1\" = ?"_qs.arg(column), {SqlValue(value)}, {}, {}};
}

// A group needs an integer id and a text name; garden, type and note may be missing. A throw ends
// the running mirrorGroups, after which getGroupsForGarden answers from the local rows.
GardenPlantGroup groupFromCloud(const Json &row)
{
    const Json *id = domain::presentValue(row, "id");
    const std::optional<qint64> idValue = id ? domain::jsonInt64(*id) : std::nullopt;
    const Json *name = domain::presentValue(row, "name");
    if (!idValue || !name || !name->is_string())
        throw domain::MapReadError("id", "a group needs an integer id and a text name");
    return GardenPlantGroup(*idValue, domain::toQString(*name), domain::readOptInt(row, "gardenid"),
                            domain::readOptText(row, "type"), domain::readOptText(row, "note"));
}

} // namespace

// Returns the id the cloud gave the group. An answer without a usable id throws, so callers treat
// it like a failed insert.
QCoro::Task<qint64> GardenPlantGroupRepositoryImpl::insertCloudGroup(GardenPlantGroup group)
{
    const Json row = co_await m_cloud.single(CloudQuery::from(GroupsTable).insert(groupRow(group)).select());
    const std::optional<qint64> id = domain::jsonInt64(row.at("id"));
    if (!id)
        throw domain::MapReadError("id", "expected an integer");
    co_return *id;
}

// The pair of ids is the conflict key: sending a link again updates its "orderindex" instead of
// adding a second row, so a queued link may be sent more than once.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::upsertCloudLink(qint64 gardenPlantId, qint64 groupId,
                                                                  qint64 orderIndex)
{
    co_await m_cloud.execute(CloudQuery::from(LinksTable)
                                 .upsert(linkRow(gardenPlantId, groupId, orderIndex), u"gardenplantid,groupid"_qs));
}

// Both filters are needed: with only one of them the delete would take all links of the plant, or
// all of the group.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::deleteCloudLink(qint64 gardenPlantId, qint64 groupId)
{
    co_await m_cloud.execute(
        CloudQuery::from(LinksTable).remove().eq(u"gardenplantid"_qs, gardenPlantId).eq(u"groupid"_qs, groupId));
}

QCoro::Task<void> GardenPlantGroupRepositoryImpl::queue(std::shared_ptr<const PendingOperation> operation)
{
    // The local write stands; a queue that cannot be written is reported, not the operation.
    const QString type = operation->type();
    QString failure;
    try {
        co_await m_outbox.enqueue(std::move(operation));
        co_return;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"⛔ Failed to queue "_qs + type, failure);
}

// A failure is logged and not passed on, so the calling method carries on with its cloud step and
// its result.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::dropQueued(QString type, QList<std::pair<QString, QString>> payloadValues)
{
    QString failure;
    try {
        co_await m_outbox.removeMatching(type, std::move(payloadValues));
        co_return;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"⛔ Failed to drop queued "_qs + type, failure);
}

// Moves a group from its local id to the cloud's. For -4 becoming 51, the group row, its links and
// its queued operations all change in one transaction, so no link or queued entry is left pointing
// at -4 if a step fails.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::swapToCloudId(qint64 localId, qint64 cloudId)
{
    const db::PendingOpsTable pending = m_database.pendingOps();
    auto job = [pending, localId, cloudId](db::DbSession &session) {
        // The order follows the placeholders of both updates: the new id for SET, then the old one
        // for WHERE.
        const std::vector<SqlValue> ids{SqlValue(cloudId), SqlValue(localId)};
        // A mirrored copy of the cloud row may be here already; the local row wins.
        session.execute(u"DELETE FROM \"groups\" WHERE \"id\" = ?"_qs, {SqlValue(cloudId)}, {u"groups"_qs});
        // Must come after the delete above, which frees the cloud id for the local row to take.
        session.execute(u"UPDATE \"groups\" SET \"id\" = ? WHERE \"id\" = ?"_qs, ids, {u"groups"_qs});
        // OR REPLACE covers a plant already linked under the cloud id: SQLite then removes the
        // older row that breaks a uniqueness rule instead of failing the whole transaction.
        session.execute(u"UPDATE OR REPLACE \"groups_of_garden_plants\" SET \"group_id\" = ? WHERE \"group_id\" = ?"_qs,
                        ids, {u"groups_of_garden_plants"_qs});
        // Part of the same transaction, so queued links that still name the temporary id change
        // together with the rows.
        OutboxRepository::moveGroupId(session, pending, localId, cloudId);
    };
    auto task = m_database.transaction(std::move(job));
    co_await std::move(task);
}

// Sends a group that was stored while the cloud could not take it. The row is read now, not when
// it was queued, so later local changes go up with it.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::sendQueuedGroup(qint64 localId)
{
    const db::GroupsTable table = m_database.groups();
    const db::SelectQuery query = byColumn(u"id"_qs, localId);
    auto job = [table, query](db::DbSession &session) { return session.getSingleOrNull(table, query); };
    auto task = m_database.run(std::move(job));
    const std::optional<db::GroupRow> row = co_await std::move(task);
    // Without the local row there is nothing left to send, and a retry could not change that, so
    // the entry is dropped.
    if (!row)
        throw OutboxDropException(u"addGroup: local group "_qs + QString::number(localId) + u" no longer exists"_qs);
    std::optional<qint64> cloudId;
    try {
        cloudId = co_await insertCloudGroup(GroupRowMapper::toEntity(*row));
    } catch (const std::exception &error) {
        // Does not return, so cloudId is known to be set when it is read below.
        retryLater(u"addGroup"_qs, error);
    }
    // Stands outside the try: the cloud has the group by now, so a failure here is not reported as
    // a reason to send it again.
    co_await swapToCloudId(localId, *cloudId);
    domain::logger.debug(u"💾 Local updated with Supabase-ID: "_qs + QString::number(*cloudId));
}

// The local rows were already removed by removeGroup, so only the cloud's copy is left to delete.
// Each failure becomes a retry.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::sendGroupRemoval(qint64 groupId)
{
    try {
        co_await m_cloud.execute(CloudQuery::from(GroupsTable).remove().eq(u"id"_qs, groupId));
    } catch (const std::exception &error) {
        retryLater(u"removeGroup"_qs, error);
    }
}

QCoro::Task<void> GardenPlantGroupRepositoryImpl::sendQueuedLink(qint64 gardenPlantId, qint64 groupId,
                                                                 qint64 orderIndex)
{
    // Zero and negative ids are not the cloud's. A link of plant 12 to group -4 is put off here
    // and can go up once swapToCloudId has changed the group to its cloud id.
    if (gardenPlantId <= 0 || groupId <= 0) {
        throw OutboxRetryException(u"addPlantToGroup: garden plant %1 or group %2 has no cloud id yet"_qs
                                       .arg(gardenPlantId)
                                       .arg(groupId));
    }
    try {
        co_await upsertCloudLink(gardenPlantId, groupId, orderIndex);
    } catch (const std::exception &error) {
        retryLater(u"addPlantToGroup"_qs, error);
    }
    // Written again locally after the cloud took it, so that the local table holds the link under
    // the same ids and order.
    co_await m_dao.addOrUpdatePlantInGroup(gardenPlantId, groupId, orderIndex);
}

// The cloud half of removePlantFromGroup, which has already deleted the local link.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::sendLinkRemoval(qint64 gardenPlantId, qint64 groupId)
{
    try {
        co_await deleteCloudLink(gardenPlantId, groupId);
    } catch (const std::exception &error) {
        retryLater(u"removePlantFromGroup"_qs, error);
    }
}

// Copies the garden's cloud groups into the local table, replacing rows with the same id. It
// removes no local group, so those still waiting under a temporary id stay. An exception leaves
// the groups copied so far in place.
QCoro::Task<void> GardenPlantGroupRepositoryImpl::mirrorGroups(qint64 gardenId)
{
    const Json rows = co_await m_cloud.list(
        CloudQuery::from(GroupsTable).eq(u"gardenid"_qs, gardenId).order(u"id"_qs, false));
    // A group removed here whose removal still waits must not come back.
    auto job = [](db::DbSession &session) {
        // Collects the ids of waiting removals. json_valid keeps a broken payload away from
        // json_extract, and the cast turns an id stored as text, such as "51", into the integer
        // that std::get expects. A payload without the key gives NULL and is skipped. Entries that
        // were set aside no longer hold a group back.
        std::set<qint64> ids;
        for (const db::ResultRow &row : session.query(
                 u"SELECT CAST(json_extract(payload_json, '$.groupId') AS INTEGER) FROM pending_ops "
                 u"WHERE op_type = 'removeGroup' AND set_aside_at IS NULL AND json_valid(payload_json)"_qs))
            if (!db::isNull(row.at(0)))
                ids.insert(std::get<qint64>(row.at(0)));
        return ids;
    };
    auto task = m_database.run(std::move(job));
    // Read after the cloud's list has arrived, so a removal queued during that wait is also
    // respected.
    const std::set<qint64> removing = co_await std::move(task);
    int count = 0;
    for (const Json &row : rows) {
        const GardenPlantGroup group = groupFromCloud(row);
        if (removing.contains(group.id()))
            continue;
        co_await m_dao.replaceGroup(GroupEntityMapper::toCompanion(group));
        ++count;
    }
    domain::logger.debug(u"✅ Synced "_qs + QString::number(count) + u" groups from Supabase"_qs);
}

QCoro::Task<domain::Result<QList<GardenPlantGroup>>> GardenPlantGroupRepositoryImpl::getGroupsForGarden(qint64 gardenId)
{
    // Offline or refused: the local groups answer, and nothing is logged.
    try {
        // Groups mirrored before an exception stay and are part of the local answer below.
        co_await mirrorGroups(gardenId);
    } catch (const std::exception &) {
    }
    QString failure;
    try {
        QList<GardenPlantGroup> groups;
        for (const db::GroupRow &row : co_await m_dao.getGroupsForGarden(gardenId))
            groups.append(GroupRowMapper::toEntity(row));
        co_return groups;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"⛔ Failed to get groups for garden "_qs + QString::number(gardenId), failure);
    co_return domain::fail(domain::DBFailure::unexpected());
}

// Joins garden plants, plants and links in memory. The links of all gardens are read once and
// filtered per plant, while each plant's own row is fetched with a separate query.
QCoro::Task<QList<domain::GardenPlant>> GardenPlantGroupRepositoryImpl::loadGardenPlantsWithGroups(qint64 gardenId)
{
    auto job39 = m_database.select(m_database.gardenPlants(), byColumn(u"garden_id"_qs, gardenId));
    const std::vector<db::GardenPlant> rows = co_await std::move(job39);
    auto job40 = m_database.select(m_database.groupsOfGardenPlants());
    const std::vector<db::GroupsOfGardenplantsRow> links = co_await std::move(job40);
    QList<domain::GardenPlant> plants;
    for (const db::GardenPlant &row : rows) {
        const db::PlantsTable table = m_database.plants();
        const db::SelectQuery query = byColumn(u"id"_qs, row.plantId);
        auto job41 = m_database.run(
            [table, query](db::DbSession &session) { return session.getSingleOrNull(table, query); });
        const std::optional<db::PlantsRow> plant = co_await std::move(job41);
        // A garden plant whose plant row is missing locally is left out of the list rather than
        // failing it.
        if (!plant)
            continue;
        QList<qint64> groupIds;
        // A garden plant without links keeps an empty list of groups and is still returned.
        for (const db::GroupsOfGardenplantsRow &link : links)
            if (link.gardenplantId == row.id)
                groupIds.append(link.groupId);
        domain::Result<domain::GardenPlant> built = db::gardenPlantFromDAO(row, db::plantFromDAO(*plant), groupIds);
        // Unlike a missing plant row, one that cannot be built stops the whole load;
        // getGardenPlantsWithGroups turns the exception into a DBFailure.
        if (!built)
            throw std::runtime_error(built.error()->toString().toStdString());
        plants.append(std::move(*built));
    }
    co_return plants;
}

QCoro::Task<domain::Result<QList<domain::GardenPlant>>> GardenPlantGroupRepositoryImpl::getGardenPlantsWithGroups(
    qint64 gardenId)
{
    QString failure;
    try {
        QList<domain::GardenPlant> plants = co_await loadGardenPlantsWithGroups(gardenId);
        co_return plants;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"⛔ Failed loading GardenPlants with groups"_qs, failure);
    co_return domain::fail(domain::DBFailure::unexpected());
}

// Answers from the local tables alone; the cloud is not asked.
QCoro::Task<domain::Result<QList<domain::GardenPlantWithOrder>>> GardenPlantGroupRepositoryImpl::getPlantsInGroup(
    qint64 groupId)
{
    domain::logger.debug(u"🔍 getPlantsInGroupSafe("_qs + QString::number(groupId) + u") called"_qs);
    QString failure;
    try {
        QList<domain::GardenPlantWithOrder> members = co_await m_dao.getPlantsInGroup(groupId);
        co_return members;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"⛔ Failed to load plants for group "_qs + QString::number(groupId), failure);
    co_return domain::fail(domain::DBFailure::unexpected());
}

// Stores the group locally and then tries the cloud. A new group might get -4 and be returned as
// 51 when the cloud answers, or as -4 with a queued operation when it does not. Both are successes
// for the caller.
QCoro::Task<domain::Result<GardenPlantGroup>> GardenPlantGroupRepositoryImpl::addGroup(GardenPlantGroup group)
{
    domain::logger.debug(u"📥 Adding group: "_qs + group.name());
    QString failure;
    std::optional<GardenPlantGroup> local;
    try {
        // co_await stays out of conditional expressions: g++ 12 miscompiles it there.
        local = group;
        // An id of zero or below asks for a fresh local id, so two new groups do not share one; a
        // positive id is kept.
        if (group.id() <= 0) {
            const auto nextId = co_await m_dao.getNextLocalId();
            local = group.copyWith(nextId);
        }
        co_await m_dao.replaceGroup(GroupEntityMapper::toCompanion(*local));
        domain::logger.debug(u"💾 Local insert success with ID: "_qs + QString::number(local->id()));
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!failure.isEmpty()) {
        domain::logger.error(u"⛔ Failed to add group"_qs, failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    // Offline or refused, the group keeps its temporary id and waits in the outbox.
    std::optional<qint64> cloudId;
    try {
        cloudId = co_await insertCloudGroup(*local);
    } catch (const std::exception &) {
    }
    // Only a negative id is queued, and the operation carries nothing but that id: sendQueuedGroup
    // reads the rest from the local row.
    if (!cloudId) {
        if (local->id() < 0)
            co_await queue(std::make_shared<PendingAddGroupOperation>(local->id()));
        co_return *local;
    }
    try {
        co_await swapToCloudId(local->id(), *cloudId);
        domain::logger.debug(u"💾 Local updated with Supabase-ID: "_qs + QString::number(*cloudId));
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!failure.isEmpty()) {
        // The cloud has the group: the local row must not stay temporary and be sent again.
        domain::logger.error(u"⛔ Failed to add group"_qs, failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    // The copy carries the id that the swap has just given the stored row, so the caller can go on
    // working with it.
    co_return local->copyWith(*cloudId);
}

QCoro::Task<domain::UnitResult> GardenPlantGroupRepositoryImpl::removeGroup(qint64 groupId)
{
    QString failure;
    try {
        co_await m_dao.removeGroup(groupId);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    // Stops before the outbox and the cloud are touched, so a group that is still here also keeps
    // its queued operations.
    if (!failure.isEmpty()) {
        domain::logger.error(u"⛔ Local delete failed for group "_qs + QString::number(groupId), failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    // The group's queued link writes go with it; a group the cloud never had leaves nothing to send.
    const QString group = QString::number(groupId);
    const QList<std::pair<QString, QString>> ofGroup = groupValues(groupId);
    // Dropped before the cloud is asked, so that a later run does not send links for a group that
    // is gone.
    co_await dropQueued(u"addPlantToGroup"_qs, ofGroup);
    co_await dropQueued(u"removePlantFromGroup"_qs, ofGroup);
    // A negative id was never the cloud's. Dropping the queued addGroup as well leaves nothing
    // that could create the group later, and no delete has to be sent.
    if (groupId < 0) {
        co_await dropQueued(u"addGroup"_qs, ofGroup);
        co_return domain::unit;
    }
    try {
        co_await m_cloud.execute(CloudQuery::from(GroupsTable).remove().eq(u"id"_qs, groupId));
        domain::logger.debug(u"✅ Supabase delete success for group "_qs + group);
        co_return domain::unit;
    } catch (const std::exception &) {
        domain::logger.debug(u"⚠️ Supabase delete failed for group "_qs + group);
    }
    // While this entry waits, mirrorGroups skips the group, so the cloud's remaining copy does not
    // bring it back.
    co_await queue(std::make_shared<PendingRemoveGroupOperation>(groupId));
    co_return domain::unit;
}

// Writes the link locally, clears what is queued against it, and sends it if both ids are the
// cloud's. What could not be sent is queued, and the caller gets success once the local write has
// worked.
QCoro::Task<domain::UnitResult> GardenPlantGroupRepositoryImpl::addPlantToGroup(qint64 gardenPlantId, qint64 groupId,
                                                                               int orderIndex)
{
    QString failure;
    try {
        co_await m_dao.addOrUpdatePlantInGroup(gardenPlantId, groupId, orderIndex);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!failure.isEmpty()) {
        domain::logger.error(u"⛔ Failed to add plant "_qs + QString::number(gardenPlantId) + u" to group "_qs
                                 + QString::number(groupId),
                             failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    // A queued removal of the pair is older than this write.
    const QList<std::pair<QString, QString>> pair = linkValues(gardenPlantId, groupId);
    // If it stayed queued, a later run would delete the link that is being added now.
    co_await dropQueued(u"removePlantFromGroup"_qs, pair);
    // A temporary id means nothing to the cloud: the link waits for the swap.
    if (gardenPlantId > 0 && groupId > 0) {
        try {
            co_await upsertCloudLink(gardenPlantId, groupId, orderIndex);
            domain::logger.debug(u"✅ Supabase add plant "_qs + QString::number(gardenPlantId) + u" → group "_qs
                                 + QString::number(groupId));
            // An older queued add of this pair would put its own order back: with 2 waiting and 5
            // just sent, a later run would reset the cloud to 2.
            co_await dropQueued(u"addPlantToGroup"_qs, pair);
            co_return domain::unit;
        } catch (const std::exception &) {
        }
    }
    // Reached in two cases: an id is still temporary, or the cloud call threw. The entry carries
    // the order as well, so sendQueuedLink can write the complete link.
    co_await queue(std::make_shared<PendingAddPlantToGroupOperation>(gardenPlantId, groupId, orderIndex));
    co_return domain::unit;
}

// The reverse of addPlantToGroup: the local link goes first, then the queued add, then the cloud's
// row.
QCoro::Task<domain::UnitResult> GardenPlantGroupRepositoryImpl::removePlantFromGroup(qint64 gardenPlantId,
                                                                                    qint64 groupId)
{
    QString failure;
    try {
        co_await m_dao.removePlantFromGroup(gardenPlantId, groupId);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!failure.isEmpty()) {
        domain::logger.error(u"⛔ Failed to remove plant "_qs + QString::number(gardenPlantId) + u" from group "_qs
                                 + QString::number(groupId),
                             failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    // A link still waiting to go up is simply not sent.
    const QList<std::pair<QString, QString>> pair = linkValues(gardenPlantId, groupId);
    // Needed even for cloud ids: sendQueuedLink writes to the cloud and to the local table, so a
    // leftover entry would bring the link back in both.
    co_await dropQueued(u"addPlantToGroup"_qs, pair);
    // Links with a temporary id are not sent, so the cloud has no row to delete and no removal
    // needs to be queued.
    if (gardenPlantId <= 0 || groupId <= 0)
        co_return domain::unit;
    try {
        co_await deleteCloudLink(gardenPlantId, groupId);
        domain::logger.debug(u"✅ Supabase removed plant "_qs + QString::number(gardenPlantId) + u" from group "_qs
                             + QString::number(groupId));
        co_return domain::unit;
    } catch (const std::exception &) {
    }
    // Only a failed cloud delete leads here. The local link is already gone, so the caller gets
    // success while the removal waits.
    co_await queue(std::make_shared<PendingRemovePlantFromGroupOperation>(gardenPlantId, groupId));
    co_return domain::unit;
}

} // namespace hortana::infrastructure
