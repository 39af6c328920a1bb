// The /auth/v1 endpoints.
#include "auth/auth_api.h"

#include "auth/caller.h"
#include "auth/jwt.h"
#include "auth/mail_outbox.h"
#include "auth/password_hash.h"
#include "db/request_transaction.h"
#include "db/thread_connection.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace hortana::cloud {

namespace {

using ojson = nlohmann::ordered_json;

constexpr int minimumPasswordLength = 6;
constexpr int codeLifetimeSeconds = 3600;
constexpr int maxCodeFailures = 5;

HttpReply authError(int status, const char *errorCode, const QString &message)
{
    const ojson body = {{"code", status}, {"error_code", errorCode}, {"msg", message.toStdString()}};
    return HttpReply::json(status, QByteArray::fromStdString(body.dump()));
}

HttpReply jsonReply(const ojson &body, int status = 200)
{
    return HttpReply::json(status, QByteArray::fromStdString(body.dump()));
}

QString hashHex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// What a pending code is stored as: only its hash, bound to the address.
QString codeHash(const QString &email, const QString &code)
{
    return hashHex(email + u'\n' + code);
}

QString randomToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof(words))
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString oneTimeCode()
{
    return u"%1"_qs.arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QChar(u'0'));
}

QString normalisedEmail(const nlohmann::json &body)
{
    const auto it = body.find("email");
    if (it == body.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>()).trimmed().toLower();
}

QString stringField(const nlohmann::json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool plausibleEmail(const QString &email)
{
    static const QRegularExpression form(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_qs);
    return email.size() <= 254 && form.match(email).hasMatch();
}

ojson userJson(PgConnection &connection, const QString &userId)
{
    const PgResult result = connection.exec(u"SELECT auth.user_json($1)::text"_qs, {userId});
    return ojson::parse(result.bytes(0, 0).toStdString());
}

} // namespace

AuthApi::AuthApi(const ServerConfig &config)
    : m_config(config)
{
}

bool AuthApi::redirectAllowed(const QString &url) const
{
    for (const QString &prefix : m_config.allowedRedirectPrefixes) {
        if (!url.startsWith(prefix))
            continue;
        // "http://127.0.0.1" must not admit "http://127.0.0.1.example.org".
        if (url.size() == prefix.size() || prefix.endsWith(u'/') || QStringView(u":/?#"_qs).contains(url[prefix.size()]))
            return true;
    }
    return false;
}

HttpReply AuthApi::handle(const HttpRequest &request, const QString &endpoint)
{
    try {
        if (endpoint == u"health"_qs && request.method == u"GET"_qs) {
            return jsonReply({{"name", "GoTrue"}, {"version", "hortana-local"},
                              {"description", "Hortana's local cloud"}});
        }
        nlohmann::json body = nlohmann::json::object();
        if (!request.body.trimmed().isEmpty()) {
            body = nlohmann::json::parse(request.body.constData(), request.body.constData() + request.body.size(),
                                         nullptr, false);
            if (!body.is_object())
                return authError(400, "bad_json", u"Could not parse request body as JSON"_qs);
        }
        PgConnection &connection = ThreadConnection::get(m_config.conninfo);
        const QString &m = request.method;
        if (endpoint == u"signup"_qs && m == u"POST"_qs)
            return signUp(connection, request, body);
        if (endpoint == u"token"_qs && m == u"POST"_qs)
            return token(connection, request, body);
        if (endpoint == u"logout"_qs && m == u"POST"_qs)
            return logout(connection, request);
        if (endpoint == u"user"_qs && (m == u"GET"_qs || m == u"PUT"_qs))
            return user(connection, request, body);
        if (endpoint == u"recover"_qs && m == u"POST"_qs)
            return recover(connection, request, body);
        if (endpoint == u"verify"_qs && (m == u"GET"_qs || m == u"POST"_qs))
            return verify(connection, request, body);
        if (endpoint == u"authorize"_qs && m == u"GET"_qs)
            return authorize(connection, request);
        return authError(404, "not_found", u"Unknown auth endpoint"_qs);
    } catch (const PgError &error) {
        if (error.code().startsWith(u"08"_qs))
            ThreadConnection::reset();
        return authError(500, "unexpected_failure", u"Database error"_qs);
    }
}

