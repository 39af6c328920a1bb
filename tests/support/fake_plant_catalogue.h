// A catalogue in memory as the AI search state's name lookup reads it; its lookups can
// be made to throw, as a broken store does, and its searches to take a while.
#pragma once

#include "domain/core/db_failure.h"
#include "domain/repositories/plant_repository.h"

#include <QCoroTimer>
#include <QTimer>

#include <optional>
#include <stdexcept>

namespace hortana::test {

class FakePlantCatalogue final : public domain::PlantRepository
{
public:
    explicit FakePlantCatalogue(QList<domain::Plant> plants = {}) : plants(std::move(plants)) {}

    QList<domain::Plant> plants;
    bool throwOnLookup = false;
    // How long getFiltered and getAll take, and how many of them have answered.
    int searchMs = 0;
    int searchesDone = 0;
    // Whether the first rows of a search are read on their own, and how often they were.
    bool readsFirstRowsApart = false;
    int firstRowReads = 0;
    // Whether getFiltered fails as an unreadable store does, and the filter it was last asked.
    bool failSearch = false;
    std::optional<domain::SearchFilterPlants> lastFilter;
    // The lists handed back through release, in order.
    QList<QList<domain::Plant>> released;

    QCoro::Task<domain::Result<domain::Plant>> getLatinName(QString name) override
    {
        if (throwOnLookup)
            throw std::runtime_error("the catalogue cannot be read");
        for (const domain::Plant &plant : plants)
            if (plant.name_latin().trimmed().toLower() == name.trimmed().toLower())
                co_return plant;
        co_return notThere<domain::Plant>();
    }
    QCoro::Task<domain::Result<domain::Plant>> getOneByID(qint64) override { co_return notThere<domain::Plant>(); }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getFiltered(domain::SearchFilterPlants filter) override
    {
        lastFilter = std::move(filter);
        if (failSearch)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await search();
    }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getFilteredFirst(domain::SearchFilterPlants filter, int count) override
    {
        if (!readsFirstRowsApart)
            co_return co_await domain::PlantRepository::getFilteredFirst(std::move(filter), count);
        ++firstRowReads;
        co_return plants.first(std::min<qsizetype>(count, plants.size()));
    }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getAll() override { co_return co_await search(); }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getAllByIDs(QList<qint64>) override { co_return plants; }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getByName(QString) override { co_return plants; }
    QCoro::Task<domain::Result<domain::Plant>> getBySlug(QString) override { co_return notThere<domain::Plant>(); }
    QCoro::Task<domain::Result<domain::Plant>> upsert(domain::Plant, QDateTime) override
    {
        co_return notThere<domain::Plant>();
    }
    QCoro::Task<std::map<qint64, domain::Plant>> getManyByIdsOffline(QList<qint64>) override { co_return {}; }
    void release(QList<domain::Plant> plants) override { released.append(std::move(plants)); }

private:
    QCoro::Task<domain::Result<QList<domain::Plant>>> search()
    {
        if (searchMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(searchMs);
            co_await timer;
        }
        ++searchesDone;
        co_return plants;
    }

    template <class T>
    static domain::Result<T> notThere()
    {
        return domain::fail<domain::PlantNotFoundFailure>();
    }
};

} // namespace hortana::test
