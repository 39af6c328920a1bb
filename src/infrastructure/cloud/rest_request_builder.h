// Turns a CloudQuery into the HTTP request of the REST interface (/rest/v1).
#pragma once

#include "infrastructure/cloud/cloud_config.h"
#include "infrastructure/cloud/cloud_http_request.h"
#include "infrastructure/cloud/cloud_query.h"

namespace hortana::infrastructure {

class RestRequestBuilder final
{
public:
    explicit RestRequestBuilder(CloudConfig config);

    // `accessToken`: the session's token, or empty to call as the anonymous role.
    [[nodiscard]] CloudHttpRequest build(const CloudQuery &query, const QString &accessToken) const;

    // "key=value&..." with every key and value percent-encoded.
    [[nodiscard]] static QByteArray encodeQuery(const QList<std::pair<QString, QString>> &params);
    // The project URL with `path` (already encoded) and an encoded query appended.
    [[nodiscard]] static QUrl endpoint(const QUrl &base, const QByteArray &path, const QByteArray &query = {});
    // apikey and Authorization headers of every call to the project.
    static void addKeyHeaders(CloudHttpRequest &request, const QString &anonKey, const QString &accessToken);

private:
    CloudConfig m_config;
};

} // namespace hortana::infrastructure
