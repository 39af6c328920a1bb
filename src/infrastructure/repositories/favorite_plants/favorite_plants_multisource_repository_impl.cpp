// The favourites' synchronisation run and what starts it.
#include "infrastructure/repositories/favorite_plants/favorite_plants_multisource_repository_impl.h"

#include "domain/core/date_time_extension.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"

namespace hortana::infrastructure {

using domain::Result;

namespace {

// UTC, cut to the whole second; a side without a row stands at the epoch.
std::optional<QDateTime> stampOf(const Result<QDateTime> &read)
{
    if (read)
        return domain::DateTimeExtension::roundToMilliseconds(read->toUTC());
    if (domain::isFailure<domain::EmptyDataFailure>(read.error()))
        return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    return std::nullopt;
}

} // namespace

FavoritePlantsMultisourceRepositoryImpl::FavoritePlantsMultisourceRepositoryImpl(
    InternetFlag internetFlag, domain::FavoritePlantsRepository &local, domain::FavoritePlantsRepository &remote,
    UserId userId, QObject *parent)
    : domain::FavoritePlantsMultisourceRepository(parent), domain::MultisourceRepository(std::move(internetFlag)),
      m_local(local), m_remote(remote), m_userId(std::move(userId))
{
    connect(&m_local, &domain::FavoritePlantsRepository::favoritePlantsChanged, this,
            [this](const Result<QList<qint64>> &favorites) {
                Q_EMIT favoritePlantsChanged(favorites);
                startSync();
            });
    connect(&m_remote, &domain::FavoritePlantsRepository::favoritePlantsChanged, this,
            [this](const Result<QList<qint64>> &) { startSync(); });
    followCurrentUser();
}

FavoritePlantsMultisourceRepositoryImpl::~FavoritePlantsMultisourceRepositoryImpl()
{
    *m_alive = false;
}

void FavoritePlantsMultisourceRepositoryImpl::followCurrentUser()
{
    m_followedUser = m_userId ? m_userId() : QString();
    m_local.watchFavoritePlants();
    m_remote.watchFavoritePlants();
}

void FavoritePlantsMultisourceRepositoryImpl::userChanged()
{
    const QString current = m_userId ? m_userId() : QString();
    if (current == m_followedUser)
        return;
    followCurrentUser();
}

void FavoritePlantsMultisourceRepositoryImpl::connectivityChanged(bool online)
{
    if (online)
        startSync();
}

QCoro::Task<> FavoritePlantsMultisourceRepositoryImpl::startSync()
{
    // Started from signals: its result is only logged. One run at a time;
    // what asks for a run meanwhile gets one more run after it.
    if (m_syncRunning) {
        m_syncAgain = true;
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    m_syncRunning = true;
    do {
        m_syncAgain = false;
        const Result<QList<qint64>> result = co_await syncLocalAndRemoteDB();
        if (!*alive)
            co_return;
        if (!result)
            domain::logger.error(u"Favourites synchronisation failed: "_qs + domain::failureName(result.error()));
    } while (m_syncAgain);
    m_syncRunning = false;
}

QCoro::Task<Result<QList<qint64>>> FavoritePlantsMultisourceRepositoryImpl::getFavoritePlants()
{
    return m_local.getFavoritePlants();
}

void FavoritePlantsMultisourceRepositoryImpl::watchFavoritePlants()
{
    startSync();
    // A new watch of the current user's row: its first value arrives at once.
    m_local.watchFavoritePlants();
}

QCoro::Task<domain::UnitResult> FavoritePlantsMultisourceRepositoryImpl::updateFavoritePlants(QList<qint64> plantIds,
                                                                                              QDateTime changedAt)
{
    ++m_localChanges;
    return m_local.updateFavoritePlants(std::move(plantIds), std::move(changedAt));
}

QCoro::Task<Result<QDateTime>> FavoritePlantsMultisourceRepositoryImpl::getLastModifiedTimestamp()
{
    return m_local.getLastModifiedTimestamp();
}

QCoro::Task<Result<QList<qint64>>> FavoritePlantsMultisourceRepositoryImpl::syncLocalAndRemoteDB()
{
    if (!internetConnected() || !m_userId || m_userId().isEmpty())
        co_return QList<qint64>();
    // Runs started by signals are awaited by no one: each step checks that the repository still exists.
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 localChangesAtStart = m_localChanges;
    const Result<QDateTime> remoteRead = co_await m_remote.getLastModifiedTimestamp();
    if (!*alive)
        co_return QList<qint64>();
    const std::optional<QDateTime> remoteStamp = stampOf(remoteRead);
    if (!remoteStamp)
        co_return domain::fail(remoteRead.error());
    const Result<QDateTime> localRead = co_await m_local.getLastModifiedTimestamp();
    if (!*alive)
        co_return QList<qint64>();
    const std::optional<QDateTime> localStamp = stampOf(localRead);
    if (!localStamp)
        co_return domain::fail(localRead.error());

    // The winner's stamp travels with its list, so the next run finds both equal.
    if (*localStamp > *remoteStamp) {
        const Result<QList<qint64>> list = co_await m_local.getFavoritePlants();
        if (list && *alive)
            (void)co_await m_remote.updateFavoritePlants(*list, *localStamp);
    } else if (*remoteStamp > *localStamp) {
        const Result<QList<qint64>> list = co_await m_remote.getFavoritePlants();
        // A local change made while this run read the cloud is newer than
        // what it read: it must not be overwritten (the run it starts sends it).
        // Writes to the local database keep their order, so checking here is enough.
        if (list && *alive && m_localChanges == localChangesAtStart)
            (void)co_await m_local.updateFavoritePlants(*list, *remoteStamp);
    }
    co_return QList<qint64>();
}

} // namespace hortana::infrastructure
