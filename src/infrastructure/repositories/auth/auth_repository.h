// Who is signed in, the stream of sign-in changes, and the account operations
// that need no session or end one.
#pragma once

#include "domain/core/auth_failure.h"
#include "domain/core/result.h"
#include "infrastructure/cloud/cloud_session.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace hortana::infrastructure {

// Kept next to the cloud client: its states are the client's own session types.
class AuthRepository
{
public:
    virtual ~AuthRepository() = default;

    // Calls `listener` at once with the latest state, then on every change while
    // `context` lives.
    virtual QMetaObject::Connection watchAuthStateChange(QObject *context,
                                                         std::function<void(const AuthState &)> listener) = 0;
    [[nodiscard]] virtual std::optional<CloudUser> getSignedInUser() const = 0;
    // Throws what the authentication service throws.
    [[nodiscard]] virtual QCoro::Task<> signOut() = 0;
    // AuthServerFailure unless the service answers 200; AuthUnknownFailure when
    // the request cannot be made. Does not sign out.
    [[nodiscard]] virtual QCoro::Task<domain::UnitResult> deleteUserAccount() = 0;
    // auth::ServerFailure for any failure.
    [[nodiscard]] virtual QCoro::Task<domain::UnitResult> sendPasswordResetEmail(QString email) = 0;
    // True when taken. A check that cannot be made fails (AuthServerFailure),
    // so a caller never mistakes an unanswered check for a free name.
    [[nodiscard]] virtual QCoro::Task<domain::Result<bool>> checkNicknameExists(QString nickname) = 0;
    [[nodiscard]] virtual QCoro::Task<domain::Result<bool>> checkEmailExists(QString email) = 0;
};

} // namespace hortana::infrastructure
