// The local cloud server under load: 200 signed-in clients on loopback for 60 s,
// mixing catalogue reads, garden and garden-plant writes and note writes, with
// one request in twenty cut off half-sent, while 50 of them also follow their
// garden's plants over realtime. It prints requests per second, p50 and p99
// latency per kind beside the same read over libpq in the same run, errors by
// kind, and then checks that every acknowledged write is stored exactly once
// and that every subscriber received every plant of its garden.
//
//   cloud_load_bench [DEV_CLOUD_DATA_DIR] [SECONDS]   (default: the test fixture's folder, 60)
#include "auth/jwt.h"
#include "bench_wait.h"
#include "core/cloud_server.h"
#include "db/pg_connection.h"
#include "db/request_transaction.h"
#include "dev_cloud_database.h"
#include "raw_http.h"
#include "rest/query_syntax.h"
#include "rest/sql_builder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>
#include <vector>

using namespace hortana::cloud;
using Json = nlohmann::json;

namespace {

constexpr int clientCount = 200;
constexpr int subscriberCount = 50;
constexpr int dropOneIn = 20;
constexpr const char *catalogueQuery = "select=id,name_latin,name_common&order=id&limit=50";

enum Kind { CatalogueRead, GardenWrite, PlantWrite, NoteWrite, KindCount };
constexpr const char *kindNames[KindCount] = {"catalogue read", "garden write", "garden-plant write", "note write"};
constexpr const char *kindTables[KindCount] = {"plants", "load_gardens", "load_garden_plants", "load_notes"};

struct Client
{
    QString userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QByteArray token;
    qint64 gardenId = 0;
};

// What the clients saw, merged once they are done.
struct Tally
{
    std::vector<qint64> nanos[KindCount];
    QSet<QString> acknowledged[KindCount];
    std::map<std::string, int> errors;
    int dropped = 0;
};

double percentile(std::vector<qint64> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return double(values[std::min(values.size() - 1, size_t(p * double(values.size())))]) / 1e6;
}

QByteArray requestOf(const Client &client, Kind kind, const QString &key, const QByteArray &anonKey)
{
    QByteArray head;
    QByteArray body;
    if (kind == CatalogueRead) {
        head = QByteArray("GET /rest/v1/plants?") + catalogueQuery + " HTTP/1.1\r\n";
    } else {
        Json row = {{"request_key", key.toStdString()}, {"owner_id", client.userId.toStdString()}};
        if (kind == GardenWrite)
            row["name"] = "garden " + key.left(8).toStdString();
        else if (kind == PlantWrite)
            row.update({{"garden_id", client.gardenId}, {"name", "plant"}});
        else
            row.update({{"garden_id", client.gardenId}, {"text", "note " + key.left(8).toStdString()}});
        body = QByteArray::fromStdString(row.dump());
        head = QByteArray("POST /rest/v1/") + kindTables[kind] + " HTTP/1.1\r\nContent-Type: application/json\r\n"
               "Prefer: return=minimal\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    return head + "Host: 127.0.0.1\r\napikey: " + anonKey + "\r\nAuthorization: Bearer " + client.token +
           "\r\nConnection: keep-alive\r\n\r\n" + body;
}

// One client's loop until the deadline, on its own thread with blocking sockets.
void runClient(const Client &client, quint16 port, const QByteArray &anonKey, std::chrono::steady_clock::time_point end,
               unsigned seed, Tally &tally)
{
    std::mt19937 random(seed);
    QTcpSocket socket;
    QByteArray buffer;
    const auto connect = [&] {
        socket.abort();
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    };
    bool connected = connect();
    while (std::chrono::steady_clock::now() < end) {
        if (!connected) {
            ++tally.errors["connect failed"];
            connected = connect();
            continue;
        }
        const int roll = int(random() % 100);
        const Kind kind = roll < 50 ? CatalogueRead : roll < 65 ? GardenWrite : roll < 85 ? PlantWrite : NoteWrite;
        const QString key = QUuid::createUuid().toString(QUuid::Id128);
        const QByteArray request = requestOf(client, kind, key, anonKey);
        if (random() % dropOneIn == 0) {
            // Cut off half-way: the write may or may not land, but never twice.
            socket.write(request.left(request.size() / 2 + 1));
            socket.waitForBytesWritten(1000);
            ++tally.dropped;
            connected = connect();
            continue;
        }
        QElapsedTimer timer;
        timer.start();
        const int status = hortana::bench::roundTrip(socket, request, buffer, 30000);
        const qint64 nanos = timer.nsecsElapsed();
        if (status == 200 || status == 201) {
            tally.nanos[kind].push_back(nanos);
            if (kind != CatalogueRead)
                tally.acknowledged[kind].insert(key);
        } else {
            ++tally.errors[status == 0 ? "no answer within 30 s" : "status " + std::to_string(status)];
            connected = connect();
        }
    }
}

// The realtime side: one socket per subscriber, all on one thread with its
// own event loop, each recording the plant ids announced for its garden.
class Subscribers : public QObject
{
public:
    void open(const std::vector<Client> &clients, quint16 port, const QByteArray &anonKey)
    {
        for (int i = 0; i < subscriberCount; ++i) {
            auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            const Client client = clients[size_t(i)];
            QObject::connect(socket, &QWebSocket::connected, socket, [socket, client] {
                const Json change = {{"event", "INSERT"}, {"schema", "public"}, {"table", "load_garden_plants"},
                                     {"filter", "garden_id=eq." + std::to_string(client.gardenId)}};
                socket->sendTextMessage(QString::fromStdString(
                    Json{{"topic", "realtime:load-" + std::to_string(client.gardenId)}, {"event", "phx_join"},
                         {"payload", {{"config", {{"postgres_changes", Json::array({change})}}},
                                      {"access_token", client.token.toStdString()}}},
                         {"ref", "1"}, {"join_ref", "1"}}.dump()));
            });
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this, i](const QString &text) {
                const Json frame = Json::parse(text.toStdString(), nullptr, false);
                if (!frame.is_object())
                    return;
                QMutexLocker lock(&m_mutex);
                if (frame.value("event", "") == "phx_reply" && frame.value("ref", "") == "1")
                    m_joined += frame["payload"].value("status", "") == "ok";
                else if (frame.value("event", "") == "postgres_changes")
                    m_received[i].insert(frame["payload"]["data"]["record"].value("id", qint64(0)));
            });
            socket->open(QUrl(u"ws://127.0.0.1:%1/realtime/v1/websocket?apikey=%2&vsn=1.0.0"_qs.arg(port).arg(
                QString::fromLatin1(anonKey))));
        }
    }

