// The registration form's logic.
#include "presentation/accounts/register_controller.h"

#include "app/startup/app_startup.h"
#include "application/auth/signupform_bloc.h"
#include "domain/core/auth_failure.h"
#include "infrastructure/repositories/auth/auth_repository.h"
#include "presentation/accounts/account_actions.h"
#include "presentation/accounts/account_services.h"
#include "services/referral/pending_referral_service.h"

#include <QRegularExpression>

namespace hortana::presentation {

namespace {

// Gathers the page's services and drives sign-up from typing to the verification page. A non-empty
// e-mail edit starts a uniqueness check, whose answer is kept beside the field texts and shown by
// validating both fields again. Submitting passes the terms and the validation, stores the values
// and hands the request to the form state, whose changes come back through onFormState with the
// outcome. A service that is absent stays null and its step is skipped; without a form state,
// submitting ends after validation.
RegisterController::Dependencies registerDependencies()
{
    RegisterController::Dependencies deps;
    const AccountServices services = AccountServices::fromApp();
    deps.authRepository = services.authRepository;
    if (app::AppStartup *startup = app::AppStartup::instance(); startup && services.router) {
        // A fresh form state for this page.
        if (startup->services().isRegistered<application::SignupformBloc>())
            deps.signupForm = startup->services().get<application::SignupformBloc>();
        deps.pendingReferral = std::make_shared<services::PendingReferralService>(startup->preferences().store());
    }
    deps.showSuccess = &AccountServices::showSuccess;
    deps.showError = &AccountServices::showError;
    deps.openVerification = [](const QString &email, const QString &password) {
        AccountActions().replaceWithPage(u"OnboardingVerificationPage"_qs, {{u"email"_qs, email}, {u"password"_qs, password}});
    };
    return deps;
}

} // namespace

RegisterController::RegisterController(QObject *parent)
    : RegisterController(registerDependencies(), parent)
{
}

RegisterController::RegisterController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (m_deps.signupForm) {
        m_deps.signupForm->listen(this, [this](const application::SignupformState &) { onFormState(); });
        connect(m_deps.signupForm.get(), &application::SignupformBloc::stateChanged, this,
                &RegisterController::submittingChanged);
    }
}

RegisterController::~RegisterController() = default;

QString RegisterController::validateEmail(const QString &text) const
{
    static const QRegularExpression pattern(
        u"^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9-]+\\.[a-zA-Z]{2,}$"_qs);
    if (text.isEmpty())
        return u"please_enter_email"_qs;
    // Matched as typed: spaces around the address make it invalid here.
    if (!pattern.match(text).hasMatch())
        return u"invalid_email_format"_qs;
    return m_emailCheckError;
}

// Nothing is trimmed, so spaces count towards the length: five characters give "short_password",
// six pass.
QString RegisterController::validatePassword(const QString &text)
{
    if (text.isEmpty())
        return u"please_enter_password"_qs;
    if (text.size() < 6)
        return u"short_password"_qs;
    return {};
}

// A null failure matches no cast and ends as "auth_error"; only the toString() call needs its own
// null test. The text test stands before the ServerFailure one, so a server failure that mentions
// "invalid-email" still gets the e-mail message.
QString RegisterController::outcomeMessage(const domain::FailurePtr &failure)
{
    namespace auth = domain::auth;
    if (dynamic_cast<const auth::EmailAlreadyInUseFailure *>(failure.get()))
        return u"email_already_in_use"_qs;
    if (dynamic_cast<const auth::WeakPasswordFailure *>(failure.get()))
        return u"weak_password"_qs;
    if (failure && failure->toString().contains(u"invalid-email"))
        return u"invalid_email_format"_qs;
    if (dynamic_cast<const auth::ServerFailure *>(failure.get()))
        return u"error_server"_qs;
    return u"auth_error"_qs;
}

