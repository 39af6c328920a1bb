// The signed-in user: id and profile record, reloaded on sign-in, on request and
// every ten minutes for the Mossbit balance.
#pragma once

#include "application/core/state_holder.h"
#include "domain/repositories/user_repository.h"
#include "domain/user/custom_user.h"

#include <QMap>
#include <QTimer>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class AuthRepository;
}

namespace hortana::application {

struct UserState
{
    // Empty while nobody is signed in.
    QString id;
    std::optional<domain::CustomUser> user;
    bool operator==(const UserState &) const = default;
};

class UserCubit final : public Cubit<UserState>
{
    Q_OBJECT

public:
    static constexpr int balanceRefreshSeconds = 600;

    struct Dependencies
    {
        domain::UserRepository *users = nullptr;
        // Followed for sign-in and sign-out; the initial id is its signed-in user's.
        infrastructure::AuthRepository *auth = nullptr;
        // Starts (or restarts) the user's message channel; stops it.
        std::function<void(const QString &userId)> startMessages;
        std::function<void()> stopMessages;
    };

    explicit UserCubit(Dependencies dependencies, QObject *parent = nullptr);

    // Re-reads the signed-in user's row; a failure keeps the state.
    QCoro::Task<> refresh();
    void setUser(const domain::CustomUser &user);
    // Signed out: no id, no record, no message channel and no balance refresh.
    void clearUser();

    [[nodiscard]] bool balanceRefreshRunning() const { return m_balanceTimer.isActive(); }
    [[nodiscard]] int balanceRefreshIntervalMs() const { return m_balanceTimer.interval(); }

private:
    void signedIn(const QString &userId);

    Dependencies m_deps;
    QTimer m_balanceTimer;
};

// Users other than the signed-in one, loaded once each and kept by id.
class UserCacheCubit final : public Cubit<QMap<QString, domain::CustomUser>>
{
    Q_OBJECT

public:
    explicit UserCacheCubit(domain::UserRepository *users, QObject *parent = nullptr);

    [[nodiscard]] std::optional<domain::CustomUser> getUser(const QString &id) const;
    QCoro::Task<> loadUser(QString id);

private:
    domain::UserRepository *m_users;
};

} // namespace hortana::application
