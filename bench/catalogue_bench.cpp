// The plant catalogue at 2,000, 10,000 and 30,000 plants (long texts, image
// lists) in a running dev cloud:
//  (a) download and import: the answer's bytes and time plain and in gzip
//      (raw over a socket) and the inflating, the localized call (read while it
//      arrives, as the app does it; its rows checked against the whole answer read
//      at its end, whose parsing on several threads and in one nlohmann pass is
//      measured beside it), mapping to plants, the local replacement transaction, and a
//      whole refresh with the longest stall of the UI thread meanwhile;
//  (b) the local filter search (median and 95th percentile) for the default
//      filter, a name substring, many conditions and an empty result, beside
//      the same SQL run with the bare sqlite3 API and no mapping.
// Goals: no UI stall over 50 ms during a refresh; a search at most 2x the
// bare SQL at 30,000 plants. The synthetic plants are removed at the end.
// The process sets up its heap as the app does.
//
//   catalogue_bench [DEV_CLOUD_DATA_DIR]   (default: the test fixture's folder)
//   CATALOGUE_BENCH_SIZES=10000 catalogue_bench   (only these sizes)
#include "bench_await.h"
#include "catalogue_fixture.h"
#include "db/pg_connection.h"
#include "dev_cloud_database.h"
#include "raw_http.h"

#include "app/lifecycle/heap_tuning.h"
#include "infrastructure/cloud/gzip_body.h"
#include "infrastructure/cloud/json_array_reading.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/plant/plant_filter_builder.h"
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"
#include "infrastructure/repositories/plant/plant_signed_url_helper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace hortana;
using Json = nlohmann::ordered_json;
using bench::await;
using bench::msSince;
using bench::spreadOf;

