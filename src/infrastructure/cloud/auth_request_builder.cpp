// The HTTP requests of the authentication service.
#include "infrastructure/cloud/auth_request_builder.h"

#include "infrastructure/cloud/rest_request_builder.h"

namespace hortana::infrastructure {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

void addChallenge(nlohmann::ordered_json &body, const QString &codeChallenge)
{
    if (codeChallenge.isEmpty())
        return;
    body["code_challenge"] = utf8(codeChallenge);
    body["code_challenge_method"] = "s256";
}

QList<std::pair<QString, QString>> redirectQuery(const QString &redirectTo)
{
    if (redirectTo.isEmpty())
        return {};
    return {{u"redirect_to"_qs, redirectTo}};
}

} // namespace

AuthRequestBuilder::AuthRequestBuilder(CloudConfig config)
    : m_config(std::move(config))
{
}

CloudHttpRequest AuthRequestBuilder::make(const QByteArray &method, const QByteArray &path,
                                          const QList<std::pair<QString, QString>> &query, const Json &body,
                                          const QString &accessToken) const
{
    CloudHttpRequest request;
    request.method = method;
    request.url = RestRequestBuilder::endpoint(m_config.url, "/auth/v1/" + path,
                                               RestRequestBuilder::encodeQuery(query));
    RestRequestBuilder::addKeyHeaders(request, m_config.anonKey, accessToken);
    request.setHeader("Accept", "application/json");
    if (!body.is_null()) {
        request.setHeader("Content-Type", "application/json;charset=UTF-8");
        request.body = QByteArray::fromStdString(body.dump());
    }
    return request;
}

CloudHttpRequest AuthRequestBuilder::signUp(const QString &email, const QString &password, const Json &metadata,
                                            const QString &redirectTo, const QString &codeChallenge) const
{
    Json body{{"email", utf8(email)},
              {"password", utf8(password)},
              {"data", metadata.is_object() ? metadata : Json::object()}};
    addChallenge(body, codeChallenge);
    return make("POST", "signup", redirectQuery(redirectTo), body);
}

CloudHttpRequest AuthRequestBuilder::signInWithPassword(const QString &email, const QString &password) const
{
    return make("POST", "token", {{u"grant_type"_qs, u"password"_qs}},
                Json{{"email", utf8(email)}, {"password", utf8(password)}});
}

CloudHttpRequest AuthRequestBuilder::refresh(const QString &refreshToken) const
{
    return make("POST", "token", {{u"grant_type"_qs, u"refresh_token"_qs}},
                Json{{"refresh_token", utf8(refreshToken)}});
}

CloudHttpRequest AuthRequestBuilder::exchangeCode(const QString &authCode, const QString &codeVerifier) const
{
    return make("POST", "token", {{u"grant_type"_qs, u"pkce"_qs}},
                Json{{"auth_code", utf8(authCode)}, {"code_verifier", utf8(codeVerifier)}});
}

CloudHttpRequest AuthRequestBuilder::signOut(const QString &accessToken) const
{
    return make("POST", "logout", {}, Json(), accessToken);
}

CloudHttpRequest AuthRequestBuilder::recover(const QString &email, const QString &redirectTo,
                                             const QString &codeChallenge) const
{
    Json body{{"email", utf8(email)}};
    addChallenge(body, codeChallenge);
    return make("POST", "recover", redirectQuery(redirectTo), body);
}

CloudHttpRequest AuthRequestBuilder::verifyOtp(OtpType type, const QString &email, const QString &token) const
{
    return make("POST", "verify", {},
                Json{{"type", utf8(otpTypeName(type))}, {"email", utf8(email)}, {"token", utf8(token)}});
}

CloudHttpRequest AuthRequestBuilder::updateUser(const QString &accessToken, const UserAttributes &attributes) const
{
    Json body = Json::object();
    if (attributes.email)
        body["email"] = utf8(*attributes.email);
    if (attributes.password)
        body["password"] = utf8(*attributes.password);
    if (attributes.data)
        body["data"] = *attributes.data;
    return make("PUT", "user", {}, body, accessToken);
}

QString AuthRequestBuilder::otpTypeName(OtpType type)
{
    switch (type) {
    case OtpType::Signup:
        return u"signup"_qs;
    case OtpType::Recovery:
        return u"recovery"_qs;
    case OtpType::Email:
        return u"email"_qs;
    case OtpType::EmailChange:
        return u"email_change"_qs;
    case OtpType::Invite:
        return u"invite"_qs;
    case OtpType::MagicLink:
        break;
    }
    return u"magiclink"_qs;
}

} // namespace hortana::infrastructure
