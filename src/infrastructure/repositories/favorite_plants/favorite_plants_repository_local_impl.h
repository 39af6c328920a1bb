// The signed-in user's favourites row in the local table "favorites".
#pragma once

#include "domain/repositories/favorite_plants_repository.h"
#include "infrastructure/db/local_drift_database.h"

#include <functional>
#include <memory>

namespace hortana::infrastructure {

class FavoritePlantsRepositoryLocalImpl final : public domain::FavoritePlantsRepository
{
    Q_OBJECT

public:
    // `userId` gives the current user's id (empty when nobody is signed in),
    // read whenever a query is built.
    using UserId = std::function<QString()>;

    FavoritePlantsRepositoryLocalImpl(db::LocalDriftDatabase &database, UserId userId, QObject *parent = nullptr);
    ~FavoritePlantsRepositoryLocalImpl() override;

    // The row's list; an empty list without a row.
    [[nodiscard]] QCoro::Task<domain::Result<QList<qint64>>> getFavoritePlants() override;
    // Follows the current user's row (replacing an earlier watch): its list
    // now and after every change, an empty list without a row.
    void watchFavoritePlants() override;
    // Inserts or replaces the row, the time stored in UTC whole seconds.
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateFavoritePlants(QList<qint64> plantIds,
                                                                       QDateTime changedAt) override;
    // The row's stamp in UTC; the epoch without a row.
    [[nodiscard]] QCoro::Task<domain::Result<QDateTime>> getLastModifiedTimestamp() override;

private:
    [[nodiscard]] db::SelectQuery ownRow() const;

    db::LocalDriftDatabase &m_database;
    UserId m_userId;
    std::unique_ptr<db::WatchedQuery<std::vector<db::Favorite>>> m_watch;
};

} // namespace hortana::infrastructure
