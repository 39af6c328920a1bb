// Reads the answers of the cloud: JSON bodies and the errors they describe.
#pragma once

#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/cloud_http_request.h"

#include <QCoroTask>

#include <nlohmann/json.hpp>

namespace hortana::infrastructure {

class CloudResponse final
{
public:
    using Json = nlohmann::ordered_json;

    // The body as JSON; an empty body is null. Throws CloudServiceError when it is not JSON.
    [[nodiscard]] static Json json(const CloudHttpResponse &response);
    // The same; a large body (a whole catalogue) is parsed on a worker thread, so
    // the UI thread keeps turning meanwhile.
    [[nodiscard]] static QCoro::Task<Json> jsonOffThread(CloudHttpResponse response);
    static constexpr qsizetype offThreadBodyBytes = 512 * 1024;
    static constexpr qsizetype manyThreadsBodyBytes = 4 * 1024 * 1024;
    // The REST layer's error of a refused request ({code, message, details, hint}).
    [[nodiscard]] static CloudServiceError serviceError(const CloudHttpResponse &response);
    // The authentication service's error ({msg | message | error_description | error}).
    [[nodiscard]] static CloudAuthError authError(const CloudHttpResponse &response);
};

} // namespace hortana::infrastructure
