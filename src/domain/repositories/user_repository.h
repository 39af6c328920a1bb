// Users' profile records in the cloud.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/result.h"
#include "domain/user/custom_user.h"

#include <QCoroTask>

#include <QList>

#include <optional>

namespace hortana::domain {

class UserRepository
{
public:
    virtual ~UserRepository() = default;

    // Fails when there is no such user.
    [[nodiscard]] virtual QCoro::Task<Result<CustomUser>> getCustomUserById(QString userId) = 0;
    // Nothing for a missing user and for every failure.
    [[nodiscard]] virtual QCoro::Task<std::optional<CustomUser>> getUserInformation(QString userId) = 0;
    // The games' active players (more than ten games played), with their balance.
    [[nodiscard]] virtual QCoro::Task<Result<QList<CustomUser>>> getAllPlayers() = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QString>> getUserIdByGardenId(qint64 gardenId) = 0;
    // The stored user as the cloud answers.
    [[nodiscard]] virtual QCoro::Task<Result<CustomUser>> updateUserInformation(CustomUser user) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<CustomUser>> updateSupabaseUserInformation(Json fields,
                                                                                        QString userId) = 0;
    // Writes only the given columns of the user's row.
    [[nodiscard]] virtual QCoro::Task<UnitResult> updateUserPartial(QString userId, Json fields) = 0;
};

} // namespace hortana::domain
