// The authentication side of the cloud: the current session, the stream of
// auth-state changes, and the sign-up, sign-in and account operations.
#pragma once

#include "infrastructure/cloud/auth_request_builder.h"
#include "infrastructure/cloud/cloud_session.h"

#include <QCoroTask>

#include <QObject>
#include <QUrl>

#include <functional>

namespace hortana::infrastructure {

struct SignUpResult
{
    CloudUser user;
    // Present only when the service needs no e-mail confirmation.
    std::optional<CloudSession> session;
};

class CloudAuth : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;
    using QObject::QObject;

    // The session as it stands, without a network call.
    [[nodiscard]] virtual std::optional<CloudSession> currentSession() const = 0;
    [[nodiscard]] virtual AuthState currentState() const = 0;

    // Calls `listener` at once with the latest state, then with every change
    // while `context` lives; disconnect the returned connection to stop earlier.
    QMetaObject::Connection subscribe(QObject *context, std::function<void(const AuthState &)> listener);

    [[nodiscard]] virtual QCoro::Task<SignUpResult> signUp(QString email, QString password, Json metadata = Json::object(),
                                                           QString redirectTo = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<CloudSession> signInWithPassword(QString email, QString password) = 0;
    // Ends the session on the device whatever the service says; a failure of the
    // service other than "already gone" is thrown afterwards.
    [[nodiscard]] virtual QCoro::Task<> signOut() = 0;
    [[nodiscard]] virtual QCoro::Task<CloudSession> refreshSession() = 0;
    [[nodiscard]] virtual QCoro::Task<> resetPasswordForEmail(QString email, QString redirectTo) = 0;
    [[nodiscard]] virtual QCoro::Task<CloudSession> verifyOtp(OtpType type, QString email, QString token) = 0;
    // Starts a sign-in with an outside provider ("apple", "google"): keeps a new
    // PKCE verifier and gives the authorisation address to open in the browser,
    // which returns to `redirectTo` with "?code=".
    [[nodiscard]] virtual QCoro::Task<QUrl> authorizeUrl(QString provider, QString redirectTo) = 0;
    // Finishes a PKCE flow this client started (sign-up or recovery link, OAuth).
    [[nodiscard]] virtual QCoro::Task<CloudSession> exchangeCodeForSession(QString authCode) = 0;
    [[nodiscard]] virtual QCoro::Task<CloudUser> updateUser(UserAttributes attributes) = 0;

    // The access token for a request, refreshed first when it is about to
    // expire; empty without a session.
    [[nodiscard]] virtual QCoro::Task<QString> accessToken() = 0;

Q_SIGNALS:
    void stateChanged(const hortana::infrastructure::AuthState &state);
};

} // namespace hortana::infrastructure