void RegisterController::setTermsAccepted(bool accepted)
{
    if (m_termsAccepted == accepted)
        return;
    m_termsAccepted = accepted;
    emit changed();
}

// Read straight from the form state, so there is no second flag to keep in step; stateChanged is
// forwarded as submittingChanged for the same reason.
bool RegisterController::submitting() const
{
    return m_deps.signupForm && m_deps.signupForm->state().isSubmitting;
}

QString RegisterController::pendingReferralCode() const
{
    return m_deps.pendingReferral ? m_deps.pendingReferral->get().value_or(QString()) : QString();
}

void RegisterController::emailEdited(const QString &text)
{
    m_emailCheckError.clear();
    m_emailFieldText = text;
    m_email = text.trimmed();
    emit changed();
    if (!m_email.isEmpty())
        (void)checkEmailUnique(m_email);
}

void RegisterController::passwordEdited(const QString &text)
{
    m_passwordFieldText = text;
}

QCoro::Task<> RegisterController::checkEmailUnique(QString email)
{
    QPointer<RegisterController> self(this);
    m_emailCheckError.clear();
    QString answer;
    if (m_deps.authRepository) {
        const domain::Result<bool> taken = co_await m_deps.authRepository->checkEmailExists(email);
        if (!self)
            co_return;
        // A failed check never counts as a free address.
        answer = !taken.has_value() ? u"error_checking_email"_qs : *taken ? u"email_already_taken"_qs : QString();
    }
    // An answer for a text that is no longer the field's is dropped.
    if (email != m_email)
        co_return;
    m_emailCheckError = answer;
    // Every field shows its current message with the answer.
    validateForm(m_emailFieldText, m_passwordFieldText);
}

bool RegisterController::validateForm(const QString &emailText, const QString &passwordText)
{
    // Both fields are validated before the result is formed, so one error doesn't hide the other,
    // and the signal is sent on success too, which clears old messages.
    m_emailFieldError = validateEmail(emailText);
    m_passwordFieldError = validatePassword(passwordText);
    emit validated();
    return m_emailFieldError.isEmpty() && m_passwordFieldError.isEmpty();
}

void RegisterController::submit(const QString &emailText, const QString &passwordText, const QString &referralCode)
{
    if (!m_termsAccepted) {
        if (m_deps.showError)
            m_deps.showError(u"please_accept_terms"_qs);
        return;
    }
    // Kept so that a check answering later validates the texts that were submitted.
    m_emailFieldText = emailText;
    m_passwordFieldText = passwordText;
    // validateForm comes first so that the messages refresh even when the request can't be sent or
    // one is already running.
    if (!validateForm(emailText, passwordText) || !m_deps.signupForm || submitting())
        return;
    // Stored before the request is added, because onFormState reads the referral code and the
    // verification page's values from these members.
    m_email = emailText.trimmed();
    m_password = passwordText;
    m_referral = referralCode;
    m_deps.signupForm->add(application::RegisterWithEmailAndPasswordPressed{m_email, m_password});
}

void RegisterController::onFormState()
{
    const application::SignupformState &state = m_deps.signupForm->state();
    // States that are still submitting or carry no outcome need no action here.
    if (state.isSubmitting || !state.authFailureOrSuccessOption)
        return;
    const domain::Result<QString> &outcome = *state.authFailureOrSuccessOption;
    if (!outcome.has_value()) {
        if (m_deps.showError)
            m_deps.showError(outcomeMessage(outcome.error()));
        return;
    }
    if (m_deps.showSuccess)
        m_deps.showSuccess(u"check_email_to_confirm_account"_qs);
    // An empty field leaves an earlier pending code as it was.
    if (m_deps.pendingReferral && !m_referral.trimmed().isEmpty())
        m_deps.pendingReferral->set(m_referral);
    // Comes last because it replaces this page; the referral code has been stored by then.
    if (m_deps.openVerification)
        m_deps.openVerification(m_email, m_password);
}

} // namespace hortana::presentation
