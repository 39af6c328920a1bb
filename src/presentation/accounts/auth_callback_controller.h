// The sign-in callback page's logic: takes the session from the address a
// provider returned to the app with, once per address, and goes on through
// the session check.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudAuth;
}
namespace hortana::application {
class AuthHelper;
}

namespace hortana::presentation {

class AuthCallbackController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The fixed text of a failed callback.
    static constexpr auto failureText = "Login fehlgeschlagen";

    struct Dependencies
    {
        infrastructure::CloudAuth *auth = nullptr;
        application::AuthHelper *authHelper = nullptr;
        // The address the app was opened with by the provider; none before one came.
        std::function<std::optional<QUrl>()> callbackLink;
        // A floating message, as given (not a key).
        std::function<void(const QString &text)> showText;
    };

    explicit AuthCallbackController(QObject *parent = nullptr);
    AuthCallbackController(Dependencies deps, QObject *parent = nullptr);

    Q_INVOKABLE void start();
    // True when a session was taken (or was already taken from this address).
    QCoro::Task<bool> exchange();

    // Forgets the spent addresses (tests).
    static void resetSpentAddresses();

private:
    Dependencies m_deps;
};

} // namespace hortana::presentation
