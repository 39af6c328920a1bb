// The app-wide authentication state: who is signed in, sign-out and account deletion.
#pragma once

#include "application/core/state_holder.h"

#include <QString>

#include <functional>
#include <variant>

namespace hortana::infrastructure {
class AuthRepository;
}

namespace hortana::application {

class GardenBloc;
class UserCubit;

struct AuthCheckInProgress
{
    bool operator==(const AuthCheckInProgress &) const = default;
};
struct AuthenticatedUserID
{
    QString id;
    bool operator==(const AuthenticatedUserID &) const = default;
};
struct AuthStateUnauthenticated
{
    bool operator==(const AuthStateUnauthenticated &) const = default;
};
struct AuthStateInProgress
{
    bool operator==(const AuthStateInProgress &) const = default;
};
struct AuthStateError
{
    bool operator==(const AuthStateError &) const = default;
};

using AuthBlocState =
    std::variant<AuthCheckInProgress, AuthenticatedUserID, AuthStateUnauthenticated, AuthStateInProgress, AuthStateError>;

struct AuthenticatedUserIDRequestedEvent
{
};
struct SignOutPressedEvent
{
};
struct DeleteAccountRequested
{
};

using AuthEvent = std::variant<AuthenticatedUserIDRequestedEvent, SignOutPressedEvent, DeleteAccountRequested>;

class AuthBloc final : public Bloc<AuthEvent, AuthBlocState>
{
    Q_OBJECT

public:
    struct Dependencies
    {
        infrastructure::AuthRepository *auth = nullptr;
        // Logs the device out of push messaging; may throw.
        std::function<QCoro::Task<>()> logoutPush;
        UserCubit *user = nullptr;
        // The garden bloc of the window, when there is one.
        std::function<GardenBloc *()> gardens;
        // Stops the garden sync, so that no answer still on its way lands in the cleared tables.
        std::function<QCoro::Task<>()> stopGardenSync;
        // Empties the user's local tables in one transaction; may throw.
        std::function<QCoro::Task<>()> clearUserData;
    };

    explicit AuthBloc(Dependencies dependencies, QObject *parent = nullptr);

protected:
    [[nodiscard]] QCoro::Task<> onEvent(AuthEvent event) override;

private:
    QCoro::Task<> signOut();
    QCoro::Task<> deleteAccount();

    Dependencies m_deps;
};

} // namespace hortana::application
