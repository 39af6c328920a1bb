// The e-mail login sheet's logic.
#include "presentation/accounts/login_sheet_controller.h"

#include "application/auth/auth_helper.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/repositories/auth/auth_repository.h"
#include "presentation/accounts/account_services.h"
#include "presentation/accounts/recovery_code.h"

#include <QRegularExpression>

namespace hortana::presentation {

namespace {

// Runs the e-mail login, the reset mail and the code check on services that may be null.
// signInAndWait() validates both fields and stores accepted texts in m_email and m_password; the
// reset and code steps then work from m_email, so they need an address that has passed once.
// Outcomes reach the sheet as signals and as errorKey. The invokable methods start the matching
// coroutine and drop its task.
LoginSheetController::Dependencies loginSheetDependencies()
{
    const AccountServices services = AccountServices::fromApp();
    LoginSheetController::Dependencies deps;
    deps.authHelper = services.authHelper;
    deps.auth = services.auth;
    deps.authRepository = services.authRepository;
    deps.router = services.router;
    deps.showError = &AccountServices::showError;
    return deps;
}

} // namespace

LoginSheetController::LoginSheetController(QObject *parent)
    : LoginSheetController(loginSheetDependencies(), parent)
{
}

LoginSheetController::LoginSheetController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

QString LoginSheetController::validateEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]+$"_qs);
    if (text.isEmpty())
        return u"please_enter_email"_qs;
    if (!pattern.match(text.trimmed()).hasMatch())
        return u"invalid_email_format"_qs;
    return {};
}

QString LoginSheetController::validatePassword(const QString &text)
{
    if (text.isEmpty())
        return u"please_enter_password"_qs;
    // The password is not trimmed, so blanks count: "abc" is too short, "abc " passes with four.
    if (text.size() < 4)
        return u"short_password"_qs;
    return {};
}

void LoginSheetController::setErrorKey(const QString &key)
{
    if (m_errorKey == key)
        return;
    m_errorKey = key;
    emit errorKeyChanged();
}

void LoginSheetController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void LoginSheetController::show(const QString &key) const
{
    if (m_deps.showError)
        m_deps.showError(key);
}

void LoginSheetController::clearError()
{
    setErrorKey({});
}

void LoginSheetController::signIn(const QString &emailText, const QString &passwordText)
{
    (void)signInAndWait(emailText, passwordText);
}

QCoro::Task<> LoginSheetController::signInAndWait(QString emailText, QString passwordText)
{
    // A second press during a running login ends here, before the fields and their messages are
    // touched.
    if (m_busy)
        co_return;
    m_emailError = validateEmail(emailText);
    m_passwordError = validatePassword(passwordText);
    // Each field keeps the last text that passed.
    if (m_emailError.isEmpty())
        m_email = emailText.trimmed().toLower();
    if (m_passwordError.isEmpty())
        m_password = passwordText;
    emit validated();
    // validated() has gone out by now, so the field messages show even when no login follows. An
    // accepted address stays in m_email although the password failed, which lets forgotPassword()
    // use it.
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty() || !m_deps.authHelper)
        co_return;
    // The sheet can be destroyed while the login runs; the guard is tested before any member is
    // used again.
    QPointer<LoginSheetController> self(this);
    setBusy(true);
    const std::optional<QString> failure = co_await m_deps.authHelper->loginWithTracking(m_email, m_password);
    if (!self)
        co_return;
    setBusy(false);
    if (!failure) {
        setErrorKey({});
        emit signedIn();
    } else if (*failure == u"invalid_credentials") {
        // This one failure is renamed to the sheet's own message key; the others serve as keys
        // unchanged.
        setErrorKey(u"invalid_email_and_password_combination"_qs);
    } else {
        setErrorKey(*failure);
    }
}

void LoginSheetController::forgotPassword()
{
    (void)forgotPasswordAndWait();
}

QCoro::Task<> LoginSheetController::forgotPasswordAndWait()
{
    // The stored address counts here, not the field's present text: without an earlier signIn()
    // that accepted one, the sheet is asked for it first.
    if (m_email.isEmpty()) {
        emit needsEmailFirst();
        co_return;
    }
    if (!m_deps.authRepository) {
        emit resetFailed();
        co_return;
    }
    QPointer<LoginSheetController> self(this);
    const domain::UnitResult sent = co_await m_deps.authRepository->sendPasswordResetEmail(m_email);
    if (!self)
        co_return;
    if (sent.has_value())
        emit resetSent();
    else
        emit resetFailed();
}

void LoginSheetController::verifyCode(const QString &code)
{
    (void)verifyCodeAndWait(code);
}

QCoro::Task<> LoginSheetController::verifyCodeAndWait(QString code)
{
    // Nothing of this object is used after the wait, so no guard is needed here.
    co_await openResetPageWithCode(m_deps.auth, m_deps.router, m_email, code, u"Error verifying OTP: "_qs, m_deps.showError);
}

} // namespace hortana::presentation
