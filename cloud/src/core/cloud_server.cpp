// The local cloud server's routes and start-up.
#include "core/cloud_server.h"

#include "auth/auth_api.h"
#include "core/answer_compression.h"
#include "core/worker_pool.h"
#include "db/migrator.h"
#include "db/pg_connection.h"
#include "functions/functions_api.h"
#include "realtime/realtime_hub.h"
#include "rest/rest_api.h"
#include "rest/rest_error.h"
#include "storage/storage_api.h"

#include <QHostAddress>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QPointer>
#include <QTcpSocket>
#include <QWebSocket>

#include <atomic>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace hortana::cloud {

namespace {
using Method = QHttpServerRequest::Method;

// Each answer is made on a worker and freed on the server's thread after it
// was sent. With glibc's thresholds as they start, freeing an answer of a few
// hundred kilobytes hands the worker's heap back to the system (an madvise
// that flushes the TLB of every core running one of our threads), and the
// next answer faults the same pages in again. Blocks up to a few megabytes
// stay in the heap and freed memory is kept up to twice that, so a server
// answering large reads settles on its working memory.
constexpr int heapBlockBytes = 8 * 1024 * 1024;

void keepWorkingMemory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, heapBlockBytes);
    mallopt(M_TRIM_THRESHOLD, 2 * heapBlockBytes);
#endif
}

// Plain pieces of a streamed answer are gathered up to this before they go as
// one chunk: a row each would be a chunk and a posted event each.
constexpr qsizetype plainChunkBytes = 256 * 1024;

// An answer in chunks while its worker still makes it. Every write is posted
// to the server's thread, which owns the socket, in the order made.
class ChunkedAnswer final
{
public:
    ChunkedAnswer(QObject *server, QPointer<QTcpSocket> socket, std::shared_ptr<QHttpServerResponder> responder)
        : m_server(server)
        , m_shared(std::make_shared<Shared>(std::move(socket), std::move(responder)))
    {
    }

    void sendHead(const HttpReply &reply, bool gzip)
    {
        QList<QPair<QByteArray, QByteArray>> headers = reply.headers;
        headers.append(qMakePair(QByteArray("Content-Type"), reply.contentType));
        if (gzip) {
            headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
            headers.append(qMakePair(QByteArray("Vary"), QByteArray("Accept-Encoding")));
        }
        headers.append(qMakePair(QByteArray("Transfer-Encoding"), QByteArray("chunked")));
        post([status = reply.status, headers = std::move(headers)](QHttpServerResponder &responder, QTcpSocket &) {
            responder.writeStatusLine(QHttpServerResponder::StatusCode(status));
            for (const auto &[name, value] : headers)
                responder.writeHeader(name, value);
        });
    }

    // False once the client has gone.
    bool sendChunk(const QByteArray &bytes)
    {
        if (!bytes.isEmpty())
            post([framed = QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n"](
                     QHttpServerResponder &responder, QTcpSocket &) { responder.writeBody(framed); });
        return !m_shared->gone;
    }

    void end()
    {
        post([](QHttpServerResponder &responder, QTcpSocket &) { responder.writeBody("0\r\n\r\n"); });
    }

    // What was sent stays sent; the missing last chunk tells the client the
    // answer is not whole.
    void breakOff()
    {
        post([](QHttpServerResponder &, QTcpSocket &socket) { socket.disconnectFromHost(); });
    }

private:
    struct Shared
    {
        Shared(QPointer<QTcpSocket> s, std::shared_ptr<QHttpServerResponder> r)
            : socket(std::move(s)), responder(std::move(r))
        {
        }
        QPointer<QTcpSocket> socket;
        std::shared_ptr<QHttpServerResponder> responder;
        std::atomic<bool> gone = false;
    };

