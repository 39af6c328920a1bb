// The end of a test that started background work: what its objects still
// await (a cloud answer, a database job) ends before they go. A coroutine left
// waiting for an answer that never comes keeps its frame for ever.
#pragma once

#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/db/local_drift_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <vector>

namespace hortana::test {

using SettlingClouds = std::vector<const infrastructure::SupabaseCloudService *>;
using SettlingDatabases = std::vector<infrastructure::db::LocalDriftDatabase *>;

// Waits until none of the clouds has had a request in flight and none of the
// databases a caller waiting for a while, the events delivered meanwhile: a
// finished step often starts the next one through a queued signal or after a
// short pause (the garden pull's is 100 ms).
inline bool waitUntilSettled(const SettlingClouds &clouds, const SettlingDatabases &databases = {},
                             int timeoutMs = 30000)
{
    const auto idle = [&] {
        for (const auto *cloud : clouds) {
            if (cloud && cloud->requestsInFlight() > 0)
                return false;
        }
        for (auto *database : databases) {
            if (database && database->executor().waitingCallers() > 0)
                return false;
        }
        return true;
    };
    constexpr qint64 quietMs = 300;
    QElapsedTimer quiet;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (!idle())
                quiet.invalidate();
            else if (!quiet.isValid())
                quiet.start();
            return quiet.isValid() && quiet.elapsed() >= quietMs;
        },
        timeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return settled;
}

// The same as an object: declared after everything whose work it waits for,
// it goes first.
class SettledAtEnd final
{
public:
    explicit SettledAtEnd(SettlingClouds clouds, SettlingDatabases databases = {})
        : m_clouds(std::move(clouds))
        , m_databases(std::move(databases))
    {
    }
    SettledAtEnd(const SettledAtEnd &) = delete;
    SettledAtEnd &operator=(const SettledAtEnd &) = delete;
    ~SettledAtEnd() { (void)waitUntilSettled(m_clouds, m_databases); }

private:
    SettlingClouds m_clouds;
    SettlingDatabases m_databases;
};

} // namespace hortana::test
