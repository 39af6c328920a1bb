// The garden plant sort: categories, direction, the tie-breaker and the text order.
#include "services/plant_list/garden_plant_sort.h"

#include "services/statistics/statistics_fixtures.h"

#include <QDate>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using domain::GardenPlant;
using services::garden_plants::PlantSortCategory;
using services::garden_plants::sortPlants;

// Builds small plant lists, sorts them and compares the resulting ids, so that a failure shows the
// order at a glance. Plants start from the same few defaults, and a case changes only the field it
// is about. The list sort is tested through tables, while the comparison underneath it is called
// directly where a tie or a missing value matters. The last test covers the numbers by which
// categories are looked up and the labels they carry.
GardenPlant named(qint64 id, const QString &common, const QString &latin = u"Malus"_qs,
                  const std::function<void(GardenPlant::Fields &)> &set = {})
{
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 1;
    f.plant = domain::Plant(id, common, latin, domain::PlantArgs());
    // The caller's changes come after the defaults and can replace them. An empty function is
    // skipped, since calling one would throw.
    if (set)
        set(f);
    return GardenPlant(f);
}

QList<qint64> orderOf(const QList<GardenPlant> &plants)
{
    QList<qint64> ids;
    // A plant without an id would appear as 0, which none of the expected lists contain.
    for (const GardenPlant &plant : plants)
        ids.append(plant.id().value_or(0));
    return ids;
}

TEST(GardenPlantSortTest, OrdersByEachCategory)
{
    // Birth years are counted back from the current year, so the ages stay the same whenever the
    // test runs.
    const int year = QDate::currentDate().year();
    const auto germinated = [year](qint64 age) {
        // The inner function outlives this call and therefore copies year and age instead of
        // referring to them.
        return [year, age](GardenPlant::Fields &f) { f.germYear = year - age; };
    };
    struct Case
    {
        const char *what;
        QList<GardenPlant> plants;
        PlantSortCategory category;
        bool ascending;
        std::optional<PlantSortCategory> secondary;
        QList<qint64> expected;
    };
    // In the third case Birne precedes Apfel because names run downwards; the two Apfel tie, and
    // copies then run downwards as well, 4 before 1, giving 3, 2, 1. The umlaut case puts
    // "äpfelchen" last because ä (U+00E4) has a higher code unit than z (U+007A), with no regard
    // to German dictionary order. Where {} is given for the Latin name, the text is empty, not the
    // default "Malus".
    const Case cases[] = {
        {"area ascending puts plants without area first",
         {named(1, u"a"_qs, {}, [](auto &f) { f.diameter = 2.0; }), named(2, u"b"_qs), named(3, u"c"_qs, {}, [](auto &f) { f.diameter = 1.0; })},
         PlantSortCategory::area, true, std::nullopt, {2, 3, 1}},
        {"age descending puts the oldest first and no germination year counts 0",
         {named(1, u"a"_qs), named(2, u"b"_qs, {}, germinated(12)), named(3, u"c"_qs, {}, germinated(3))},
         PlantSortCategory::age, false, std::nullopt, {2, 3, 1}},
        {"equal names fall to copies, descending also for the tie-breaker",
         {named(1, u"Apfel"_qs, {}, [](auto &f) { f.copies = 1; }), named(2, u"Apfel"_qs, {}, [](auto &f) { f.copies = 4; }),
          named(3, u"Birne"_qs)},
         PlantSortCategory::name_common, false, PlantSortCategory::copies, {3, 2, 1}},
        {"the tie-breaker ascending",
         {named(1, u"Apfel"_qs, {}, [](auto &f) { f.copies = 4; }), named(2, u"apfel"_qs, {}, [](auto &f) { f.copies = 1; })},
         PlantSortCategory::name_common, true, PlantSortCategory::copies, {2, 1}},
        {"texts by code units after lower-casing: umlauts after z",
         {named(1, u"Äpfelchen"_qs), named(2, u"zwiebel"_qs), named(3, u"Birne"_qs)},
         PlantSortCategory::name_common, true, std::nullopt, {3, 2, 1}},
        {"Latin names", {named(1, u"a"_qs, u"Pyrus"_qs), named(2, u"b"_qs, u"malus"_qs)},
         PlantSortCategory::name_latin, true, std::nullopt, {2, 1}},
        {"copies", {named(1, u"a"_qs, {}, [](auto &f) { f.copies = 5; }), named(2, u"b"_qs, {}, [](auto &f) { f.copies = 2; })},
         PlantSortCategory::copies, true, std::nullopt, {2, 1}},
        {"an empty list stays empty", {}, PlantSortCategory::edibility, false, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<GardenPlant> input = c.plants;
        EXPECT_EQ(orderOf(sortPlants(c.plants, c.category, c.ascending, c.secondary)), c.expected);
        // The sort returns a new list and must leave the one it was given in its old order.
        EXPECT_EQ(c.plants, input);
    }
}

TEST(GardenPlantSortTest, EdibilityMissingCountsZeroAndCaseOnlyNamesCompareEqual)
{
    // The comparison takes the year as an argument, so that one sort measures all ages against the
    // same year.
    const int year = QDate::currentDate().year();
    domain::PlantArgs rated;
    rated.edibility_rating_zd = domain::Number(3);
    domain::GardenPlant::Fields f;
    f.id = 1;
    f.plant = domain::Plant(1, u"Haselnuss"_qs, u"Corylus"_qs, rated);
    const GardenPlant withRating(f);
    const GardenPlant without = named(2, u"HASELNUSS"_qs, u"corylus"_qs);
    using services::garden_plants::compareByCategory;
    // A missing rating counts as 0, so 3 against 0 is positive. Only the sign is checked, not the
    // size of the difference.
    EXPECT_GT(compareByCategory(withRating, without, PlantSortCategory::edibility, year), 0);
    // The result must be exactly 0 for names differing only in case, because that is what lets a
    // tie-breaker decide.
    EXPECT_EQ(compareByCategory(withRating, without, PlantSortCategory::name_common, year), 0);
    EXPECT_EQ(compareByCategory(withRating, without, PlantSortCategory::name_latin, year), 0);
}

TEST(GardenPlantSortTest, CategoriesKeepTheirStoredIndexesAndLabels)
{
    // The numbers are tied to the categories: inserting or reordering one would make an index kept
    // earlier mean something else.
    const std::pair<qint64, const char16_t *> expected[] = {
        {0, u"tPLANTNAME"}, {1, u"tLATINNAME"}, {2, u"tAGE"}, {3, u"tAREA"}, {4, u"tQUANTITY"}, {5, u"tEDIBILITY"}};
    for (const auto &[index, label] : expected) {
        const auto category = services::garden_plants::plantSortCategoryAt(index);
        ASSERT_TRUE(category.has_value());
        EXPECT_EQ(services::garden_plants::sortCategoryLabel(*category), QString::fromUtf16(label));
    }
    // One past the end and one below the start both give no category, rather than the nearest
    // valid one.
    EXPECT_FALSE(services::garden_plants::plantSortCategoryAt(6).has_value());
    EXPECT_FALSE(services::garden_plants::plantSortCategoryAt(-1).has_value());
}

} // namespace
} // namespace hortana::test
