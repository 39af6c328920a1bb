// The /functions/v1 endpoint.
#include "functions/functions_api.h"

#include "auth/caller.h"
#include "db/pg_connection.h"
#include "rest/rest_error.h"

namespace hortana::cloud {

namespace {

HttpReply errorReply(int status, const QString &message)
{
    const nlohmann::ordered_json body{{"error", message.toStdString()}};
    return HttpReply::json(status, QByteArray::fromStdString(body.dump()));
}

} // namespace

FunctionsApi::FunctionsApi(const ServerConfig &config, FunctionRegistry registry)
    : m_config(config)
    , m_registry(std::move(registry))
{
}

HttpReply FunctionsApi::handle(const HttpRequest &request, const QString &name) const
{
    const FunctionRegistry::Handler *handler = m_registry.find(name);
    if (!handler)
        return errorReply(404, u"Function not found"_qs);
    try {
        const Caller caller = Caller::fromRequest(request, m_config.jwtSecret);
        FunctionCall call{m_config, std::nullopt, caller.role, nlohmann::json::object()};
        if (caller.role == u"authenticated"_qs && caller.claims.contains("sub") && caller.claims["sub"].is_string())
            call.userId = QString::fromStdString(caller.claims["sub"].get<std::string>());
        if (!request.body.trimmed().isEmpty()) {
            call.body = nlohmann::json::parse(request.body.constData(), request.body.constData() + request.body.size(),
                                              nullptr, false);
            if (call.body.is_discarded())
                return errorReply(400, u"The body is not JSON"_qs);
        }
        const FunctionReply reply = (*handler)(call);
        return HttpReply::json(reply.status, QByteArray::fromStdString(reply.body.dump()));
    } catch (const RestError &e) {
        return errorReply(e.status(), e.message());
    } catch (const PgError &e) {
        qWarning("function %s failed: %s (%s)", qPrintable(name), qPrintable(e.message()), qPrintable(e.code()));
        return errorReply(500, u"The function failed"_qs);
    } catch (const std::exception &e) {
        qWarning("function %s failed: %s", qPrintable(name), e.what());
        return errorReply(500, u"The function failed"_qs);
    }
}

} // namespace hortana::cloud
