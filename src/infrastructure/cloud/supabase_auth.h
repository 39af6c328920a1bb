// CloudAuth over the authentication service's HTTP endpoints: keeps the session
// in a SessionStore and refreshes it before its access token expires.
#pragma once

#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_http_client.h"
#include "infrastructure/cloud/session_store.h"

#include <QTimer>

#include <exception>
#include <memory>

namespace hortana::infrastructure {

class SupabaseAuth final : public CloudAuth
{
    Q_OBJECT

public:
    // Seconds since the epoch; tests move it to make a token look old.
    using Clock = std::function<qint64()>;

    SupabaseAuth(CloudConfig config, CloudHttpClient &http, std::unique_ptr<SessionStore> store,
                 Clock clock = {}, QObject *parent = nullptr);

    // Loads the stored session (refreshing it when it has expired) and emits
    // the initial state. Call once after construction; never throws.
    [[nodiscard]] QCoro::Task<> initialize();

    [[nodiscard]] std::optional<CloudSession> currentSession() const override;
    [[nodiscard]] AuthState currentState() const override;

    [[nodiscard]] QCoro::Task<SignUpResult> signUp(QString email, QString password, Json metadata,
                                                   QString redirectTo) override;
    [[nodiscard]] QCoro::Task<CloudSession> signInWithPassword(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<> signOut() override;
    [[nodiscard]] QCoro::Task<CloudSession> refreshSession() override;
    [[nodiscard]] QCoro::Task<> resetPasswordForEmail(QString email, QString redirectTo) override;
    [[nodiscard]] QCoro::Task<CloudSession> verifyOtp(OtpType type, QString email, QString token) override;
    [[nodiscard]] QCoro::Task<QUrl> authorizeUrl(QString provider, QString redirectTo) override;
    [[nodiscard]] QCoro::Task<CloudSession> exchangeCodeForSession(QString authCode) override;
    [[nodiscard]] QCoro::Task<CloudUser> updateUser(UserAttributes attributes) override;
    [[nodiscard]] QCoro::Task<QString> accessToken() override;

    // Seconds from `now` until the automatic refresh of a token expiring at
    // `expiresAt`: a minute before, or half the time left when that is shorter.
    [[nodiscard]] static qint64 refreshDelay(qint64 expiresAt, qint64 now);
    // The store key of the session; one per project address.
    [[nodiscard]] QString sessionKey() const;
    [[nodiscard]] QString verifierKey() const;

Q_SIGNALS:
    void refreshFinished();

private:
    // A token answer of the service; throws the service's auth error on refusal.
    [[nodiscard]] QCoro::Task<Json> call(CloudHttpRequest request);
    [[nodiscard]] QCoro::Task<CloudSession> sessionFrom(CloudHttpRequest request, AuthChangeEvent event);
    [[nodiscard]] QCoro::Task<> setSession(CloudSession session, AuthChangeEvent event);
    [[nodiscard]] QCoro::Task<> clearSession();
    [[nodiscard]] QCoro::Task<CloudSession> refreshWith(QString refreshToken);
    // A PKCE verifier, kept in the store until its code is exchanged.
    [[nodiscard]] QCoro::Task<QString> newChallenge();
    void scheduleRefresh();
    QCoro::Task<> autoRefresh();
    void publish(AuthChangeEvent event);
    [[nodiscard]] qint64 now() const;

    CloudConfig m_config;
    AuthRequestBuilder m_requests;
    CloudHttpClient &m_http;
    std::unique_ptr<SessionStore> m_store;
    Clock m_clock;
    std::optional<CloudSession> m_session;
    AuthState m_state;
    QTimer m_refreshTimer;
    bool m_refreshing = false;
    // Counts sign-ins and sign-outs, so that an answer to a request sent for an
    // earlier session (a refresh, a user update) cannot bring that session back.
    quint64 m_generation = 0;
    std::exception_ptr m_lastRefreshFailure;
};

} // namespace hortana::infrastructure
