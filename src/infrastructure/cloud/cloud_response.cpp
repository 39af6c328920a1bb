// Reads the answers of the cloud.
#include "infrastructure/cloud/cloud_response.h"

#include "domain/core/taken_result.h"
#include "infrastructure/cloud/json_array_reading.h"

#include <QCoroFuture>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace hortana::infrastructure {

namespace {

using Json = nlohmann::ordered_json;

Json parsed(const QByteArray &body)
{
    return Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

// The text of `key`, or a number written as text; empty otherwise.
QString field(const Json &json, const char *key)
{
    if (!json.is_object())
        return {};
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

QString firstField(const Json &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (QString value = field(json, key); !value.isEmpty())
            return value;
    }
    return {};
}

QString bodyText(const CloudHttpResponse &response)
{
    const QString text = QString::fromUtf8(response.body).trimmed();
    return text.isEmpty() ? u"HTTP status %1"_qs.arg(response.status) : text;
}

Json checked(Json value, const CloudHttpResponse &response)
{
    if (value.is_discarded())
        throw CloudServiceError(QString(), u"The cloud's answer is not JSON"_qs, bodyText(response), QString(),
                                response.status);
    return value;
}

} // namespace

Json CloudResponse::json(const CloudHttpResponse &response)
{
    if (response.body.trimmed().isEmpty())
        return Json();
    return checked(parsed(response.body), response);
}

QCoro::Task<CloudResponse::Json> CloudResponse::jsonOffThread(CloudHttpResponse response)
{
    if (response.body.size() < offThreadBodyBytes)
        co_return json(response);
    QFuture<Json> parsing = QtConcurrent::run([body = response.body] {
        // A list of many rows (the catalogue) is read element by element on several cores.
        if (body.size() < manyThreadsBodyBytes)
            return parsed(body);
        return JsonArrayReading::parse(body, std::clamp(QThread::idealThreadCount(), 1, 8));
    });
    Json value = co_await domain::takenResult(std::move(parsing));
    co_return checked(std::move(value), response);
}

CloudServiceError CloudResponse::serviceError(const CloudHttpResponse &response)
{
    const Json body = parsed(response.body);
    if (!body.is_object())
        return CloudServiceError(QString::number(response.status), bodyText(response), QString(), QString(),
                                 response.status);
    return CloudServiceError(field(body, "code"), firstField(body, {"message", "msg", "error"}), field(body, "details"),
                             field(body, "hint"), response.status);
}

CloudAuthError CloudResponse::authError(const CloudHttpResponse &response)
{
    const Json body = parsed(response.body);
    if (!body.is_object())
        return CloudAuthError(bodyText(response), response.status);
    QString code = field(body, "error_code");
    if (code.isEmpty() && body.contains("error") && body.contains("error_description"))
        code = field(body, "error");
    QString message = firstField(body, {"msg", "message", "error_description", "error"});
    if (message.isEmpty())
        message = bodyText(response);
    return CloudAuthError(message, response.status, code);
}

} // namespace hortana::infrastructure