    int joined() const
    {
        QMutexLocker lock(&m_mutex);
        return m_joined;
    }
    QSet<qint64> received(int subscriber) const
    {
        QMutexLocker lock(&m_mutex);
        return m_received.value(subscriber);
    }

private:
    mutable QMutex m_mutex;
    int m_joined = 0;
    QHash<int, QSet<qint64>> m_received;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<QString> conninfo = hortana::bench::devCloudConninfo(argc, argv, "cloud_load_bench");
    if (!conninfo)
        return 2;
    const int seconds = argc > 2 ? std::clamp(QByteArray(argv[2]).toInt(), 5, 600) : 60;

    ServerConfig config;
    config.conninfo = *conninfo;
    config.jwtSecret = QByteArray(48, 'l');
    std::unique_ptr<PgConnection> direct;
    std::vector<Client> clients(clientCount);
    try {
        direct = std::make_unique<PgConnection>(*conninfo);
        direct->execScript(
            u"DROP TABLE IF EXISTS public.load_notes, public.load_garden_plants, public.load_gardens;"
            // No unique key on request_key: a write stored twice must show as two rows.
            "CREATE TABLE public.load_gardens (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
            "  owner_id uuid NOT NULL, name text NOT NULL, request_key text);"
            "CREATE TABLE public.load_garden_plants (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
            "  garden_id bigint NOT NULL REFERENCES public.load_gardens, owner_id uuid NOT NULL, name text NOT NULL,"
            "  request_key text NOT NULL);"
            "CREATE TABLE public.load_notes (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
            "  garden_id bigint NOT NULL REFERENCES public.load_gardens, owner_id uuid NOT NULL, text text NOT NULL,"
            "  request_key text NOT NULL);"
            "ALTER TABLE public.load_gardens ENABLE ROW LEVEL SECURITY;"
            "ALTER TABLE public.load_garden_plants ENABLE ROW LEVEL SECURITY;"
            "ALTER TABLE public.load_notes ENABLE ROW LEVEL SECURITY;"
            "CREATE POLICY own ON public.load_gardens TO authenticated"
            "  USING (owner_id = auth.uid()) WITH CHECK (owner_id = auth.uid());"
            "CREATE POLICY own ON public.load_garden_plants TO authenticated USING (owner_id = auth.uid())"
            "  WITH CHECK (owner_id = auth.uid() AND EXISTS (SELECT 1 FROM public.load_gardens g"
            "    WHERE g.id = garden_id AND g.owner_id = auth.uid()));"
            "CREATE POLICY own ON public.load_notes TO authenticated USING (owner_id = auth.uid())"
            "  WITH CHECK (owner_id = auth.uid() AND EXISTS (SELECT 1 FROM public.load_gardens g"
            "    WHERE g.id = garden_id AND g.owner_id = auth.uid()));"
            "GRANT SELECT, INSERT ON public.load_gardens, public.load_garden_plants, public.load_notes"
            "  TO authenticated;"
            "SELECT realtime.watch_table('public.load_garden_plants');"_qs);
        for (Client &client : clients) {
            client.token = Jwt::sign({{"role", "authenticated"}, {"sub", client.userId.toStdString()},
                                      {"exp", 4102444800}}, config.jwtSecret);
            const PgResult garden = direct->exec(
                u"INSERT INTO public.load_gardens (owner_id, name) VALUES ($1, 'home') RETURNING id"_qs,
                {client.userId});
            client.gardenId = garden.value(0, 0).toLongLong();
        }
    } catch (const PgError &e) {
        std::fprintf(stderr, "cloud_load_bench: %s\n", qPrintable(e.message()));
        return 1;
    }

