// The garden repository: gardens, garden plants and group links kept in the
// local tables, pulled in full from the cloud after sign-in and followed
// through safe realtime streams.
#pragma once

#include "domain/repositories/garden_repository.h"
#include "infrastructure/repositories/garden/async_mutex.h"
#include "infrastructure/repositories/garden/garden_plant_writes.h"
#include "infrastructure/repositories/garden/garden_safe_stream.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace hortana::infrastructure {

class CloudService;
class OutboxRepository;
namespace db {
class LocalDriftDatabase;
}

// The one-shot initial-sync signal. Its holders are the repository and the open
// garden lists; a waiter only watches it, and ends with it.
class InitialSyncSignal final : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] bool isCompleted() const { return m_completed; }
    void complete();

Q_SIGNALS:
    void completed();

private:
    bool m_completed = false;
};

class GardenMultisourceRepositoryImpl final : public QObject, public domain::GardenRepository
{
    Q_OBJECT

public:
    static constexpr int initialSyncPauseMs = 100;

    // Whether the cloud can be reached: the connectivity service's status when
    // online, else its fresh probe result. Never throws.
    using InternetCheck = std::function<QCoro::Task<bool>()>;
    // The global error handler's entry for errors nobody else handles.
    using UncaughtErrorHandler = std::function<void(const QString &error, const QString &stack)>;
    // The signed-in user's id as the user state holds it (empty when none).
    using UserIdSource = std::function<QString()>;
    // The connectivity service's current status equals online; no probe.
    using OnlineStatus = std::function<bool()>;

    GardenMultisourceRepositoryImpl(db::LocalDriftDatabase &database, CloudService &cloud, InternetCheck internet,
                                    UncaughtErrorHandler uncaughtErrors, UserIdSource userId = {},
                                    QObject *parent = nullptr);
    ~GardenMultisourceRepositoryImpl() override;

    [[nodiscard]] QCoro::Task<bool> initialSync() override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> triggerManualSync() override;
    [[nodiscard]] QCoro::Task<> dispose() override;
    [[nodiscard]] QCoro::Task<> stopSync() override;
    // The cloud answers again: a pull that found it out of reach runs now.
    void resumeAfterOffline();
    [[nodiscard]] bool initialSyncDone() const { return m_initialSyncDone; }
    // A pull is under way (or waits for one to end).
    [[nodiscard]] bool syncRunning() const { return m_syncLock.isLocked(); }

    // The queue of the writes that could not reach the cloud, and the status the
    // offline-first writes ask. Until it is set those writes fail.
    void setOutbox(std::shared_ptr<OutboxRepository> outbox, OnlineStatus online);

    [[nodiscard]] std::unique_ptr<domain::GardenListWatch> watchAllGardens(
        domain::GardenAccessScope scope = domain::GardenAccessScope::adminAll,
        std::optional<qint64> specificGardenId = {}) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Garden>> getGarden(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Garden>> getGardenLocal(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Garden>> getGardenRemote(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenGeoData>> getGardenGeoDataById(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Garden>> createGarden(domain::Garden garden) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Garden>> updateGarden(domain::Garden garden) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGarden(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateGardenUnlockedAwards(qint64 gardenId,
                                                                           QStringList awards) override;
    [[nodiscard]] QCoro::Task<domain::Result<int>> getGardenCount() override;
    [[nodiscard]] QCoro::Task<domain::Result<int>> getGardenPlantCount(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlant>> addGardenPlant(domain::GardenPlant plant) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlant>> replayGardenPlantAdd(domain::GardenPlant plant,
                                                                                      QString clientKey) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlant>>> addGardenPlants(
        QList<domain::GardenPlant> plants) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> replayGardenPlantAdds(
        QList<std::pair<domain::GardenPlant, QString>> adds) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlant>> editGardenPlant(domain::GardenPlant plant) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGardenPlant(qint64 gardenPlantId) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGardenPlants(QList<qint64> gardenPlantIds) override;
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenPlant>> readGardenPlantLocal(qint64 gardenPlantId) override;

protected:
    // The internet check of the pull and of the online-only garden writes.
    [[nodiscard]] QCoro::Task<bool> hasInternetAccess();

    db::LocalDriftDatabase &m_database;
    CloudService &m_cloud;
    UserIdSource m_userId;

private:
    // How a pull ended: only `done` reached the cloud; `stopped`: a sign-out dropped it.
    enum class PullOutcome { done, offline, noSession, stopped, failed };

    void initAuthListener();
    // The full pull, one at a time; failures are logged, never thrown.
    QCoro::Task<PullOutcome> startSync();
    QCoro::Task<PullOutcome> pull();
    [[nodiscard]] bool isOnlineNow() const { return m_online && m_online(); }
    [[nodiscard]] QString currentUserId() const;
    QCoro::Task<> pushUnlockedAwards(qint64 gardenId, QString userId, QStringList awards);
    QCoro::Task<> queueGardenRemoval(qint64 gardenId);
    void finishInitialSync();
    void resetInitialSyncCompleter();
    void resetSyncState();
    void follow(const QString &userId, const QList<qint64> &gardenIds);
    QCoro::Task<> writeGardens(nlohmann::ordered_json rows, QString userId);
    QCoro::Task<> writeGardenPlants(nlohmann::ordered_json rows);
    QCoro::Task<> writeGroupLinks(nlohmann::ordered_json rows);
    // Whether a sync step begun at `epoch` was overtaken by a stop.
    [[nodiscard]] bool stoppedSince(quint64 epoch) const { return epoch != m_syncEpoch; }
    void reportUncaught(const QString &where, const std::exception &error);

    InternetCheck m_internet;
    std::shared_ptr<OutboxRepository> m_outbox;
    OnlineStatus m_online;
    std::unique_ptr<GardenPlantWrites> m_plantWrites;
    // Outlives a change of outbox: the followers keep leaving these plants out.
    GardenPlantWrites::RemovedIds m_removedPlantIds = std::make_shared<QSet<qint64>>();
    UncaughtErrorHandler m_uncaughtErrors;
    AsyncMutex m_writeLock;
    AsyncMutex m_syncLock;
    std::shared_ptr<InitialSyncSignal> m_initialSync;
    // Built before the cloud client had read the kept session: its arrival starts the pull.
    bool m_awaitsKeptSession = false;
    bool m_initialSyncDone = false;
    // Counts the stops: a pull or a follower's write begun before the last one writes nothing.
    quint64 m_syncEpoch = 0;
    // The last pull ended offline: the local tables wait for the next answer of the cloud.
    bool m_pullSkippedOffline = false;
    std::unique_ptr<SafeStream> m_gardensSubscription;
    std::unique_ptr<SafeStream> m_gardenPlantsSubscription;
    std::unique_ptr<SafeStream> m_groupLinksSubscription;
    QMetaObject::Connection m_authSubscription;
    // Guards the pull and the followers' writes against the repository going away mid-step.
    QPointer<GardenMultisourceRepositoryImpl> m_self{this};
};

} // namespace hortana::infrastructure
