// Plant groups: local first, the cloud behind; groups made offline are sent with their
// links once the cloud can be reached and the links' ids are the cloud's.
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/db/dao_mappers.h"

namespace hortana::infrastructure {

using domain::GardenPlantGroup;
using Json = CloudService::Json;
using db::SqlValue;

namespace {

const QString GroupsTable = u"groups"_qs;
const QString LinksTable = u"groups_of_gardenplants"_qs;

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

Json groupRow(const GardenPlantGroup &group)
{
    Json row = Json::object();
    row["name"] = group.name().toStdString();
    row["gardenid"] = domain::toJson(group.gardenid());
    row["type"] = domain::toJson(group.type());
    row["note"] = domain::toJson(group.note());
    return row;
}

Json linkRow(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex)
{
    Json row = Json::object();
    row["gardenplantid"] = static_cast<std::int64_t>(gardenPlantId);
    row["groupid"] = static_cast<std::int64_t>(groupId);
    row["orderindex"] = static_cast<std::int64_t>(orderIndex);
    return row;
}

// Built outside the coroutines: g++ 12 rejects braced initialisers inside them.
db::SelectQuery byColumn(const QString &column, qint64 value)
{
    return db::SelectQuery{u"\"%1\" = ?"_qs.arg(column), {SqlValue(value)}, {}, {}};
}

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

QCoro::Task<qint64> GardenPlantGroupRepositoryImpl::insertCloudGroup(GardenPlantGroup group)
{
    const Json row = co_await m_cloud.single(CloudQuery::from(GroupsTable).insert(groupRow(group)).select());
    const std::optional<qint64> id = domain::jsonInt64(row.at("id"));
    if (!id)
        throw domain::MapReadError("id", "expected an integer");
    co_return *id;
}

QCoro::Task<void> GardenPlantGroupRepositoryImpl::upsertCloudLink(qint64 gardenPlantId, qint64 groupId,
                                                                  qint64 orderIndex)
{
    co_await m_cloud.execute(CloudQuery::from(LinksTable)
                                 .upsert(linkRow(gardenPlantId, groupId, orderIndex), u"gardenplantid,groupid"_qs));
}

QCoro::Task<void> GardenPlantGroupRepositoryImpl::pushLocalGroups(qint64 gardenId)
{
    for (const db::GroupRow &row : co_await m_dao.getGroupsForGarden(gardenId)) {
        if (row.id >= 0)
            continue;
        const qint64 cloudId = co_await insertCloudGroup(GroupRowMapper::toEntity(row));
        co_await m_dao.updateGroupId(row.id, cloudId);
        domain::logger.debug(u"💾 Local updated with Supabase-ID: "_qs + QString::number(cloudId));
        QList<qint64> swapped;
        swapped.append(cloudId);
        for (const db::GroupsOfGardenplantsRow &link : co_await m_dao.linksOfGroups(swapped)) {
            if (link.gardenplantId > 0)
                co_await upsertCloudLink(link.gardenplantId, cloudId, link.orderIndex);
        }
    }
}

QCoro::Task<void> GardenPlantGroupRepositoryImpl::mirrorGroups(qint64 gardenId)
{
    const Json rows = co_await m_cloud.list(
        CloudQuery::from(GroupsTable).eq(u"gardenid"_qs, gardenId).order(u"id"_qs, false));
    int count = 0;
    for (const Json &row : rows) {
        co_await m_dao.replaceGroup(GroupEntityMapper::toCompanion(groupFromCloud(row)));
        ++count;
    }
    domain::logger.debug(u"✅ Synced "_qs + QString::number(count) + u" groups from Supabase"_qs);
}

QCoro::Task<domain::Result<QList<GardenPlantGroup>>> GardenPlantGroupRepositoryImpl::getGroupsForGarden(qint64 gardenId)
{
    // Offline or refused: the local groups answer, and nothing is logged.
    try {
        co_await pushLocalGroups(gardenId);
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
        if (!plant)
            continue;
        QList<qint64> groupIds;
        for (const db::GroupsOfGardenplantsRow &link : links)
            if (link.gardenplantId == row.id)
                groupIds.append(link.groupId);
        domain::Result<domain::GardenPlant> built = db::gardenPlantFromDAO(row, db::plantFromDAO(*plant), groupIds);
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

QCoro::Task<domain::Result<GardenPlantGroup>> GardenPlantGroupRepositoryImpl::addGroup(GardenPlantGroup group)
{
    domain::logger.debug(u"📥 Adding group: "_qs + group.name());
    QString failure;
    std::optional<GardenPlantGroup> local;
    try {
        local = group.id() <= 0 ? group.copyWith(co_await m_dao.getNextLocalId()) : group;
        co_await m_dao.replaceGroup(GroupEntityMapper::toCompanion(*local));
        domain::logger.debug(u"💾 Local insert success with ID: "_qs + QString::number(local->id()));
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!failure.isEmpty()) {
        domain::logger.error(u"⛔ Failed to add group"_qs, failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    // Offline or refused, the group keeps its temporary id and goes up with the next
    // read of the garden's groups that reaches the cloud.
    try {
        const qint64 cloudId = co_await insertCloudGroup(*local);
        co_await m_dao.updateGroupId(local->id(), cloudId);
        domain::logger.debug(u"💾 Local updated with Supabase-ID: "_qs + QString::number(cloudId));
        co_return local->copyWith(cloudId);
    } catch (const std::exception &) {
    }
    co_return *local;
}

QCoro::Task<domain::UnitResult> GardenPlantGroupRepositoryImpl::removeGroup(qint64 groupId)
{
    QString failure;
    try {
        co_await m_dao.removeGroup(groupId);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!failure.isEmpty()) {
        domain::logger.error(u"⛔ Local delete failed for group "_qs + QString::number(groupId), failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    if (groupId > 0) {
        try {
            co_await m_cloud.execute(CloudQuery::from(GroupsTable).remove().eq(u"id"_qs, groupId));
            domain::logger.debug(u"✅ Supabase delete success for group "_qs + QString::number(groupId));
        } catch (const std::exception &) {
            domain::logger.debug(u"⚠️ Supabase delete failed for group "_qs + QString::number(groupId));
        }
    }
    co_return domain::unit;
}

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
    // A temporary id means nothing to the cloud.
    if (gardenPlantId > 0 && groupId > 0) {
        try {
            co_await upsertCloudLink(gardenPlantId, groupId, orderIndex);
            domain::logger.debug(u"✅ Supabase add plant "_qs + QString::number(gardenPlantId) + u" → group "_qs
                                 + QString::number(groupId));
        } catch (const std::exception &) {
        }
    }
    co_return domain::unit;
}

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
    if (gardenPlantId > 0 && groupId > 0) {
        try {
            co_await m_cloud.execute(CloudQuery::from(LinksTable)
                                         .remove()
                                         .eq(u"gardenplantid"_qs, gardenPlantId)
                                         .eq(u"groupid"_qs, groupId));
            domain::logger.debug(u"✅ Supabase removed plant "_qs + QString::number(gardenPlantId) + u" from group "_qs
                                 + QString::number(groupId));
        } catch (const std::exception &) {
        }
    }
    co_return domain::unit;
}

} // namespace hortana::infrastructure
