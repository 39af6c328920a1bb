// An edge function that answered with a status outside 200..299, with its decoded answer.
#pragma once

#include "infrastructure/cloud/cloud_errors.h"

#include <nlohmann/json.hpp>

namespace hortana::infrastructure {

class CloudFunctionError final : public CloudError
{
public:
    CloudFunctionError(int status, nlohmann::ordered_json details);

    [[nodiscard]] int status() const { return m_status; }
    // The answer's JSON, or its text as a JSON string when it is no JSON.
    [[nodiscard]] const nlohmann::ordered_json &details() const { return m_details; }

private:
    int m_status;
    nlohmann::ordered_json m_details;
};

} // namespace hortana::infrastructure