    void post(std::function<void(QHttpServerResponder &, QTcpSocket &)> write)
    {
        QMetaObject::invokeMethod(
            m_server,
            [shared = m_shared, write = std::move(write)] {
                if (shared->gone)
                    return;
                if (!shared->socket || shared->socket->state() != QAbstractSocket::ConnectedState) {
                    shared->gone = true;
                    return;
                }
                write(*shared->responder, *shared->socket);
                shared->socket->flush();
            },
            Qt::QueuedConnection);
    }

    QObject *m_server;
    std::shared_ptr<Shared> m_shared;
};

// Sends `reply`, whose body is still being made, in chunks, in gzip when the
// client takes it. Runs on the worker that made the reply.
void sendWhileMade(HttpReply &reply, const HttpRequest &request, ChunkedAnswer &answer)
{
    const bool gzip = gzipFits(reply, request);
    answer.sendHead(reply, gzip);
    bool clientThere = true;
    QByteArray gathered;
    const auto sendGathered = [&](qsizetype atLeast) {
        if (gathered.size() >= atLeast && !gathered.isEmpty())
            clientThere = answer.sendChunk(std::exchange(gathered, QByteArray()));
    };
    std::optional<GzipStream> deflating;
    if (gzip)
        deflating.emplace([&](QByteArray piece) { clientThere = answer.sendChunk(piece) && clientThere; });
    const auto send = [&](QByteArrayView piece) {
        if (deflating) {
            deflating->append(piece);
        } else {
            gathered.append(piece);
            sendGathered(plainChunkBytes);
        }
        return clientThere;
    };
    try {
        send(reply.body);
        reply.restOfBody(send);
        if (deflating)
            deflating->finish();
        sendGathered(1);
        answer.end();
    } catch (const std::exception &error) {
        qWarning("%s %s broke off while being sent: %s", qPrintable(request.method), qPrintable(request.path),
                 error.what());
        answer.breakOff();
    }
}
} // namespace