ojson AuthApi::issueSession(PgConnection &connection, const QString &userId, const QString &sessionId)
{
    QString session = sessionId;
    if (session.isEmpty())
        session = connection.exec(u"INSERT INTO auth.sessions (user_id) VALUES ($1) RETURNING id"_qs, {userId})
                      .value(0, 0);
    else
        connection.exec(u"UPDATE auth.sessions SET updated_at = now() WHERE id = $1"_qs, {session});
    const QString refresh = randomToken();
    connection.exec(u"INSERT INTO auth.refresh_tokens (token_hash, session_id, user_id) VALUES ($1, $2, $3)"_qs,
                    {hashHex(refresh), session, userId});
    const PgResult row = connection.exec(
        u"SELECT email, raw_app_meta_data::text, raw_user_meta_data::text FROM auth.users WHERE id = $1"_qs, {userId});
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 expires = now + m_config.accessTokenSeconds;
    const nlohmann::json claims = {
        {"aud", "authenticated"},
        {"exp", expires},
        {"iat", now},
        {"iss", QString(m_publicUrl + u"/auth/v1"_qs).toStdString()},
        {"sub", userId.toStdString()},
        {"email", row.value(0, 0).toStdString()},
        {"phone", ""},
        {"app_metadata", nlohmann::json::parse(row.bytes(0, 1).toStdString())},
        {"user_metadata", nlohmann::json::parse(row.bytes(0, 2).toStdString())},
        {"role", "authenticated"},
        {"aal", "aal1"},
        {"amr", nlohmann::json::array({{{"method", "password"}, {"timestamp", now}}})},
        {"session_id", session.toStdString()},
        {"is_anonymous", false}};
    return ojson{{"access_token", Jwt::sign(claims, m_config.jwtSecret).toStdString()},
                 {"token_type", "bearer"},
                 {"expires_in", m_config.accessTokenSeconds},
                 {"expires_at", expires},
                 {"refresh_token", refresh.toStdString()},
                 {"user", userJson(connection, userId)}};
}

std::optional<QString> AuthApi::authenticatedUser(PgConnection &connection, const HttpRequest &request,
                                                  HttpReply *error) const
{
    const QByteArray token = Caller::bearerToken(request);
    const auto claims = Jwt::verify(token, m_config.jwtSecret);
    if (!claims || !claims->contains("sub") || !(*claims)["sub"].is_string()) {
        *error = authError(401, "bad_jwt", Jwt::isExpired(token, m_config.jwtSecret)
                                               ? u"invalid JWT: token is expired"_qs
                                               : u"invalid JWT: unable to parse or verify signature"_qs);
        return std::nullopt;
    }
    const QString userId = QString::fromStdString((*claims)["sub"].get<std::string>());
    const QString session = claims->contains("session_id") && (*claims)["session_id"].is_string()
                                ? QString::fromStdString((*claims)["session_id"].get<std::string>())
                                : QString();
    const PgResult found = connection.exec(
        u"SELECT 1 FROM auth.sessions WHERE id = $1::uuid AND user_id = $2::uuid"_qs, {session, userId});
    if (found.rows() == 0) {
        *error = authError(403, "session_not_found", u"Session from session_id claim in JWT does not exist"_qs);
        return std::nullopt;
    }
    return userId;
}