namespace {

constexpr int searchRounds = 25;

// CATALOGUE_BENCH_SIZES="30000" measures only those sizes.
QList<int> catalogueSizes()
{
    QList<int> sizes;
    for (const QString &piece : qEnvironmentVariable("CATALOGUE_BENCH_SIZES").split(u',', Qt::SkipEmptyParts))
        if (const int size = piece.trimmed().toInt(); size > 0)
            sizes.append(size);
    return sizes.isEmpty() ? QList<int>{2000, 10000, 30000} : sizes;
}

// One answer of the catalogue call as it came over the socket: the body and the time from
// sending the request to its last byte.
struct RawAnswer
{
    QByteArray body;
    double ms = 0;
};

// The catalogue procedure copied as one that may write: the server holds such
// an answer whole before its first byte, as it held every answer before it sent
// long lists of values while reading them.
constexpr auto heldCatalogue = "catalogue_bench_held";

void copyCatalogueAsHeld(cloud::PgConnection &pg)
{
    const QString definition =
        pg.exec(u"SELECT pg_get_functiondef('public.get_plants_localized(text)'::regprocedure)"_qs).value(0, 0);
    QString copy = definition;
    copy.replace(u"public.get_plants_localized("_qs, u"public.%1("_qs.arg(QLatin1String(heldCatalogue)));
    copy.replace(u" STABLE"_qs, u" VOLATILE"_qs);
    if (copy == definition || !copy.contains(QLatin1String(heldCatalogue)))
        throw std::runtime_error("the catalogue procedure could not be copied");
    pg.execScript(copy);
    pg.execScript(u"GRANT EXECUTE ON FUNCTION public.%1(text) TO authenticated"_qs.arg(QLatin1String(heldCatalogue)));
}

RawAnswer rawAnswer(const QUrl &cloudUrl, const QString &anonKey, const QString &token, const QByteArray &encoding,
                    const QByteArray &procedure = "get_plants_localized")
{
    QTcpSocket socket;
    socket.connectToHost(cloudUrl.host(), quint16(cloudUrl.port()));
    if (!socket.waitForConnected(10000))
        throw std::runtime_error("the dev cloud does not answer");
    const QByteArray body = R"({"lang_code":"de"})";
    const QByteArray request = "POST /rest/v1/rpc/" + procedure + " HTTP/1.1\r\nHost: " + cloudUrl.host().toUtf8()
        + "\r\napikey: " + anonKey.toUtf8() + "\r\nAuthorization: Bearer " + token.toUtf8()
        + "\r\nContent-Type: application/json\r\nAccept-Encoding: " + encoding
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    RawAnswer answer;
    QElapsedTimer timer;
    timer.start();
    QByteArray buffer;
    if (bench::roundTrip(socket, request, buffer, 180'000) != 200)
        throw std::runtime_error("the catalogue call failed: " + buffer.left(300).toStdString());
    answer.ms = msSince(timer);
    answer.body = buffer.mid(buffer.indexOf("\r\n\r\n") + 4);
    return answer;
}

} // namespace

int main(int argc, char *argv[])
{
    // The heap as the app sets it up.
    app::tuneHeapForLargeBatches();
    QCoreApplication app(argc, argv);
    std::optional<bench::CatalogueCloud> session = bench::CatalogueCloud::open(argc, argv, "catalogue_bench");
    if (!session)
        return 2;
    const QString data = bench::devCloudDataDir(argc, argv);
    const QUrl cloudUrl(bench::devCloudEnvValue(data, u"HORTANA_CLOUD_URL"_qs));
    const QString anonKey = bench::devCloudEnvValue(data, u"HORTANA_CLOUD_ANON_KEY"_qs);
    cloud::PgConnection &pg = *session->pg;
    infrastructure::SupabaseCloudService &cloud = *session->cloud;
    int status = 0;
    try {
        std::printf("catalogue_bench (times in ms)\n");
        for (const int size : catalogueSizes()) {
            bench::fillCloudCatalogue(pg, size);
            QTemporaryDir folder;
            infrastructure::db::LocalDriftDatabase database(infrastructure::db::openConnection(folder.path()));
            infrastructure::PlantRepositoryLocalImpl local(database);
            infrastructure::PlantRepositorySupabaseImpl remote(cloud, [] { return u"de"_qs; });

            // (a) the answer as it travels, plain (as it went before) and in gzip, and the
            // gzip body's inflating; then the app's steps one by one, then a whole refresh.
            copyCatalogueAsHeld(pg);
            const QString token = await(cloud.auth().accessToken());
            const RawAnswer plain = rawAnswer(cloudUrl, anonKey, token, "identity");
            const RawAnswer gzip = rawAnswer(cloudUrl, anonKey, token, "gzip");
            const RawAnswer heldPlain = rawAnswer(cloudUrl, anonKey, token, "identity", heldCatalogue);
            const RawAnswer heldGzip = rawAnswer(cloudUrl, anonKey, token, "gzip", heldCatalogue);
            pg.execScript(u"DROP FUNCTION public.%1(text)"_qs.arg(QLatin1String(heldCatalogue)));
            if (heldPlain.body != plain.body || infrastructure::inflatedGzip(heldGzip.body, qint64(1) << 32) != plain.body)
                throw std::runtime_error("the answer sent while read differs from the one held whole");
            QElapsedTimer timer;
            timer.start();
            const qsizetype inflatedBytes = infrastructure::inflatedGzip(gzip.body, qint64(1) << 32).size();
            const double inflateMs = msSince(timer);
            if (inflatedBytes != plain.body.size())
                throw std::runtime_error("the gzip answer inflates to another size than the plain one");
            Json params = Json::object();
            params["lang_code"] = "de";
            timer.restart();
            Json rows = await(cloud.rpc(u"get_plants_localized"_qs, params));
            const double rpcMs = msSince(timer);
            const size_t downloaded = rows.size();
            // On a copy of the rows, whose making and freeing are not the signing's.
            double signMs = 0;
            {
                Json signedRows = rows;
                timer.restart();
                QCoro::waitFor(infrastructure::signUrlMiddleWare(cloud, signedRows, infrastructure::plantImageColumns(),
                                                                 infrastructure::plantImagePath));
                signMs = msSince(timer);
            }
            // Parsing and mapping are measured beside the UI thread, as the app
            // runs them: hundreds of megabytes allocated and freed there would
            // leave its heap to be tidied up by the refresh's first allocation.
            struct Steps
            {
                double parseMs = 0;
                double piecesMs = 0;
                double mapMs = 0;
                size_t bodyBytes = 0;
                QList<domain::Plant> plants;
                bool sameRows = false;
            };
            Steps steps = QtConcurrent::run([rows = std::move(rows), &gzip]() mutable {
                              Steps measured;
                              const std::string body = rows.dump();
                              measured.bodyBytes = body.size();
                              QElapsedTimer step;
                              step.start();
                              (void)Json::parse(body);
                              measured.parseMs = msSince(step);
                              step.restart();
                              (void)infrastructure::JsonArrayReading::parse(
                                  body, std::clamp(QThread::idealThreadCount(), 1, 8));
                              measured.piecesMs = msSince(step);
                              step.restart();
                              measured.plants = infrastructure::PlantRepositorySupabaseImpl::plantsFromRows(rows);
                              measured.mapMs = msSince(step);
                              // The rows read while the answer arrived are those of the whole
                              // answer read at its end: values, key order, number forms, plants.
                              const Json whole = infrastructure::JsonArrayReading::parse(
                                  infrastructure::inflatedGzip(gzip.body, qint64(1) << 32),
                                  std::clamp(QThread::idealThreadCount(), 1, 8));
                              measured.sameRows = whole == rows && whole.dump() == body
                                                  && infrastructure::PlantRepositorySupabaseImpl::plantsFromRows(whole)
                                                         == measured.plants;
                              rows = Json();
                              return measured;
                          }).result();
            const double parseMs = steps.parseMs;
            const double mapMs = steps.mapMs;
            timer.restart();
            (void)await(local.cleanInsertAll(std::move(steps.plants), QDateTime::currentDateTimeUtc()));
            const double dbMs = msSince(timer);

            // A first start: the repository's own check finds the copy older than the cloud
            // and refreshes it; the refresh asked for here waits for that one.
            bench::StallMeter stall;
            stall.start();
            timer.restart();
            std::optional<QString> marker;
            infrastructure::PlantMultisourceRepositoryImpl repository(
                local, remote, [] { return true; },
                {[&marker] { return marker; }, [&marker](QString code) { marker = std::move(code); }});
            const domain::UnitResult refreshed = await(repository.updateLocalFromRemote());
            const double refreshMs = msSince(timer);
            const double longestStall = stall.stop();
            if (!refreshed.has_value())
                throw std::runtime_error("the refresh failed");

            std::printf("\n%d plants in the cloud (%zu downloaded, %.1f MB of JSON)\n", size, downloaded,
                        double(steps.bodyBytes) / 1e6);
            std::printf("  answer    plain    %8.1f  (%.1f MB)  | gzip %8.1f  (%.1f MB), inflating %.1f\n", plain.ms,
                        double(plain.body.size()) / 1e6, gzip.ms, double(gzip.body.size()) / 1e6, inflateMs);
            std::printf("  (held whole before sending, as before: plain %8.1f  | gzip %8.1f; gzip bytes %s)\n",
                        heldPlain.ms, heldGzip.ms, heldGzip.body == gzip.body ? "the same" : "differ");
            if (!steps.sameRows)
                throw std::runtime_error("the rows read while the answer arrived differ from the whole answer's");
            // The call reads its answer as the app does, while it arrives; the whole
            // answer's parsing after it arrived is measured beside it, element by element
            // on several threads and in one pass.
            std::printf("  download  call     %8.1f  (parsing whole %8.1f, one pass %8.1f)  mapping %8.1f  transaction %8.1f\n",
                        rpcMs, steps.piecesMs, parseMs, mapMs, dbMs);
            std::printf("  signing   image paths %8.1f\n", signMs);
            std::printf("  refresh   whole    %8.1f  longest UI stall %8.1f (goal 50)\n", refreshMs, longestStall);

            // (b) searches through the repository against bare SQL.
            sqlite3 *bare = nullptr;
            sqlite3_open_v2(QDir(folder.path()).filePath(infrastructure::db::databaseFileName).toUtf8().constData(),
                            &bare, SQLITE_OPEN_READONLY, nullptr);
            const QString table = database.plants().actualTableName();
            for (const bench::CatalogueSearch &search : bench::catalogueSearches()) {
                std::vector<double> viaApp;
                std::vector<double> viaSql;
                std::vector<double> rowsOnly;
                qsizetype found = 0;
                int bareRows = 0;
                for (int round = 0; round < searchRounds; ++round) {
                    timer.restart();
                    const auto result = await(local.getFiltered(search.filter));
                    viaApp.push_back(msSince(timer));
                    found = result ? result->size() : -1;
                    timer.restart();
                    (void)await(database.select(database.plants(), infrastructure::PlantFilterBuilder::build(search.filter)));
                    rowsOnly.push_back(msSince(timer));
                    viaSql.push_back(bench::bareSql(bare, table, infrastructure::PlantFilterBuilder::build(search.filter),
                                             &bareRows));
                }
                const bench::Spread app = spreadOf(viaApp);
                const bench::Spread sql = spreadOf(viaSql);
                std::printf("  search %-16s %6lld rows  median %7.2f  p95 %7.2f  | bare SQL median %7.2f  p95 %7.2f"
                            "  (%.2fx)  | rows without plants median %7.2f\n",
                            search.name, static_cast<long long>(found), app.median, app.p95, sql.median, sql.p95,
                            sql.median > 0 ? app.median / sql.median : 0.0, spreadOf(rowsOnly).median);
                if (found != bareRows)
                    std::printf("    (the bare SQL found %d rows)\n", bareRows);
            }
            sqlite3_close(bare);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "catalogue_bench: %s\n", error.what());
        status = 1;
    }
    return status;
}
