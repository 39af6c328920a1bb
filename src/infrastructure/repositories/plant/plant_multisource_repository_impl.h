// The one plant repository the app is given: answers from the local copy of
// the catalogue and keeps that copy current from the cloud.
#pragma once

#include "domain/repositories/plant_multisource_repository.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"
#include "infrastructure/repositories/plant/plant_repository_supabase_impl.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {

// The language the local copy was downloaded in (the preference
// "cached_plants_language"), read and written by the container's wiring.
struct PlantCacheLanguageMarker
{
    std::function<std::optional<QString>()> read;
    std::function<void(QString)> write;
};

// One running refresh, shared by everyone who asks for one meanwhile.
class PlantRefreshRun final : public QObject
{
    Q_OBJECT

public:
    QString langCode;
    bool done = false;
    domain::UnitResult result = domain::unit;

Q_SIGNALS:
    void finished();
};

// Upserts written to the cloud whose local write is still to come. The
// cloud's stamp event of such a write can arrive first: the stamp check then
// waits for the copy's own stamp, or it would take the copy for older and
// replace the corrected row with the download it started before.
class PlantLocalWrites final : public QObject
{
    Q_OBJECT

public:
    int pending = 0;

Q_SIGNALS:
    void settled();
};

class PlantMultisourceRepositoryImpl final : public domain::PlantMultisourceRepository
{
public:
    PlantMultisourceRepositoryImpl(PlantRepositoryLocalImpl &local, PlantRepositorySupabaseImpl &remote,
                                   InternetFlag internetFlag, PlantCacheLanguageMarker marker);
    ~PlantMultisourceRepositoryImpl() override;

    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getOneByID(qint64 plantId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getFiltered(domain::SearchFilterPlants filter) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getFilteredFirst(domain::SearchFilterPlants filter,
                                                                                   int count) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getLatinName(QString latinName) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAll() override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAllByIDs(QList<qint64> plantIds) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getByName(QString name) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getBySlug(QString slug) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> upsert(domain::Plant plant, QDateTime changedAt) override;
    [[nodiscard]] QCoro::Task<std::map<qint64, domain::Plant>> getManyByIdsOffline(QList<qint64> plantIds) override;
    void release(QList<domain::Plant> plants) override;

    // Online and signed in: the cloud stamp (whole seconds) when the copy is
    // empty or older than it. The local file keeps whole seconds only, so while
    // the copy is the one written here, its exact stamp decides: a change in
    // the same second as the copy is newer too. Throws when the cloud stamp
    // cannot be read.
    [[nodiscard]] QCoro::Task<std::optional<QDateTime>> remoteSourceIsNewer() override;
    // The stamp, then the download and the full replacement under that stamp,
    // then the language marker; again while the cloud stamp moved meanwhile, so
    // that the copy is never older than its stamp says nor than a change that
    // came during the run. One runs at a time: a caller arriving meanwhile gets
    // the running one's result. A failure keeps the previous copy.
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateLocalFromRemote() override;

    // The marker is missing or differs from the current language.
    [[nodiscard]] bool plantsCacheLanguageStale() const;

private:
    enum class Read { CatalogueWide, Lookup };
    // One read of the local copy, prepared first (`prepare`); a failure, logged under
    // `operation`, when it throws or the repository went meanwhile.
    template<class T, class ReadLocal>
    [[nodiscard]] QCoro::Task<domain::Result<T>> readLocalCopy(Read kind, const char *operation, ReadLocal readLocal);
    // Refreshes first where the copy is empty (or, for catalogue-wide reads, in
    // another language) and the device is online; false: empty and offline.
    [[nodiscard]] QCoro::Task<bool> prepare(Read read);
    [[nodiscard]] QCoro::Task<domain::UnitResult> refresh(QString langCode);

    PlantRepositoryLocalImpl &m_local;
    PlantRepositorySupabaseImpl &m_remote;
    PlantCacheLanguageMarker m_marker;
    std::shared_ptr<PlantRefreshRun> m_running;
    std::shared_ptr<PlantLocalWrites> m_localWrites = std::make_shared<PlantLocalWrites>();
    // The exact cloud stamp of the copy last written here (the file keeps whole seconds).
    std::optional<QDateTime> m_copyStamp;
    // False once destroyed: checks and refreshes started by the stamp watcher
    // are not awaited by anyone and must not touch the repository afterwards.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::infrastructure
