// A garden's plants completed with their stored group ids: matching records replace the
// garden's own, others stay, and a failed read leaves the garden's plants as they were.
#include "application/garden/sync_garden_with_groups.h"
#include "domain/core/db_failure.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::Result;

namespace {

// Without a second argument the group ids are unset, which differs from an empty list: unset means
// nothing is recorded, empty means a record that names no groups. The garden id 5 matches the one
// in gardenOf().
GardenPlant groupedPlant(qint64 id, std::optional<QList<qint64>> groups = std::nullopt)
{
    GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 5;
    f.plant = hortana::domain::Plant(100 + id, u"Pflanze"_qs, u"Planta"_qs);
    f.groupIds = std::move(groups);
    return GardenPlant(f);
}

Garden gardenOf(QList<GardenPlant> plants)
{
    Garden::Fields f;
    f.id = 5;
    f.name = u"Hof"_qs;
    f.gardenPlants = std::move(plants);
    return Garden(f);
}

// The two reads can be made to fail independently of each other. The remaining overrides answer
// with plain success so that the class can be instantiated.
class FakeGroups final : public hortana::domain::GardenPlantGroupRepository
{
public:
    // Unset makes the read of the plants fail; an empty list would be a successful read without
    // records.
    std::optional<QList<GardenPlant>> stored;
    bool groupsFail = false;
    int groupReads = 0;

    QCoro::Task<Result<QList<hortana::domain::GardenPlantGroup>>> getGroupsForGarden(qint64) override
    {
        // Counted before the failure check, so failed reads are included.
        ++groupReads;
        if (groupsFail)
            co_return std::unexpected(hortana::domain::DBFailure::unexpected());
        co_return QList<hortana::domain::GardenPlantGroup>{};
    }
    QCoro::Task<Result<QList<GardenPlant>>> getGardenPlantsWithGroups(qint64) override
    {
        if (!stored)
            co_return std::unexpected(hortana::domain::DBFailure::unexpected());
        co_return *stored;
    }
    QCoro::Task<Result<QList<hortana::domain::GardenPlantWithOrder>>> getPlantsInGroup(qint64) override
    {
        co_return QList<hortana::domain::GardenPlantWithOrder>{};
    }
    QCoro::Task<Result<hortana::domain::GardenPlantGroup>> addGroup(hortana::domain::GardenPlantGroup group) override
    {
        co_return group;
    }
    QCoro::Task<hortana::domain::UnitResult> removeGroup(qint64) override { co_return hortana::domain::UnitResult{}; }
    QCoro::Task<hortana::domain::UnitResult> addPlantToGroup(qint64, qint64, int) override
    {
        co_return hortana::domain::UnitResult{};
    }
    QCoro::Task<hortana::domain::UnitResult> removePlantFromGroup(qint64, qint64) override
    {
        co_return hortana::domain::UnitResult{};
    }
};

} // namespace

TEST(SyncGardenWithGroups, StoredRecordsGiveTheirGroupIdsInTheGardensOrder)
{
    FakeGroups groups;
    // The table reads in another order and holds a plant the garden does not list.
    groups.stored = QList<GardenPlant>{groupedPlant(2, QList<qint64>{7}), groupedPlant(9, QList<qint64>{8}), groupedPlant(1, QList<qint64>{})};
    // The garden lists 1, 2, 3 and the store 2, 9, 1. Plant 1 takes the empty list, 2 takes {7}, 3
    // finds no record, and 9 is dropped because the garden does not list it.
    const Garden synced = hortana::test::awaitTask(
        hortana::application::syncGardenWithGroups(groups, gardenOf({groupedPlant(1), groupedPlant(2), groupedPlant(3)})));
    const QList<GardenPlant> &plants = synced.gardenPlants();
    // The indexes below need exactly these three entries, so a wrong size ends the test.
    ASSERT_EQ(plants.size(), 3) << "only the garden's own plants";
    EXPECT_EQ(plants[0].id(), 1);
    // An unset optional never equals a list, so this also proves that the stored empty list
    // replaced the unset value.
    EXPECT_EQ(plants[0].fields().groupIds, QList<qint64>{});
    EXPECT_EQ(plants[1].id(), 2);
    EXPECT_EQ(plants[1].fields().groupIds, QList<qint64>{7});
    EXPECT_EQ(plants[2].id(), 3);
    EXPECT_FALSE(plants[2].fields().groupIds.has_value()) << "a plant without a stored record stays as it was";
    EXPECT_EQ(synced.name(), u"Hof");
    // One read serves the whole garden, not one per plant.
    EXPECT_EQ(groups.groupReads, 1);
}

TEST(SyncGardenWithGroups, FailedReadsKeepTheGardensOwnPlants)
{
    FakeGroups groups;
    // Both reads fail here: this flag stops the groups, and leaving stored unset stops the plants.
    groups.groupsFail = true;
    // One plant has group ids and the other none, so wiping known ids and filling in missing ones
    // would both show in the comparison.
    const Garden garden = gardenOf({groupedPlant(1, QList<qint64>{3}), groupedPlant(2)});
    const Garden synced = hortana::test::awaitTask(hortana::application::syncGardenWithGroups(groups, garden));
    EXPECT_EQ(synced.gardenPlants(), garden.gardenPlants());
}
