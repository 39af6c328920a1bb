// Turns a CloudQuery into the HTTP request of the REST interface.
#include "infrastructure/cloud/rest_request_builder.h"

namespace hortana::infrastructure {

namespace {

using Operation = CloudQuery::Operation;

QByteArray methodOf(Operation operation)
{
    switch (operation) {
    case Operation::Select:
        return "GET";
    case Operation::Update:
        return "PATCH";
    case Operation::Delete:
        return "DELETE";
    case Operation::Insert:
    case Operation::Upsert:
    case Operation::Rpc:
        break;
    }
    return "POST";
}

QByteArray preferOf(const CloudQuery &query)
{
    QByteArrayList prefer;
    if (query.operation() == Operation::Upsert)
        prefer.append("resolution=merge-duplicates");
    if (query.operation() != Operation::Select && query.operation() != Operation::Rpc)
        prefer.append(query.returnsRows() ? "return=representation" : "return=minimal");
    return prefer.join(',');
}

} // namespace

RestRequestBuilder::RestRequestBuilder(CloudConfig config)
    : m_config(std::move(config))
{
}

QByteArray RestRequestBuilder::encodeQuery(const QList<std::pair<QString, QString>> &params)
{
    QByteArrayList parts;
    parts.reserve(params.size());
    for (const auto &[key, value] : params)
        parts.append(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    return parts.join('&');
}

QUrl RestRequestBuilder::endpoint(const QUrl &base, const QByteArray &path, const QByteArray &query)
{
    QByteArray url = base.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    // StripTrailingSlash keeps the slash of an empty path.
    while (url.endsWith('/'))
        url.chop(1);
    url += path;
    if (!query.isEmpty())
        url += '?' + query;
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

void RestRequestBuilder::addKeyHeaders(CloudHttpRequest &request, const QString &anonKey, const QString &accessToken)
{
    request.setHeader("apikey", anonKey.toUtf8());
    request.setHeader("Authorization", "Bearer " + (accessToken.isEmpty() ? anonKey : accessToken).toUtf8());
}

CloudHttpRequest RestRequestBuilder::build(const CloudQuery &query, const QString &accessToken) const
{
    CloudHttpRequest request;
    request.method = methodOf(query.operation());
    const QByteArray target = QUrl::toPercentEncoding(query.target());
    const QByteArray path = query.operation() == Operation::Rpc ? "/rest/v1/rpc/" + target : "/rest/v1/" + target;
    request.url = endpoint(m_config.url, path, encodeQuery(query.parameters()));
    addKeyHeaders(request, m_config.anonKey, accessToken);
    request.setHeader("Accept", query.shape() == CloudQuery::Shape::Single ? "application/vnd.pgrst.object+json"
                                                                           : "application/json");
    if (const QByteArray prefer = preferOf(query); !prefer.isEmpty())
        request.setHeader("Prefer", prefer);
    if (!query.body().is_null()) {
        request.setHeader("Content-Type", "application/json");
        request.body = QByteArray::fromStdString(query.body().dump());
    }
    return request;
}

} // namespace hortana::infrastructure
