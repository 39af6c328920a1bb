// The authentication bloc's event handlers.
#include "application/auth/auth_bloc.h"

#include "application/garden/garden_bloc.h"
#include "application/user/user_cubit.h"
#include "domain/core/logger.h"
#include "infrastructure/repositories/auth/auth_repository.h"

namespace hortana::application {

namespace {

void logLogoutFailure(const char *step, const QString &error)
{
    domain::logger.error(QStringLiteral("Logout failed"), QString::fromUtf8(step) + QStringLiteral(": ") + error);
}

} // namespace

AuthBloc::AuthBloc(Dependencies dependencies, QObject *parent)
    : Bloc(AuthCheckInProgress{}, parent)
    , m_deps(std::move(dependencies))
{
}

QCoro::Task<> AuthBloc::onEvent(AuthEvent event)
{
    if (std::holds_alternative<AuthenticatedUserIDRequestedEvent>(event)) {
        emitState(AuthCheckInProgress{});
        const auto user = m_deps.auth ? m_deps.auth->getSignedInUser() : std::nullopt;
        if (user && !user->id.isEmpty())
            emitState(AuthenticatedUserID{user->id});
        else
            emitState(AuthStateUnauthenticated{});
    } else if (std::holds_alternative<SignOutPressedEvent>(event)) {
        co_await signOut();
    } else {
        co_await deleteAccount();
    }
}

// Each step runs even when an earlier one failed: a local clear that fails must not
// leave the cloud session behind, nor a failed push logout keep the tables filled.
QCoro::Task<> AuthBloc::signOut()
{
    if (m_deps.logoutPush) {
        try {
            co_await m_deps.logoutPush();
        } catch (...) {
            // Push logout errors are ignored.
        }
    }
    if (m_deps.user)
        m_deps.user->clearUser();
    if (m_deps.gardens) {
        if (GardenBloc *gardens = m_deps.gardens())
            gardens->add(ResetGardensEvent{});
    }
    if (m_deps.stopGardenSync) {
        try {
            co_await m_deps.stopGardenSync();
        } catch (const std::exception &error) {
            logLogoutFailure("stopping the garden sync", QString::fromUtf8(error.what()));
        }
    }
    if (m_deps.clearUserData) {
        try {
            co_await m_deps.clearUserData();
        } catch (const std::exception &error) {
            logLogoutFailure("clearing local data", QString::fromUtf8(error.what()));
        }
    }
    if (m_deps.auth) {
        try {
            co_await m_deps.auth->signOut();
        } catch (const std::exception &error) {
            logLogoutFailure("cloud sign-out", QString::fromUtf8(error.what()));
        }
    }
    emitState(AuthStateUnauthenticated{});
}

QCoro::Task<> AuthBloc::deleteAccount()
{
    emitState(AuthStateInProgress{});
    domain::UnitResult deleted;
    try {
        deleted = co_await m_deps.auth->deleteUserAccount();
    } catch (const std::exception &error) {
        domain::logger.error(QStringLiteral("Unexpected delete error"), QString::fromUtf8(error.what()));
        emitState(AuthStateError{});
        co_return;
    }
    if (!deleted) {
        domain::logger.error(QStringLiteral("Account deletion failed"), domain::failureName(deleted.error()));
        emitState(AuthStateError{});
        co_return;
    }
    try {
        co_await m_deps.auth->signOut();
    } catch (const std::exception &error) {
        // The account is gone; the device ends its session whatever the service says.
        domain::logger.error(QStringLiteral("Unexpected delete error"), QString::fromUtf8(error.what()));
    }
    emitState(AuthStateUnauthenticated{});
}

} // namespace hortana::application
