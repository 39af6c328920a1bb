// Who sends a request: the role and claims of its verified bearer token.
#pragma once

#include "core/http_exchange.h"

#include <nlohmann/json.hpp>

namespace hortana::cloud {

struct Caller
{
    QString role;            // anon, authenticated or service_role
    nlohmann::json claims;   // the token's verified claims

    // The token of "Authorization: Bearer", else of the "apikey" header.
    // Throws RestError (401) when there is none, or it is forged, expired or
    // names another role.
    [[nodiscard]] static Caller fromRequest(const HttpRequest &request, const QByteArray &secret);
    [[nodiscard]] static QByteArray bearerToken(const HttpRequest &request);
};

} // namespace hortana::cloud
