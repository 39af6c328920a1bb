// The onboarding profile's logic.
#include "presentation/accounts/profiling_controller_with_nickname.h"

#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "application/auth/auth_bloc.h"
#include "application/auth/auth_helper.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/repositories/referral_repository.h"
#include "domain/repositories/user_repository.h"
#include "domain/user/nickname_rules.h"
#include "infrastructure/preferences/key_value_store.h"
#include "infrastructure/repositories/auth/auth_repository.h"
#include "presentation/accounts/account_services.h"
#include "services/referral/pending_referral_service.h"

namespace hortana::presentation {

namespace {

// Takes a new user through the onboarding profile: nickname, country and an optional bio. Each
// nickname edit starts a check with the server, whose answer is kept in m_checkError and shown
// through m_fieldError. enterAppAndWait() then confirms the user's record, validates the nickname
// again, writes the fields, marks onboarding as done, applies a pending referral and opens the
// home page. backToLogin() is the other way out and signs the user out first.
ProfilingControllerWithNickname::Dependencies profilingDependencies()
{
    ProfilingControllerWithNickname::Dependencies deps;
    const AccountServices services = AccountServices::fromApp();
    deps.authRepository = services.authRepository;
    deps.authHelper = services.authHelper;
    deps.showError = &AccountServices::showError;
    deps.showSuccess = &AccountServices::showSuccess;
    app::AppStartup *startup = app::AppStartup::instance();
    // Without a started app or a router the repositories and both ways out stay empty, and the
    // methods that use them do nothing.
    if (!startup || !services.router)
        return deps;
    app::ServiceLocator &locator = startup->services();
    if (locator.isRegistered<domain::UserRepository>())
        deps.users = locator.get<domain::UserRepository>().get();
    if (locator.isRegistered<domain::ReferralRepository>())
        deps.referrals = locator.get<domain::ReferralRepository>().get();
    deps.preferences = &startup->preferences().store();
    deps.pendingReferral = std::make_shared<services::PendingReferralService>(startup->preferences().store());
    app::AppRouter *router = services.router;
    deps.enterHome = [router] { router->replace(app::routes::home()); };
    std::shared_ptr<application::AuthBloc> authBloc =
        locator.isRegistered<application::AuthBloc>() ? locator.get<application::AuthBloc>() : nullptr;
    deps.backToLogin = [router, authBloc] {
        // With no sign-in state to end, the sign-in page can open at once.
        if (!authBloc) {
            router->replaceAll({app::routes::signIn()});
            return;
        }
        // The sign-in page moves on with any session it finds: it opens only once the
        // sign-out has ended the session, or it would send the user straight back here.
        auto done = std::make_shared<QMetaObject::Connection>();
        // The handler is stored with the connection on the bloc itself; a strong pointer in it
        // would let the bloc keep itself alive.
        std::weak_ptr<application::AuthBloc> weak = authBloc;
        *done = QObject::connect(authBloc.get(), &application::AuthBloc::stateChanged, router, [router, weak, done] {
            const std::shared_ptr<application::AuthBloc> bloc = weak.lock();
            // Other state changes on the way are passed over and the connection stays, until the
            // signed-out state arrives.
            if (!bloc || !std::holds_alternative<application::AuthStateUnauthenticated>(bloc->state()))
                return;
            // The handler runs for one sign-out: left connected, a later one would reset the pages
            // again. The shared handle exists because the connection is known only after the
            // handler has been built.
            QObject::disconnect(*done);
            router->replaceAll({app::routes::signIn()});
        });
        // Sent after connecting, so the state change cannot come before there is a listener.
        authBloc->add(application::SignOutPressedEvent{});
    };
    return deps;
}

// A failure for the log: its case and, for stored-data failures, the service's words.
QString described(const domain::FailurePtr &failure)
{
    if (const auto *withMessage = domain::failureAs<domain::DBMessageFailure>(failure))
        return failure->className() + u": "_qs + withMessage->message();
    return domain::failureName(failure);
}

} // namespace

ProfilingControllerWithNickname::ProfilingControllerWithNickname(QObject *parent)
    : ProfilingControllerWithNickname(profilingDependencies(), parent)
{
}

ProfilingControllerWithNickname::ProfilingControllerWithNickname(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

void ProfilingControllerWithNickname::setUser(const QVariantMap &user)
{
    // An equal map sends no signal, so bindings are not run again for nothing.
    if (m_user == user)
        return;
    m_user = user;
    emit userChanged();
}

void ProfilingControllerWithNickname::setSubmitting(bool submitting)
{
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    emit submittingChanged();
}

QString ProfilingControllerWithNickname::validateNickname(const QString &text) const
{
    // The server's answer belongs to the stored nickname alone. With "anna" stored and taken,
    // "anna " still gets that error after trimming, while "annab" is judged by the text rules
    // only.
    const bool current = text.trimmed() == m_nickname;
    return domain::nicknameRuleError(text, current ? m_checkError : std::nullopt).value_or(QString());
}

// Recomputes the message from the stored nickname and the last answer, so call it after changing
// either; an unchanged message sends no signal.
void ProfilingControllerWithNickname::showFieldMessage()
{
    const QString message = validateNickname(m_nickname);
    if (message == m_fieldError)
        return;
    m_fieldError = message;
    emit nicknameErrorChanged();
}

void ProfilingControllerWithNickname::nicknameEdited(const QString &text)
{
    // The old answer was for the old text and must go before the new check starts.
    m_checkError.reset();
    m_nickname = text.trimmed();
    // Editing removes the last answer's message until the next one.
    if (!m_fieldError.isEmpty()) {
        m_fieldError.clear();
        emit nicknameErrorChanged();
    }
    if (!m_nickname.isEmpty())
        (void)checkNicknameUnique(m_nickname);
}

QCoro::Task<> ProfilingControllerWithNickname::checkNicknameUnique(QString nickname)
{
    if (!m_deps.authRepository)
        co_return;
    QPointer<ProfilingControllerWithNickname> self(this);
    // A count, not a flag, because edits can overlap: after "an" and "ann" it is 2, and the first
    // answer brings it to 1 while the other check still runs.
    ++m_checksRunning;
    emit checkingChanged();
    const domain::Result<bool> taken = co_await m_deps.authRepository->checkNicknameExists(nickname);
    if (!self)
        co_return;
    // Lowered before the test for an outdated answer; otherwise a dropped answer would leave the
    // count above zero for good.
    --m_checksRunning;
    emit checkingChanged();
    // An answer for a text that is no longer the field's is dropped.
    if (nickname != m_nickname)
        co_return;
    // The whole result is handed over, so a failed check can yield a message just as a taken name
    // can.
    m_checkError = domain::nicknameCheckError(taken);
    showFieldMessage();
}

void ProfilingControllerWithNickname::setCountry(const QString &code, const QString &name)
{
    // " de " becomes "DE". An empty code means no country, which enterAppAndWait() refuses.
    m_countryCode = code.trimmed().toUpper();
    m_countryName = name;
    emit countryChanged();
}

void ProfilingControllerWithNickname::bioEdited(const QString &text)
{
    // Trimming makes a bio of blanks empty, and an empty bio is left out of the write.
    m_bio = text.trimmed();
}

void ProfilingControllerWithNickname::enterApp()
{
    (void)enterAppAndWait();
}

QCoro::Task<> ProfilingControllerWithNickname::enterAppAndWait()
{
    if (m_countryCode.isEmpty()) {
        if (m_deps.showError)
            m_deps.showError(u"please_select_country"_qs);
        co_return;
    }
    // The country message comes before this test; a second press during a submit ends here
    // silently.
    if (m_submitting || !m_deps.users)
        co_return;
    QPointer<ProfilingControllerWithNickname> self(this);
    const QString userId = m_user.value(u"id"_qs).toString();
    setSubmitting(true);
    // Holds the guard by reference, which works because both live in this coroutine's frame. The
    // returns after this point call it while the page exists, or submitting would stay on.
    const auto done = [&self] {
        if (self)
            self->setSubmitting(false);
    };
    // The record must exist: a user without one cannot enter, and gets the way back.
    const domain::Result<domain::CustomUser> record = co_await m_deps.users->getCustomUserById(userId);
    if (!self)
        co_return;
    if (!record.has_value()) {
        domain::logger.error(u"[DEBUG] Error entering app from onboarding: "_qs + described(record.error()));
        done();
        emit enterAppFailed();
        co_return;
    }
    // Validated after the wait, since the nickname may have been edited meanwhile. No wait lies
    // between this test and the building of the fields, so the text that passed is the text
    // written.
    showFieldMessage();
    if (!m_fieldError.isEmpty()) {
        if (m_deps.showError)
            m_deps.showError(u"invalid_input"_qs);
        done();
        co_return;
    }
    if (m_deps.preferences) {
        m_deps.preferences->setString(u"nickname"_qs, m_nickname);
        m_deps.preferences->setString(u"location_country"_qs, m_countryCode);
    }
    // Only the three fields: a whole-record write would put back what the server changed meanwhile.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["nickname"] = m_nickname.toStdString();
    // An absent key leaves the bio out of the partial write, where an empty text would be sent as
    // a value.
    if (!m_bio.isEmpty())
        fields["bio"] = m_bio.toStdString();
    fields["location_country"] = m_countryCode.toStdString();
    const domain::UnitResult written = co_await m_deps.users->updateUserPartial(userId, std::move(fields));
    if (!self)
        co_return;
    if (!written.has_value()) {
        done();
        // A taken nickname can be corrected on the page, so it gets a field message and a floating
        // one; other failures are logged and reported by enterAppFailed().
        if (domain::isFailure<domain::DuplicateValueFailure>(written.error())) {
            // Taken between the check and the write: the unique index decided.
            m_checkError = u"nickname_already_taken"_qs;
            showFieldMessage();
            if (m_deps.showError)
                m_deps.showError(u"nickname_already_taken"_qs);
            co_return;
        }
        domain::logger.error(u"[DEBUG] Error in onSubmit: "_qs + described(written.error()));
        emit enterAppFailed();
        co_return;
    }
    if (m_deps.authHelper)
        co_await m_deps.authHelper->markOnboardingAsDone();
    co_await services::applyPendingReferral(m_deps.pendingReferral, m_deps.referrals);
    if (!self)
        co_return;
    // Submitting lasts through the onboarding mark and the referral, so another enterApp() in that
    // time stops at its guard.
    done();
    if (m_deps.showSuccess)
        m_deps.showSuccess(u"sesame_opens"_qs);
    if (m_deps.enterHome)
        m_deps.enterHome();
}

void ProfilingControllerWithNickname::backToLogin()
{
    if (m_deps.backToLogin)
        m_deps.backToLogin();
}

} // namespace hortana::presentation
