// A CloudAuth that answers from what a test sets: the current session, the
// answer of a recovery code, and the calls it received.
#pragma once

#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_errors.h"

#include <QStringList>

#include <optional>

namespace hortana::test {

class FakeCloudAuth final : public infrastructure::CloudAuth
{
public:
    using CloudSession = infrastructure::CloudSession;
    using CloudUser = infrastructure::CloudUser;

    // A confirmed user, with or without the onboarding mark.
    [[nodiscard]] static CloudSession sessionOf(const QString &email, bool confirmed = true, bool needsOnboarding = false)
    {
        CloudSession session;
        session.accessToken = u"access-"_qs + email;
        session.refreshToken = u"refresh"_qs;
        session.user.id = u"id-"_qs + email;
        session.user.email = email;
        if (confirmed)
            session.user.emailConfirmedAt = QDateTime::currentDateTimeUtc();
        if (needsOnboarding)
            session.user.userMetadata["needs_onboarding"] = true;
        return session;
    }

    void setSession(std::optional<CloudSession> session)
    {
        m_session = std::move(session);
        emit stateChanged(currentState());
    }

    [[nodiscard]] std::optional<CloudSession> currentSession() const override { return m_session; }
    [[nodiscard]] infrastructure::AuthState currentState() const override
    {
        return {m_session ? infrastructure::AuthChangeEvent::SignedIn : infrastructure::AuthChangeEvent::SignedOut,
                m_session};
    }

    QCoro::Task<infrastructure::SignUpResult> signUp(QString email, QString, Json metadata, QString) override
    {
        calls << u"signUp:"_qs + email;
        lastSignUpMetadata = metadata;
        if (signUpError)
            throw infrastructure::CloudAuthError(*signUpError);
        infrastructure::SignUpResult result;
        result.user = sessionOf(email, false).user;
        co_return result;
    }
    QCoro::Task<CloudSession> signInWithPassword(QString email, QString password) override
    {
        calls << u"signIn:"_qs + email;
        if (!accounts.contains(email) || accounts.value(email) != password)
            throw infrastructure::CloudAuthError(u"Invalid login credentials"_qs);
        setSession(sessionOf(email));
        co_return *m_session;
    }
    QCoro::Task<> signOut() override
    {
        setSession(std::nullopt);
        co_return;
    }
    QCoro::Task<CloudSession> refreshSession() override { co_return m_session.value_or(CloudSession{}); }
    QCoro::Task<> resetPasswordForEmail(QString email, QString) override
    {
        calls << u"reset:"_qs + email;
        co_return;
    }
    // The answer comes on the next turn of the event loop, as a network answer does.
    QCoro::Task<CloudSession> verifyOtp(infrastructure::OtpType, QString email, QString token) override
    {
        calls << u"verify:"_qs + email + u':' + token;
        if (!recoveryAnswer)
            throw infrastructure::CloudAuthError(u"Token has expired or is invalid"_qs);
        if (!recoveryAnswer->accessToken.isEmpty())
            setSession(*recoveryAnswer);
        co_return *recoveryAnswer;
    }
    QCoro::Task<QUrl> authorizeUrl(QString provider, QString redirectTo) override
    {
        calls << u"authorize:"_qs + provider;
        if (authorizeError)
            throw infrastructure::CloudAuthError(*authorizeError);
        co_return QUrl(u"http://127.0.0.1/auth/v1/authorize?provider="_qs + provider + u"&redirect_to="_qs + redirectTo);
    }
    QCoro::Task<CloudSession> exchangeCodeForSession(QString code) override
    {
        calls << u"exchange:"_qs + code;
        throw infrastructure::CloudAuthError(u"invalid flow state"_qs);
        co_return {};
    }
    QCoro::Task<CloudUser> updateUser(infrastructure::UserAttributes) override { co_return m_session ? m_session->user : CloudUser{}; }
    QCoro::Task<QString> accessToken() override { co_return m_session ? m_session->accessToken : QString(); }

    // E-mail to password of the accounts signInWithPassword accepts.
    QHash<QString, QString> accounts;
    // What verifyOtp answers; none: it throws.
    std::optional<CloudSession> recoveryAnswer;
    std::optional<QString> authorizeError;
    // What signUp refuses with; none: it creates an unconfirmed user.
    std::optional<QString> signUpError;
    Json lastSignUpMetadata;
    QStringList calls;

private:
    std::optional<CloudSession> m_session;
};

} // namespace hortana::test
