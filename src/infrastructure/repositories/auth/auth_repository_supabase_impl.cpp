// The authentication repository over the cloud client.
#include "infrastructure/repositories/auth/auth_repository_supabase_impl.h"

#include "infrastructure/repositories/json_object.h"

namespace hortana::infrastructure {

using domain::Result;
using domain::UnitResult;

QMetaObject::Connection AuthRepositorySupabaseImpl::watchAuthStateChange(QObject *context,
                                                                         std::function<void(const AuthState &)> listener)
{
    return m_cloud.auth().subscribe(context, std::move(listener));
}

std::optional<CloudUser> AuthRepositorySupabaseImpl::getSignedInUser() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session)
        return std::nullopt;
    return session->user;
}

QCoro::Task<> AuthRepositorySupabaseImpl::signOut()
{
    co_await m_cloud.auth().signOut();
}

QCoro::Task<UnitResult> AuthRepositorySupabaseImpl::deleteUserAccount()
{
    try {
        const int status = co_await m_cloud.callDeleteUserAccount();
        if (status == 200)
            co_return domain::unit;
        co_return domain::fail<domain::auth::AuthServerFailure>();
    } catch (const std::exception &) {
        co_return domain::fail<domain::auth::AuthUnknownFailure>();
    }
}

QCoro::Task<UnitResult> AuthRepositorySupabaseImpl::sendPasswordResetEmail(QString email)
{
    try {
        co_await m_cloud.auth().resetPasswordForEmail(email, ResetPasswordRedirect);
        co_return domain::unit;
    } catch (const std::exception &) {
        co_return domain::fail<domain::auth::ServerFailure>();
    }
}

QCoro::Task<Result<bool>> AuthRepositorySupabaseImpl::askBoolean(QString procedure, CloudService::Json params)
{
    try {
        const CloudService::Json answer = co_await m_cloud.rpc(procedure, std::move(params));
        if (answer.is_boolean())
            co_return answer.get<bool>();
    } catch (const std::exception &) {
    }
    co_return domain::fail<domain::auth::AuthServerFailure>();
}

QCoro::Task<Result<bool>> AuthRepositorySupabaseImpl::checkNicknameExists(QString nickname)
{
    // Sent exactly as typed: the procedure compares it as plain text.
    const Result<bool> available =
        co_await askBoolean(QStringLiteral("is_nickname_available"), jsonParam("p_nick", nickname));
    if (!available)
        co_return domain::fail(available.error());
    co_return !*available;
}

QCoro::Task<Result<bool>> AuthRepositorySupabaseImpl::checkEmailExists(QString email)
{
    // A procedure instead of a read of "users": the check runs before sign-up,
    // and other users' rows (their addresses) are never readable.
    co_return co_await askBoolean(QStringLiteral("is_email_registered"),
                                  jsonParam("p_email", email));
}

} // namespace hortana::infrastructure
