// Which catalogue plants have a feature, and which survive a garden's frost zone; the
// lookup of alternative plants against a catalogue that loads or fails.
#include "services/statistics/feature_collector.h"
#include "statistics_fixtures.h"

#include "domain/core/db_failure.h"

#include <QCoroTask>
#include <gtest/gtest.h>


using hortana::domain::Plant;
using hortana::domain::PlantArgs;
template <class T>
using Result = hortana::domain::Result<T>;
using hortana::services::FeatureCollector;
namespace stats = hortana::test::stats;

namespace {

struct FeatureCase
{
    const char *what;
    std::function<void(PlantArgs &)> set;
    QString feature;
    bool has;
};

TEST(FeatureCollectorTest, PlantHasFeatureTestsTheFieldsInOrder)
{
    const FeatureCase cases[] = {
        {"a JSON array matches exactly", [](PlantArgs &a) { a.edible_parts = u"[\"Fruit\",\"Leaves\"]"_qs; }, u"Fruit"_qs, true},
        {"a JSON array is case-sensitive", [](PlantArgs &a) { a.edible_parts = u"[\"Fruit\",\"Leaves\"]"_qs; }, u"fruit"_qs, false},
        {"a plain list matches trimmed pieces", [](PlantArgs &a) { a.edible_parts = u"Fruit, Leaves"_qs; }, u"Leaves"_qs, true},
        {"edible_use is compared whole",
         [](PlantArgs &a) {
             a.edible_parts = u"[\"Fruit\"]"_qs;
             a.edible_use = u"Raw, Juice"_qs;
         },
         u"Juice"_qs, false},
        {"a later medicinal use matches",
         [](PlantArgs &a) {
             a.edible_parts = u"[\"Fruit\"]"_qs;
             a.edible_use = u"Raw, Juice"_qs;
             a.medicine_use = u"Juice"_qs;
         },
         u"Juice"_qs, true},
        {"Raw by edible_raw in capitals", [](PlantArgs &a) { a.edible_raw = u"TRUE"_qs; }, u"Raw"_qs, true},
        {"Raw without edible_raw", [](PlantArgs &a) { a.medicine_use = u"Raw"_qs; }, u"Raw"_qs, false},
        {"Poison from level 2", [](PlantArgs &a) { a.poison_parts = u"2"_qs; }, u"Poison"_qs, true},
        {"Poison level 1", [](PlantArgs &a) { a.poison_parts = u"1"_qs; }, u"Poison"_qs, false},
        {"Poison level 1 but listed later",
         [](PlantArgs &a) {
             a.poison_parts = u"1"_qs;
             a.specificuse = u"[\"Poison\"]"_qs;
         },
         u"Poison"_qs, true},
        {"no poison level", [](PlantArgs &) {}, u"Poison"_qs, false},
        {"an other use in a JSON array", [](PlantArgs &a) { a.specificuse = u"[\"dye\",\"roof\"]"_qs; }, u"roof"_qs, true},
        {"nothing listed", [](PlantArgs &) {}, u"Fruit"_qs, false},
    };
    for (const FeatureCase &c : cases)
        EXPECT_EQ(FeatureCollector::plantHasFeature(stats::catalogue(c.set), c.feature), c.has) << c.what;
}

hortana::domain::Garden gardenInZone(std::optional<qint64> zone)
{
    hortana::domain::Garden::Fields f;
    f.hardinessZone = zone;
    return hortana::domain::Garden(f);
}

Plant ranged(qint64 id, qint64 low, qint64 high)
{
    return stats::catalogue(
        [&](PlantArgs &a) {
            a.frostresistance_min = low;
            a.frostresistance_max = high;
            a.edible_parts = u"[\"Fruit\"]"_qs;
        },
        id);
}

TEST(FeatureCollectorTest, TheFrostFilterUsesZoneSixWithoutAZone)
{
    const QList<Plant> plants{ranged(1, 7, 9), ranged(2, 5, 6), ranged(3, 6, 6)};
    const auto kept = FeatureCollector::applySearchFilter(plants, gardenInZone(std::nullopt));
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].plantId(), 2);
    EXPECT_EQ(kept[1].plantId(), 3);
    EXPECT_EQ(FeatureCollector::applySearchFilter(plants, gardenInZone(8)).size(), 1);
}

// A catalogue of the test's plants that can fail to load.
class ListedPlants final : public hortana::domain::PlantRepository
{
public:
    QList<Plant> plants;
    bool fails = false;
    QCoro::Task<Result<Plant>> getOneByID(qint64) override { co_return missing<Plant>(); }
    QCoro::Task<Result<QList<Plant>>> getFiltered(hortana::domain::SearchFilterPlants) override { co_return all(); }
    QCoro::Task<Result<Plant>> getLatinName(QString) override { co_return missing<Plant>(); }
    QCoro::Task<Result<QList<Plant>>> getAll() override { co_return all(); }
    QCoro::Task<Result<QList<Plant>>> getAllByIDs(QList<qint64>) override { co_return all(); }
    QCoro::Task<Result<QList<Plant>>> getByName(QString) override { co_return all(); }
    QCoro::Task<Result<Plant>> getBySlug(QString) override { co_return missing<Plant>(); }
    QCoro::Task<Result<Plant>> upsert(Plant, QDateTime) override { co_return missing<Plant>(); }
    QCoro::Task<std::map<qint64, Plant>> getManyByIdsOffline(QList<qint64>) override { co_return {}; }

private:
    template <class T>
    static Result<T> missing()
    {
        return hortana::domain::fail<hortana::domain::PlantNotFoundFailure>();
    }
    [[nodiscard]] Result<QList<Plant>> all() const
    {
        if (fails)
            return hortana::domain::fail<hortana::domain::PlantNotFoundFailure>();
        return plants;
    }
};

TEST(FeatureCollectorTest, AlternativesAreTheCataloguePlantsWithTheFeatureThatSuitTheGarden)
{
    ListedPlants repository;
    repository.plants = {ranged(1, 7, 9), ranged(2, 5, 6), stats::catalogue({}, 3)};
    const auto found = QCoro::waitFor(
        FeatureCollector::getPlantsByFeatureAndGardenFilter(u"Fruit"_qs, gardenInZone(std::nullopt), repository));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().plantId(), 2);

    repository.fails = true;
    EXPECT_TRUE(QCoro::waitFor(FeatureCollector::getPlantsByFeatureAndGardenFilter(u"Fruit"_qs, gardenInZone(6), repository))
                    .isEmpty());
}

} // namespace
