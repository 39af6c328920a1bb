// A 100-row filtered read through the local cloud server (HTTP, token check,
// transaction as the caller's role) beside the same SQL run directly with
// libpq: requests per second and median latency of each, one client.
//
//   cloud_bench [DEV_CLOUD_DATA_DIR]   (default: the test fixture's folder)
#include "auth/jwt.h"
#include "core/cloud_server.h"
#include "db/pg_connection.h"
#include "dev_cloud_database.h"
#include "rest/query_syntax.h"
#include "rest/sql_builder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace hortana::cloud;

namespace {

constexpr int warmup = 200;
constexpr int rounds = 3000;
const QByteArray query = "select=*&category=eq.herb&price=gte.0&order=id&limit=100";

struct Figures
{
    double perSecond = 0;
    double medianMs = 0;
};

Figures figuresOf(std::vector<qint64> nanos, qint64 totalNanos)
{
    std::sort(nanos.begin(), nanos.end());
    return Figures{double(nanos.size()) * 1e9 / double(totalNanos), double(nanos[nanos.size() / 2]) / 1e6};
}

// One request on a kept-alive connection; false when the answer is not a 200.
bool roundTrip(QTcpSocket &socket, const QByteArray &request)
{
    socket.write(request);
    QByteArray buffer;
    qsizetype headerEnd = -1;
    qint64 length = -1;
    while (true) {
        if (!socket.waitForReadyRead(10000))
            return false;
        buffer += socket.readAll();
        if (headerEnd < 0) {
            headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                continue;
            const QByteArray head = buffer.left(headerEnd).toLower();
            const qsizetype at = head.indexOf("content-length:");
            length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            if (!buffer.startsWith("HTTP/1.1 200"))
                return false;
        }
        if (buffer.size() >= headerEnd + 4 + length)
            return true;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<QString> conninfo = hortana::bench::devCloudConninfo(argc, argv, "cloud_bench");
    if (!conninfo)
        return 2;

    ServerConfig config;
    config.conninfo = *conninfo;
    config.jwtSecret = QByteArray(48, 'b');
    config.workerThreads = 2;
    std::unique_ptr<PgConnection> direct;
    try {
        direct = std::make_unique<PgConnection>(*conninfo);
        direct->execScript(u"DROP TABLE IF EXISTS public.bench_items;"
                           "CREATE TABLE public.bench_items (id bigint PRIMARY KEY, category text NOT NULL,"
                           "  name text NOT NULL, price numeric NOT NULL, note text);"
                           "INSERT INTO public.bench_items SELECT i, CASE WHEN i % 3 = 0 THEN 'herb' ELSE 'tree' END,"
                           "  'plant ' || i, i % 50, repeat('x', 40) FROM generate_series(1, 3000) i;"
                           "ALTER TABLE public.bench_items ENABLE ROW LEVEL SECURITY;"
                           "CREATE POLICY bench_read ON public.bench_items FOR SELECT TO anon USING (true);"
                           "GRANT SELECT ON public.bench_items TO anon;"
                           "ANALYZE public.bench_items;"_qs);
    } catch (const PgError &e) {
        std::fprintf(stderr, "cloud_bench: %s\n", qPrintable(e.message()));
        return 1;
    }

    CloudServer server(config);
    QString error;
    const quint16 serverPort = server.start(&error);
    if (serverPort == 0) {
        std::fprintf(stderr, "cloud_bench: %s\n", qPrintable(error));
        return 1;
    }
    const QByteArray key = Jwt::sign({{"role", "anon"}, {"exp", 4102444800}}, config.jwtSecret);
    const QByteArray request = "GET /rest/v1/bench_items?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key
                               + "\r\nConnection: keep-alive\r\n\r\n";

    // The statement the server runs, run here without HTTP, token or transaction.
    const auto schema = SchemaSnapshot::load(*direct);
    const SqlStatement statement =
        SqlBuilder(*schema).read(u"bench_items"_qs, QuerySyntax::parse(QuerySyntax::splitQueryString(query)));

    Figures viaServer;
    Figures viaLibpq;
    bool ok = true;
    std::thread client([&] {
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_qs, serverPort);
        ok = socket.waitForConnected(5000);
        std::vector<qint64> times;
        QElapsedTimer total;
        for (int i = 0; ok && i < warmup + rounds; ++i) {
            if (i == warmup)
                total.start();
            QElapsedTimer one;
            one.start();
            ok = roundTrip(socket, request);
            if (i >= warmup)
                times.push_back(one.nsecsElapsed());
        }
        if (ok)
            viaServer = figuresOf(times, total.nsecsElapsed());
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    client.join();
    if (!ok) {
        std::fprintf(stderr, "cloud_bench: a request through the server failed\n");
        return 1;
    }

    std::vector<qint64> times;
    QElapsedTimer total;
    qint64 rows = 0;
    for (int i = 0; i < warmup + rounds; ++i) {
        if (i == warmup)
            total.start();
        QElapsedTimer one;
        one.start();
        rows = direct->exec(statement.sql, statement.params).value(0, 1).toLongLong();
        if (i >= warmup)
            times.push_back(one.nsecsElapsed());
    }
    viaLibpq = figuresOf(times, total.nsecsElapsed());
    direct->execScript(u"DROP TABLE public.bench_items"_qs);

    std::printf("cloud_bench: filtered read of %lld rows, %d requests each\n", rows, rounds);
    std::printf("  through the server: %8.0f requests/s, median %.3f ms\n", viaServer.perSecond, viaServer.medianMs);
    std::printf("  direct libpq:       %8.0f requests/s, median %.3f ms\n", viaLibpq.perSecond, viaLibpq.medianMs);
    std::printf("  server / libpq median latency: %.2fx (goal: within 3x)\n", viaServer.medianMs / viaLibpq.medianMs);
    return 0;
}
