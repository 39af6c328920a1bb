// Where the authentication client keeps its secrets between runs (the session,
// a pending PKCE verifier): a keychain in the app, memory in tests.
#pragma once

#include <QCoroTask>

#include <QString>

#include <optional>

namespace hortana::infrastructure {

class SessionStore
{
public:
    virtual ~SessionStore() = default;

    // nullopt when nothing is stored under `key`; throws when the store fails.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> write(QString key, QString value) = 0;
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace hortana::infrastructure
