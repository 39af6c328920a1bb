// Sends CloudHttpRequests over QNetworkAccessManager; an unreachable cloud
// becomes a CloudSocketError, every HTTP answer a CloudHttpResponse.
#pragma once

#include "infrastructure/cloud/cloud_http_request.h"

#include <QCoroTask>

#include <QNetworkAccessManager>

namespace hortana::infrastructure {

class CloudHttpClient final
{
public:
    explicit CloudHttpClient(int timeoutMs = 30000);

    // Throws CloudSocketError when no HTTP answer arrives; never logs the request,
    // whose headers carry the session's token.
    [[nodiscard]] QCoro::Task<CloudHttpResponse> send(CloudHttpRequest request);

private:
    QNetworkAccessManager m_manager;
    int m_timeoutMs;
};

} // namespace hortana::infrastructure
