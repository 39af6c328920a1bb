// The signed-in user and the session of the authentication service.
#include "infrastructure/cloud/cloud_session.h"

namespace hortana::infrastructure {

namespace {

using Json = nlohmann::ordered_json;

QString textOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

Json objectOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it != json.end() && it->is_object() ? *it : Json::object();
}

} // namespace

CloudUser CloudUser::fromJson(const Json &json)
{
    CloudUser user;
    if (!json.is_object())
        return user;
    user.id = textOf(json, "id");
    user.email = textOf(json, "email");
    user.userMetadata = objectOf(json, "user_metadata");
    user.appMetadata = objectOf(json, "app_metadata");
    const QDateTime confirmed = QDateTime::fromString(textOf(json, "email_confirmed_at"), Qt::ISODateWithMs);
    if (confirmed.isValid())
        user.emailConfirmedAt = confirmed.toUTC();
    return user;
}

Json CloudUser::toJson() const
{
    Json json{{"id", id.toStdString()},
              {"email", email.toStdString()},
              {"user_metadata", userMetadata},
              {"app_metadata", appMetadata}};
    json["email_confirmed_at"] = emailConfirmedAt
        ? Json(emailConfirmedAt->toString(Qt::ISODateWithMs).toStdString())
        : Json();
    return json;
}

std::optional<CloudSession> CloudSession::fromJson(const Json &json, qint64 nowSecs)
{
    if (!json.is_object())
        return std::nullopt;
    CloudSession session;
    session.accessToken = textOf(json, "access_token");
    session.refreshToken = textOf(json, "refresh_token");
    if (const QString type = textOf(json, "token_type"); !type.isEmpty())
        session.tokenType = type;
    session.user = CloudUser::fromJson(objectOf(json, "user"));
    const auto expiresAt = json.find("expires_at");
    const auto expiresIn = json.find("expires_in");
    if (expiresAt != json.end() && expiresAt->is_number())
        session.expiresAt = expiresAt->get<qint64>();
    else if (expiresIn != json.end() && expiresIn->is_number())
        session.expiresAt = nowSecs + expiresIn->get<qint64>();
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.user.id.isEmpty())
        return std::nullopt;
    return session;
}

Json CloudSession::toJson() const
{
    return Json{{"access_token", accessToken.toStdString()},
                {"token_type", tokenType.toStdString()},
                {"expires_at", expiresAt},
                {"refresh_token", refreshToken.toStdString()},
                {"user", user.toJson()}};
}

QString authChangeEventName(AuthChangeEvent event)
{
    switch (event) {
    case AuthChangeEvent::InitialSession:
        return u"INITIAL_SESSION"_qs;
    case AuthChangeEvent::SignedIn:
        return u"SIGNED_IN"_qs;
    case AuthChangeEvent::SignedOut:
        return u"SIGNED_OUT"_qs;
    case AuthChangeEvent::TokenRefreshed:
        return u"TOKEN_REFRESHED"_qs;
    case AuthChangeEvent::UserUpdated:
        return u"USER_UPDATED"_qs;
    case AuthChangeEvent::PasswordRecovery:
        return u"PASSWORD_RECOVERY"_qs;
    }
    return {};
}

} // namespace hortana::infrastructure
