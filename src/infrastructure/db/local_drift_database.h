// The one local database: its fourteen table accessors, its jobs, watched queries and the
// clearing of the user's data at sign-out.
#pragma once

#include "infrastructure/db/database_executor.h"
#include "infrastructure/db/garden_layers_table.h"
#include "infrastructure/db/garden_plant_events_table.h"
#include "infrastructure/db/garden_plants_table.h"
#include "infrastructure/db/gardens_table.h"
#include "infrastructure/db/groups_tables.h"
#include "infrastructure/db/notes_tables.h"
#include "infrastructure/db/pending_ops_table.h"
#include "infrastructure/db/plants_table.h"
#include "infrastructure/db/small_tables.h"
#include "infrastructure/db/watched_query.h"

#include <memory>

namespace hortana::infrastructure::db {

class GardenDao;

class LocalDriftDatabase final : public QObject {
    Q_OBJECT
public:
    // Opens and reads nothing: the executor opens the file on the first job.
    explicit LocalDriftDatabase(std::unique_ptr<DatabaseExecutor> executor, QObject *parent = nullptr);
    ~LocalDriftDatabase() override;

    [[nodiscard]] const PlantsTable &plants() const noexcept { return m_plants; }
    [[nodiscard]] const UsersTable &users() const noexcept { return m_users; }
    [[nodiscard]] const TablesLastModifiedTable &tablesLastModified() const noexcept { return m_tablesLastModified; }
    [[nodiscard]] const FavoritesTable &favorites() const noexcept { return m_favorites; }
    [[nodiscard]] const DayPlantsTable &dayPlants() const noexcept { return m_dayPlants; }
    [[nodiscard]] const GardensTable &gardens() const noexcept { return m_gardens; }
    [[nodiscard]] const GardenPlantsTable &gardenPlants() const noexcept { return m_gardenPlants; }
    [[nodiscard]] const GroupsTable &groups() const noexcept { return m_groups; }
    [[nodiscard]] const GroupsOfGardenPlantsTable &groupsOfGardenPlants() const noexcept
    {
        return m_groupsOfGardenPlants;
    }
    [[nodiscard]] const GardenPlantEventsTable &gardenPlantEvents() const noexcept { return m_gardenPlantEvents; }
    [[nodiscard]] const GardenLayersTable &gardenLayers() const noexcept { return m_gardenLayers; }
    [[nodiscard]] const PendingOpsTable &pendingOps() const noexcept { return m_pendingOps; }
    [[nodiscard]] const NotesTable &notes() const noexcept { return m_notes; }
    [[nodiscard]] const NotePhotosTable &notePhotos() const noexcept { return m_notePhotos; }

    [[nodiscard]] GardenDao &gardenDao();
    [[nodiscard]] DatabaseExecutor &executor() noexcept { return *m_executor; }

    template<class F>
    auto run(F job)
    {
        return m_executor->run(std::move(job));
    }
    template<class F>
    auto transaction(F job)
    {
        return m_executor->transaction(std::move(job));
    }

    template<class Table>
    QCoro::Task<std::vector<typename Table::Row>> select(const Table &table, SelectQuery query = {})
    {
        return run([table, query = std::move(query)](DbSession &session) { return session.select(table, query); });
    }
    // A batch of inserts in its own transaction: all rows or none.
    template<class Table>
    QCoro::Task<void> batchInsert(const Table &table, std::vector<typename Table::Companion> companions,
                                  InsertMode mode = InsertMode::Insert)
    {
        return transaction([table, companions = std::move(companions), mode](DbSession &session) {
            session.batchInsert(table, companions, mode);
        });
    }
    template<class Table>
    QCoro::Task<void> batchUpsert(const Table &table, std::vector<typename Table::Companion> companions)
    {
        return transaction([table, companions = std::move(companions)](DbSession &session) {
            session.batchUpsert(table, companions);
        });
    }

    // Emits the table's rows now and after every write to it.
    template<class Table>
    [[nodiscard]] std::unique_ptr<WatchedQuery<std::vector<typename Table::Row>>>
    watch(const Table &table, SelectQuery query,
          std::function<void(const std::vector<typename Table::Row> &)> listener)
    {
        using Rows = std::vector<typename Table::Row>;
        auto watchedQuery = std::make_unique<WatchedQuery<Rows>>(
            *m_executor, QSet<QString>{table.actualTableName()},
            [table, query = std::move(query)](DbSession &session) { return session.select(table, query); },
            std::move(listener));
        watchedQuery->start();
        return watchedQuery;
    }
    // A query of the caller's own over the named tables.
    template<class T>
    [[nodiscard]] std::unique_ptr<WatchedQuery<T>> watch(QSet<QString> tables, std::function<T(DbSession &)> query,
                                                         std::function<void(const T &)> listener)
    {
        auto watchedQuery = std::make_unique<WatchedQuery<T>>(*m_executor, std::move(tables), std::move(query),
                                                              std::move(listener));
        watchedQuery->start();
        return watchedQuery;
    }

    // Empties the nine user tables in one transaction; a failed delete keeps them all.
    QCoro::Task<void> clearAllUserData();

private:
    std::unique_ptr<DatabaseExecutor> m_executor;
    PlantsTable m_plants;
    UsersTable m_users;
    TablesLastModifiedTable m_tablesLastModified;
    FavoritesTable m_favorites;
    DayPlantsTable m_dayPlants;
    GardensTable m_gardens;
    GardenPlantsTable m_gardenPlants;
    GroupsTable m_groups;
    GroupsOfGardenPlantsTable m_groupsOfGardenPlants;
    GardenPlantEventsTable m_gardenPlantEvents;
    GardenLayersTable m_gardenLayers;
    PendingOpsTable m_pendingOps;
    NotesTable m_notes;
    NotePhotosTable m_notePhotos;
    std::unique_ptr<GardenDao> m_gardenDao;
};

// The data-access object of the gardens table, sharing the database's connection.
class GardenDao final {
public:
    explicit GardenDao(LocalDriftDatabase &database) : m_database(database) {}
    [[nodiscard]] QCoro::Task<std::optional<Garden>> getGardenById(qint64 id);

private:
    LocalDriftDatabase &m_database;
};

} // namespace hortana::infrastructure::db
