// A downloaded catalogue replacing the local copy on a real database file: every
// plant of a long list must land once with its own values while nothing of the
// old copy stays; one taken from a download still under way lands only whole.
#include "infrastructure/db/db_test_fixture.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"

#include <QCoreApplication>

#include <map>

using hortana::domain::Plant;
using hortana::infrastructure::PlantRepositoryLocalImpl;
using hortana::infrastructure::PlantStretches;
namespace db = hortana::infrastructure::db;

namespace {

// Replaces a stored catalogue with a new one and checks that the result is entirely the new copy
// or entirely the old one. A replacement takes either a complete list or a PlantStretches object,
// which the test fills piece by piece while the replacement task already runs. That object must be
// ended with finish or abandon, or the database closed, before the task can complete. Old and new
// plants carry different name prefixes and separate id ranges, which shows afterwards where each
// row came from.
class PlantLocalReplacementTest : public hortana::test::DbTest
{
};

// The common name counts from 0 while the id and Latin name count from firstId: with firstId 1000
// and prefix "Neu", the third plant has id 1002, "Neu 2" and "Planta 1002". A row that got its
// neighbour's values is therefore recognisable.
QList<Plant> numberedPlants(qint64 firstId, int count, const QString &prefix)
{
    QList<Plant> plants;
    for (int i = 0; i < count; ++i)
        plants.append(Plant(firstId + i, u"%1 %2"_qs.arg(prefix).arg(i), u"Planta %1"_qs.arg(firstId + i)));
    return plants;
}

} // namespace

TEST_F(PlantLocalReplacementTest, EveryPlantOfALongCatalogueLandsOnceWithItsOwnValues)
{
    PlantRepositoryLocalImpl catalogue(database());
    ASSERT_TRUE(await(catalogue.cleanInsertAll(numberedPlants(1, 50, u"Alt"_qs), QDateTime::currentDateTime())));

    // An odd length, so the last of the batches written is a short one.
    constexpr int count = 4501;
    // The new ids run from 1000 to 5500 and never meet the old 1 to 50, so an old row left behind
    // shows up as an extra one instead of being overwritten.
    constexpr qint64 firstId = 1000;
    ASSERT_TRUE(await(catalogue.cleanInsertAll(numberedPlants(firstId, count, u"Neu"_qs), QDateTime::currentDateTime())));

    const auto stored = await(catalogue.getAll());
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), count);
    std::map<qint64, QString> names;
    for (const Plant &plant : *stored)
        names.emplace(plant.plantId(), plant.name_common());
    // emplace ignores an id it already holds, so fewer names than rows means a repeated id.
    ASSERT_EQ(names.size(), size_t(count)) << "a plant was stored twice";
    for (int i = 0; i < count; ++i) {
        const auto found = names.find(firstId + i);
        ASSERT_NE(found, names.end()) << "plant " << firstId + i << " was lost";
        EXPECT_EQ(found->second, u"Neu %1"_qs.arg(i)) << "plant " << firstId + i << " holds another plant's values";
    }
}


