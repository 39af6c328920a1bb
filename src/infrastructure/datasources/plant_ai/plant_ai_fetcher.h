// The plant resolver edge function: a typed plant name in, the catalogue data
// the resolver found for it out.
#pragma once

#include "domain/core/map_reader.h"

#include <QCoroTask>

#include <optional>

namespace hortana::infrastructure {

class CloudService;

class PlantAIFetcher final
{
public:
    explicit PlantAIFetcher(CloudService &cloud) : m_cloud(cloud) {}

    // The answer object, or nothing when the resolver answers null. Throws on
    // a failed call (CloudFunctionError carries the status) and on an answer
    // that is no object.
    [[nodiscard]] QCoro::Task<std::optional<domain::Json>> fetchFromResolver(QString input, QString languageCode);

    // {"input": ..., "language": ...}
    [[nodiscard]] static domain::Json requestBody(const QString &input, const QString &languageCode);

private:
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
