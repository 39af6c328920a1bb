// The local catalogue file as the plant repository of the state holders, counting searches.
#pragma once

#include "domain/repositories/plant_repository.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"

namespace hortana::test {

// Forwards each repository call to one local implementation it owns, so a state holder under test
// reads a real database file through the abstract interface. Only getFiltered does more than
// forward: it also counts the call, which lets a test tell how many searches a filter change
// caused. The database is passed on by reference and not owned here, so declare it before the
// catalogue.
class LocalCatalogue final : public domain::PlantRepository
{
public:
    explicit LocalCatalogue(infrastructure::db::LocalDriftDatabase &database) : m_local(database) {}

    QCoro::Task<domain::Result<domain::Plant>> getOneByID(qint64 id) override { return m_local.getOneByID(id); }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getFiltered(domain::SearchFilterPlants filter) override
    {
        // Counted when the call is made, not when the task finishes, so a search that later fails
        // counts too.
        ++searches;
        return m_local.getFiltered(std::move(filter));
    }
    QCoro::Task<domain::Result<domain::Plant>> getLatinName(QString name) override { return m_local.getLatinName(name); }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getAll() override { return m_local.getAll(); }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getAllByIDs(QList<qint64> ids) override
    {
        return m_local.getAllByIDs(ids);
    }
    QCoro::Task<domain::Result<QList<domain::Plant>>> getByName(QString name) override { return m_local.getByName(name); }
    QCoro::Task<domain::Result<domain::Plant>> getBySlug(QString slug) override { return m_local.getBySlug(slug); }
    QCoro::Task<domain::Result<domain::Plant>> upsert(domain::Plant plant, QDateTime at) override
    {
        return m_local.upsert(std::move(plant), at);
    }
    QCoro::Task<std::map<qint64, domain::Plant>> getManyByIdsOffline(QList<qint64> ids) override
    {
        return m_local.getManyByIdsOffline(ids);
    }

    // Gives the concrete repository for calls this class does not forward, such as the
    // cleanInsertAll that fills a test catalogue.
    infrastructure::PlantRepositoryLocalImpl &local() { return m_local; }
    int searches = 0;

private:
    infrastructure::PlantRepositoryLocalImpl m_local;
};

} // namespace hortana::test
