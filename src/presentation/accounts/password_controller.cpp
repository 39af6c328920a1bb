// The password pages' logic.
#include "presentation/accounts/password_controller.h"

#include "app/router/app_router.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "presentation/accounts/account_services.h"
#include "presentation/accounts/recovery_code.h"

namespace hortana::presentation {

namespace {

// Sets, recovers and changes passwords through the cloud sign-in service. updatePassword(),
// verifyRecovery() and changePassword() share m_busy, so one of them at a time talks to the
// service; the reset mail and its code check do not look at it. Exceptions from the awaited calls
// are caught in the coroutines and turned into a log line and a message or signal. The recovery
// steps of the change page take their address from the current session through sessionEmail().
PasswordController::Dependencies passwordDependencies()
{
    const AccountServices services = AccountServices::fromApp();
    PasswordController::Dependencies deps;
    deps.auth = services.auth;
    deps.router = services.router;
    deps.showError = &AccountServices::showError;
    deps.showSuccess = &AccountServices::showSuccess;
    deps.showText = &AccountServices::showText;
    return deps;
}

} // namespace

PasswordController::PasswordController(QObject *parent)
    : PasswordController(passwordDependencies(), parent)
{
}

PasswordController::PasswordController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

void PasswordController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QString PasswordController::sessionEmail() const
{
    // Without the service or a session the address is empty, so a caller that got an address also
    // knows that m_deps.auth is set.
    const auto session = m_deps.auth ? m_deps.auth->currentSession() : std::nullopt;
    return session ? session->user.email : QString();
}

void PasswordController::updatePassword(const QString &password)
{
    (void)updatePasswordAndWait(password);
}

// The password is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
QCoro::Task<bool> PasswordController::updatePasswordAndWait(QString password)
{
    // A refused password gives false with no message: "12345" has five characters and stops here,
    // "123456" goes on.
    if (!acceptable(password) || !m_deps.auth || m_busy)
        co_return false;
    QPointer<PasswordController> self(this);
    setBusy(true);
    // An empty text stands for success from here on; the catch block fills it with the service's
    // words.
    QString failure;
    try {
        infrastructure::UserAttributes attributes;
        attributes.password = password;
        (void)co_await m_deps.auth->updateUser(std::move(attributes));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        domain::logger.error(u"❌ Fehler beim Passwort-Reset: "_qs + failure);
    }
    // With the page gone, a waiting caller still learns the outcome, but no message is shown and
    // no signal sent.
    if (!self)
        co_return failure.isEmpty();
    setBusy(false);
    if (!failure.isEmpty()) {
        if (m_deps.showText)
            m_deps.showText(failure);
        co_return false;
    }
    if (m_deps.showSuccess)
        m_deps.showSuccess(u"reset_password_success"_qs);
    emit passwordUpdated();
    co_return true;
}

void PasswordController::verifyRecovery(const QString &email, const QString &code)
{
    (void)verifyRecoveryAndWait(email, code);
}

QCoro::Task<> PasswordController::verifyRecoveryAndWait(QString email, QString code)
{
    const QString address = email.trimmed();
    const QString token = code.trimmed();
    // Checked before the busy test, so blank fields get their message even while another request
    // runs. Text of blanks alone is empty after trimming.
    if (address.isEmpty() || token.isEmpty()) {
        if (m_deps.showError)
            m_deps.showError(u"tFillAllFields"_qs);
        co_return;
    }
    if (!m_deps.auth || m_busy)
        co_return;
    QPointer<PasswordController> self(this);
    setBusy(true);
    QString accessToken;
    bool failed = false;
    try {
        const infrastructure::CloudSession session =
            co_await m_deps.auth->verifyOtp(infrastructure::OtpType::Recovery, address, token);
        accessToken = session.accessToken;
    } catch (const std::exception &error) {
        domain::logger.error(u"❌ Fehler beim OTP Login: "_qs + QString::fromUtf8(error.what()));
        failed = true;
    }
    if (!self)
        co_return;
    setBusy(false);
    // An answer without an access token counts as a failed code, even though nothing was thrown.
    if (failed || accessToken.isEmpty()) {
        if (m_deps.showError)
            m_deps.showError(u"invalid_token"_qs);
        co_return;
    }
    // verified() is read from this text, so it must be set before the signal makes bindings read
    // it again. The test above keeps it from being set to an empty text.
    m_accessToken = accessToken;
    emit verifiedChanged();
    if (m_deps.showSuccess)
        m_deps.showSuccess(u"tOtpLoginSuccess"_qs);
}

void PasswordController::changePassword(const QString &current, const QString &next, const QString &confirmation)
{
    (void)changePasswordAndWait(current, next, confirmation);
}

QCoro::Task<bool> PasswordController::changePasswordAndWait(QString current, QString next, QString confirmation)
{
    // All three inputs are trimmed, so " secret1" and "secret1 " match as new password and
    // confirmation, and "secret1" is what gets stored.
    const QString currentPassword = current.trimmed();
    const QString newPassword = next.trimmed();
    if (newPassword.isEmpty() || confirmation.trimmed().isEmpty()) {
        if (m_deps.showError)
            m_deps.showError(u"tFillAllFields"_qs);
        co_return false;
    }
    if (newPassword != confirmation.trimmed()) {
        if (m_deps.showError)
            m_deps.showError(u"passwords_do_not_match"_qs);
        co_return false;
    }
    // Input errors have been shown by now; a missing service or a running request ends with false
    // and no message.
    if (!m_deps.auth || m_busy)
        co_return false;
    QPointer<PasswordController> self(this);
    app::AppRouter *router = m_deps.router;
    setBusy(true);
    bool changed = false;
    try {
        // Read inside the try block so that a missing address takes the same way out as a refusal
        // by the service.
        const QString email = sessionEmail();
        if (email.isEmpty())
            throw std::runtime_error("User email missing");
        // The service refuses a wrong current password here, before anything changes.
        (void)co_await m_deps.auth->signInWithPassword(email, currentPassword);
        infrastructure::UserAttributes attributes;
        attributes.password = newPassword;
        (void)co_await m_deps.auth->updateUser(std::move(attributes));
        // Reached only when both the sign-in and the update came back without an exception; a
        // failure of either leaves it false.
        changed = true;
    } catch (const std::exception &error) {
        domain::logger.error(u"Password change failed"_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return changed;
    setBusy(false);
    if (!changed) {
        // The user gets one general message for a wrong current password, a missing address or a
        // failed update; the log has the cause.
        if (m_deps.showError)
            m_deps.showError(u"auth_error"_qs);
        co_return false;
    }
    if (m_deps.showSuccess)
        m_deps.showSuccess(u"password_changed_successfully"_qs);
    // The change page is replaced, not covered, by the home page.
    if (router)
        router->replace(app::routes::home());
    co_return true;
}

void PasswordController::forgotPassword()
{
    (void)forgotPasswordAndWait();
}

QCoro::Task<> PasswordController::forgotPasswordAndWait()
{
    const QString email = sessionEmail();
    // This also covers a missing service, which is why m_deps.auth is used below without a test of
    // its own.
    if (email.isEmpty()) {
        domain::logger.error(u"No email found for reset"_qs);
        emit needsEmailFirst();
        co_return;
    }
    QPointer<PasswordController> self(this);
    bool sent = true;
    try {
        co_await m_deps.auth->resetPasswordForEmail(email, QString::fromLatin1(resetRedirect));
    } catch (const std::exception &error) {
        domain::logger.error(u"Reset email failed"_qs, QString::fromUtf8(error.what()));
        sent = false;
    }
    if (!self)
        co_return;
    if (sent)
        emit resetSent();
    else
        emit resetFailed();
}

// The code is checked against the session's address at the time of the call. The helper receives
// copies of the pointers and the message function's holder, and the task is dropped.
void PasswordController::verifyCode(const QString &code)
{
    (void)openResetPageWithCode(m_deps.auth, m_deps.router, sessionEmail(), code, u"OTP verification failed: "_qs,
                                m_deps.showError);
}

} // namespace hortana::presentation
