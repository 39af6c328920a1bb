// The favourites the app sees: always the local row, kept equal to the cloud
// row by the rule that the later whole-second change stamp wins.
#pragma once

#include "domain/repositories/favorite_plants_multisource_repository.h"
#include "domain/repositories/multisource_repository.h"

#include <QCoroTask>

#include <memory>

namespace hortana::infrastructure {

class FavoritePlantsMultisourceRepositoryImpl final : public domain::FavoritePlantsMultisourceRepository,
                                                      public domain::MultisourceRepository
{
    Q_OBJECT

public:
    using UserId = std::function<QString()>;

    // Follows both sides' changes from the start: every value of either
    // stream starts a synchronisation run.
    FavoritePlantsMultisourceRepositoryImpl(InternetFlag internetFlag, domain::FavoritePlantsRepository &local,
                                            domain::FavoritePlantsRepository &remote, UserId userId,
                                            QObject *parent = nullptr);
    ~FavoritePlantsMultisourceRepositoryImpl() override;

    [[nodiscard]] QCoro::Task<domain::Result<QList<qint64>>> getFavoritePlants() override;
    // Starts one run, then delivers the local row's list (now and after
    // every change) as favoritePlantsChanged.
    void watchFavoritePlants() override;
    // Local only; the cloud follows through the run the local change starts.
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateFavoritePlants(QList<qint64> plantIds,
                                                                       QDateTime changedAt) override;
    [[nodiscard]] QCoro::Task<domain::Result<QDateTime>> getLastModifiedTimestamp() override;

    // Copies the list of the side with the later stamp to the other side.
    // Offline or signed out it does nothing; a stamp that cannot be read ends
    // it with that failure. Otherwise an empty list once the copy is written.
    [[nodiscard]] QCoro::Task<domain::Result<QList<qint64>>> syncLocalAndRemoteDB() override;

    // True from a run's start until the last run it was asked for has ended.
    [[nodiscard]] bool syncRunning() const { return m_syncRunning; }

    // A connectivity change: coming online starts a run.
    void connectivityChanged(bool online);
    // The signed-in user may have changed: both streams follow the current
    // user from now on, and a run starts for them.
    void userChanged();

private:
    void followCurrentUser();
    QCoro::Task<> startSync();

    domain::FavoritePlantsRepository &m_local;
    domain::FavoritePlantsRepository &m_remote;
    UserId m_userId;
    QString m_followedUser;
    quint64 m_localChanges = 0;
    bool m_syncRunning = false;
    bool m_syncAgain = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::infrastructure
