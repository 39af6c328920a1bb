// Sends CloudHttpRequests over QNetworkAccessManager.
#include "infrastructure/cloud/cloud_http_client.h"

#include "infrastructure/cloud/arriving_json_list.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/gzip_body.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <QBuffer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace hortana::infrastructure {

namespace {

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// An answer inflates at several hundred megabytes a second: a compressed one
// of more than this is inflated on a worker.
constexpr qsizetype offThreadInflateBytes = 256 * 1024;
// Far above any answer the cloud gives (a whole catalogue is a few hundred
// megabytes), and below what would exhaust the machine.
constexpr qint64 largestInflatedAnswer = qint64(2) * 1024 * 1024 * 1024;
// An answer asked to be read while it arrives is, once this many bytes came:
// below it, waiting for the end and reading it at once costs less.
constexpr qsizetype readWhileArrivingBytes = 64 * 1024;

bool successful(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

bool gzipEncoded(QNetworkReply *reply)
{
    return reply->rawHeader("Content-Encoding").trimmed().toLower() == "gzip";
}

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
    // Asked for here, so Qt hands the compressed bytes over as they came and
    // the answer's length can be checked (see inflatedGzip).
    if (!netRequest.hasRawHeader("Accept-Encoding"))
        netRequest.setRawHeader("Accept-Encoding", "gzip");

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
    // long enough to stall the window. A list asked to be read meanwhile goes
    // to its reading instead, which inflates and parses it on workers.
    QByteArray received;
    qint64 receivedBytes = 0;
    std::unique_ptr<ArrivingJsonList> arriving;
    const bool mayReadWhileArriving = request.readJsonWhileArriving && request.method != "HEAD";
    const auto take = [&](QNetworkReply *source) {
        QByteArray bytes = source->readAll();
        receivedBytes += bytes.size();
        if (arriving) {
            arriving->add(std::move(bytes));
            return;
        }
        received.append(bytes);
        if (mayReadWhileArriving && received.size() >= readWhileArrivingBytes && successful(source)) {
            arriving =
                std::make_unique<ArrivingJsonList>(gzipEncoded(source), largestInflatedAnswer, request.jsonStretches);
            arriving->add(std::exchange(received, {}));
        }
    };
    const QMetaObject::Connection receiving =
        QObject::connect(reply.get(), &QIODevice::readyRead, reply.get(), [&take, source = reply.get()] { take(source); });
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
    take(reply.get());
    CloudHttpResponse response;
    response.status = status.toInt();
    // Qt reports an error status as an error of the reply too; below 400 an
    // error means the answer did not arrive as sent.
    if (reply->error() != QNetworkReply::NoError && response.status < 400)
        throw CloudSocketError(request.url.host(), reply->errorString());
    // Qt takes an answer that ends before its length as complete.
    const QByteArray length = reply->rawHeader("Content-Length");
    if (request.method != "HEAD" && !length.isEmpty() && length.toLongLong() != receivedBytes) {
        throw CloudSocketError(request.url.host(), u"the answer broke off after %1 of %2 bytes"_qs
                                                       .arg(receivedBytes)
                                                       .arg(QString::fromLatin1(length)));
    }
    const bool compressed = gzipEncoded(reply.get());
    if (arriving) {
        try {
            auto reading = arriving->finish();
            ArrivingJsonList::Read read = co_await std::move(reading);
            if (read.list)
                response.json = std::move(*read.list);
            else
                received = std::move(read.text);
        } catch (const std::exception &error) {
            throw CloudSocketError(request.url.host(), QString::fromUtf8(error.what()));
        }
    } else if (compressed && request.method != "HEAD") {
        // A large answer is inflated beside the window, which keeps drawing.
        try {
            if (received.size() < offThreadInflateBytes) {
                received = inflatedGzip(received, largestInflatedAnswer);
            } else {
                QFuture<QByteArray> inflating = QtConcurrent::run(
                    [compressedBody = std::move(received)] { return inflatedGzip(compressedBody, largestInflatedAnswer); });
                received = co_await inflating;
            }
        } catch (const std::exception &error) {
            throw CloudSocketError(request.url.host(), QString::fromUtf8(error.what()));
        }
    }
    response.body = std::move(received);
    for (const auto &pair : reply->rawHeaderPairs()) {
        // The body handed on is the plain one.
        const QByteArray name = pair.first.toLower();
        if (compressed && (name == "content-encoding" || name == "content-length"))
            continue;
        response.headers.append({pair.first, pair.second});
    }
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
