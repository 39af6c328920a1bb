// The signed-in user's favourites row in the cloud table "favorites", and
// its change stream.
#pragma once

#include "domain/repositories/favorite_plants_repository.h"
#include "infrastructure/cloud/cloud_service.h"

#include <functional>
#include <memory>

namespace hortana::infrastructure {

class FavoritePlantsRepositorySupabaseImpl final : public domain::FavoritePlantsRepository
{
    Q_OBJECT

public:
    // The current user's id (empty when nobody is signed in), read per request.
    using UserId = std::function<QString()>;

    FavoritePlantsRepositorySupabaseImpl(CloudService &cloud, UserId userId, QObject *parent = nullptr);
    ~FavoritePlantsRepositorySupabaseImpl() override;

    // The row's list; UnexpectedFailure without exactly one row or on any error.
    [[nodiscard]] QCoro::Task<domain::Result<QList<qint64>>> getFavoritePlants() override;
    // Follows the current user's row (replacing an earlier stream; none while
    // nobody is signed in): its list, an empty list without a row, a failure
    // value when the stream fails.
    void watchFavoritePlants() override;
    // Upserts the row on its key "user_id"; InsertFailure when refused.
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateFavoritePlants(QList<qint64> plantIds,
                                                                       QDateTime changedAt) override;
    // The row's stamp in UTC, the epoch without a row; EmptyDataFailure when
    // the service answers that no row came back.
    [[nodiscard]] QCoro::Task<domain::Result<QDateTime>> getLastModifiedTimestamp() override;

    // The cloud's refusal as a stamp failure: "PGRST116" with "0 rows" in its
    // details is EmptyDataFailure, any other UnexpectedFailure.
    [[nodiscard]] static domain::FailurePtr stampFailureOf(const CloudServiceError &error);
    // "2026-03-01 10:00:05.900Z": UTC, a blank before the time, milliseconds.
    [[nodiscard]] static QString timestampText(const QDateTime &time);

private:
    [[nodiscard]] QString userId() const { return m_userId ? m_userId() : QString(); }

    CloudService &m_cloud;
    UserId m_userId;
    std::unique_ptr<CloudChangeStream> m_stream;
};

} // namespace hortana::infrastructure