HttpReply AuthApi::signUp(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body)
{
    const QString email = normalisedEmail(body);
    const QString password = stringField(body, "password");
    if (!plausibleEmail(email))
        return authError(400, "validation_failed", u"Unable to validate email address: invalid format"_qs);
    if (password.size() < minimumPasswordLength)
        return authError(422, "weak_password", u"Password should be at least 6 characters."_qs);
    nlohmann::json metadata = nlohmann::json::object();
    if (body.contains("data") && body["data"].is_object())
        metadata = body["data"];
    QString redirect = request.queryValue(u"redirect_to"_qs);
    if (!redirectAllowed(redirect))
        redirect.clear();

    const QByteArray hash = PasswordHash::make(password);
    if (hash.isEmpty())
        return authError(500, "unexpected_failure", u"Could not store the password"_qs);
    const QString code = oneTimeCode();
    RequestTransaction transaction(connection, {}, {}, false);
    const PgResult existing = connection.exec(
        u"SELECT id, email_confirmed_at IS NOT NULL FROM auth.users WHERE email = $1 FOR UPDATE"_qs, {email});
    QString userId;
    if (existing.rows() > 0) {
        if (existing.value(0, 1) == u"t"_qs)
            return authError(422, "user_already_exists", u"User already registered"_qs);
        // Not yet confirmed: the new sign-up's password, metadata and code
        // replace the old ones, so an earlier stranger's password never holds.
        userId = existing.value(0, 0);
        connection.exec(u"UPDATE auth.users SET encrypted_password = $2, raw_user_meta_data = $3::jsonb, "
                        "confirmation_token = $4, confirmation_sent_at = now(), otp_failures = 0, updated_at = now() "
                        "WHERE id = $1"_qs,
                        {userId, QString::fromLatin1(hash), QString::fromStdString(metadata.dump()),
                         codeHash(email, code)});
    } else {
        userId = connection
                     .exec(u"INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, confirmation_token, "
                           "confirmation_sent_at) VALUES ($1, $2, $3::jsonb, $4, now()) RETURNING id"_qs,
                           {email, QString::fromLatin1(hash), QString::fromStdString(metadata.dump()),
                            codeHash(email, code)})
                     .value(0, 0);
    }
    QUrl link(m_publicUrl + u"/auth/v1/verify"_qs);
    QUrlQuery query;
    query.addQueryItem(u"token"_qs, QString::fromLatin1(QUrl::toPercentEncoding(codeHash(email, code))));
    query.addQueryItem(u"type"_qs, u"signup"_qs);
    if (!redirect.isEmpty())
        query.addQueryItem(u"redirect_to"_qs, QString::fromLatin1(QUrl::toPercentEncoding(redirect)));
    link.setQuery(query);
    if (!MailOutbox(m_config.mailDir)
             .write(OutgoingMail{email, u"signup"_qs, u"Confirm your signup"_qs, link.toString(QUrl::FullyEncoded), code}))
        return authError(500, "unexpected_failure", u"Error sending confirmation mail"_qs);
    ojson user = userJson(connection, userId);
    transaction.commit();
    return jsonReply(user);
}

