// CloudAuth over the authentication service's HTTP endpoints.
#include "infrastructure/cloud/supabase_auth.h"

#include "infrastructure/cloud/cloud_response.h"
#include "infrastructure/cloud/pkce.h"

#include <QUrlQuery>

#include <QCoroSignal>

#include <QDateTime>

#include <exception>
#include <limits>

namespace hortana::infrastructure {

namespace {

// A token this close to its expiry is refreshed before a request uses it.
constexpr qint64 kUseMarginSecs = 30;
constexpr qint64 kAutoRefreshMarginSecs = 60;
// After a refresh that could not reach the service.
constexpr int kRetryMs = 10000;

// Note: QCoro 0.8 moves from a non-const lvalue given to co_return, so members
// are copied into a temporary first (co_return QString(m_member)).

CloudAuthError missingSession()
{
    return CloudAuthError(u"Auth session missing!"_qs, 0, u"session_not_found"_qs);
}

// The service refused the refresh token itself: the session cannot come back.
bool endsSession(const CloudAuthError &error)
{
    return error.httpStatus() >= 400 && error.httpStatus() < 500 && error.httpStatus() != 429;
}

} // namespace

SupabaseAuth::SupabaseAuth(CloudConfig config, CloudHttpClient &http, std::unique_ptr<SessionStore> store,
                           Clock clock, QObject *parent)
    : CloudAuth(parent)
    , m_config(config)
    , m_requests(std::move(config))
    , m_http(http)
    , m_store(std::move(store))
    , m_clock(std::move(clock))
{
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { autoRefresh(); });
}

