// Sends CloudHttpRequests over QNetworkAccessManager.
#include "infrastructure/cloud/cloud_http_client.h"

#include "infrastructure/cloud/cloud_errors.h"

#include <QCoroNetworkReply>

#include <QBuffer>
#include <QNetworkProxy>
#include <QNetworkReply>

#include <memory>

namespace hortana::infrastructure {

namespace {

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

CloudHttpClient::CloudHttpClient(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
    // Requests go straight to the project; a system proxy picked up from the
    // environment would see every token.
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

QCoro::Task<CloudHttpResponse> CloudHttpClient::send(CloudHttpRequest request)
{
    if (m_shutDown)
        throw CloudSocketError(request.url.host(), u"the app is closing"_qs);
    QNetworkRequest netRequest(request.url);
    netRequest.setTransferTimeout(m_timeoutMs);
    netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : request.headers)
        netRequest.setRawHeader(name, value);

    auto *body = new QBuffer;
    body->setData(request.body);
    body->open(QIODevice::ReadOnly);
    // The reply resumes us from inside its own finished signal, and after a
    // transfer timeout Qt still has work queued for it: it may only go by
    // deleteLater. The upload buffer goes with it, never before it.
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(
        m_manager.sendCustomRequest(netRequest, request.method, request.body.isEmpty() ? nullptr : body));
    body->setParent(reply.get());
    // A large answer (a whole catalogue is many megabytes) is taken in piece
    // by piece as it arrives: reading all of it at once at the end is one copy
    // long enough to stall the window.
    QByteArray received;
    const QMetaObject::Connection receiving =
        QObject::connect(reply.get(), &QIODevice::readyRead, reply.get(),
                         [&received, source = reply.get()] { received.append(source->readAll()); });
    // The reply lives as long as the manager, so the client is still there when it resumes us.
    m_inFlight.insert(reply.get());
    co_await reply.get();
    m_inFlight.remove(reply.get());
    QObject::disconnect(receiving);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No HTTP answer at all: for every caller this means "no connection".
        throw CloudSocketError(request.url.host(), reply->errorString());
    }
    CloudHttpResponse response;
    response.status = status.toInt();
    received.append(reply->readAll());
    response.body = std::move(received);
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.append({pair.first, pair.second});
    co_return response;
}

void CloudHttpClient::shutDown()
{
    m_shutDown = true;
    // Each abort resumes its sender inside this call, while what awaits it still exists.
    const QList<QNetworkReply *> inFlight = m_inFlight.values();
    for (QNetworkReply *reply : inFlight) {
        if (m_inFlight.contains(reply))
            reply->abort();
    }
}

} // namespace hortana::infrastructure
