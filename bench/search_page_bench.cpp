// The search page's path from a changed filter to the sorted plants pane over 30,000
// catalogue plants in a running dev cloud: `filterChanged` on the filter cubit, the one
// catalogue search `ObserverBloc` runs for it, its SUCCESS state and the result model's
// sorted rows, for the default filter, a name, many conditions and an empty result;
// beside the same query through sqlite3 alone in the same run (median and 95th
// percentile), the searches each change caused and the longest stall of the UI thread, both
// in the change to the search and in the change away from its list.
// Goals: at most 2x the bare SQL, one search per change, no stall over 50 ms; the first 50
// rows on the pane within 16 ms of the same query's bare SQL with LIMIT 50.
// The synthetic plants are removed at the end.
//
//   search_page_bench [DEV_CLOUD_DATA_DIR]   (default: the test fixture's folder)
#include "bench_await.h"
#include "catalogue_fixture.h"
#include "db/pg_connection.h"
#include "dev_cloud_database.h"

#include "app/lifecycle/heap_tuning.h"
#include "application/favorites/favorites_bloc.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"
#include "application/search/search_filter_cubit.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/plant/plant_filter_builder.h"
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"
#include "presentation/search_results/search_results_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>

using namespace hortana;
using application::ObserverStateCode;
using bench::await;
using bench::msSince;
using bench::spreadOf;

