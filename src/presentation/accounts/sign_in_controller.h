// The sign-in page's logic: while the page is shown, a session (one that
// exists when it opens, or one a provider's callback brings) goes through the
// session check, except while a tracked login decides that itself; and the
// sign-in with an outside provider in the browser.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace hortana::infrastructure {
class CloudAuth;
struct AuthState;
}
namespace hortana::application {
class AuthHelper;
}

namespace hortana::presentation {

class SignInController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Whether the verification short-cut page is offered (a test account is set).
    Q_PROPERTY(bool testAccountAvailable READ testAccountAvailable CONSTANT)

public:
    static constexpr auto redirectAddress = "io.quillmere.hortana://auth-callback";

    struct Dependencies
    {
        infrastructure::CloudAuth *auth = nullptr;
        application::AuthHelper *authHelper = nullptr;
        // Whether the sign-in page is the one on top; empty: always.
        std::function<bool()> pageOnTop;
        // Opens an address in the browser; gives the failure's key, or empty.
        std::function<QString(const QUrl &)> openInBrowser;
        std::function<void(const QString &key)> showError;
    };

    explicit SignInController(QObject *parent = nullptr);
    SignInController(Dependencies deps, QObject *parent = nullptr);

    [[nodiscard]] bool testAccountAvailable() const;

    // Starts following the session; the page calls it once it is shown.
    Q_INVOKABLE void start();
    // Opens the provider's ("apple", "google") sign-in in the browser.
    Q_INVOKABLE void signInWith(const QString &provider);
    QCoro::Task<> signInWithAndWait(QString provider);

    // How an error of a provider's start shows: nothing for a browser that did not launch.
    [[nodiscard]] static bool showsProviderError(const QString &provider, const QString &error);

private:
    void follow(const infrastructure::AuthState &state);

    Dependencies m_deps;
    bool m_started = false;
    bool m_checking = false;
};

} // namespace hortana::presentation
