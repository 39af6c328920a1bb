// Realtime change delivery through the local cloud server: the time from a
// committed row change to its arrival on a subscribed WebSocket client
// (median and 95th percentile over 1,000 changes, one at a time), the same
// over 200 changes for the app's own client and for the official JavaScript
// client in both protocol versions, and the rate of changes the server fans
// out to 50 subscribers.
//
//   realtime_bench [DEV_CLOUD_DATA_DIR]   (default: the test fixture's folder)
#include "auth/jwt.h"
#include "bench_await.h"
#include "bench_wait.h"
#include "core/cloud_server.h"
#include "db/pg_connection.h"
#include "dev_cloud_database.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace hortana::cloud;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

namespace {

// Each value written in a run doubles as an index into the table of arrival times. A run of 1000
// changes writes 0 to 999 and needs 1000 slots, so a subscriber's capacity has to match the number
// of changes written to it.
constexpr int latencyChanges = 1000;
constexpr int fanOutSubscribers = 50;
constexpr int fanOutChanges = 400;

// One subscriber: counts the changes it receives and when each arrived.
struct Subscriber
{
    // The signal handlers below capture `this`, so a subscriber has to stay at one address for as
    // long as its socket lives.
    QWebSocket socket;
    bool joined = false;
    // Goes up for each change frame, including one whose value has no slot in `arrivals`. The
    // fan-out run waits on this count alone.
    std::atomic<int> received{0};
    std::vector<Clock::time_point> arrivals;

    Subscriber(quint16 port, const QByteArray &key, int capacity)
        : arrivals(size_t(capacity))
    {
        // The join can go out only once the socket is open, so it is sent from the connected
        // handler and not straight after `open`.
        QObject::connect(&socket, &QWebSocket::connected, [this] {
            // `Json::array` spells out the list of one subscription, so that the nested braces are
            // not left for the JSON library to read as an object or a list.
            const Json config{{"postgres_changes", Json::array({Json{{"event", "*"}, {"schema", "public"},
                                                                     {"table", "bench_changes"}}})}};
            socket.sendTextMessage(QString::fromStdString(
                Json{{"topic", "realtime:bench"}, {"event", "phx_join"}, {"payload", {{"config", config}}},
                     {"ref", "1"}, {"join_ref", "1"}}.dump()));
        });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            const Json frame = Json::parse(text.toStdString());
            // The join was sent with ref "1", so only the reply with that ref decides `joined`.
            // Replies to other messages leave it alone.
            if (frame["event"] == "phx_reply" && frame["ref"] == "1")
                joined = frame["payload"]["status"] == "ok";
            if (frame["event"] != "postgres_changes")
                return;
            // A record without a value yields -1, which the range check below turns away. Such a
            // change is counted but gets no arrival time.
            const qint64 value = frame["payload"]["data"]["record"].value("value", qint64(-1));
            if (value >= 0 && value < qint64(arrivals.size()))
                arrivals[size_t(value)] = Clock::now();
            // Counted after the stamp is written, because the latency loop in `main` waits for the
            // count to rise and then reads the stamp.
            received.fetch_add(1);
        });
        // Version 1.0.0 of the protocol sends each frame as a JSON object, which the handler above
        // relies on when it looks up "event" and "payload" by name. The key needs no escaping in
        // the query, since a JWT holds only base64url characters and dots.
        socket.open(QUrl(u"ws://127.0.0.1:%1/realtime/v1/websocket?apikey=%2&vsn=1.0.0"_qs.arg(port).arg(
            QString::fromLatin1(key))));
    }
};

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Used for the app's own client and for each official client run. In the table below, slot i
// belongs to value i, and an empty slot means that the value has not arrived yet.
constexpr int clientChanges = 200;
using Arrivals = std::vector<std::optional<Clock::time_point>>;

