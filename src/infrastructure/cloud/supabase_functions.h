// Calls of the cloud's edge functions (/functions/v1/<name>) with a JSON body.
#pragma once

#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_config.h"
#include "infrastructure/cloud/cloud_http_client.h"
#include "infrastructure/cloud/cloud_storage_types.h"

#include <QCoroTask>

namespace hortana::infrastructure {

class SupabaseFunctions final
{
public:
    SupabaseFunctions(CloudConfig config, CloudHttpClient &http, CloudAuth &auth);

    // Throws CloudFunctionError for a status outside 200..299, CloudSocketError when unreachable.
    [[nodiscard]] QCoro::Task<FunctionResponse> invoke(QString name, nlohmann::ordered_json body);

    // The body as JSON, else as a JSON string of its text (null when empty).
    [[nodiscard]] static nlohmann::ordered_json decoded(const QByteArray &body);

private:
    CloudConfig m_config;
    CloudHttpClient &m_http;
    CloudAuth &m_auth;
};

} // namespace hortana::infrastructure
