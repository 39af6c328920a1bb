// The registration form's logic: the e-mail checked for its form as typed and
// for being free on every change, the password's length, the terms, the
// request through the page's own sign-up form state, and its outcome.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class AuthRepository;
}
namespace hortana::application {
class SignupformBloc;
}
namespace hortana::services {
class PendingReferralService;
}

namespace hortana::presentation {

class RegisterController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY validated)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY validated)
    Q_PROPERTY(bool termsAccepted READ termsAccepted WRITE setTermsAccepted NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    // The code an invitation link left pending, for the referral field.
    Q_PROPERTY(QString pendingReferralCode READ pendingReferralCode CONSTANT)

public:
    struct Dependencies
    {
        infrastructure::AuthRepository *authRepository = nullptr;
        std::shared_ptr<application::SignupformBloc> signupForm;
        std::shared_ptr<services::PendingReferralService> pendingReferral;
        // Floating messages, given their keys: a success (green) and an error (red).
        std::function<void(const QString &key)> showSuccess;
        std::function<void(const QString &key)> showError;
        // Puts the verification page with these in place of this page.
        std::function<void(const QString &email, const QString &password)> openVerification;
    };

    explicit RegisterController(QObject *parent = nullptr);
    RegisterController(Dependencies deps, QObject *parent = nullptr);
    ~RegisterController() override;

    // The message for the e-mail field's text as typed, or empty; the uniqueness check's answer counts.
    [[nodiscard]] QString validateEmail(const QString &text) const;
    [[nodiscard]] static QString validatePassword(const QString &text);
    // The message a refused registration shows.
    [[nodiscard]] static QString outcomeMessage(const domain::FailurePtr &failure);

    [[nodiscard]] QString email() const { return m_email; }
    [[nodiscard]] QString emailError() const { return m_emailFieldError; }
    [[nodiscard]] QString passwordError() const { return m_passwordFieldError; }
    [[nodiscard]] bool termsAccepted() const { return m_termsAccepted; }
    void setTermsAccepted(bool accepted);
    [[nodiscard]] bool submitting() const;
    [[nodiscard]] QString pendingReferralCode() const;

    // Typing in the e-mail field: one uniqueness check per change, no delay.
    Q_INVOKABLE void emailEdited(const QString &text);
    // Typing in the password field only keeps the text for the next validation; nothing is sent.
    Q_INVOKABLE void passwordEdited(const QString &text);
    // The button: terms first, then the fields, then the request.
    Q_INVOKABLE void submit(const QString &emailText, const QString &passwordText, const QString &referralCode);

    QCoro::Task<> checkEmailUnique(QString email);

signals:
    void changed();
    void validated();
    void submittingChanged();

private:
    bool validateForm(const QString &emailText, const QString &passwordText);
    void onFormState();

    Dependencies m_deps;
    QString m_email;
    QString m_password;
    QString m_referral;
    // The answer of the uniqueness check for the current text ("email_already_taken", "error_checking_email").
    QString m_emailCheckError;
    QString m_emailFieldText;
    QString m_passwordFieldText;
    QString m_emailFieldError;
    QString m_passwordFieldError;
    bool m_termsAccepted = false;
};

} // namespace hortana::presentation
