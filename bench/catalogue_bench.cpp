// The plant catalogue at 2,000, 10,000 and 30,000 plants (long texts, image
// lists) in a running dev cloud:
//  (a) download and import: the localized call (transfer and JSON parsing
//      apart), mapping to plants, the local replacement transaction, and a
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
#include "db/pg_connection.h"
#include "dev_cloud_database.h"

#include "app/lifecycle/heap_tuning.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/plant/plant_filter_builder.h"
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace hortana;
using Json = nlohmann::ordered_json;
using bench::await;

namespace {

constexpr qint64 firstSyntheticId = 5'000'000;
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

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Spread
{
    double median = 0;
    double p95 = 0;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[std::min(values.size() - 1, values.size() * 95 / 100)]};
}

// The longest gap between two turns of the UI thread's event loop while it runs.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, msSince(m_since));
            m_since.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_since.start();
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return std::max(m_longest, msSince(m_since));
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longest = 0;
};

// Synthetic plants copied from the first seed plant, with long texts and image lists.
void fillCloudCatalogue(cloud::PgConnection &pg, int count)
{
    pg.exec(u"DELETE FROM public.plants WHERE id >= %1"_qs.arg(firstSyntheticId));
    const QString insert = (u"INSERT INTO public.plants SELECT r.* FROM (SELECT * FROM public.plants WHERE id < %1 ORDER BY id LIMIT 1) p,"
            u" generate_series(1, %2) i, LATERAL jsonb_populate_record(NULL::public.plants, to_jsonb(p) || jsonb_build_object("
            u"'id', %1 + i, 'name_latin', p.name_latin || ' bench ' || i, 'name_common', 'Bench plant ' || i,"
            u"'edible_text', repeat('Fruits eaten raw or cooked; leaves in salads. ', 12),"
            u"'medicine_text', repeat('A tea of the leaves is used against colds. ', 10),"
            u"'other_text', repeat('Hedge plant, windbreak and bee pasture. ', 8),"
            u"'height', 1 + i % 20, 'image_card', 'card.jpg,card2.jpg', 'image_leaf', 'leaf' || (i % 40) || '.jpg',"
            u"'image_fruit', 'fruit.jpg')) r"_qs.arg(firstSyntheticId)
                .arg(count));
    pg.exec(insert);
}

struct Search
{
    const char *name;
    domain::SearchFilterPlants filter;
};

std::vector<Search> searches()
{
    std::vector<Search> all;
    all.push_back({"default filter", domain::SearchFilterPlants{}});
    domain::SearchFilterPlants byName;
    byName.plantname = u"plant 12"_qs;
    all.push_back({"name substring", byName});
    domain::SearchFilterPlants many;
    many.heightRange = domain::HeightRange{1.0, 12.0};
    many.pHRange = domain::RangeObject{5.0, 8.0};
    many.waterRange = domain::RangeObject{2.0, 8.0};
    many.frostResistanceRange = domain::RangeObject{3.0, 9.0};
    many.blossom_months = {4, 5, 6};
    many.fruitTimeList = {8, 9, 10};
    many.edibleRatingRange = domain::UsageRatingRange{1.0, 9.0};
    all.push_back({"many conditions", many});
    domain::SearchFilterPlants none;
    none.plantname = u"qqxz no such plant"_qs;
    all.push_back({"empty result", none});
    return all;
}

// The search's statement through sqlite3 alone: every column of every row read, nothing mapped.
double bareSql(sqlite3 *db, const QString &table, const infrastructure::db::SelectQuery &query, int *rows)
{
    QString sql = u"SELECT * FROM "_qs + table;
    if (!query.where.isEmpty())
        sql += u" WHERE "_qs + query.where;
    if (!query.orderBy.isEmpty())
        sql += u" ORDER BY "_qs + query.orderBy;
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    int index = 1;
    for (const auto &arg : query.args) {
        std::visit(
            [&](const auto &value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, qint64>)
                    sqlite3_bind_int64(statement, index, value);
                else if constexpr (std::is_same_v<V, double>)
                    sqlite3_bind_double(statement, index, value);
                else if constexpr (std::is_same_v<V, QString>) {
                    const QByteArray utf8 = value.toUtf8();
                    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                } else
                    sqlite3_bind_null(statement, index);
            },
            arg);
        ++index;
    }
    *rows = 0;
    const int columns = sqlite3_column_count(statement);
    qint64 bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            bytes += sqlite3_column_bytes(statement, c);
        ++*rows;
    }
    sqlite3_finalize(statement);
    (void)bytes;
    return msSince(timer);
}

} // namespace

