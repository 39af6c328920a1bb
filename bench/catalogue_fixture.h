// What the catalogue benchmarks share: synthetic plants copied from the first seed plant
// of a running dev cloud, the four searches they time, the same search through sqlite3
// alone, the spread of a set of times and the longest stall of the UI thread.
#pragma once

#include "bench_await.h"
#include "db/pg_connection.h"
#include "dev_cloud_database.h"

#include "domain/search/search_filter_plants.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/db/db_session.h"

#include <QElapsedTimer>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace hortana::bench {

constexpr qint64 firstSyntheticPlantId = 5'000'000;

inline double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Spread
{
    double median = 0;
    double p95 = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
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

// `count` synthetic plants in the cloud, copied from the first seed plant, with long texts and image lists.
inline void removeSyntheticPlants(cloud::PgConnection &pg);

inline void fillCloudCatalogue(cloud::PgConnection &pg, int count)
{
    removeSyntheticPlants(pg);
    const QString insert = (u"INSERT INTO public.plants SELECT r.* FROM (SELECT * FROM public.plants WHERE id < %1 ORDER BY id LIMIT 1) p,"
            u" generate_series(1, %2) i, LATERAL jsonb_populate_record(NULL::public.plants, to_jsonb(p) || jsonb_build_object("
            u"'id', %1 + i, 'name_latin', p.name_latin || ' bench ' || i, 'name_common', 'Bench plant ' || i,"
            u"'edible_text', repeat('Fruits eaten raw or cooked; leaves in salads. ', 12),"
            u"'medicine_text', repeat('A tea of the leaves is used against colds. ', 10),"
            u"'other_text', repeat('Hedge plant, windbreak and bee pasture. ', 8),"
            u"'height', 1 + i % 20, 'image_card', 'card.jpg,card2.jpg', 'image_leaf', 'leaf' || (i % 40) || '.jpg',"
            u"'image_fruit', 'fruit.jpg')) r"_qs.arg(firstSyntheticPlantId)
                .arg(count));
    pg.exec(insert);
    // Their pictures are stored, as a catalogue's are: the download signs each of them.
    pg.exec(u"INSERT INTO storage.objects (bucket_id, name, owner) SELECT 'plant-images', p.id || '/' || c.column_name"
            u" || '/' || f.file, NULL FROM public.plants p, LATERAL (VALUES ('image_card', p.image_card),"
            u" ('image_leaf', p.image_leaf), ('image_fruit', p.image_fruit)) c(column_name, files),"
            u" LATERAL unnest(string_to_array(c.files, ',')) f(file) WHERE p.id >= %1 ON CONFLICT DO NOTHING"_qs.arg(
                firstSyntheticPlantId));
}

inline void removeSyntheticPlants(cloud::PgConnection &pg)
{
    pg.exec(u"DELETE FROM storage.objects WHERE bucket_id = 'plant-images' AND split_part(name, '/', 1) ~ '^[0-9]+$'"
            u" AND split_part(name, '/', 1)::bigint >= %1"_qs.arg(firstSyntheticPlantId));
    pg.exec(u"DELETE FROM public.plants WHERE id >= %1"_qs.arg(firstSyntheticPlantId));
}

// The dev cloud of the command line's data folder: its database as the owner and a client
// signed in as the demo account. The synthetic plants go when it ends.
struct CatalogueCloud
{
    std::unique_ptr<cloud::PgConnection> pg;
    std::unique_ptr<infrastructure::SupabaseCloudService> cloud;

    CatalogueCloud() = default;
    CatalogueCloud(CatalogueCloud &&) = default;
    ~CatalogueCloud()
    {
        if (!pg)
            return;
        try {
            removeSyntheticPlants(*pg);
        } catch (const cloud::PgError &e) {
            std::fprintf(stderr, "the synthetic plants stay: %s\n", qPrintable(e.message()));
        }
    }

    // Nullopt, with the reason printed, when no dev cloud runs there or it cannot be reached.
    static std::optional<CatalogueCloud> open(int argc, char *argv[], const char *program)
    {
        const QString data = devCloudDataDir(argc, argv);
        const std::optional<QString> conninfo = devCloudConninfo(argc, argv, program);
        if (!conninfo)
            return std::nullopt;
        const auto env = [&data](const char *key) { return devCloudEnvValue(data, QString::fromLatin1(key)); };
        CatalogueCloud session;
        try {
            session.pg = std::make_unique<cloud::PgConnection>(*conninfo);
            // On a loaded machine the local server's whole localized answer at
            // 30,000 plants can take longer than the app's idle timeout.
            const int idleTimeoutMs = 180'000;
            session.cloud = std::make_unique<infrastructure::SupabaseCloudService>(
                infrastructure::CloudConfig{QUrl(env("HORTANA_CLOUD_URL")), env("HORTANA_CLOUD_ANON_KEY"), idleTimeoutMs},
                std::make_unique<infrastructure::MemorySessionStore>());
            await(unit(session.cloud->initialize()));
            (void)await(session.cloud->auth().signInWithPassword(env("HORTANA_DEMO_EMAIL"), env("HORTANA_DEMO_PASSWORD")));
        } catch (const cloud::PgError &e) {
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.message()));
            return std::nullopt;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", program, e.what());
            return std::nullopt;
        }
        return session;
    }
};

struct CatalogueSearch
{
    const char *name;
    domain::SearchFilterPlants filter;
};

// The default filter, a name substring, many conditions and an empty result.
inline std::vector<CatalogueSearch> catalogueSearches()
{
    std::vector<CatalogueSearch> all;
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
inline double bareSql(sqlite3 *db, const QString &table, const infrastructure::db::SelectQuery &query, int *rows)
{
    QString sql = u"SELECT * FROM "_qs + table;
    if (!query.where.isEmpty())
        sql += u" WHERE "_qs + query.where;
    if (!query.orderBy.isEmpty())
        sql += u" ORDER BY "_qs + query.orderBy;
    if (query.limit)
        sql += u" LIMIT "_qs + QString::number(*query.limit);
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

} // namespace hortana::bench
