// Copies requests off QHttpServer and turns replies into its responses.
#include "core/http_exchange.h"

#include "rest/query_syntax.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QMetaEnum>

namespace hortana::cloud {

HttpRequest HttpRequest::from(const QHttpServerRequest &request)
{
    HttpRequest copy;
    copy.method = QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                          int(request.method())))
                      .toUpper();
    copy.path = request.url().path();
    copy.rawQuery = request.url().query(QUrl::FullyEncoded).toUtf8();
    for (const auto &[name, value] : request.headers())
        copy.headers.insert(name.toLower(), value);
    copy.body = request.body();
    return copy;
}

QString HttpRequest::queryValue(const QString &key) const
{
    for (const auto &[name, value] : QuerySyntax::splitQueryString(rawQuery)) {
        if (name == key)
            return value;
    }
    return {};
}

HttpReply HttpReply::json(int status, QByteArray body)
{
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

HttpReply guardedReply(const HttpHandler &handler, const HttpRequest &request)
{
    try {
        return handler(request);
    } catch (const std::exception &e) {
        qCritical("%s %s failed: %s", qPrintable(request.method), qPrintable(request.path), e.what());
    } catch (...) {
        qCritical("%s %s failed with an exception of unknown type", qPrintable(request.method),
                  qPrintable(request.path));
    }
    // Fixed text: making it needs no memory that may have run out. The form
    // of RestError::body(), with PostgreSQL's code for an internal error.
    return HttpReply::json(
        500, QByteArrayLiteral(R"({"code":"XX000","details":null,"hint":null,"message":"Internal server error"})"));
}

QHttpServerResponse HttpReply::toResponse() const
{
    QHttpServerResponse response(contentType, body, QHttpServerResponse::StatusCode(status));
    for (const auto &[name, value] : headers)
        response.addHeader(name, value);
    return response;
}

} // namespace hortana::cloud