TEST_F(PlantLocalReplacementTest, AReplacementFromADownloadUnderWayLandsWholeOnlyWhenTheDownloadFinishes)
{
    constexpr int stretchLength = 700;
    struct Case
    {
        const char *name;
        int stretches;
        bool finished;
    };
    // Three finished stretches give 3 * 700 = 2100 new plants; both abandoned cases must leave the
    // 50 old ones.
    for (const Case &c : {Case{"finished after three stretches", 3, true}, Case{"abandoned after two stretches", 2, false},
                          Case{"abandoned before any stretch", 0, false}}) {
        PlantRepositoryLocalImpl catalogue(database());
        const QDateTime oldStamp(QDate(2026, 3, 1), QTime(8, 0));
        const QDateTime newStamp = oldStamp.addDays(1);
        ASSERT_TRUE(await(catalogue.cleanInsertAll(numberedPlants(1, 50, u"Alt"_qs), oldStamp))) << c.name;

        const auto stretches = std::make_shared<PlantStretches>();
        // Held in an optional because the task must be started only once, either inside the loop
        // or after it.
        std::optional<QCoro::Task<hortana::domain::UnitResult>> replacing;
        for (int i = 0; i < c.stretches; ++i) {
            // Each stretch starts 700 ids after the previous one: 1000 to 1699, 1700 to 2399, 2400
            // to 3099.
            stretches->add(numberedPlants(1000 + i * stretchLength, stretchLength, u"Neu"_qs));
            // The replacement begins while later stretches are still to come.
            if (!replacing)
                replacing.emplace(catalogue.cleanInsertStretches(stretches, newStamp));
            // Runs the event loop between stretches, so the replacement gets a chance to work on
            // what has arrived before more is added.
            QCoreApplication::processEvents();
        }
        // With no stretches the loop never ran, so the replacement begins here, still ahead of the
        // abandon it has to notice.
        if (!replacing)
            replacing.emplace(catalogue.cleanInsertStretches(stretches, newStamp));
        if (c.finished)
            stretches->finish();
        else
            stretches->abandon();
        EXPECT_EQ(await(std::move(*replacing)).has_value(), c.finished) << c.name;

        const auto stored = await(catalogue.getAll());
        ASSERT_TRUE(stored.has_value()) << c.name;
        std::map<qint64, QString> names;
        // Keeps only the part before the first blank, "Neu" out of "Neu 12".
        for (const Plant &plant : *stored)
            names.emplace(plant.plantId(), plant.name_common().section(u' ', 0, 0));
        const size_t expected = c.finished ? size_t(c.stretches * stretchLength) : 50;
        EXPECT_EQ(size_t(stored->size()), expected) << c.name;
        EXPECT_EQ(names.size(), expected) << c.name;
        for (const auto &[id, prefix] : names)
            ASSERT_EQ(prefix, c.finished ? u"Neu"_qs : u"Alt"_qs) << c.name << ": plant " << id;
        // The stamp has to move together with the plants: an abandoned replacement must not mark
        // the old copy as newer than it is.
        EXPECT_EQ(await(catalogue.getLastModifiedTimestamp())->toSecsSinceEpoch(),
                  (c.finished ? newStamp : oldStamp).toSecsSinceEpoch())
            << c.name;
    }
}

TEST_F(PlantLocalReplacementTest, ADatabaseClosingWhileAReplacementWaitsForTheRestOfTheDownloadClosesAndKeepsTheCopy)
{
    // Declared first so that the folder is removed only after both databases using it are gone.
    QTemporaryDir folder;
    const auto stretches = std::make_shared<PlantStretches>();
    // Lives outside the block so that the task's result can still be awaited once its database and
    // repository are destroyed.
    std::optional<QCoro::Task<hortana::domain::UnitResult>> replacing;
    {
        db::LocalDriftDatabase closing(db::openConnection(folder.path()));
        PlantRepositoryLocalImpl catalogue(closing);
        ASSERT_TRUE(await(catalogue.cleanInsertAll(numberedPlants(1, 50, u"Alt"_qs), QDateTime::currentDateTime())));
        stretches->add(numberedPlants(1000, 700, u"Neu"_qs));
        replacing.emplace(catalogue.cleanInsertStretches(stretches, QDateTime::currentDateTime()));
        // The rest never comes: the database closes (as at shut-down) with the replacement waiting for it.
    }
    // The stretches are neither finished nor abandoned, so closing the database is what must end
    // the wait, and with a failure.
    EXPECT_FALSE(await(std::move(*replacing)).has_value());

    db::LocalDriftDatabase reopened(db::openConnection(folder.path()));
    PlantRepositoryLocalImpl catalogue(reopened);
    // The 700 plants that had already arrived must not appear among the old 50.
    EXPECT_EQ(*await(catalogue.getRowCount()), 50);
}
