// One HTTP request as the handlers see it (copied off the socket's thread) and
// the reply they give, free of QHttpServer so the handlers run on any thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QHttpServerRequest;
class QHttpServerResponse;

namespace hortana::cloud {

struct HttpRequest
{
    QString method;                        // "GET", "POST", ...
    QString path;
    QByteArray rawQuery;                   // still percent-encoded
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    [[nodiscard]] static HttpRequest from(const QHttpServerRequest &request);
    [[nodiscard]] QByteArray header(const QByteArray &lowerName) const { return headers.value(lowerName); }
    // A query parameter, decoded; empty when absent.
    [[nodiscard]] QString queryValue(const QString &key) const;
};

struct HttpReply
{
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Set for an answer sent while it is still being made (a list too long to
    // hold): it hands the rest of the body, after `body`, to `send` piece by
    // piece; `send` answers false once the client has gone. The answer then
    // goes in chunks. A throw breaks the transfer off, so that no client takes
    // a part for the whole.
    using RestWriter = std::function<void(const std::function<bool(QByteArrayView)> &send)>;
    RestWriter restOfBody;

    [[nodiscard]] static HttpReply json(int status, QByteArray body);
    [[nodiscard]] QHttpServerResponse toResponse() const;
};

using HttpHandler = std::function<HttpReply(const HttpRequest &)>;

// The handler's reply. The handlers answer the errors they expect themselves;
// anything else that escapes one (a std::bad_alloc, a broken invariant) is a
// fault of the server: it is logged and answered with a 500 whose body, in
// the REST error form, tells the client nothing of its cause.
[[nodiscard]] HttpReply guardedReply(const HttpHandler &handler, const HttpRequest &request);

} // namespace hortana::cloud
