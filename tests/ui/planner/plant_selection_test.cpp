// Which garden plants the palette offers for a plant type, and the selection dialog's
// sections: first character of the category, first-occurrence order, names in code units.
#include "presentation/planner/plant_selection.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation::planner;

namespace {

// Builds a garden from rows of name, growtype and category. The tests expect row indexes, counted
// from 0, while the ids start at 1.
GardenPlants plants(const QList<std::tuple<const char *, const char *, const char *>> &rows)
{
    GardenPlants list;
    qint64 id = 1;
    for (const auto &[name, growtype, category] : rows) {
        const domain::Plant species = test::statsui::plant(id, QString::fromUtf8(name), [&](domain::PlantArgs &a) {
            a.growtype = QString::fromUtf8(growtype);
            a.category = QString::fromUtf8(category);
        });
        list.append(std::make_shared<const domain::GardenPlant>(test::statsui::gardenPlant(id++, species)));
    }
    return list;
}

// The code must match in full and in case: P, pp and PB are all refused for PP. The result lists
// indexes into the garden in its own order, here rows 0 and 4.
TEST(PlantSelection, OnlyTheExactGrowtypeIsOffered)
{
    const GardenPlants garden = plants({{"Minze", "PP", "E"},
                                        {"Salbei", "P", "E"},
                                        {"Thymian", "pp", "E"},
                                        {"Oregano", "PB", "E"},
                                        {"Lavendel", "PP", "E"},
                                        {"Seerose", "W", "E"}});
    EXPECT_EQ(plantsOfType(garden, u"PP"_qs), (QList<qsizetype>{0, 4}));
    EXPECT_TRUE(plantsOfType(garden, u"B"_qs).isEmpty());
    EXPECT_TRUE(plantsOfType(garden, u"PA"_qs).isEmpty());
}

// The section key is the first character of the category, case included, so B1 and B3 share a
// section while b opens another. Sections appear in the order B, A, b and empty, as the rows first
// bring them up.
TEST(PlantSelection, SectionsFollowFirstOccurrenceAndSortNamesByCodeUnits)
{
    const GardenPlants garden = plants({{"birne", "B", "B1"},
                                        {"Apfel", "B", "A2"},
                                        {"Zwetschge", "B", "b"},
                                        {"Birne", "B", "B3"},
                                        {"Ulme", "B", ""},
                                        {"Äpfelchen", "B", "A1"}});
    const QList<PlantSection> sections = groupAndSortPlants(garden, {0, 1, 2, 3, 4, 5});
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0].key, u"B"_qs);
    // B is U+0042 and b is U+0062, so row 3 comes before row 0. By the same rule Ä, U+00C4, sorts
    // after Apfel.
    EXPECT_EQ(sections[0].plants, (QList<qsizetype>{3, 0})) << "upper case before lower case";
    EXPECT_EQ(sections[1].key, u"A"_qs);
    EXPECT_EQ(sections[1].plants, (QList<qsizetype>{1, 5})) << "Ä after every ASCII letter";
    EXPECT_EQ(sections[2].key, u"b"_qs);
    EXPECT_EQ(sections[3].key, QString()) << "a plant without a category gets an empty heading";
    EXPECT_EQ(sections[3].plants, (QList<qsizetype>{4}));
}

// The garden has a plant here but the list of offered indexes is empty, and it is that list which
// decides the sections.
TEST(PlantSelection, NothingOfferedGivesNoSections)
{
    EXPECT_TRUE(groupAndSortPlants(plants({{"Apfel", "B", "A"}}), {}).isEmpty());
}

} // namespace
