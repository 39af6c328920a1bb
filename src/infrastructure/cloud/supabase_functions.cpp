// Edge function calls.
#include "infrastructure/cloud/supabase_functions.h"

#include "infrastructure/cloud/cloud_function_error.h"
#include "infrastructure/cloud/rest_request_builder.h"

#include <QUrl>

namespace hortana::infrastructure {

SupabaseFunctions::SupabaseFunctions(CloudConfig config, CloudHttpClient &http, CloudAuth &auth)
    : m_config(std::move(config))
    , m_http(http)
    , m_auth(auth)
{
}

nlohmann::ordered_json SupabaseFunctions::decoded(const QByteArray &body)
{
    if (body.trimmed().isEmpty())
        return nullptr;
    auto json = nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_discarded())
        return QString::fromUtf8(body).toStdString();
    return json;
}

QCoro::Task<FunctionResponse> SupabaseFunctions::invoke(QString name, nlohmann::ordered_json body)
{
    const QString token = co_await m_auth.accessToken();
    CloudHttpRequest request;
    request.method = "POST";
    request.url = RestRequestBuilder::endpoint(m_config.url, "/functions/v1/" + QUrl::toPercentEncoding(name));
    RestRequestBuilder::addKeyHeaders(request, m_config.anonKey, token);
    request.setHeader("Content-Type", "application/json");
    request.body = QByteArray::fromStdString(body.dump());
    const CloudHttpResponse response = co_await m_http.send(std::move(request));
    FunctionResponse answer{response.status, decoded(response.body)};
    if (!response.ok())
        throw CloudFunctionError(answer.status, answer.data);
    co_return answer;
}

} // namespace hortana::infrastructure