// Writes the values 0..count-1 one at a time, each after the last arrived;
// the commit-to-arrival times, or nullopt when one never came.
std::optional<std::vector<double>> timeArrivals(QCoreApplication &app, const std::function<void(int)> &write,
                                                const Arrivals &arrivals)
{
    std::vector<double> latencies;
    for (int i = 0; i < int(arrivals.size()); ++i) {
        write(i);
        // Taken once the write has returned, so the time of the UPDATE itself is not part of the
        // latency.
        const auto committed = Clock::now();
        if (!hortana::bench::waitUntil([&] { return arrivals[size_t(i)].has_value(); }, 5000))
            return std::nullopt;
        // Clamped at zero, so an arrival stamped before `committed` cannot give a negative time.
        latencies.push_back(std::max(0.0, ms(*arrivals[size_t(i)] - committed)));
    }
    // `printLatencies` picks the median and the percentile by position, so the times must be
    // returned in ascending order.
    std::sort(latencies.begin(), latencies.end());
    return latencies;
}

void printLatencies(const char *who, const std::optional<std::vector<double>> &latencies, const QString &skipped = {})
{
    // Two outcomes end here: a client that was skipped, with its reason in `skipped`, and a run
    // that gave no times, for which `skipped` is empty.
    if (!latencies || latencies->empty()) {
        std::printf("  %-50s %s\n", who, skipped.isEmpty() ? "a change never arrived" : qPrintable(skipped));
        return;
    }
    // With 200 sorted times these are the entries at index 100 and index 190. The emptiness check
    // above keeps both lookups in range.
    std::printf("  %-50s median %.3f ms, 95th percentile %.3f ms\n", who, (*latencies)[latencies->size() / 2],
                (*latencies)[latencies->size() * 95 / 100]);
}

// The app's own client: a change stream of the table, as the sync follows one.
std::optional<std::vector<double>> appClientLatencies(QCoreApplication &app, quint16 port, const QByteArray &key,
                                                      const std::function<void(int)> &write)
{
    using namespace hortana::infrastructure;
    SupabaseCloudService cloud({QUrl(u"http://127.0.0.1:%1"_qs.arg(port)), QString::fromLatin1(key)},
                               std::make_unique<MemorySessionStore>());
    hortana::bench::await(hortana::bench::unit(cloud.initialize()));
    Arrivals arrivals(clientChanges);
    bool loaded = false;
    const auto stream = cloud.stream(u"bench_changes"_qs, {u"id"_qs}, std::nullopt);
    QObject::connect(stream.get(), &CloudChangeStream::rowsChanged, [&](const Json &rows) {
        // The first delivery, whatever it holds, marks the stream as loaded. No value is written
        // before that, so the initial load is not timed as part of change 0.
        loaded = true;
        const qint64 value = rows.size() == 1 ? rows[0].value("value", qint64(-1)) : -1;
        // The row still holds 999 from the single-subscriber run when this stream loads. That is
        // beyond the 200 slots, so the initial rows are not mistaken for a change. Only the first
        // arrival of a value is stamped; a repeated delivery does not move it.
        if (value >= 0 && value < qint64(arrivals.size()) && !arrivals[size_t(value)])
            arrivals[size_t(value)] = Clock::now();
    });
    if (!hortana::bench::waitUntil([&] { return loaded; }, 5000))
        return std::nullopt;
    return timeArrivals(app, write, arrivals);
}

// The official JavaScript client in a node process that prints each value it
// receives; the arrival is when its line reaches this process (a pipe adds a
// few microseconds).
std::optional<std::vector<double>> officialClientLatencies(QCoreApplication &app, quint16 port, const QByteArray &key,
                                                           const QString &vsn, const std::function<void(int)> &write,
                                                           QString *skipped)
{
    const QString node = QStandardPaths::findExecutable(u"node"_qs);
    if (node.isEmpty()) {
        *skipped = u"skipped: no node on the PATH"_qs;
        return std::nullopt;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HORTANA_COMPAT_DIR"_qs, QStringLiteral(HORTANA_COMPAT_DIR));
    process.setProcessEnvironment(environment);
    // The script's errors go straight to this program's error output, so its standard output
    // carries only the lines parsed below.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Arrivals arrivals(clientChanges);
    bool ready = false;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        // One signal can cover several lines, and a line may have come only in part. The loop
        // takes every complete line and leaves the rest in the buffer for the next signal.
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line == "ready") {
                ready = true;
                continue;
            }
            bool number = false;
            const int value = line.toInt(&number);
            // `toInt` returns 0 for text that is no number, so without the `number` flag a stray
            // line would be stamped as the arrival of change 0.
            if (number && value >= 0 && value < int(arrivals.size()) && !arrivals[size_t(value)])
                arrivals[size_t(value)] = Clock::now();
        }
    });
    process.start(node, {QStringLiteral(HORTANA_OFFICIAL_CLIENT_SCRIPT), u"http://127.0.0.1:%1"_qs.arg(port),
                         QString::fromLatin1(key), vsn, u"bench_changes"_qs});
    // The wait also ends when the process stops, so a script that fails at once does not cost the
    // full 15 seconds. The second test of `ready` tells that case from a successful subscription.
    if (!hortana::bench::waitUntil([&] { return ready || process.state() == QProcess::NotRunning; }, 15000) || !ready) {
        *skipped = u"skipped: the client did not subscribe (is scripts/setup done?)"_qs;
        process.kill();
        process.waitForFinished(2000);
        return std::nullopt;
    }
    auto latencies = timeArrivals(app, write, arrivals);
    // With its input closed, the process has three seconds to end by itself before it is killed.
    process.closeWriteChannel();
    if (!process.waitForFinished(3000))
        process.kill();
    return latencies;
}

