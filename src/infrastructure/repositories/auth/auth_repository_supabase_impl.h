// The authentication repository over the cloud client.
#pragma once

#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/auth/auth_repository.h"

namespace hortana::infrastructure {

class AuthRepositorySupabaseImpl final : public AuthRepository
{
public:
    // The redirect the password-reset mail links to: the app's own deep link.
    static inline const QString ResetPasswordRedirect = QStringLiteral("io.hortana://reset-password");

    explicit AuthRepositorySupabaseImpl(CloudService &cloud) : m_cloud(cloud) {}

    QMetaObject::Connection watchAuthStateChange(QObject *context,
                                                 std::function<void(const AuthState &)> listener) override;
    [[nodiscard]] std::optional<CloudUser> getSignedInUser() const override;
    [[nodiscard]] QCoro::Task<> signOut() override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteUserAccount() override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> sendPasswordResetEmail(QString email) override;
    [[nodiscard]] QCoro::Task<domain::Result<bool>> checkNicknameExists(QString nickname) override;
    [[nodiscard]] QCoro::Task<domain::Result<bool>> checkEmailExists(QString email) override;

private:
    // A yes/no lookup procedure: its negated or plain boolean answer, or a failure.
    [[nodiscard]] QCoro::Task<domain::Result<bool>> askBoolean(QString procedure, CloudService::Json params);

    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