HttpReply AuthApi::token(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body)
{
    const QString grant = request.queryValue(u"grant_type"_qs);
    if (grant == u"password"_qs) {
        const QString email = normalisedEmail(body);
        const QString password = stringField(body, "password");
        RequestTransaction transaction(connection, {}, {}, false);
        const PgResult found = connection.exec(
            u"SELECT id, encrypted_password, email_confirmed_at IS NOT NULL FROM auth.users WHERE email = $1"_qs,
            {email});
        if (found.rows() == 0 || !PasswordHash::matches(password, found.bytes(0, 1)))
            return authError(400, "invalid_credentials", u"Invalid login credentials"_qs);
        if (found.value(0, 2) != u"t"_qs)
            return authError(400, "email_not_confirmed", u"Email not confirmed"_qs);
        const QString userId = found.value(0, 0);
        connection.exec(u"UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1"_qs, {userId});
        connection.exec(u"UPDATE public.users SET last_login = now() WHERE id = $1"_qs, {userId});
        const ojson session = issueSession(connection, userId);
        transaction.commit();
        return jsonReply(session);
    }
    if (grant == u"pkce"_qs)
        return exchangePkceCode(connection, body);
    if (grant == u"refresh_token"_qs) {
        const QString refresh = stringField(body, "refresh_token");
        RequestTransaction transaction(connection, {}, {}, false);
        const PgResult used = connection.exec(
            u"UPDATE auth.refresh_tokens SET revoked = true WHERE token_hash = $1 AND NOT revoked "
            "RETURNING user_id, session_id"_qs,
            {hashHex(refresh)});
        if (used.rows() == 0) {
            const PgResult revoked =
                connection.exec(u"SELECT 1 FROM auth.refresh_tokens WHERE token_hash = $1"_qs, {hashHex(refresh)});
            if (revoked.rows() > 0)
                return authError(400, "refresh_token_already_used", u"Invalid Refresh Token: Already Used"_qs);
            return authError(400, "refresh_token_not_found", u"Invalid Refresh Token: Refresh Token Not Found"_qs);
        }
        const ojson session = issueSession(connection, used.value(0, 0), used.value(0, 1));
        transaction.commit();
        return jsonReply(session);
    }
    return authError(400, "unsupported_grant_type", u"Unsupported grant type"_qs);
}

HttpReply AuthApi::logout(PgConnection &connection, const HttpRequest &request)
{
    HttpReply error;
    const QByteArray token = Caller::bearerToken(request);
    const auto userId = authenticatedUser(connection, request, &error);
    if (!userId)
        return error;
    const auto claims = Jwt::verify(token, m_config.jwtSecret);
    const QString session = QString::fromStdString((*claims)["session_id"].get<std::string>());
    const QString scope = request.queryValue(u"scope"_qs);
    RequestTransaction transaction(connection, {}, {}, false);
    if (scope == u"local"_qs)
        connection.exec(u"DELETE FROM auth.sessions WHERE id = $1"_qs, {session});
    else if (scope == u"others"_qs)
        connection.exec(u"DELETE FROM auth.sessions WHERE user_id = $1 AND id <> $2"_qs, {*userId, session});
    else
        connection.exec(u"DELETE FROM auth.sessions WHERE user_id = $1"_qs, {*userId});
    transaction.commit();
    HttpReply reply;
    reply.status = 204;
    return reply;
}

HttpReply AuthApi::user(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body)
{
    HttpReply error;
    const auto userId = authenticatedUser(connection, request, &error);
    if (!userId)
        return error;
    RequestTransaction transaction(connection, {}, {}, false);
    if (request.method == u"PUT"_qs) {
        if (body.contains("email") && normalisedEmail(body).toStdString() != userJson(connection, *userId).value("email", std::string()))
            return authError(422, "email_change_not_supported", u"Changing the e-mail address is not supported"_qs);
        if (body.contains("password")) {
            const QString password = stringField(body, "password");
            if (password.size() < minimumPasswordLength)
                return authError(422, "weak_password", u"Password should be at least 6 characters."_qs);
            const QByteArray hash = PasswordHash::make(password);
            if (hash.isEmpty())
                return authError(500, "unexpected_failure", u"Could not store the password"_qs);
            connection.exec(u"UPDATE auth.users SET encrypted_password = $2, updated_at = now() WHERE id = $1"_qs,
                            {*userId, QString::fromLatin1(hash)});
        }
        if (body.contains("data")) {
            if (!body["data"].is_object())
                return authError(400, "validation_failed", u"User metadata must be an object"_qs);
            // Keys merge into the stored metadata; a null value removes its key.
            connection.exec(u"UPDATE auth.users SET raw_user_meta_data = jsonb_strip_nulls(raw_user_meta_data || $2::jsonb), "
                            "updated_at = now() WHERE id = $1"_qs,
                            {*userId, QString::fromStdString(body["data"].dump())});
        }
    }
    const ojson user = userJson(connection, *userId);
    transaction.commit();
    return jsonReply(user);
}

