// Verifies the bearer token of a request and reads its role.
#include "auth/caller.h"

#include "auth/jwt.h"
#include "rest/rest_error.h"

#include <QDateTime>
#include <QHash>

#include <mutex>

namespace hortana::cloud {

namespace {

// The callers of tokens verified before, by the token's exact bytes: a client
// sends the same token with each request, and checking its signature and
// reading its claims again each time is work on every request's path. A kept
// caller counts only for the secret it was verified with and until its token
// expires; then the token is checked again as on first sight.
class VerifiedTokens
{
public:
    std::optional<Caller> find(const QByteArray &token, const QByteArray &secret)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_kept.constFind(token);
        if (it == m_kept.cend() || it->secret != secret
            || (it->expiry && *it->expiry <= double(QDateTime::currentSecsSinceEpoch())))
            return std::nullopt;
        return it->caller;
    }

    void keep(const QByteArray &token, const QByteArray &secret, const Caller &caller)
    {
        std::optional<double> expiry;
        if (caller.claims.contains("exp") && caller.claims["exp"].is_number())
            expiry = caller.claims["exp"].get<double>();
        std::lock_guard lock(m_mutex);
        if (m_kept.size() >= maxKept)
            m_kept.clear();
        m_kept.insert(token, Kept{secret, caller, expiry});
    }

private:
    static constexpr qsizetype maxKept = 4096;
    struct Kept
    {
        QByteArray secret;
        Caller caller;
        std::optional<double> expiry;
    };
    std::mutex m_mutex;
    QHash<QByteArray, Kept> m_kept;
};

VerifiedTokens &verifiedTokens()
{
    static VerifiedTokens tokens;
    return tokens;
}

} // namespace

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
    if (auto kept = verifiedTokens().find(token, secret))
        return std::move(*kept);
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
    Caller caller{role, *claims};
    verifiedTokens().keep(token, secret, caller);
    return caller;
}

} // namespace hortana::cloud
