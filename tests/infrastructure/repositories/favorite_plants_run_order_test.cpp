// The favourites' synchronisation runs against a real local database and a
// cloud side whose list read waits until the test lets it go: a change made
// while a run is on its way must survive that run.
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_multisource_repository_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_local_impl.h"

#include "support/await_task.h"

#include <QCoroSignal>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace infra = hortana::infrastructure;

namespace {

QDateTime at(int secs)
{
    return QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0), Qt::UTC).addSecs(secs);
}

// The cloud row in memory; its list read is held until release() while gated.
class GatedCloudFavorites final : public domain::FavoritePlantsRepository
{
    Q_OBJECT

public:
    QCoro::Task<domain::Result<QList<qint64>>> getFavoritePlants() override
    {
        ++reads;
        if (gated)
            co_await qCoro(this, &GatedCloudFavorites::released);
        QList<qint64> copy = list;
        co_return copy;
    }
    void watchFavoritePlants() override {}
    QCoro::Task<domain::UnitResult> updateFavoritePlants(QList<qint64> plantIds, QDateTime changedAt) override
    {
        list = std::move(plantIds);
        stamp = std::move(changedAt);
        ++writes;
        co_return domain::unit;
    }
    QCoro::Task<domain::Result<QDateTime>> getLastModifiedTimestamp() override
    {
        QDateTime copy = stamp;
        co_return copy;
    }
    void release() { Q_EMIT released(); }

    QList<qint64> list;
    QDateTime stamp = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    bool gated = false;
    int reads = 0;
    int writes = 0;

Q_SIGNALS:
    void released();
};

// A device whose cloud row holds `list` from `stamp`, and a run that has
// started and now waits for the cloud's list.
struct Phone
{
    Phone(QList<qint64> list, const QDateTime &stamp)
        : database(infra::db::openConnection(dir.path())), local(database, [] { return u"user-1"_qs; }),
          repository([] { return true; }, local, cloud, [] { return u"user-1"_qs; })
    {
        cloud.list = list;
        cloud.stamp = stamp;
        cloud.gated = true;
        Q_EMIT cloud.favoritePlantsChanged(list);
        runWaiting = QTest::qWaitFor([this] { return cloud.reads == 1; }, 5000);
    }

    QTemporaryDir dir;
    infra::db::LocalDriftDatabase database;
    infra::FavoritePlantsRepositoryLocalImpl local;
    GatedCloudFavorites cloud;
    infra::FavoritePlantsMultisourceRepositoryImpl repository;
    bool runWaiting = false;
};

} // namespace

TEST(FavoritePlantsRunOrderTest, AChangeMadeWhileARunReadsTheCloudIsNotOverwrittenAndReachesTheCloud)
{
    // A run finds the cloud later and waits for its list...
    Phone phone({1}, at(1));
    ASSERT_TRUE(phone.runWaiting);
    // ...while the user changes the list on this device.
    ASSERT_TRUE(awaitTask(phone.repository.updateFavoritePlants({1, 2}, at(9))).has_value());
    phone.cloud.gated = false;
    phone.cloud.release();

    EXPECT_TRUE(QTest::qWaitFor([&] { return phone.cloud.list == QList<qint64>{1, 2}; }, 5000));
    EXPECT_EQ(phone.cloud.stamp, at(9));
    EXPECT_EQ(*awaitTask(phone.local.getFavoritePlants()), (QList<qint64>{1, 2}));
    EXPECT_EQ(*awaitTask(phone.local.getLastModifiedTimestamp()), at(9));
}

TEST(FavoritePlantsRunOrderTest, ChangesDuringARunCostOneMoreRunNotOneEach)
{
    Phone phone({4}, at(1));
    ASSERT_TRUE(phone.runWaiting);
    for (int i = 0; i < 5; ++i)
        Q_EMIT phone.cloud.favoritePlantsChanged(QList<qint64>{4});
    phone.cloud.gated = false;
    phone.cloud.release();

    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !phone.repository.syncRunning() && *awaitTask(phone.local.getFavoritePlants()) == QList<qint64>{4};
    }, 5000));
    // The first run copied the cloud's list; the one run after it found both equal.
    EXPECT_EQ(phone.cloud.reads, 1);
    EXPECT_EQ(phone.cloud.writes, 0);
}

#include "favorite_plants_run_order_test.moc"