HttpReply AuthApi::recover(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body)
{
    const QString email = normalisedEmail(body);
    if (!plausibleEmail(email))
        return authError(400, "validation_failed", u"Unable to validate email address: invalid format"_qs);
    QString redirect = request.queryValue(u"redirect_to"_qs);
    if (redirect.isEmpty())
        redirect = stringField(body, "redirect_to");
    if (!redirectAllowed(redirect))
        redirect.clear();
    RequestTransaction transaction(connection, {}, {}, false);
    const QString code = oneTimeCode();
    const PgResult updated = connection.exec(
        u"UPDATE auth.users SET recovery_token = $2, recovery_sent_at = now(), otp_failures = 0 WHERE email = $1 "
        "RETURNING id"_qs,
        {email, codeHash(email, code)});
    // An unknown address answers the same, so the endpoint tells nobody who has an account.
    if (updated.rows() > 0) {
        QUrl link;
        QUrlQuery query;
        if (redirect.isEmpty()) {
            link = QUrl(m_publicUrl + u"/auth/v1/verify"_qs);
            query.addQueryItem(u"token"_qs, codeHash(email, code));
        } else {
            // The app opens its own address and verifies the code itself.
            link = QUrl(redirect);
            query = QUrlQuery(link);
            query.addQueryItem(u"email"_qs, QString::fromLatin1(QUrl::toPercentEncoding(email)));
            query.addQueryItem(u"access_token"_qs, code);
        }
        query.addQueryItem(u"type"_qs, u"recovery"_qs);
        link.setQuery(query);
        if (!MailOutbox(m_config.mailDir)
                 .write(OutgoingMail{email, u"recovery"_qs, u"Reset your password"_qs,
                                     link.toString(QUrl::FullyEncoded), code}))
            return authError(500, "unexpected_failure", u"Error sending recovery mail"_qs);
    }
    transaction.commit();
    return jsonReply(ojson::object());
}