CloudServer::CloudServer(ServerConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_workers(std::make_unique<WorkerPool>(m_config.workerThreads))
    , m_http(std::make_unique<QHttpServer>())
{
    keepWorkingMemory();
}

CloudServer::~CloudServer()
{
    m_http.reset();
    m_realtime.reset();
    // Answers the workers post from here on are dropped with this object.
    m_workers.reset();
}

quint16 CloudServer::start(QString *error)
{
    try {
        PgConnection connection(m_config.conninfo);
        Migrator(m_config.migrationsDir).apply(connection);
    } catch (const PgError &e) {
        *error = QStringLiteral("database: %1 (%2)").arg(e.message(), e.code());
        return 0;
    }
    m_rest = std::make_unique<RestApi>(m_config);
    m_auth = std::make_unique<AuthApi>(m_config);
    m_storage = std::make_unique<StorageApi>(m_config);
    m_functions = std::make_unique<FunctionsApi>(m_config, FunctionRegistry::standard());
    m_realtime = std::make_unique<RealtimeHub>(m_config);
    m_realtime->start();
    addRoutes();
    const quint16 port = m_http->listen(QHostAddress::LocalHost, m_config.port);
    if (port == 0)
        *error = QStringLiteral("cannot listen on port %1").arg(m_config.port);
    else
        m_auth->setPublicUrl(u"http://127.0.0.1:%1"_qs.arg(port));
    return port;
}

void CloudServer::onWorker(const QHttpServerRequest &request, QHttpServerResponder &&responder, HttpHandler handler)
{
    if (request.url().query(QUrl::FullyEncoded).size() > m_config.maxQueryBytes) {
        const RestError tooLong(414, u"PGRST414"_qs, u"Request query string too long"_qs);
        HttpReply::json(414, tooLong.body()).toResponse().write(std::move(responder));
        return;
    }
    HttpRequest copy = HttpRequest::from(request);
    if (copy.body.size() > m_config.maxBodyBytes) {
        const RestError tooLarge(413, u"PGRST413"_qs, u"Request body too large"_qs);
        HttpReply::json(413, tooLarge.body()).toResponse().write(std::move(responder));
        return;
    }
    // A client that hangs up while the worker runs takes its socket with it:
    // its answer is then dropped instead of written to a deleted socket.
    QTcpSocket *socket = responder.socket();
    // An answer larger than one segment ends in a short one, which Nagle's rule
    // holds back until the client acknowledges the first, and clients delay that.
    // Set once for each connection: every call is a system call.
    static constexpr char lowDelaySet[] = "hortanaLowDelay";
    if (!socket->property(lowDelaySet).toBool()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setProperty(lowDelaySet, true);
    }
    // The worker posts its answer to the server, which outlives every worker;
    // whether the socket is still there is asked on this thread.
    auto pending = std::make_shared<QHttpServerResponder>(std::move(responder));
    m_workers->post([this, socket = QPointer<QTcpSocket>(socket), pending = std::move(pending),
                     copy = std::move(copy), handler = std::move(handler)]() mutable {
        HttpReply reply = guardedReply(handler, copy);
        if (reply.restOfBody) {
            ChunkedAnswer answer(this, std::move(socket), std::move(pending));
            sendWhileMade(reply, copy, answer);
            return;
        }
        compressForClient(reply, copy);
        QMetaObject::invokeMethod(
            this,
            [socket = std::move(socket), pending = std::move(pending), reply = std::move(reply)] {
                if (!socket || socket->state() != QAbstractSocket::ConnectedState)
                    return;
                reply.toResponse().write(std::move(*pending));
                // Sent now, not from the event loop's next turn, which would
                // first poll the socket for room to write.
                socket->flush();
            },
            Qt::QueuedConnection);
    });
}

void CloudServer::addRoutes()
{
    const auto tableMethods = Method::Get | Method::Head | Method::Post | Method::Patch | Method::Delete;
    m_http->route(u"/rest/v1/rpc/<arg>"_qs, Method::Get | Method::Head | Method::Post,
                  [this](const QString &name, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                      onWorker(request, std::move(responder), [this, name](const HttpRequest &r) { return m_rest->handleRpc(r, name); });
                  });
    m_http->route(u"/rest/v1/<arg>"_qs, tableMethods, [this](const QString &table, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        onWorker(request, std::move(responder), [this, table](const HttpRequest &r) { return m_rest->handleTable(r, table); });
    });
    m_http->route(u"/auth/v1/<arg>"_qs, Method::Get | Method::Post | Method::Put,
                  [this](const QString &endpoint, const QHttpServerRequest &request,
                             QHttpServerResponder &&responder) {
                      onWorker(request, std::move(responder),
                                      [this, endpoint](const HttpRequest &r) { return m_auth->handle(r, endpoint); });
                  });
    // Object paths span several segments: a QUrl argument matches the rest of the path.
    m_http->route(u"/storage/v1/<arg>"_qs, Method::Get | Method::Head | Method::Post | Method::Put | Method::Delete,
                  [this](const QUrl &, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                      onWorker(request, std::move(responder), [this](const HttpRequest &r) {
                          return m_storage->handle(r, r.path.mid(qsizetype(sizeof("/storage/v1/")) - 1));
                      });
                  });
    m_http->route(u"/functions/v1/<arg>"_qs, Method::Post | Method::Get,
                  [this](const QString &name, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                      onWorker(request, std::move(responder), [this, name](const HttpRequest &r) { return m_functions->handle(r, name); });
                  });
    // The WebSocket upgrade happens only on a routed path whose handler
    // keeps the responder silent; the socket then arrives below.
    m_http->route(u"/realtime/v1/websocket"_qs, [](const QHttpServerRequest &, QHttpServerResponder &&) {});
    connect(m_http.get(), &QHttpServer::newWebSocketConnection, this, [this] {
        while (m_http->hasPendingWebSocketConnections())
            m_realtime->accept(m_http->nextPendingWebSocketConnection());
    });
}

} // namespace hortana::cloud
