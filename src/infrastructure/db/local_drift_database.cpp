// The local database object.
#include "infrastructure/db/local_drift_database.h"

namespace hortana::infrastructure::db {

LocalDriftDatabase::LocalDriftDatabase(std::unique_ptr<DatabaseExecutor> executor, QObject *parent)
    : QObject(parent), m_executor(std::move(executor))
{
}

LocalDriftDatabase::~LocalDriftDatabase() = default;

GardenDao &LocalDriftDatabase::gardenDao()
{
    if (!m_gardenDao) {
        m_gardenDao = std::make_unique<GardenDao>(*this);
    }
    return *m_gardenDao;
}

QCoro::Task<void> LocalDriftDatabase::clearAllUserData()
{
    return transaction([this](DbSession &session) {
        session.deleteWhere(m_gardenPlants);
        session.deleteWhere(m_gardens);
        session.deleteWhere(m_groupsOfGardenPlants);
        session.deleteWhere(m_groups);
        session.deleteWhere(m_gardenPlantEvents);
        session.deleteWhere(m_gardenLayers);
        session.deleteWhere(m_favorites);
        session.deleteWhere(m_dayPlants);
        session.deleteWhere(m_users);
    });
}

QCoro::Task<std::optional<Garden>> GardenDao::getGardenById(qint64 id)
{
    const GardensTable table = m_database.gardens();
    return m_database.run([table, id](DbSession &session) {
        return session.getSingleOrNull(table, {QStringLiteral("\"id\" = ?"), {SqlValue{id}}});
    });
}

} // namespace hortana::infrastructure::db
