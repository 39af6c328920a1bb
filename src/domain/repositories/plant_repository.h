// The plant catalogue: lookups, the filtered search and upserts.
#pragma once

#include "domain/core/db_failure.h"
#include "domain/core/result.h"
#include "domain/plant/plant.h"
#include "domain/search/search_filter_plants.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>

#include <map>

namespace hortana::domain {

class PlantRepository
{
public:
    virtual ~PlantRepository() = default;

    // PlantNotFoundFailure (or another DBFailure) for a missing plant.
    [[nodiscard]] virtual QCoro::Task<Result<Plant>> getOneByID(qint64 plantId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Plant>>> getFiltered(SearchFilterPlants filter) = 0;
    // The first `count` plants of getFiltered's answer, in its order, read on their own so
    // that a view can show them while the whole answer is read. A catalogue that cannot
    // read them apart fails: the view then waits for the whole answer.
    [[nodiscard]] virtual QCoro::Task<Result<QList<Plant>>> getFilteredFirst(SearchFilterPlants filter, int count)
    {
        (void)filter;
        (void)count;
        co_return fail<UnexpectedFailure>();
    }
    [[nodiscard]] virtual QCoro::Task<Result<Plant>> getLatinName(QString latinName) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Plant>>> getAll() = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Plant>>> getAllByIDs(QList<qint64> plantIds) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Plant>>> getByName(QString name) = 0;
    // A slug or a Latin name.
    [[nodiscard]] virtual QCoro::Task<Result<Plant>> getBySlug(QString slug) = 0;
    // The plant as stored; `changedAt` is the caller's current time.
    [[nodiscard]] virtual QCoro::Task<Result<Plant>> upsert(Plant plant, QDateTime changedAt) = 0;
    // The plants of the local copy that have these ids; never fails.
    [[nodiscard]] virtual QCoro::Task<std::map<qint64, Plant>> getManyByIdsOffline(QList<qint64> plantIds) = 0;
    // Takes back plants read here that the caller is done with. Freeing a whole catalogue's
    // worth takes the better part of 100 ms: a catalogue may do it away from the caller's thread.
    virtual void release(QList<Plant> plants) { (void)plants; }
};

} // namespace hortana::domain
