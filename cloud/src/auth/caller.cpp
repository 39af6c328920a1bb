// Verifies the bearer token of a request and reads its role.
#include "auth/caller.h"

#include "auth/jwt.h"
#include "rest/rest_error.h"

namespace hortana::cloud {

QByteArray Caller::bearerToken(const HttpRequest &request)
{
    const QByteArray authorization = request.header("authorization").trimmed();
    if (authorization.size() > 7 && authorization.left(7).toLower() == "bearer ")
        return authorization.mid(7).trimmed();
    return request.header("apikey").trimmed();
}

Caller Caller::fromRequest(const HttpRequest &request, const QByteArray &secret)
{
    const QByteArray token = bearerToken(request);
    if (token.isEmpty())
        throw RestError(401, u"PGRST301"_qs, u"No API key found in request"_qs, {},
                        u"Send the key in the apikey header or as a bearer token."_qs);
    const auto claims = Jwt::verify(token, secret);
    if (!claims) {
        if (Jwt::isExpired(token, secret))
            throw RestError(401, u"PGRST303"_qs, u"JWT expired"_qs);
        throw RestError(401, u"PGRST301"_qs, u"JWT could not be verified"_qs);
    }
    const QString role = claims->contains("role") && (*claims)["role"].is_string()
                             ? QString::fromStdString((*claims)["role"].get<std::string>())
                             : u"anon"_qs;
    if (role != u"anon"_qs && role != u"authenticated"_qs && role != u"service_role"_qs)
        throw RestError(401, u"PGRST301"_qs, u"JWT role \"%1\" is not allowed"_qs.arg(role));
    return Caller{role, *claims};
}

} // namespace hortana::cloud