// The official client's version as installed for the compatibility suite.
QString officialClientVersion()
{
    QFile file(QStringLiteral(HORTANA_COMPAT_DIR "/node_modules/@supabase/supabase-js/package.json"));
    if (!file.open(QIODevice::ReadOnly))
        return u"?"_qs;
    // The last argument turns parse exceptions off. Broken JSON then gives a discarded value,
    // which is no object, and the version is shown as "?".
    const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    return json.is_object() ? QString::fromStdString(json.value("version", std::string("?"))) : u"?"_qs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<QString> conninfo = hortana::bench::devCloudConninfo(argc, argv, "realtime_bench");
    // Exit code 2 means that there was no database to connect to; the failures after this point
    // return 1.
    if (!conninfo)
        return 2;
    ServerConfig config;
    config.conninfo = *conninfo;
    // The key for all clients is signed with this same secret further down, which is how the
    // server can verify it.
    config.jwtSecret = QByteArray(48, 'r');
    CloudServer server(config);
    QString error;
    const quint16 serverPort = server.start(&error);
    if (serverPort == 0) {
        std::fprintf(stderr, "realtime_bench: %s\n", qPrintable(error));
        return 1;
    }
    std::unique_ptr<PgConnection> writer;
    try {
        writer = std::make_unique<PgConnection>(config.conninfo);
        // The leading DROP clears a table left by an interrupted run. The row starts at -1, which
        // is no valid slot. With row level security on, the anon role needs both the policy, to
        // see rows, and the GRANT, to read the table at all. The table must exist before
        // `watch_table` is called on it.
        writer->execScript(u"DROP TABLE IF EXISTS public.bench_changes;"
                           "CREATE TABLE public.bench_changes (id bigint PRIMARY KEY, value bigint NOT NULL);"
                           "INSERT INTO public.bench_changes VALUES (1, -1);"
                           "ALTER TABLE public.bench_changes ENABLE ROW LEVEL SECURITY;"
                           "CREATE POLICY bench_read ON public.bench_changes FOR SELECT TO anon USING (true);"
                           "GRANT SELECT ON public.bench_changes TO anon;"
                           "SELECT realtime.watch_table('public.bench_changes');"_qs);
    } catch (const PgError &e) {
        std::fprintf(stderr, "realtime_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    const QByteArray key = Jwt::sign({{"role", "anon"}, {"exp", 4102444800}}, config.jwtSecret);
    // Every change updates the same single row, so the table keeps its size through all runs and
    // only `value` tells the changes apart.
    auto write = [&writer](int value) {
        writer->exec(u"UPDATE public.bench_changes SET value = $1 WHERE id = 1"_qs, {QString::number(value)});
    };

    // Latency: one change at a time, the next after the last arrived.
    std::vector<double> latencies;
    {
        // The enclosing block ends this subscriber's life before the other clients are timed, so
        // they do not share the server with it.
        Subscriber one(serverPort, key, latencyChanges);
        if (!hortana::bench::waitUntil([&] { return one.joined; }, 5000)) {
            std::fprintf(stderr, "realtime_bench: the subscriber could not join\n");
            return 1;
        }
        for (int i = 0; i < latencyChanges; ++i) {
            // Read before the write, so that a change arriving very quickly still shows as a rise
            // above `before`.
            const int before = one.received.load();
            write(i);
            const auto committed = Clock::now();
            if (!hortana::bench::waitUntil([&] { return one.received.load() > before; }, 5000)) {
                std::fprintf(stderr, "realtime_bench: change %d never arrived\n", i);
                return 1;
            }
            latencies.push_back(std::max(0.0, ms(one.arrivals[size_t(i)] - committed)));
        }
    }
    std::sort(latencies.begin(), latencies.end());

    // The app's own client and the official client, 200 changes each.
    const auto appClient = appClientLatencies(app, serverPort, key, write);
    QString skippedV1, skippedV2;
    const auto officialV1 = officialClientLatencies(app, serverPort, key, u"1.0.0"_qs, write, &skippedV1);
    const auto officialV2 = officialClientLatencies(app, serverPort, key, u"2.0.0"_qs, write, &skippedV2);

    // Fan-out: changes written as fast as one connection commits them, to 50 subscribers.
    std::vector<std::unique_ptr<Subscriber>> many;
    // Held by pointer, because a subscriber cannot be moved when the vector grows.
    for (int i = 0; i < fanOutSubscribers; ++i)
        many.push_back(std::make_unique<Subscriber>(serverPort, key, fanOutChanges));
    if (!hortana::bench::waitUntil([&] { return std::all_of(many.begin(), many.end(), [](const auto &s) { return s->joined; }); },
                   10000)) {
        std::fprintf(stderr, "realtime_bench: the subscribers could not join\n");
        return 1;
    }
    // The clock starts only after all 50 have joined, so connecting is not part of the fan-out
    // time.
    const auto start = Clock::now();
    // The writes have their own thread because the sockets' handlers run in the main thread's
    // event loop, and writing there would hold up the very deliveries being timed. Until the join,
    // `writer` belongs to this thread alone.
    std::thread writing([&] {
        for (int i = 0; i < fanOutChanges; ++i)
            write(i);
    });
    const bool all = hortana::bench::waitUntil([&] {
        return std::all_of(many.begin(), many.end(), [](const auto &s) { return s->received.load() >= fanOutChanges; });
    }, 120000);
    // Runs from the first write to the moment the slowest subscriber has its 400th change, or to
    // the end of the two-minute wait.
    const double elapsedMs = ms(Clock::now() - start);
    // The thread has to finish before the main thread uses the same connection to drop the table.
    writing.join();
    many.clear();
    // Dropped before the result is checked, so a fan-out that fell short leaves no table behind
    // either.
    writer->execScript(u"DROP TABLE public.bench_changes"_qs);
    if (!all) {
        std::fprintf(stderr, "realtime_bench: not every subscriber received every change\n");
        return 1;
    }

    std::printf("realtime_bench: commit-to-arrival latency over %d changes, one subscriber\n", latencyChanges);
    std::printf("  median %.3f ms, 95th percentile %.3f ms (goal: well within 1 s)\n",
                latencies[latencies.size() / 2], latencies[latencies.size() * 95 / 100]);
    std::printf("realtime_bench: commit-to-arrival latency over %d changes, one at a time, per client\n",
                clientChanges);
    printLatencies("app's own client (vsn 1.0.0)", appClient);
    // Filling in the version leaves %2 as the lowest open placeholder, so the later `arg` calls
    // put the protocol version there.
    const QString official = u"official client (supabase-js %1, vsn %2)"_qs.arg(officialClientVersion());
    printLatencies(qPrintable(official.arg(u"1.0.0"_qs)), officialV1, skippedV1);
    printLatencies(qPrintable(official.arg(u"2.0.0"_qs)), officialV2, skippedV2);
    std::printf("realtime_bench: fan-out of %d changes to %d subscribers in %.0f ms\n", fanOutChanges,
                fanOutSubscribers, elapsedMs);
    // A delivery is one change reaching one subscriber. If 400 changes took 2000 ms, this prints
    // 200 changes/s and 10000 deliveries/s.
    std::printf("  %.0f changes/s fanned out, %.0f deliveries/s\n", fanOutChanges * 1000.0 / elapsedMs,
                fanOutChanges * fanOutSubscribers * 1000.0 / elapsedMs);
    return 0;
}
