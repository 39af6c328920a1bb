// A downloaded catalogue replacing the local copy on a real database file: every
// plant of a long list must land once with its own values while nothing of the
// old copy stays.
#include "infrastructure/db/db_test_fixture.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"

#include <map>

using hortana::domain::Plant;
using hortana::infrastructure::PlantRepositoryLocalImpl;

namespace {

class PlantLocalReplacementTest : public hortana::test::DbTest
{
};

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
    constexpr qint64 firstId = 1000;
    ASSERT_TRUE(await(catalogue.cleanInsertAll(numberedPlants(firstId, count, u"Neu"_qs), QDateTime::currentDateTime())));

    const auto stored = await(catalogue.getAll());
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), count);
    std::map<qint64, QString> names;
    for (const Plant &plant : *stored)
        names.emplace(plant.plantId(), plant.name_common());
    ASSERT_EQ(names.size(), size_t(count)) << "a plant was stored twice";
    for (int i = 0; i < count; ++i) {
        const auto found = names.find(firstId + i);
        ASSERT_NE(found, names.end()) << "plant " << firstId + i << " was lost";
        EXPECT_EQ(found->second, u"Neu %1"_qs.arg(i)) << "plant " << firstId + i << " holds another plant's values";
    }
}
