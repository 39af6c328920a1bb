// Queued offline work against a running dev cloud, at 1,000 and at 5,000 garden plants:
// queuing them offline one by one and as one batch (an import), and replaying the
// queue through the outbox (insert, id swap, synced mark, entry removal each), beside
// the same inserts sent straight to the cloud one after the other; then a batch add of
// 1,000 plants online. Prints operations per second of each.
//
//   outbox_bench [DEV_CLOUD_DATA_DIR]   (default: the test fixture's folder)
#include "bench_await.h"
#include "dev_cloud_database.h"

#include "domain/garden/garden_plant.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "services/outbox/outbox_replayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace hortana;
using infrastructure::CloudQuery;
using Json = nlohmann::ordered_json;
using bench::await;
using bench::unit;

namespace {

constexpr int sizes[] = {1000, 5000};
// Equal to the first of the sizes on purpose: the online batch runs only in the round of that
// size, and its time is divided by the time that round took for as many direct inserts.
constexpr int onlineBatch = 1000;


// Leaves the plant's own id unset, as for a plant not stored yet. The number in the variant tells
// the plants apart, and the catalogue id has to be a real one because the rows reach the cloud in
// the end.
domain::GardenPlant plantFor(qint64 gardenId, qint64 plantId, int n)
{
    domain::GardenPlant::Fields f;
    f.gardenId = gardenId;
    f.plant = domain::Plant(plantId, u"Apple"_qs, u"Malus"_qs);
    f.variant = u"bench %1"_qs.arg(n);
    return domain::GardenPlant(f);
}

// The bare row for the baseline, sent without repository, local database or outbox.
Json directRow(qint64 gardenId, qint64 plantId, int n)
{
    Json row = Json::object();
    row["garden_id"] = gardenId;
    row["plant_id"] = plantId;
    row["nickname"] = u"direct %1"_qs.arg(n).toStdString();
    return row;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<bench::DevCloudSettings> devCloud = bench::runningDevCloud(argc, argv, "outbox_bench");
    if (!devCloud)
        return 2;
    const QString &url = devCloud->url;
    const auto env = [&devCloud](const char *key) { return devCloud->value(key); };
    // Declared outside the try block, like the garden id, so that the handler at the end can still
    // delete the garden.
    infrastructure::SupabaseCloudService cloud(
        infrastructure::CloudConfig{QUrl(url), env("HORTANA_CLOUD_ANON_KEY")},
        std::make_unique<infrastructure::MemorySessionStore>());
    // Stays 0 until the garden is stored; the error handler reads that as nothing to delete.
    qint64 gardenId = 0;
    try {
        await(unit(cloud.initialize()));
        const QString userId = await(cloud.auth().signInWithPassword(env("HORTANA_DEMO_EMAIL"),
                                                                     env("HORTANA_DEMO_PASSWORD")))
                                   .user.id;
        // One existing catalogue plant is enough, since all the garden plants refer to the same
        // one. Checked before the garden is created, so leaving here leaves nothing behind.
        const Json plants = await(cloud.list(CloudQuery::from(u"plants"_qs).select(u"id"_qs).limit(1)));
        if (!plants.is_array() || plants.empty()) {
            std::fprintf(stderr, "outbox_bench: the dev cloud has no catalogue\n");
            return 1;
        }
        const qint64 plantId = plants.front().at("id").get<qint64>();
        Json garden = Json::object();
        garden["user_id"] = userId.toStdString();
        garden["name"] = "Outbox bench";
        // The select after the insert asks for the stored row back, which carries the id given by
        // the cloud.
        gardenId = await(cloud.single(CloudQuery::from(u"gardens"_qs).insert(garden).select())).at("id").get<qint64>();

        // Shared by the outbox and the replayer, so both ask the same session whose queue it is.
        // Without a session there is no user id.
        auto sessionUser = [&cloud]() -> std::optional<QString> {
            const auto session = cloud.auth().currentSession();
            return session ? std::optional(session->user.id) : std::nullopt;
        };
        for (const int operations : sizes) {
            // Straight to the cloud, one insert after the other.
            QElapsedTimer direct;
            direct.start();
            // Each insert is awaited before the next is sent, so the baseline has one request
            // under way at a time.
            for (int n = 0; n < operations; ++n)
                (void)await(cloud.single(CloudQuery::from(u"gardenPlants"_qs).insert(directRow(gardenId, plantId, n)).select()));
            const double directSeconds = double(direct.nsecsElapsed()) / 1e9;

            // Through the outbox: queued offline, replayed once the connection is back.
            bool online = false;
            // A new folder for each size gives an empty database and queue. It is declared before
            // the database, so the database is closed before the folder is deleted.
            QTemporaryDir folder;
            infrastructure::db::LocalDriftDatabase database(infrastructure::db::openConnection(folder.path()));
            auto outbox = std::make_shared<infrastructure::OutboxRepository>(database, sessionUser);
            // The connection check holds `online` by reference, as do the other checks below.
            // Flipping that one variable later switches repository and replayer together.
            auto repository = std::make_shared<infrastructure::GardenMultisourceRepositoryImpl>(
                database, cloud, [&online]() -> QCoro::Task<bool> { co_return online; },
                [](const QString &error, const QString &) { std::fprintf(stderr, "%s\n", qPrintable(error)); });
            // Joins the outbox to the repository before the first add, since the adds below run
            // while `online` is false and are meant to be queued.
            repository->setOutbox(outbox, [&online] { return online; });
            // Half one by one (as a gardener places plants), half as one batch (as an import does).
            const int single = operations / 2;
            // The two ways of queuing are timed apart on one clock, which is restarted between
            // them.
            QElapsedTimer queueing;
            queueing.start();
            for (int n = 0; n < single; ++n)
                if (!await(repository->addGardenPlant(plantFor(gardenId, plantId, n))).has_value()) {
                    std::fprintf(stderr, "outbox_bench: an offline add failed\n");
                    return 1;
                }
            const double singleSeconds = double(queueing.nsecsElapsed()) / 1e9;
            QList<domain::GardenPlant> batch;
            // Goes on counting where the single adds stopped: for 1,000 plants these are numbers
            // 500 to 999. The list is filled before the restart, so building it is not timed.
            for (int n = single; n < operations; ++n)
                batch.append(plantFor(gardenId, plantId, n));
            queueing.restart();
            if (!await(repository->addGardenPlants(batch)).has_value()) {
                std::fprintf(stderr, "outbox_bench: an offline batch add failed\n");
                return 1;
            }
            const double batchSeconds = double(queueing.nsecsElapsed()) / 1e9;

            infrastructure::OutboxTargets targets;
            // Replays through the very repository that queued the work. The callback shares
            // ownership, so the repository lives as long as the targets do.
            targets.gardens = [repository]() -> std::shared_ptr<domain::GardenRepository> { return repository; };
            services::ReplayConnectivity connectivity;
            connectivity.isOnline = [&online] { return online; };
            connectivity.probe = [&online]() -> QCoro::Task<bool> { co_return online; };
            services::OutboxReplayer replayer(outbox, connectivity, targets, sessionUser);
            // The connection comes back only now, after all adds are queued and the replayer is
            // built, and just before the clock starts. The timed span is therefore the replay
            // alone.
            online = true;
            QElapsedTimer replay;
            replay.start();
            const services::ReplayReport report = await(replayer.processQueue());
            const double replaySeconds = double(replay.nsecsElapsed()) / 1e9;
            // Expects one finished entry for each plant, also for those queued as a batch. With
            // fewer done, the rate below would be worked out from plants that were never replayed.
            if (report.done != operations) {
                std::fprintf(stderr, "outbox_bench: %d of %d replayed (%d failed)\n", report.done, operations,
                             report.failed);
                return 1;
            }

            std::printf("outbox_bench: %d garden plants\n", operations);
            // Rates use each half's own count and time: 500 adds in 2 s are 250 ops/s at 4 ms
            // each.
            std::printf("  queued offline, one by one %8.1f ops/s  (%.3f ms each)\n", single / singleSeconds,
                        singleSeconds * 1e3 / single);
            std::printf("  queued offline, one batch  %8.1f ops/s  (%.3f ms each)\n", (operations - single) / batchSeconds,
                        batchSeconds * 1e3 / (operations - single));
            std::printf("  outbox replay              %8.1f ops/s  (%.2f s)\n", operations / replaySeconds, replaySeconds);
            std::printf("  direct inserts             %8.1f ops/s  (%.2f s)\n", operations / directSeconds, directSeconds);
            // Both times cover the same number of plants, so 1.5 means that the replay took half
            // as long again as the direct inserts.
            std::printf("  replay / direct            %8.2f x the time\n", replaySeconds / directSeconds);

            if (operations == onlineBatch) {
                // `online` is still true here, so the same call that queued a batch before is now
                // timed against the cloud.
                batch.clear();
                for (int n = 0; n < onlineBatch; ++n)
                    batch.append(plantFor(gardenId, plantId, n));
                QElapsedTimer added;
                added.start();
                const auto stored = await(repository->addGardenPlants(batch));
                const double addedSeconds = double(added.nsecsElapsed()) / 1e9;
                // The replay has finished every entry by now, so a row left in the queue table
                // comes from this batch.
                const qint64 left = await(database.run([](infrastructure::db::DbSession &session) {
                    return std::get<qint64>(session.query(u"SELECT COUNT(*) FROM pending_ops"_qs).front().at(0));
                }));
                // Three checks, because an add can succeed by queuing: there must be a result, it
                // must hold all 1,000 plants, and the queue must be empty. Otherwise the time
                // would be that of a local write.
                if (!stored || stored->size() != onlineBatch || left != 0) {
                    std::fprintf(stderr, "outbox_bench: the online batch add did not reach the cloud\n");
                    return 1;
                }
                std::printf("outbox_bench: batch add of %d garden plants online\n", onlineBatch);
                std::printf("  batch add                  %8.1f ops/s  (%.2f s)\n", onlineBatch / addedSeconds, addedSeconds);
                std::printf("  batch / direct inserts     %8.2f x the time\n", addedSeconds / directSeconds);
            }
            // Awaited while the database and the cloud it was built on still exist; the next size
            // builds a repository of its own.
            await(unit(repository->dispose()));
        }
        (void)await(cloud.execute(CloudQuery::from(u"gardens"_qs).remove().eq(u"id"_qs, gardenId)));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "outbox_bench: %s\n", error.what());
        // The garden is deleted on this path too, so that a failed run does not leave it in the
        // dev cloud.
        if (gardenId)
            (void)await(cloud.execute(CloudQuery::from(u"gardens"_qs).remove().eq(u"id"_qs, gardenId)));
        return 1;
    }
    return 0;
}
