// Writes and reads of the local groups and group links.
#include "infrastructure/db/group_dao.h"

#include "domain/core/logger.h"
#include "infrastructure/db/dao_mappers.h"

namespace hortana::infrastructure {

using db::DbSession;
using db::SqlValue;

namespace {

// Built outside the coroutines: g++ 12 rejects braced initialisers inside them.
db::SelectQuery gardenQuery(qint64 gardenId)
{
    return db::SelectQuery{u"\"garden_id\" = ?"_qs, {SqlValue(gardenId)}, {}, {}};
}

} // namespace

db::GroupsCompanion GroupEntityMapper::toCompanion(const domain::GardenPlantGroup &group)
{
    db::GroupsCompanion row;
    row.id = group.id();
    row.name = group.name();
    row.gardenId = group.gardenid();
    row.type = group.type();
    row.note = group.note();
    return row;
}

domain::GardenPlantGroup GroupRowMapper::toEntity(const db::GroupRow &row)
{
    return domain::GardenPlantGroup(row.id, row.name, row.gardenId, row.type, row.note);
}

QCoro::Task<std::vector<db::GroupRow>> GroupDao::getGroupsForGarden(qint64 gardenId)
{
    auto job29 = m_database.select(m_database.groups(), gardenQuery(gardenId));
    co_return co_await std::move(job29);
}

QCoro::Task<void> GroupDao::replaceGroup(db::GroupsCompanion group)
{
    const db::GroupsTable table = m_database.groups();
    auto job30 = m_database.run([table, group](DbSession &session) { session.insertOnConflictUpdate(table, group); });
    co_await std::move(job30);
}

QCoro::Task<void> GroupDao::updateGroupId(qint64 oldId, qint64 newId)
{
    auto job31 = m_database.transaction([oldId, newId](DbSession &session) {
        session.execute(u"UPDATE \"groups\" SET \"id\" = ? WHERE \"id\" = ?"_qs, {SqlValue(newId), SqlValue(oldId)},
                        {u"groups"_qs});
        session.execute(u"UPDATE \"groups_of_garden_plants\" SET \"group_id\" = ? WHERE \"group_id\" = ?"_qs,
                        {SqlValue(newId), SqlValue(oldId)}, {u"groups_of_garden_plants"_qs});
    });
    co_await std::move(job31);
}

QCoro::Task<qint64> GroupDao::getNextLocalId()
{
    auto job32 = m_database.run([](DbSession &session) {
        const std::vector<db::ResultRow> rows = session.query(u"SELECT min(\"id\") FROM \"groups\" WHERE \"id\" < 0"_qs);
        if (rows.empty() || db::isNull(rows.front().at(0)))
            return qint64(-1);
        return std::get<qint64>(rows.front().at(0)) - 1;
    });
    co_return co_await std::move(job32);
}

QCoro::Task<void> GroupDao::removeGroup(qint64 groupId)
{
    const db::GroupsTable groups = m_database.groups();
    const db::GroupsOfGardenPlantsTable links = m_database.groupsOfGardenPlants();
    auto job33 = m_database.run([groups, groupId](DbSession &session) {
        session.deleteWhere(groups, u"\"id\" = ?"_qs, {SqlValue(groupId)});
    });
    co_await std::move(job33);
    auto job34 = m_database.run([links, groupId](DbSession &session) {
        session.deleteWhere(links, u"\"group_id\" = ?"_qs, {SqlValue(groupId)});
    });
    co_await std::move(job34);
}

QCoro::Task<void> GroupDao::addOrUpdatePlantInGroup(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex)
{
    auto job35 = m_database.run([gardenPlantId, groupId, orderIndex](DbSession &session) {
        session.execute(u"INSERT INTO \"groups_of_garden_plants\" (\"gardenplant_id\", \"group_id\", \"order_index\") "
                        "VALUES (?, ?, ?) ON CONFLICT (\"gardenplant_id\", \"group_id\") "
                        "DO UPDATE SET \"order_index\" = excluded.\"order_index\""_qs,
                        {SqlValue(gardenPlantId), SqlValue(groupId), SqlValue(orderIndex)},
                        {u"groups_of_garden_plants"_qs});
    });
    co_await std::move(job35);
}

QCoro::Task<void> GroupDao::removePlantFromGroup(qint64 gardenPlantId, qint64 groupId)
{
    const db::GroupsOfGardenPlantsTable links = m_database.groupsOfGardenPlants();
    auto job36 = m_database.run([links, gardenPlantId, groupId](DbSession &session) {
        session.deleteWhere(links, u"\"gardenplant_id\" = ? AND \"group_id\" = ?"_qs,
                            {SqlValue(gardenPlantId), SqlValue(groupId)});
    });
    co_await std::move(job36);
}

QCoro::Task<std::vector<db::GroupsOfGardenplantsRow>> GroupDao::linksOfGroups(QList<qint64> groupIds)
{
    if (groupIds.isEmpty())
        co_return std::vector<db::GroupsOfGardenplantsRow>{};
    db::SelectQuery query;
    QStringList marks;
    for (qint64 id : groupIds) {
        marks.append(u"?"_qs);
        query.args.emplace_back(id);
    }
    query.where = u"\"group_id\" IN (%1)"_qs.arg(marks.join(u','));
    auto job37 = m_database.select(m_database.groupsOfGardenPlants(), query);
    co_return co_await std::move(job37);
}

QCoro::Task<QList<domain::GardenPlantWithOrder>> GroupDao::getPlantsInGroup(qint64 groupId)
{
    struct Joined
    {
        db::GardenPlant gardenPlant;
        db::PlantsRow plant;
        qint64 orderIndex = 0;
        QList<qint64> groupIds;
    };
    std::vector<Joined> joined;
    try {
        const db::GardenPlantsTable gardenPlants = m_database.gardenPlants();
        const db::PlantsTable plants = m_database.plants();
        auto job38 = m_database.run([gardenPlants, plants, groupId](DbSession &session) {
            std::vector<Joined> out;
            const std::vector<db::ResultRow> rows = session.query(
                u"SELECT l.\"order_index\" AS \"link.order_index\", gp.\"id\" AS \"gpid\" FROM \"groups_of_garden_plants\" AS l "
                "INNER JOIN \"garden_plants\" AS gp ON gp.\"id\" = l.\"gardenplant_id\" "
                "INNER JOIN \"plants\" AS p ON p.\"id\" = gp.\"plant_id\" "
                "WHERE l.\"group_id\" = ? ORDER BY l.\"order_index\" ASC"_qs,
                {SqlValue(groupId)});
            for (const db::ResultRow &row : rows) {
                const qint64 gardenPlantId = std::get<qint64>(row.at(1));
                Joined item;
                item.orderIndex = std::get<qint64>(row.at(0));
                item.gardenPlant = session.getSingle(
                    gardenPlants, db::SelectQuery{u"\"id\" = ?"_qs, {SqlValue(gardenPlantId)}, {}, {}});
                item.plant = session.getSingle(
                    plants, db::SelectQuery{u"\"id\" = ?"_qs, {SqlValue(item.gardenPlant.plantId)}, {}, {}});
                for (const db::ResultRow &link :
                     session.query(u"SELECT \"group_id\" FROM \"groups_of_garden_plants\" WHERE \"gardenplant_id\" = ?"_qs,
                                   {SqlValue(gardenPlantId)}))
                    item.groupIds.append(std::get<qint64>(link.at(0)));
                out.push_back(std::move(item));
            }
            return out;
        });
        joined = co_await std::move(job38);
    } catch (const std::exception &error) {
        domain::logger.error(u"⛔ Failed fetching rows for group "_qs + QString::number(groupId),
                             QString::fromUtf8(error.what()));
        co_return QList<domain::GardenPlantWithOrder>{};
    }
    QList<domain::GardenPlantWithOrder> members;
    for (size_t i = 0; i < joined.size(); ++i) {
        const Joined &item = joined[i];
        domain::Result<domain::GardenPlant> plant =
            db::gardenPlantFromDAO(item.gardenPlant, db::plantFromDAO(item.plant), item.groupIds);
        if (!plant) {
            domain::logger.error(u"⛔ Failed mapping row "_qs + QString::number(i), plant.error()->toString());
            continue;
        }
        members.append(domain::GardenPlantWithOrder{std::move(*plant), item.orderIndex});
    }
    domain::logger.debug(u"🔹 Finished mapping "_qs + QString::number(members.size()) + u" rows"_qs);
    co_return members;
}

} // namespace hortana::infrastructure
