// Sends CloudHttpRequests over QNetworkAccessManager; an unreachable cloud
// becomes a CloudSocketError, every HTTP answer a CloudHttpResponse.
#pragma once

#include "infrastructure/cloud/cloud_http_request.h"

#include <QCoroTask>

#include <QNetworkAccessManager>
#include <QSet>

namespace hortana::infrastructure {

class CloudHttpClient final
{
public:
    explicit CloudHttpClient(int timeoutMs = 30000);

    // Throws CloudSocketError when no HTTP answer arrives; never logs the request,
    // whose headers carry the session's token.
    [[nodiscard]] QCoro::Task<CloudHttpResponse> send(CloudHttpRequest request);

    // Aborts every request in flight, whose senders then resume at once with a
    // CloudSocketError, and refuses every later one the same way.
    void shutDown();

    // Requests sent and not yet answered.
    [[nodiscard]] int requestsInFlight() const { return int(m_inFlight.size()); }

private:
    QNetworkAccessManager m_manager;
    int m_timeoutMs;
    bool m_shutDown = false;
    QSet<QNetworkReply *> m_inFlight;
};

} // namespace hortana::infrastructure