namespace {

constexpr int plantCount = 30000;
constexpr int rounds = 15;

class FixedFavorites final : public application::Cubit<application::FavoritesState>
{
public:
    FixedFavorites() : Cubit(application::FavoritesState{}) {}
};

// Publishes `filter` and runs the event loop until the plants pane holds the rows of the
// search it caused; false when nothing arrived within a minute.
bool publishAndWait(application::SearchFilterCubit &cubit, const domain::SearchFilterPlants &filter,
                    const application::ObserverBloc &observer, presentation::SearchResultsModel &pane)
{
    QEventLoop loop;
    bool arrived = false;
    const auto connection = QObject::connect(&pane, &presentation::SearchResultsModel::rowsChanged, &loop, [&] {
        if (observer.state().code == ObserverStateCode::SUCCESS) {
            arrived = true;
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    cubit.filterChanged(filter);
    if (!arrived)
        loop.exec();
    QObject::disconnect(connection);
    return arrived;
}

} // namespace

int main(int argc, char *argv[])
{
    app::tuneHeapForLargeBatches();
    QCoreApplication app(argc, argv);
    std::optional<bench::CatalogueCloud> session = bench::CatalogueCloud::open(argc, argv, "search_page_bench");
    if (!session)
        return 2;
    cloud::PgConnection &pg = *session->pg;
    infrastructure::SupabaseCloudService &cloud = *session->cloud;
    int status = 0;
    try {
        bench::fillCloudCatalogue(pg, plantCount);
        QTemporaryDir folder;
        infrastructure::db::LocalDriftDatabase database(infrastructure::db::openConnection(folder.path()));
        infrastructure::PlantRepositoryLocalImpl local(database);
        infrastructure::PlantRepositorySupabaseImpl remote(cloud, [] { return u"de"_qs; });
        std::optional<QString> marker;
        infrastructure::PlantMultisourceRepositoryImpl repository(
            local, remote, [] { return true; },
            {[&marker] { return marker; }, [&marker](QString code) { marker = std::move(code); }});
        if (const domain::UnitResult refreshed = await(repository.updateLocalFromRemote()); !refreshed)
            throw std::runtime_error("the catalogue could not be copied to the local database");

        // The page's state as the app wires it: the observer follows the one filter cubit.
        application::ObserverBloc observer(&repository, [](QList<qint64>) -> QCoro::Task<QHash<qint64, domain::PlantCreditPtr>> {
            co_return {};
        });
        application::SearchFilterCubit filters;
        observer.followFilter(&filters);
        FixedFavorites favorites;
        application::ResultCubit options;
        presentation::SearchResultsModel::install(presentation::SearchResultsModel::Sources{&observer, &favorites, &options});
        presentation::SearchResultsModel pane;
        pane.setSource(u"plants"_qs);
        // A search starts where the observer turns to loading; its first rows shown while it
        // loads are part of it.
        int searches = 0;
        ObserverStateCode lastCode = observer.state().code;
        QObject::connect(&observer, &application::ObserverBloc::stateChanged, &observer, [&] {
            const ObserverStateCode code = observer.state().code;
            if (code == ObserverStateCode::LOADING && lastCode != ObserverStateCode::LOADING)
                ++searches;
            lastCode = code;
        });

        sqlite3 *bare = nullptr;
        sqlite3_open_v2(QDir(folder.path()).filePath(infrastructure::db::databaseFileName).toUtf8().constData(), &bare,
                        SQLITE_OPEN_READONLY, nullptr);
        const QString table = database.plants().actualTableName();
        // Between two timed changes a filter of its own, so every timed change is a new one.
        domain::SearchFilterPlants between;
        between.plantname = u"zz between two changes"_qs;

        std::printf("search_page_bench: %d catalogue plants, %d changes each (times in ms)\n", plantCount, rounds);
        for (const bench::CatalogueSearch &search : bench::catalogueSearches()) {
            std::vector<double> viaPage;
            std::vector<double> viaSql;
            std::vector<double> firstViaPage;
            std::vector<double> firstViaSql;
            int changes = 0;
            int searched = 0;
            double longestStall = 0;
            double longestLeavingStall = 0;
            int bareRows = 0;
            for (int round = 0; round < rounds; ++round) {
                // Changing away from the list is a change too; the first round leaves the last search's.
                bench::StallMeter leaving;
                leaving.start();
                if (!publishAndWait(filters, between, observer, pane))
                    throw std::runtime_error("no answer to the filter between two changes");
                QCoreApplication::processEvents();
                if (round > 0)
                    longestLeavingStall = std::max(longestLeavingStall, leaving.stop());
                const int before = searches;
                bench::StallMeter stall;
                stall.start();
                QElapsedTimer timer;
                double firstRowsMs = -1;
                const auto firstRows = QObject::connect(&pane, &presentation::SearchResultsModel::rowsChanged, &pane, [&] {
                    if (firstRowsMs < 0 && pane.rowCount() > 0)
                        firstRowsMs = msSince(timer);
                });
                timer.start();
                const bool answered = publishAndWait(filters, search.filter, observer, pane);
                QObject::disconnect(firstRows);
                if (!answered)
                    throw std::runtime_error("no answer to the timed change");
                viaPage.push_back(msSince(timer));
                // An empty answer shows its emptiness with the whole answer.
                firstViaPage.push_back(firstRowsMs >= 0 ? firstRowsMs : viaPage.back());
                longestStall = std::max(longestStall, stall.stop());
                // Whatever the change set off afterwards counts too.
                QCoreApplication::processEvents();
                ++changes;
                searched += searches - before;
                viaSql.push_back(bench::bareSql(bare, table, infrastructure::PlantFilterBuilder::build(search.filter), &bareRows));
                infrastructure::db::SelectQuery firstQuery = infrastructure::PlantFilterBuilder::build(search.filter);
                firstQuery.limit = application::ObserverBloc::firstRowsShown;
                int firstRowCount = 0;
                firstViaSql.push_back(bench::bareSql(bare, table, firstQuery, &firstRowCount));
            }
            const bench::Spread page = spreadOf(viaPage);
            const bench::Spread sql = spreadOf(viaSql);
            std::printf("  %-16s %6d rows  page median %7.2f  p95 %7.2f  | bare SQL median %7.2f  p95 %7.2f  (%.2fx, goal 2x)"
                        "  | %.2f searches per change (goal 1)  | longest UI stall %6.1f, leaving the list %6.1f (goal 50)\n",
                        search.name, pane.rowCount(), page.median, page.p95, sql.median, sql.p95,
                        sql.median > 0 ? page.median / sql.median : 0.0, double(searched) / changes, longestStall,
                        longestLeavingStall);
            const bench::Spread firstPage = spreadOf(firstViaPage);
            const bench::Spread firstSql = spreadOf(firstViaSql);
            std::printf("  %-16s first %d rows on the pane median %7.2f  p95 %7.2f  | bare SQL with LIMIT median %7.2f"
                        "  p95 %7.2f  (%+.2f ms, goal within 16 ms)\n",
                        "", application::ObserverBloc::firstRowsShown, firstPage.median, firstPage.p95, firstSql.median,
                        firstSql.p95, firstPage.median - firstSql.median);
            if (pane.rowCount() != bareRows)
                std::printf("    (the bare SQL found %d rows)\n", bareRows);
        }
        sqlite3_close(bare);
        presentation::SearchResultsModel::install(std::nullopt);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "search_page_bench: %s\n", error.what());
        status = 1;
    }
    return status;
}