    CloudServer server(config);
    QString error;
    const quint16 port = server.start(&error);
    if (port == 0) {
        std::fprintf(stderr, "cloud_load_bench: %s\n", qPrintable(error));
        return 1;
    }
    const QByteArray anonKey = Jwt::sign({{"role", "anon"}, {"exp", 4102444800}}, config.jwtSecret);

    QThread realtimeThread;
    realtimeThread.start();
    Subscribers subscribers;
    subscribers.moveToThread(&realtimeThread);
    QMetaObject::invokeMethod(&subscribers, [&] { subscribers.open(clients, port, anonKey); });
    if (!hortana::bench::waitUntil([&] { return subscribers.joined() == subscriberCount; }, 20000)) {
        std::fprintf(stderr, "cloud_load_bench: only %d of %d subscribers joined\n", subscribers.joined(),
                     subscriberCount);
        return 1;
    }

    // The catalogue read as the server runs it, timed over libpq on a connection
    // of its own beside the load, in the transaction of the caller's role.
    const auto schema = SchemaSnapshot::load(*direct);
    const SqlStatement read = SqlBuilder(*schema).read(
        u"plants"_qs, QuerySyntax::parse(QuerySyntax::splitQueryString(catalogueQuery)));
    std::vector<qint64> libpqNanos;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::thread beside([&] {
        PgConnection connection(*conninfo);
        const Json claims = {{"role", "anon"}};
        while (std::chrono::steady_clock::now() < end) {
            QElapsedTimer timer;
            timer.start();
            RequestTransaction transaction(connection, u"anon"_qs, claims, true, PgStatement{read.sql, read.params},
                                           true);
            libpqNanos.push_back(timer.nsecsElapsed());
            QThread::msleep(5);
        }
    });

    std::vector<Tally> tallies(clientCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < clientCount; ++i)
        threads.emplace_back(runClient, std::cref(clients[size_t(i)]), port, anonKey, end, unsigned(i + 1),
                             std::ref(tallies[size_t(i)]));
    QElapsedTimer wall;
    wall.start();
    std::atomic<int> running = clientCount;
    std::thread joiner([&] {
        for (auto &thread : threads) {
            thread.join();
            --running;
        }
    });
    // The server's own thread answers while the clients run.
    hortana::bench::waitUntil([&] { return running == 0; }, (seconds + 60) * 1000);
    joiner.join();
    beside.join();
    const double elapsed = double(wall.elapsed()) / 1000.0;

