// The sign-in guard: which routes a user without a session may open.
#pragma once

#include <QString>

#include <functional>

namespace hortana::app {

class AuthGuard final
{
public:
    // Tells whether a session exists right now.
    using SessionCheck = std::function<bool()>;

    explicit AuthGuard(SessionCheck hasSession = {});

    [[nodiscard]] static bool isOpen(const QString &routeName);
    // False when the route needs a session and there is none.
    [[nodiscard]] bool allows(const QString &routeName) const;

private:
    SessionCheck m_hasSession;
};

} // namespace hortana::app