qint64 SupabaseAuth::now() const
{
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

QString SupabaseAuth::sessionKey() const
{
    return u"cloud-session:%1:%2"_qs.arg(m_config.url.host()).arg(m_config.url.port(m_config.url.scheme() == u"https" ? 443 : 80));
}

QString SupabaseAuth::verifierKey() const
{
    return sessionKey() + u"-code-verifier"_qs;
}

qint64 SupabaseAuth::refreshDelay(qint64 expiresAt, qint64 now)
{
    const qint64 left = expiresAt - now;
    const qint64 margin = std::min(kAutoRefreshMarginSecs, left / 2);
    return std::max<qint64>(0, left - margin);
}

std::optional<CloudSession> SupabaseAuth::currentSession() const
{
    return m_session;
}

AuthState SupabaseAuth::currentState() const
{
    return m_state;
}

void SupabaseAuth::publish(AuthChangeEvent event)
{
    m_state = AuthState{event, m_session};
    emit stateChanged(m_state);
}

void SupabaseAuth::scheduleRefresh()
{
    if (!m_session) {
        m_refreshTimer.stop();
        return;
    }
    const qint64 delayMs = refreshDelay(m_session->expiresAt, now()) * 1000;
    m_refreshTimer.start(int(std::min<qint64>(delayMs, std::numeric_limits<int>::max())));
}

QCoro::Task<> SupabaseAuth::autoRefresh()
{
    // Runs from a timer: nothing may escape it.
    try {
        co_await refreshSession();
    } catch (const CloudSocketError &) {
        m_refreshTimer.start(kRetryMs);
    } catch (...) {
        // A refused refresh token has already ended the session.
    }
}

QCoro::Task<> SupabaseAuth::setSession(CloudSession session, AuthChangeEvent event)
{
    if (event != AuthChangeEvent::TokenRefreshed && event != AuthChangeEvent::UserUpdated)
        ++m_generation;
    m_session = std::move(session);
    try {
        co_await m_store->write(sessionKey(), QString::fromStdString(m_session->toJson().dump()));
    } catch (const std::exception &) {
        // Without a working keychain the session lasts only for this run.
    }
    scheduleRefresh();
    publish(event);
}

QCoro::Task<> SupabaseAuth::clearSession()
{
    ++m_generation;
    m_session.reset();
    m_refreshTimer.stop();
    try {
        co_await m_store->remove(sessionKey());
    } catch (const std::exception &) {
        // A session left in a failing keychain is refreshed or refused at the next start.
    }
    publish(AuthChangeEvent::SignedOut);
}

QCoro::Task<> SupabaseAuth::initialize()
{
    std::optional<QString> stored;
    try {
        stored = co_await m_store->read(sessionKey());
    } catch (const std::exception &) {
    }
    if (stored) {
        const Json json = Json::parse(stored->toStdString(), nullptr, false);
        m_session = CloudSession::fromJson(json, now());
        if (m_session && m_session->expiresWithin(kUseMarginSecs, now())) {
            try {
                co_await refreshWith(m_session->refreshToken);
            } catch (const std::exception &) {
                // Offline: the stored session stays and is refreshed later.
            }
        } else if (!m_session) {
            try {
                co_await m_store->remove(sessionKey());
            } catch (const std::exception &) {
            }
        }
    }
    scheduleRefresh();
    publish(AuthChangeEvent::InitialSession);
}

QCoro::Task<SupabaseAuth::Json> SupabaseAuth::call(CloudHttpRequest request)
{
    const CloudHttpResponse response = co_await m_http.send(std::move(request));
    if (!response.ok())
        throw CloudResponse::authError(response);
    co_return CloudResponse::json(response);
}

QCoro::Task<CloudSession> SupabaseAuth::sessionFrom(CloudHttpRequest request, AuthChangeEvent event)
{
    const Json json = co_await call(std::move(request));
    std::optional<CloudSession> session = CloudSession::fromJson(json, now());
    if (!session)
        throw CloudAuthError(u"The authentication service answered without a session"_qs);
    co_await setSession(*session, event);
    co_return *session;
}

QCoro::Task<QString> SupabaseAuth::newChallenge()
{
    const QString verifier = Pkce::newVerifier();
    try {
        co_await m_store->write(verifierKey(), verifier);
    } catch (const std::exception &) {
        // No place for the verifier: fall back to the flow that needs none.
        co_return QString();
    }
    co_return Pkce::challengeOf(verifier);
}

QCoro::Task<SignUpResult> SupabaseAuth::signUp(QString email, QString password, Json metadata, QString redirectTo)
{
    const QString challenge = co_await newChallenge();
    const Json json = co_await call(m_requests.signUp(email, password, metadata, redirectTo, challenge));
    SignUpResult result;
    if (std::optional<CloudSession> session = CloudSession::fromJson(json, now())) {
        co_await setSession(*session, AuthChangeEvent::SignedIn);
        result.user = session->user;
        result.session = std::move(session);
    } else {
        const auto user = json.find("user");
        result.user = CloudUser::fromJson(user != json.end() && user->is_object() ? *user : json);
    }
    co_return result;
}

QCoro::Task<CloudSession> SupabaseAuth::signInWithPassword(QString email, QString password)
{
    co_return co_await sessionFrom(m_requests.signInWithPassword(email, password), AuthChangeEvent::SignedIn);
}

QCoro::Task<> SupabaseAuth::signOut()
{
    std::exception_ptr failure;
    if (m_session) {
        try {
            const CloudHttpResponse response = co_await m_http.send(m_requests.signOut(m_session->accessToken));
            // 401/403/404: the token or session is gone already, which is the goal.
            if (!response.ok() && response.status != 401 && response.status != 403 && response.status != 404)
                failure = std::make_exception_ptr(CloudResponse::authError(response));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    co_await clearSession();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<CloudSession> SupabaseAuth::refreshSession()
{
    if (m_refreshing) {
        co_await qCoro(this, &SupabaseAuth::refreshFinished);
        if (m_lastRefreshFailure)
            std::rethrow_exception(m_lastRefreshFailure);
        if (!m_session)
            throw missingSession();
        co_return CloudSession(*m_session);
    }
    if (!m_session)
        throw missingSession();
    co_return co_await refreshWith(m_session->refreshToken);
}

QCoro::Task<CloudSession> SupabaseAuth::refreshWith(QString refreshToken)
{
    m_refreshing = true;
    const quint64 generation = m_generation;
    std::optional<CloudSession> session;
    std::exception_ptr failure;
    bool dead = false;
    try {
        const Json json = co_await call(m_requests.refresh(refreshToken));
        session = CloudSession::fromJson(json, now());
        if (!session)
            throw CloudAuthError(u"The authentication service answered without a session"_qs);
    } catch (const CloudAuthError &error) {
        dead = endsSession(error);
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_generation) {
        // Signed out or in anew while the answer travelled: that state wins.
        session = m_session;
        failure = session ? std::exception_ptr() : std::make_exception_ptr(missingSession());
    } else if (session) {
        co_await setSession(*session, AuthChangeEvent::TokenRefreshed);
    } else if (dead) {
        co_await clearSession();
    }
    m_refreshing = false;
    m_lastRefreshFailure = failure;
    emit refreshFinished();
    if (failure)
        std::rethrow_exception(failure);
    co_return *session;
}

QCoro::Task<> SupabaseAuth::resetPasswordForEmail(QString email, QString redirectTo)
{
    const QString challenge = co_await newChallenge();
    co_await call(m_requests.recover(email, redirectTo, challenge));
}

QCoro::Task<CloudSession> SupabaseAuth::verifyOtp(OtpType type, QString email, QString token)
{
    const AuthChangeEvent event = type == OtpType::Recovery ? AuthChangeEvent::PasswordRecovery
                                                            : AuthChangeEvent::SignedIn;
    co_return co_await sessionFrom(m_requests.verifyOtp(type, email, token), event);
}

QCoro::Task<QUrl> SupabaseAuth::authorizeUrl(QString provider, QString redirectTo)
{
    const QString verifier = Pkce::newVerifier();
    // Without a kept verifier the code could never be exchanged: that is an error here.
    co_await m_store->write(verifierKey(), verifier);
    QUrl url = m_config.url;
    url.setPath(url.path() + u"/auth/v1/authorize"_qs);
    QUrlQuery query;
    query.addQueryItem(u"provider"_qs, provider);
    query.addQueryItem(u"redirect_to"_qs, redirectTo);
    query.addQueryItem(u"code_challenge"_qs, Pkce::challengeOf(verifier));
    query.addQueryItem(u"code_challenge_method"_qs, u"s256"_qs);
    url.setQuery(query);
    co_return url;
}

QCoro::Task<CloudSession> SupabaseAuth::exchangeCodeForSession(QString authCode)
{
    const std::optional<QString> verifier = co_await m_store->read(verifierKey());
    if (!verifier || verifier->isEmpty())
        throw CloudAuthError(u"No code verifier is stored for this sign-in; start it again on this device"_qs);
    CloudSession session = co_await sessionFrom(m_requests.exchangeCode(authCode, *verifier),
                                                AuthChangeEvent::SignedIn);
    try {
        co_await m_store->remove(verifierKey());
    } catch (const std::exception &) {
        // A used verifier is worthless; the next flow overwrites it.
    }
    co_return session;
}

QCoro::Task<CloudUser> SupabaseAuth::updateUser(UserAttributes attributes)
{
    const QString token = co_await accessToken();
    if (token.isEmpty())
        throw missingSession();
    const quint64 generation = m_generation;
    const Json json = co_await call(m_requests.updateUser(token, attributes));
    CloudUser user = CloudUser::fromJson(json);
    if (m_session && generation == m_generation) {
        CloudSession session = *m_session;
        session.user = user;
        co_await setSession(std::move(session), AuthChangeEvent::UserUpdated);
    }
    co_return user;
}

QCoro::Task<QString> SupabaseAuth::accessToken()
{
    if (!m_session)
        co_return QString();
    if (m_session->expiresWithin(kUseMarginSecs, now()))
        co_return (co_await refreshSession()).accessToken;
    co_return QString(m_session->accessToken);
}

} // namespace hortana::infrastructure
