// Reads, writes and the watch of the local favourites row.
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_local_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"

namespace hortana::infrastructure {

using domain::Result;

namespace {

// No row and a row with an empty list give the same empty result. Reading the front row is enough
// because ownRow asks for at most one.
QList<qint64> listOf(const std::vector<db::Favorite> &rows)
{
    if (rows.empty())
        return {};
    const std::vector<qint64> &ids = rows.front().favorite_plants;
    return QList<qint64>(ids.begin(), ids.end());
}

} // namespace

FavoritePlantsRepositoryLocalImpl::FavoritePlantsRepositoryLocalImpl(db::LocalDriftDatabase &database, UserId userId,
                                                                     QObject *parent)
    : domain::FavoritePlantsRepository(parent), m_database(database), m_userId(std::move(userId))
{
}

FavoritePlantsRepositoryLocalImpl::~FavoritePlantsRepositoryLocalImpl() = default;

// The user id is read anew on each call, so a query belongs to whoever is current when it is
// built. A running watch keeps the id it started with until watchFavoritePlants is called again.
db::SelectQuery FavoritePlantsRepositoryLocalImpl::ownRow() const
{
    db::SelectQuery query;
    query.where = u"user_id = ?"_qs;
    query.args = {m_userId ? m_userId() : QString()};
    query.limit = 1;
    return query;
}

QCoro::Task<Result<QList<qint64>>> FavoritePlantsRepositoryLocalImpl::getFavoritePlants()
{
    try {
        const std::vector<db::Favorite> rows = co_await m_database.select(m_database.favorites(), ownRow());
        QList<qint64> list = listOf(rows);
        co_return list;
    } catch (const std::exception &e) {
        domain::logger.error(u"FavoritePlantsRepositoryLocalImpl.getFavoritePlants failed"_qs, QString::fromUtf8(e.what()));
    }
    co_return domain::fail<domain::UnexpectedFailure>();
}

void FavoritePlantsRepositoryLocalImpl::watchFavoritePlants()
{
    // Assigning to m_watch replaces the previous watch, so a repeated call moves from the former
    // user's row to the current one's.
    m_watch = m_database.watch(m_database.favorites(), ownRow(), [this](const std::vector<db::Favorite> &rows) {
        Q_EMIT favoritePlantsChanged(Result<QList<qint64>>(listOf(rows)));
    });
    // The connection belongs to this one watch object and has to be made again for each new watch.
    // Errors travel through the same signal as lists, as a failed Result.
    connect(m_watch.get(), &db::WatchedQueryBase::failed, this, [this](const QString &error) {
        domain::logger.error(u"FavoritePlantsRepositoryLocalImpl.watchFavoritePlants failed"_qs, error);
        Q_EMIT favoritePlantsChanged(Result<QList<qint64>>(domain::fail<domain::UnexpectedFailure>()));
    });
}

QCoro::Task<domain::UnitResult> FavoritePlantsRepositoryLocalImpl::updateFavoritePlants(QList<qint64> plantIds,
                                                                                        QDateTime changedAt)
{
    try {
        db::FavoritesCompanion row;
        // Taken before the first suspension, so the row stays with the user who made the change
        // even if another signs in while the write is pending.
        row.user_id = m_userId ? m_userId() : QString();
        // The caller's stamp is stored, not the time of writing. The synchronisation relies on
        // this: a list copied from the cloud keeps the cloud's stamp, and the next run finds both
        // sides equal.
        row.timestamp = changedAt.toUTC();
        row.favorite_plants = std::vector<qint64>(plantIds.begin(), plantIds.end());
        const db::FavoritesTable table = m_database.favorites();
        // Table and row are captured by value, so the job does not depend on this coroutine's
        // locals. A row that conflicts with a stored one updates it instead of failing.
        auto job = [table, row](db::DbSession &session) { session.insertOnConflictUpdate(table, row); };
        auto written = m_database.run(std::move(job));
        // Awaiting the job lets an exception from the write reach the catch below, and success is
        // reported after the write has ended.
        co_await std::move(written);
        co_return domain::unit;
    } catch (const std::exception &e) {
        domain::logger.error(u"FavoritePlantsRepositoryLocalImpl.updateFavoritePlants failed"_qs, QString::fromUtf8(e.what()));
    }
    co_return domain::fail<domain::InsertFailure>();
}

QCoro::Task<Result<QDateTime>> FavoritePlantsRepositoryLocalImpl::getLastModifiedTimestamp()
{
    try {
        const std::vector<db::Favorite> rows = co_await m_database.select(m_database.favorites(), ownRow());
        // Without a row the stamp is the epoch and not a failure, so any later cloud stamp wins
        // and its list is copied here. If the cloud has no row either, both sides stand at the
        // epoch and nothing is copied.
        QDateTime stamp = rows.empty() ? QDateTime::fromSecsSinceEpoch(0, Qt::UTC) : rows.front().timestamp.toUTC();
        co_return stamp;
    } catch (const std::exception &e) {
        domain::logger.error(u"FavoritePlantsRepositoryLocalImpl.getLastModifiedTimestamp failed"_qs, QString::fromUtf8(e.what()));
    }
    co_return domain::fail<domain::UnexpectedFailure>();
}

} // namespace hortana::infrastructure
