// Users' cloud rows: reading them and writing a user's own profile columns.
#pragma once

#include "domain/repositories/user_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class UserRepositorySupabaseImpl final : public domain::UserRepository
{
public:
    explicit UserRepositorySupabaseImpl(CloudService &cloud) : m_cloud(cloud) {}

    [[nodiscard]] QCoro::Task<domain::Result<domain::CustomUser>> getCustomUserById(QString userId) override;
    [[nodiscard]] QCoro::Task<std::optional<domain::CustomUser>> getUserInformation(QString userId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::CustomUser>>> getAllPlayers() override;
    [[nodiscard]] QCoro::Task<domain::Result<QString>> getUserIdByGardenId(qint64 gardenId) override;
    // The user id of a garden's owner as far as the caller may know it (their own, a
    // shared or a public garden that shows its owner); none otherwise. Throws when the
    // cloud cannot be asked.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> readGardenOwnerId(CloudService &cloud, qint64 gardenId);
    // Writes the profile columns only: the server's own columns (role, balance,
    // report count, referral and role fields) are left out of the write.
    [[nodiscard]] QCoro::Task<domain::Result<domain::CustomUser>> updateUserInformation(domain::CustomUser user) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::CustomUser>> updateSupabaseUserInformation(domain::Json fields,
                                                                                                QString userId) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateUserPartial(QString userId, domain::Json fields) override;

private:
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
