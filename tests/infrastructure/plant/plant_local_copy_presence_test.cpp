// Whether the device holds a catalogue copy at all, which every catalogue read asks first
// (an empty copy is downloaded before it is read), on a real database file.
#include "infrastructure/db/db_test_fixture.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"

using hortana::domain::Plant;
using hortana::infrastructure::PlantRepositoryLocalImpl;

namespace {

class PlantLocalCopyPresenceTest : public hortana::test::DbTest
{
};

} // namespace

TEST_F(PlantLocalCopyPresenceTest, AnyRowMakesACopyAndNoRowsNone)
{
    PlantRepositoryLocalImpl catalogue(database());
    EXPECT_FALSE(await(catalogue.plantDatabaseHasEntries()));
    ASSERT_TRUE(await(catalogue.cleanInsertAll({Plant(7, u"Quitte"_qs, u"Cydonia oblonga"_qs)}, QDateTime::currentDateTime())));
    EXPECT_TRUE(await(catalogue.plantDatabaseHasEntries()));
    QList<Plant> many;
    for (int id = 1; id <= 300; ++id)
        many.append(Plant(id, u"Pflanze %1"_qs.arg(id), u"Planta %1"_qs.arg(id)));
    ASSERT_TRUE(await(catalogue.cleanInsertAll(many, QDateTime::currentDateTime())));
    EXPECT_TRUE(await(catalogue.plantDatabaseHasEntries()));
    ASSERT_TRUE(await(catalogue.cleanInsertAll({}, QDateTime::currentDateTime())));
    EXPECT_FALSE(await(catalogue.plantDatabaseHasEntries()));
}