HttpReply AuthApi::verify(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body)
{
    const bool viaLink = request.method == u"GET"_qs;
    const QString type = viaLink ? request.queryValue(u"type"_qs) : stringField(body, "type");
    QString redirect = viaLink ? request.queryValue(u"redirect_to"_qs) : stringField(body, "redirect_to");
    if (!redirectAllowed(redirect))
        redirect.clear();
    const bool recovery = type == u"recovery"_qs;
    if (!recovery && type != u"signup"_qs && type != u"email"_qs)
        return authError(400, "validation_failed", u"Unsupported verification type"_qs);
    const QString column = recovery ? u"recovery_token"_qs : u"confirmation_token"_qs;
    const QString sentColumn = recovery ? u"recovery_sent_at"_qs : u"confirmation_sent_at"_qs;

    QString expectedHash;
    QString email;
    if (viaLink) {
        expectedHash = request.queryValue(u"token"_qs);
    } else if (body.contains("token_hash")) {
        expectedHash = stringField(body, "token_hash");
    } else {
        email = normalisedEmail(body);
        expectedHash = codeHash(email, stringField(body, "token").trimmed());
    }
    RequestTransaction transaction(connection, {}, {}, false);
    const PgResult found = connection.exec(
        u"SELECT id FROM auth.users WHERE %1 = $1 AND %2 > now() - make_interval(secs => $2::int) FOR UPDATE"_qs.arg(
            column, sentColumn),
        {expectedHash, QString::number(codeLifetimeSeconds)});
    if (found.rows() == 0) {
        // Wrong codes count against the address; enough of them void its pending code.
        if (!email.isEmpty()) {
            connection.exec(u"UPDATE auth.users SET otp_failures = otp_failures + 1, "
                            "%1 = CASE WHEN otp_failures + 1 >= $2::int THEN NULL ELSE %1 END WHERE email = $1"_qs.arg(column),
                            {email, QString::number(maxCodeFailures)});
            transaction.commit();
        }
        if (viaLink && !redirect.isEmpty()) {
            HttpReply reply;
            reply.status = 303;
            const QString target = redirect + u"#error=access_denied&error_code=otp_expired"
                                              "&error_description=Email+link+is+invalid+or+has+expired"_qs;
            reply.headers.append({QByteArray("Location"), target.toUtf8()});
            return reply;
        }
        return authError(403, "otp_expired", u"Token has expired or is invalid"_qs);
    }
    const QString userId = found.value(0, 0);
    connection.exec(u"UPDATE auth.users SET %1 = NULL, otp_failures = 0, last_sign_in_at = now(), updated_at = now(), "
                    "email_confirmed_at = coalesce(email_confirmed_at, now()) WHERE id = $1"_qs.arg(column),
                    {userId});
    const ojson session = issueSession(connection, userId);
    transaction.commit();
    if (viaLink && !redirect.isEmpty()) {
        HttpReply reply;
        reply.status = 303;
        QUrlQuery fragment;
        fragment.addQueryItem(u"access_token"_qs, QString::fromStdString(session["access_token"].get<std::string>()));
        fragment.addQueryItem(u"expires_at"_qs, QString::number(session["expires_at"].get<qint64>()));
        fragment.addQueryItem(u"expires_in"_qs, QString::number(m_config.accessTokenSeconds));
        fragment.addQueryItem(u"refresh_token"_qs, QString::fromStdString(session["refresh_token"].get<std::string>()));
        fragment.addQueryItem(u"token_type"_qs, u"bearer"_qs);
        fragment.addQueryItem(u"type"_qs, type);
        reply.headers.append({QByteArray("Location"), QString(redirect + u'#' + fragment.toString(QUrl::FullyEncoded)).toUtf8()});
        return reply;
    }
    return jsonReply(session);
}

HttpReply AuthApi::authorize(PgConnection &connection, const HttpRequest &request)
{
    const QString provider = request.queryValue(u"provider"_qs).toLower();
    if (provider != u"apple"_qs && provider != u"google"_qs)
        return authError(400, "validation_failed", u"Unsupported provider: provider is not enabled"_qs);
    const QString redirect = request.queryValue(u"redirect_to"_qs);
    if (redirect.isEmpty() || !redirectAllowed(redirect))
        return authError(400, "validation_failed", u"The redirect address is not allowed"_qs);
    const QString challenge = request.queryValue(u"code_challenge"_qs);
    if (challenge.size() < 43 || request.queryValue(u"code_challenge_method"_qs).toLower() != u"s256"_qs)
        return authError(400, "validation_failed", u"A code challenge with the s256 method is required"_qs);
    const QString email = provider + u".tester@hortana.local"_qs;
    if (!m_config.authorizeAtOnce && request.queryValue(u"confirm"_qs) != u"1"_qs) {
        // The provider's own page: one button that continues as its test identity.
        QUrlQuery query(QString::fromLatin1(request.rawQuery));
        query.addQueryItem(u"confirm"_qs, u"1"_qs);
        const QString next = u"/auth/v1/authorize?"_qs + query.toString(QUrl::FullyEncoded);
        HttpReply page;
        page.contentType = "text/html; charset=utf-8";
        page.body = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Hortana sign-in</title></head>"
                                   "<body style=\"font-family:sans-serif;text-align:center;margin-top:4em\">"
                                   "<p>Local %1 sign-in</p><p><a href=\"%2\">Continue as %3</a></p></body></html>")
                        .arg(provider.toHtmlEscaped(), next.toHtmlEscaped(), email.toHtmlEscaped())
                        .toUtf8();
        return page;
    }
    const QString code = randomToken();
    RequestTransaction transaction(connection, {}, {}, false);
    // One fixed, confirmed identity per provider; its password is random and never used.
    QString userId = connection.exec(u"SELECT id FROM auth.users WHERE email = $1"_qs, {email}).value(0, 0);
    if (userId.isEmpty()) {
        userId = connection
                     .exec(u"INSERT INTO auth.users (email, encrypted_password, email_confirmed_at, raw_app_meta_data) "
                           "VALUES ($1, $2, now(), jsonb_build_object('provider', $3::text, 'providers', "
                           "jsonb_build_array($3::text))) RETURNING id"_qs,
                           {email, QString::fromLatin1(PasswordHash::make(randomToken())), provider})
                     .value(0, 0);
    }
    connection.exec(u"DELETE FROM auth.flow_state WHERE created_at < now() - make_interval(secs => $1::int)"_qs,
                    {QString::number(m_config.authCodeSeconds)});
    connection.exec(u"INSERT INTO auth.flow_state (auth_code_hash, user_id, code_challenge, provider) "
                    "VALUES ($1, $2, $3, $4)"_qs,
                    {hashHex(code), userId, challenge, provider});
    transaction.commit();
    QUrl target(redirect);
    QUrlQuery query(target);
    query.addQueryItem(u"code"_qs, code);
    target.setQuery(query);
    HttpReply reply;
    reply.status = 302;
    reply.contentType = "text/plain; charset=utf-8";
    reply.headers.append({"Location", target.toString(QUrl::FullyEncoded).toUtf8()});
    return reply;
}

