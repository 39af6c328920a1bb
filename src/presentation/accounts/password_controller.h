// The logic of the password pages: a new password for the signed-in user,
// the recovery code typed by hand on the fallback page, and the change of a
// known password with the recovery by e-mail as its way out.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace hortana::infrastructure {
class CloudAuth;
}
namespace hortana::app {
class AppRouter;
}

namespace hortana::presentation {

class PasswordController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Set once the fallback page's code has been verified.
    Q_PROPERTY(bool verified READ verified NOTIFY verifiedChanged)

public:
    static constexpr int minimumLength = 6;
    static constexpr auto resetRedirect = "hortana://reset-password";

    struct Dependencies
    {
        infrastructure::CloudAuth *auth = nullptr;
        app::AppRouter *router = nullptr;
        // Floating messages: a key to translate, or a text as given (a service's error).
        std::function<void(const QString &key)> showError;
        std::function<void(const QString &key)> showSuccess;
        std::function<void(const QString &text)> showText;
    };

    explicit PasswordController(QObject *parent = nullptr);
    PasswordController(Dependencies deps, QObject *parent = nullptr);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool verified() const { return !m_accessToken.isEmpty(); }

    // The new-password form's rule: at least six characters.
    Q_INVOKABLE static bool acceptable(const QString &password) { return password.size() >= minimumLength; }

    // The new-password form's button: updatePassword() then passwordUpdated() or its error's text shown.
    Q_INVOKABLE void updatePassword(const QString &password);
    // The fallback page: the e-mail and the mailed code, both trimmed.
    Q_INVOKABLE void verifyRecovery(const QString &email, const QString &code);
    // The change page: the current password, the new one twice.
    Q_INVOKABLE void changePassword(const QString &current, const QString &next, const QString &confirmation);
    // The change page's recovery: the reset mail to the session's address, then the code dialog.
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void verifyCode(const QString &code);

    QCoro::Task<bool> updatePasswordAndWait(QString password);
    QCoro::Task<> verifyRecoveryAndWait(QString email, QString code);
    QCoro::Task<bool> changePasswordAndWait(QString current, QString next, QString confirmation);
    QCoro::Task<> forgotPasswordAndWait();

signals:
    void busyChanged();
    void verifiedChanged();
    void passwordUpdated();
    void needsEmailFirst();
    void resetFailed();
    void resetSent();

private:
    void setBusy(bool busy);
    [[nodiscard]] QString sessionEmail() const;

    Dependencies m_deps;
    bool m_busy = false;
    QString m_accessToken;
};

} // namespace hortana::presentation
