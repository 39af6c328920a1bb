// The signed-in user's favourite plants, as a list of plant ids.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>
#include <QObject>

namespace hortana::domain {

class FavoritePlantsRepository : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual QCoro::Task<Result<QList<qint64>>> getFavoritePlants() = 0;
    // Starts following the favourites; each change arrives as favoritePlantsChanged.
    virtual void watchFavoritePlants() = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> updateFavoritePlants(QList<qint64> plantIds,
                                                                       QDateTime changedAt) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QDateTime>> getLastModifiedTimestamp() = 0;

Q_SIGNALS:
    void favoritePlantsChanged(const hortana::domain::Result<QList<qint64>> &favorites);
};

} // namespace hortana::domain