HttpReply AuthApi::exchangePkceCode(PgConnection &connection, const nlohmann::json &body)
{
    const QString code = stringField(body, "auth_code");
    const QString verifier = stringField(body, "code_verifier");
    if (code.isEmpty() || verifier.isEmpty())
        return authError(400, "validation_failed", u"invalid request: both auth code and code verifier should be non-empty"_qs);
    RequestTransaction transaction(connection, {}, {}, false);
    // Taken out whatever follows: a code is single-use even when its verifier is wrong.
    const PgResult flow = connection.exec(
        u"DELETE FROM auth.flow_state WHERE auth_code_hash = $1 "
        "RETURNING user_id, code_challenge, created_at > now() - make_interval(secs => $2::int)"_qs,
        {hashHex(code), QString::number(m_config.authCodeSeconds)});
    if (flow.rows() == 0 || flow.value(0, 2) != u"t"_qs) {
        transaction.commit();
        return authError(404, "flow_state_not_found", u"invalid flow state, no valid flow state found"_qs);
    }
    const QByteArray challenge =
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    if (QString::fromLatin1(challenge) != flow.value(0, 1)) {
        transaction.commit();
        return authError(403, "bad_code_verifier", u"code challenge does not match previously saved code verifier"_qs);
    }
    const QString userId = flow.value(0, 0);
    connection.exec(u"UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1"_qs, {userId});
    const ojson session = issueSession(connection, userId);
    transaction.commit();
    return jsonReply(session);
}

void AuthApi::ensureConfirmedUser(PgConnection &connection, const QString &email, const QString &password)
{
    const QByteArray hash = PasswordHash::make(password);
    if (hash.isEmpty())
        throw PgError(u"XX000"_qs, u"cannot hash the password"_qs);
    RequestTransaction transaction(connection, {}, {}, false);
    connection.exec(u"INSERT INTO auth.users (email, encrypted_password, email_confirmed_at) VALUES ($1, $2, now()) "
                    "ON CONFLICT (email) DO UPDATE SET encrypted_password = EXCLUDED.encrypted_password, "
                    "email_confirmed_at = coalesce(auth.users.email_confirmed_at, now()), updated_at = now()"_qs,
                    {email.trimmed().toLower(), QString::fromLatin1(hash)});
    transaction.commit();
}

} // namespace hortana::cloud
