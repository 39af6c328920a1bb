// The user cubits.
#include "application/user/user_cubit.h"

#include "domain/core/logger.h"
#include "infrastructure/repositories/auth/auth_repository.h"

namespace hortana::application {

namespace {

UserState initialState(infrastructure::AuthRepository *auth)
{
    UserState state;
    if (auth) {
        if (const auto user = auth->getSignedInUser())
            state.id = user->id;
    }
    return state;
}

} // namespace

UserCubit::UserCubit(Dependencies dependencies, QObject *parent)
    : Cubit(initialState(dependencies.auth), parent)
    , m_deps(std::move(dependencies))
{
    m_balanceTimer.setInterval(balanceRefreshSeconds * 1000);
    connect(&m_balanceTimer, &QTimer::timeout, this, [this] { (void)refresh(); });
    if (m_deps.auth) {
        m_deps.auth->watchAuthStateChange(this, [this](const infrastructure::AuthState &auth) {
            const QString id = auth.session ? auth.session->user.id : QString();
            if (id.isEmpty()) {
                if (!state().id.isEmpty())
                    clearUser();
            } else if (id != state().id || !m_balanceTimer.isActive()) {
                signedIn(id);
            }
        });
    }
}

void UserCubit::signedIn(const QString &userId)
{
    if (userId != state().id)
        emitState(UserState{userId, std::nullopt});
    if (m_deps.startMessages)
        m_deps.startMessages(userId);
    m_balanceTimer.start();
    (void)refresh();
}

QCoro::Task<> UserCubit::refresh()
{
    const QString id = state().id;
    if (id.isEmpty() || !m_deps.users)
        co_return;
    QPointer<UserCubit> self(this);
    std::optional<domain::CustomUser> user;
    QString error;
    try {
        user = co_await m_deps.users->getUserInformation(id);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self || isClosed())
        co_return;
    if (!user) {
        domain::logger.error(QStringLiteral("UserCubit.refresh failed"), error);
        co_return;
    }
    // A sign-out or another user meanwhile: the answer is stale.
    if (state().id != id)
        co_return;
    emitState(UserState{id, user});
}

void UserCubit::setUser(const domain::CustomUser &user)
{
    emitState(UserState{user.id, user});
    if (m_deps.startMessages && !user.id.isEmpty())
        m_deps.startMessages(user.id);
}

void UserCubit::clearUser()
{
    m_balanceTimer.stop();
    if (m_deps.stopMessages)
        m_deps.stopMessages();
    emitState(UserState{});
}

UserCacheCubit::UserCacheCubit(domain::UserRepository *users, QObject *parent)
    : Cubit({}, parent)
    , m_users(users)
{
}

std::optional<domain::CustomUser> UserCacheCubit::getUser(const QString &id) const
{
    const auto found = state().constFind(id);
    if (found == state().cend())
        return std::nullopt;
    return *found;
}

QCoro::Task<> UserCacheCubit::loadUser(QString id)
{
    if (state().contains(id) || !m_users)
        co_return;
    QPointer<UserCacheCubit> self(this);
    try {
        std::optional<domain::CustomUser> user = co_await m_users->getUserInformation(id);
        if (!self)
            co_return;
        if (!user) {
            domain::logger.error(QStringLiteral("User ") + id + QStringLiteral(" could not be loaded."));
            co_return;
        }
        QMap<QString, domain::CustomUser> next = state();
        next.insert(id, *user);
        emitState(std::move(next));
    } catch (const std::exception &error) {
        domain::logger.error(QStringLiteral("User ") + id + QStringLiteral(" could not be loaded."),
                             QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::application