    Tally total;
    for (const Tally &tally : tallies) {
        for (int kind = 0; kind < KindCount; ++kind) {
            total.nanos[kind].insert(total.nanos[kind].end(), tally.nanos[kind].begin(), tally.nanos[kind].end());
            total.acknowledged[kind].unite(tally.acknowledged[kind]);
        }
        for (const auto &[what, count] : tally.errors)
            total.errors[what] += count;
        total.dropped += tally.dropped;
    }
    size_t answered = 0;
    for (const auto &nanos : total.nanos)
        answered += nanos.size();
    std::printf("cloud_load_bench: %d clients, %d of them subscribed, %.0f s\n", clientCount, subscriberCount, elapsed);
    std::printf("  %.0f answered requests/s, %d cut off on purpose\n", double(answered) / elapsed, total.dropped);
    for (int kind = 0; kind < KindCount; ++kind)
        std::printf("  %-20s %7zu answered, p50 %7.2f ms, p99 %7.2f ms\n", kindNames[kind], total.nanos[kind].size(),
                    percentile(total.nanos[kind], 0.5), percentile(total.nanos[kind], 0.99));
    std::printf("  %-20s %7zu run,      p50 %7.2f ms, p99 %7.2f ms (libpq as the role, same time)\n",
                "catalogue read", libpqNanos.size(), percentile(libpqNanos, 0.5), percentile(libpqNanos, 0.99));
    if (total.errors.empty())
        std::printf("  errors: none\n");
    for (const auto &[what, count] : total.errors)
        std::printf("  errors: %d %s\n", count, what.c_str());

    // Acknowledged writes stored exactly once; no write stored twice.
    int lost = 0;
    int doubled = 0;
    for (int kind = GardenWrite; kind < KindCount; ++kind) {
        const PgResult counts = direct->exec(
            u"SELECT request_key, count(*) FROM public.%1 WHERE request_key IS NOT NULL GROUP BY 1"_qs.arg(
                QString::fromLatin1(kindTables[kind])));
        QHash<QString, int> stored;
        for (int row = 0; row < counts.rows(); ++row)
            stored.insert(counts.value(row, 0), counts.value(row, 1).toInt());
        for (const QString &key : total.acknowledged[kind])
            lost += stored.value(key) == 0;
        for (const int count : stored)
            doubled += count > 1;
    }

    // Every plant stored in a subscriber's garden reached that subscriber; the
    // changes still queued when the load ends get a minute to arrive.
    std::vector<QSet<qint64>> stored(subscriberCount);
    for (int i = 0; i < subscriberCount; ++i) {
        const PgResult rows = direct->exec(u"SELECT id FROM public.load_garden_plants WHERE garden_id = $1"_qs,
                                           {QString::number(clients[size_t(i)].gardenId)});
        for (int row = 0; row < rows.rows(); ++row)
            stored[size_t(i)].insert(rows.value(row, 0).toLongLong());
    }
    const auto lacking = [&] {
        int count = 0;
        for (int i = 0; i < subscriberCount; ++i)
            count += int((stored[size_t(i)] - subscribers.received(i)).size());
        return count;
    };
    QElapsedTimer drain;
    drain.start();
    const int lackingAtEnd = lacking();
    hortana::bench::waitUntil([&] { return lacking() == 0; }, 60000);
    const int missed = lacking();
    std::printf("  realtime: %d of the changes still on their way when the load ended, all there %.1f s later\n",
                lackingAtEnd, missed == 0 ? double(drain.elapsed()) / 1000.0 : -1.0);
    QMetaObject::invokeMethod(&subscribers, [&] {
        qDeleteAll(subscribers.findChildren<QWebSocket *>());
        subscribers.moveToThread(app.thread());
    }, Qt::BlockingQueuedConnection);
    realtimeThread.quit();
    realtimeThread.wait();

    // The probe blocks, so it runs beside this thread, which serves.
    std::atomic<bool> serving = false;
    std::atomic<bool> probed = false;
    std::thread probe([&] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QByteArray buffer;
        serving = socket.waitForConnected(5000) &&
                  hortana::bench::roundTrip(socket, requestOf(clients[0], CatalogueRead, {}, anonKey), buffer) == 200;
        probed = true;
    });
    hortana::bench::waitUntil([&] { return probed.load(); }, 20000);
    probe.join();
    std::printf("  acknowledged writes lost: %d, stored twice: %d, realtime changes missed: %d, server serving: %s\n",
                lost, doubled, missed, serving.load() ? "yes" : "NO");
    direct->execScript(u"DROP TABLE public.load_notes, public.load_garden_plants, public.load_gardens"_qs);
    return lost == 0 && doubled == 0 && missed == 0 && serving ? 0 : 1;
}
