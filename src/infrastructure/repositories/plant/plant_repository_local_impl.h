// The local copy of the plant catalogue: its rows, row count and stamp, the
// full replacement, the lookups, the filter search and the one-plant upsert.
#pragma once

#include "domain/core/result.h"
#include "domain/plant/plant.h"
#include "domain/search/search_filter_plants.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/repositories/plant/plant_stretches.h"

#include <QCoroTask>

#include <map>
#include <memory>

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
    // The same replacement from a download still under way, taking its stretches as they
    // come: it holds the database thread until the download ends, so it is asked for
    // once the first stretch is there. A download that ends without all of its plants
    // (or the database closing meanwhile) keeps the previous copy and stamp whole and
    // gives UnexpectedFailure; other errors throw.
    [[nodiscard]] QCoro::Task<domain::UnitResult> cleanInsertStretches(std::shared_ptr<PlantStretches> stretches,
                                                                       QDateTime lastModified);
    // One query with bound values only; errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getFiltered(domain::SearchFilterPlants filter);
    // The same query's first `count` rows; errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getFilteredFirst(domain::SearchFilterPlants filter,
                                                                                   int count);

    // PlantNotFoundFailure without a row; database errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getOneByID(qint64 plantId);
    // The plants of the ids that have a row, once each, by common name; errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAllByIDs(QList<qint64> plantIds);
    // Common or Latin name containing the text (its "%" and "_" act as
    // wildcards), by common name; PlantNotFoundFailure without a match.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getByName(QString name);
    // The plant of exactly that Latin name (ignoring the case of ASCII letters), else the one
    // of the shortest Latin name containing it; UnexpectedFailure without one.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getLatinName(QString latinName);
    // The first plant whose Latin name has the slug of the text.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getBySlug(QString text);
    // Never fails: on an error, what was collected so far.
    [[nodiscard]] QCoro::Task<std::map<qint64, domain::Plant>> getManyByIdsOffline(QList<qint64> plantIds);
    // The plant's row and then the "plants" stamp, as two statements.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> upsert(domain::Plant plant, QDateTime changedAt);

    // Frees the plants on the database thread, which made them, while it has nothing else to do.
    void release(QList<domain::Plant> plants);

    // Plants of the rows matching a where clause of the caller's (values bound).
    [[nodiscard]] QCoro::Task<QList<domain::Plant>> select(db::SelectQuery query);

private:
    db::LocalDriftDatabase &m_database;
};

} // namespace hortana::infrastructure
