// The local plants table as the catalogue's copy.
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"

#include "infrastructure/models/plant/plant_model.h"
#include "infrastructure/repositories/plant/plant_filter_builder.h"

namespace hortana::infrastructure {

using domain::Plant;

QList<Plant> PlantRepositoryLocalImpl::plantsOf(const std::vector<db::PlantsRow> &rows)
{
    QList<Plant> plants;
    plants.reserve(qsizetype(rows.size()));
    for (const db::PlantsRow &row : rows)
        plants.append(PlantModel::fromRow(row).toDomain());
    return plants;
}

QCoro::Task<QList<Plant>> PlantRepositoryLocalImpl::select(db::SelectQuery query)
{
    const std::vector<db::PlantsRow> rows = co_await m_database.select(m_database.plants(), std::move(query));
    QList<Plant> plants = plantsOf(rows);
    co_return plants;
}

QCoro::Task<domain::Result<QList<Plant>>> PlantRepositoryLocalImpl::getAll()
{
    db::SelectQuery query;
    query.orderBy = u"name_common ASC"_qs;
    const std::vector<db::PlantsRow> rows = co_await m_database.select(m_database.plants(), query);
    QList<Plant> plants = plantsOf(rows);
    co_return plants;
}

QCoro::Task<domain::Result<qint64>> PlantRepositoryLocalImpl::getRowCount()
{
    auto counting = m_database.run([](db::DbSession &session) {
        const auto rows = session.query(u"SELECT count(*) FROM plants"_qs);
        return std::get<qint64>(rows.front().at(0));
    });
    const qint64 count = co_await std::move(counting);
    co_return count;
}

QCoro::Task<bool> PlantRepositoryLocalImpl::plantDatabaseHasEntries()
{
    try {
        const domain::Result<qint64> count = co_await getRowCount();
        co_return count.has_value() && *count > 0;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<domain::Result<QDateTime>> PlantRepositoryLocalImpl::getLastModifiedTimestamp()
{
    db::SelectQuery query;
    query.where = u"table_name = ?"_qs;
    query.args = {QString(u"plants"_qs)};
    query.limit = 1;
    const auto rows = co_await m_database.select(m_database.tablesLastModified(), query);
    if (rows.empty())
        co_return QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);
    QDateTime stamp = rows.front().last_modified.toLocalTime();
    co_return stamp;
}

QCoro::Task<domain::UnitResult> PlantRepositoryLocalImpl::cleanInsertAll(QList<Plant> plants, QDateTime lastModified)
{
    std::vector<db::PlantsCompanion> companions;
    companions.reserve(size_t(plants.size()));
    for (const Plant &plant : plants)
        companions.push_back(PlantModel::fromDomain(plant).toCompanion());
    db::TablesLastModifiedCompanion stamp;
    stamp.table_name = QString(u"plants"_qs);
    stamp.last_modified = lastModified;
    const db::PlantsTable table = m_database.plants();
    const db::TablesLastModifiedTable stamps = m_database.tablesLastModified();
    // The job and its task are locals: g++ 12 destroys temporaries of a co_await expression twice.
    auto job = [table, stamps, companions = std::move(companions), stamp](db::DbSession &session) {
        session.deleteWhere(table);
        session.batchUpsert(table, companions);
        session.insertOnConflictUpdate(stamps, stamp);
    };
    auto replaced = m_database.transaction(std::move(job));
    co_await std::move(replaced);
    co_return domain::unit;
}

QCoro::Task<domain::Result<QList<Plant>>> PlantRepositoryLocalImpl::getFiltered(domain::SearchFilterPlants filter)
{
    const db::SelectQuery query = PlantFilterBuilder::build(filter);
    const std::vector<db::PlantsRow> rows = co_await m_database.select(m_database.plants(), query);
    QList<Plant> plants = plantsOf(rows);
    co_return plants;
}

} // namespace hortana::infrastructure