int main(int argc, char *argv[])
{
    // The heap as the app sets it up.
    app::tuneHeapForLargeBatches();
    QCoreApplication app(argc, argv);
    const QString data = bench::devCloudDataDir(argc, argv);
    const std::optional<QString> conninfo = bench::devCloudConninfo(argc, argv, "catalogue_bench");
    if (!conninfo)
        return 2;
    const auto env = [&data](const char *key) { return bench::devCloudEnvValue(data, QString::fromLatin1(key)); };

    std::unique_ptr<cloud::PgConnection> pg;
    try {
        pg = std::make_unique<cloud::PgConnection>(*conninfo);
    } catch (const cloud::PgError &e) {
        std::fprintf(stderr, "catalogue_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    // The local server builds the whole localized answer before its first
    // byte: at 30,000 plants that is longer than the app's idle timeout.
    const int idleTimeoutMs = 180'000;
    infrastructure::SupabaseCloudService cloud(infrastructure::CloudConfig{QUrl(env("HORTANA_CLOUD_URL")),
                                                                           env("HORTANA_CLOUD_ANON_KEY"), idleTimeoutMs},
                                               std::make_unique<infrastructure::MemorySessionStore>());
    int status = 0;
    try {
        await(bench::unit(cloud.initialize()));
        (void)await(cloud.auth().signInWithPassword(env("HORTANA_DEMO_EMAIL"), env("HORTANA_DEMO_PASSWORD")));
        std::printf("catalogue_bench (times in ms)\n");
        for (const int size : catalogueSizes()) {
            fillCloudCatalogue(*pg, size);
            QTemporaryDir folder;
            infrastructure::db::LocalDriftDatabase database(infrastructure::db::openConnection(folder.path()));
            infrastructure::PlantRepositoryLocalImpl local(database);
            infrastructure::PlantRepositorySupabaseImpl remote(cloud, [] { return u"de"_qs; });
            std::optional<QString> marker;
            infrastructure::PlantMultisourceRepositoryImpl repository(
                local, remote, [] { return true; },
                {[&marker] { return marker; }, [&marker](QString code) { marker = std::move(code); }});

            // (a) the steps one by one, then a whole refresh.
            Json params = Json::object();
            params["lang_code"] = "de";
            QElapsedTimer timer;
            timer.start();
            Json rows = await(cloud.rpc(u"get_plants_localized"_qs, params));
            const double rpcMs = msSince(timer);
            const size_t downloaded = rows.size();
            // Parsing and mapping are measured beside the UI thread, as the app
            // runs them: hundreds of megabytes allocated and freed there would
            // leave its heap to be tidied up by the refresh's first allocation.
            struct Steps
            {
                double parseMs = 0;
                double mapMs = 0;
                size_t bodyBytes = 0;
                QList<domain::Plant> plants;
            };
            Steps steps = QtConcurrent::run([rows = std::move(rows)]() mutable {
                              Steps measured;
                              const std::string body = rows.dump();
                              measured.bodyBytes = body.size();
                              QElapsedTimer step;
                              step.start();
                              (void)Json::parse(body);
                              measured.parseMs = msSince(step);
                              step.restart();
                              measured.plants = infrastructure::PlantRepositorySupabaseImpl::plantsFromRows(rows);
                              measured.mapMs = msSince(step);
                              rows = Json();
                              return measured;
                          }).result();
            const double parseMs = steps.parseMs;
            const double mapMs = steps.mapMs;
            timer.restart();
            (void)await(local.cleanInsertAll(std::move(steps.plants), QDateTime::currentDateTimeUtc()));
            const double dbMs = msSince(timer);

            StallMeter stall;
            stall.start();
            timer.restart();
            const domain::UnitResult refreshed = await(repository.updateLocalFromRemote());
            const double refreshMs = msSince(timer);
            const double longestStall = stall.stop();
            if (!refreshed.has_value())
                throw std::runtime_error("the refresh failed");

            std::printf("\n%d plants in the cloud (%zu downloaded, %.1f MB of JSON)\n", size, downloaded,
                        double(steps.bodyBytes) / 1e6);
            std::printf("  download  transfer %8.1f  parsing %8.1f  mapping %8.1f  transaction %8.1f\n",
                        rpcMs - parseMs, parseMs, mapMs, dbMs);
            std::printf("  refresh   whole    %8.1f  longest UI stall %8.1f (goal 50)\n", refreshMs, longestStall);

            // (b) searches through the repository against bare SQL.
            sqlite3 *bare = nullptr;
            sqlite3_open_v2(QDir(folder.path()).filePath(infrastructure::db::databaseFileName).toUtf8().constData(),
                            &bare, SQLITE_OPEN_READONLY, nullptr);
            const QString table = database.plants().actualTableName();
            for (const Search &search : searches()) {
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
                    viaSql.push_back(bareSql(bare, table, infrastructure::PlantFilterBuilder::build(search.filter),
                                             &bareRows));
                }
                const Spread app = spreadOf(viaApp);
                const Spread sql = spreadOf(viaSql);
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
    try {
        pg->exec(u"DELETE FROM public.plants WHERE id >= %1"_qs.arg(firstSyntheticId));
    } catch (const cloud::PgError &e) {
        std::fprintf(stderr, "catalogue_bench: the synthetic plants stay: %s\n", qPrintable(e.message()));
    }
    return status;
}
