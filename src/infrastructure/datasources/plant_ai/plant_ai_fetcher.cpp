// The plant resolver request.
#include "infrastructure/datasources/plant_ai/plant_ai_fetcher.h"

#include "infrastructure/cloud/cloud_service.h"

#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;

// Both texts are copied in unchanged, so an empty name or language code still yields a body with
// both keys.
Json PlantAIFetcher::requestBody(const QString &input, const QString &languageCode)
{
    Json body = Json::object();
    body["input"] = input.toStdString();
    body["language"] = languageCode.toStdString();
    return body;
}

QCoro::Task<std::optional<Json>> PlantAIFetcher::fetchFromResolver(QString input, QString languageCode)
{
    Json body = requestBody(input, languageCode);
    const FunctionResponse response = co_await m_cloud.invokeFunction(u"plant-resolver"_qs, std::move(body));
    // Null has to be sorted out before the object check, which would otherwise throw "type 'null'
    // is not a subtype..." for it.
    if (response.data.is_null())
        co_return std::nullopt;
    // An array answer throws with "type 'array'" in its text, while an empty object passes and is
    // returned as it stands.
    if (!response.data.is_object())
        throw std::runtime_error("type '" + std::string(response.data.type_name()) +
                                 "' is not a subtype of type 'Map<String, dynamic>?'");
    Json answer = response.data;
    co_return answer;
}

} // namespace hortana::infrastructure
