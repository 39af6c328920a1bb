// An authentication repository for scenes and controllers without a cloud:
// every call answers at once with nothing to report; tests override the calls
// whose answers they script.
#pragma once

#include "domain/core/auth_failure.h"
#include "infrastructure/repositories/auth/auth_repository.h"

namespace hortana::test {

class FakeAuthRepository : public infrastructure::AuthRepository
{
public:
    QMetaObject::Connection watchAuthStateChange(QObject *, std::function<void(const infrastructure::AuthState &)>) override
    {
        return {};
    }
    [[nodiscard]] std::optional<infrastructure::CloudUser> getSignedInUser() const override { return std::nullopt; }
    QCoro::Task<> signOut() override { co_return; }
    QCoro::Task<domain::UnitResult> deleteUserAccount() override { co_return domain::unit; }
    QCoro::Task<domain::UnitResult> sendPasswordResetEmail(QString) override { co_return domain::unit; }
    QCoro::Task<domain::Result<bool>> checkNicknameExists(QString) override { co_return false; }
    QCoro::Task<domain::Result<bool>> checkEmailExists(QString) override { co_return false; }
};

} // namespace hortana::test
