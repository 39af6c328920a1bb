// One HTTP request as the handlers see it (copied off the socket's thread) and
// the reply they give, free of QHttpServer so the handlers run on any thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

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

    [[nodiscard]] static HttpReply json(int status, QByteArray body);
    [[nodiscard]] QHttpServerResponse toResponse() const;
};

} // namespace hortana::cloud
