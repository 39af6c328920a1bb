// The local copy of the plant catalogue: its rows, row count and stamp, the
// full replacement and the filter search.
#pragma once

#include "domain/core/result.h"
#include "domain/plant/plant.h"
#include "domain/search/search_filter_plants.h"
#include "infrastructure/db/local_drift_database.h"

#include <QCoroTask>

namespace hortana::infrastructure {

class PlantRepositoryLocalImpl final
{
public:
    explicit PlantRepositoryLocalImpl(db::LocalDriftDatabase &database) : m_database(database) {}

    // Every plant, ordered by common name. Database errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAll();
    [[nodiscard]] QCoro::Task<domain::Result<qint64>> getRowCount();
    // False also when the count cannot be read.
    [[nodiscard]] QCoro::Task<bool> plantDatabaseHasEntries();
    // The stamp of the last replacement, the epoch without one. Errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<QDateTime>> getLastModifiedTimestamp();
    // Delete, inserts and the stamp in one transaction: a failure keeps the
    // previous copy and stamp whole. Errors throw.
    [[nodiscard]] QCoro::Task<domain::UnitResult> cleanInsertAll(QList<domain::Plant> plants, QDateTime lastModified);
    // One query with bound values only; errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getFiltered(domain::SearchFilterPlants filter);

    // Plants of the rows matching a where clause of the caller's (values bound).
    [[nodiscard]] QCoro::Task<QList<domain::Plant>> select(db::SelectQuery query);

    // The rows to plants (the search's mapping, shared with the benchmark).
    [[nodiscard]] static QList<domain::Plant> plantsOf(const std::vector<db::PlantsRow> &rows);

private:
    db::LocalDriftDatabase &m_database;
};

} // namespace hortana::infrastructure
