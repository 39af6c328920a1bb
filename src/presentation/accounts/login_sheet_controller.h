// The e-mail login sheet's logic: field validation, the tracked login, the
// reset mail and the one-time code that opens the reset page.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class AuthRepository;
class CloudAuth;
}
namespace hortana::application {
class AuthHelper;
}
namespace hortana::app {
class AppRouter;
}

namespace hortana::presentation {

class LoginSheetController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The last e-mail that passed validation, trimmed and lower-cased.
    Q_PROPERTY(QString email READ email NOTIFY validated)
    Q_PROPERTY(QString emailError READ emailError NOTIFY validated)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY validated)
    // The key of the message under the button; empty when none.
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY errorKeyChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    struct Dependencies
    {
        application::AuthHelper *authHelper = nullptr;
        infrastructure::CloudAuth *auth = nullptr;
        infrastructure::AuthRepository *authRepository = nullptr;
        app::AppRouter *router = nullptr;
        // A floating error message, given its key.
        std::function<void(const QString &key)> showError;
    };

    // Takes the app's services.
    explicit LoginSheetController(QObject *parent = nullptr);
    LoginSheetController(Dependencies deps, QObject *parent = nullptr);

    // The field messages of the sheet; empty when the text passes.
    [[nodiscard]] static QString validateEmail(const QString &text);
    [[nodiscard]] static QString validatePassword(const QString &text);

    [[nodiscard]] QString email() const { return m_email; }
    [[nodiscard]] QString emailError() const { return m_emailError; }
    [[nodiscard]] QString passwordError() const { return m_passwordError; }
    [[nodiscard]] QString errorKey() const { return m_errorKey; }
    [[nodiscard]] bool busy() const { return m_busy; }

    // Validates both fields and, when they pass, signs in; the outcome shows as errorKey.
    Q_INVOKABLE void signIn(const QString &emailText, const QString &passwordText);
    // Typing in a field removes the message under the button.
    Q_INVOKABLE void clearError();
    // Mails a reset link to the validated e-mail: needsEmailFirst(), resetFailed() or resetSent().
    Q_INVOKABLE void forgotPassword();
    // Verifies the mailed code for the validated e-mail and opens the reset page.
    Q_INVOKABLE void verifyCode(const QString &code);

    // The same steps for callers that wait (tests).
    QCoro::Task<> signInAndWait(QString emailText, QString passwordText);
    QCoro::Task<> forgotPasswordAndWait();
    QCoro::Task<> verifyCodeAndWait(QString code);

signals:
    void validated();
    void errorKeyChanged();
    void busyChanged();
    void needsEmailFirst();
    void resetFailed();
    void resetSent();
    // A signed-in user moved on: the sheet closes.
    void signedIn();

private:
    void setErrorKey(const QString &key);
    void setBusy(bool busy);
    void show(const QString &key) const;

    Dependencies m_deps;
    QString m_email;
    QString m_password;
    QString m_emailError;
    QString m_passwordError;
    QString m_errorKey;
    bool m_busy = false;
};

} // namespace hortana::presentation
