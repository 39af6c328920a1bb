// Filter lists: catalogue codes, accepted values, copies and blossom colours.
#include "domain/search/appearance_list.h"
#include "domain/search/biome_list.h"
#include "domain/search/blossom_color_list.h"
#include "domain/search/edibles_list.h"
#include "domain/search/garden_type_list.h"
#include "domain/search/plant_traits_list.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(FilterListsTest, AllFalseAsksForNothing)
{
    EXPECT_TRUE(AppearanceList{}.asList().isEmpty());
    EXPECT_TRUE(GardenTypeList{}.asList().isEmpty());
    EXPECT_TRUE(BlossomColorList{}.asList().isEmpty());
    const QList<bool> any{true, false};
    EXPECT_EQ(BiomeList{}.forestValues(), any);
    EXPECT_EQ(BiomeList{}.coastValues(), any);
    EXPECT_EQ(SpecialtyList{}.evergreenValues(), any);
    EXPECT_EQ(SpecialtyList{}.coppicingValues(), any);
    EXPECT_EQ(SpecialtyList{.coppicing = true}.coppicingValues(), QList<bool>{true});
    EXPECT_EQ(BiomeList{.wetland = true}.wetlandValues(), QList<bool>{true});
}

TEST(FilterListsTest, CodesFollowTheCataloguesOrder)
{
    struct Case
    {
        const char *name;
        QStringList got;
        QStringList expected;
    };
    const Case cases[] = {
        {"herb gives two codes", AppearanceList{.herb = true}.asList(), {"PA", "PB"}},
        {"tree and waterplant", AppearanceList{.tree = true, .waterplant = true}.asList(), {"B", "W"}},
        {"staple crop adds none", AppearanceList{.stapleCrop = true}.asList(), {}},
        {"snack before house", GardenTypeList{.gardentype_snack = true, .gardentype_house = true}.asList(), {"Na", "Ha"}},
        {"roof", GardenTypeList{.gardentype_roof = true}.asList(), {"Dg"}},
        {"all colours, orange last",
         BlossomColorList{true, true, true, true, true, true, true, true, true, true, true}.asList(),
         {"blau", "braun", "gelb", "grün", "hellgelb", "lila", "pink", "rosa", "rot", "weiß", "orange"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(FilterListsTest, BlossomCopyKeepsOrange)
{
    const BlossomColorList orange{.orange = true};
    const BlossomColorList copy = orange.copyWith({.blue = true});
    EXPECT_TRUE(copy.orange);
    EXPECT_TRUE(copy.blue);
    EXPECT_FALSE(copy.red);
}

TEST(FilterListsTest, BiomeCopyKeepsAbsentFlags)
{
    const BiomeList forest{.forest = true};
    EXPECT_EQ(forest.copyWith({.coast = true}), (BiomeList{.forest = true, .coast = true}));
    EXPECT_EQ(forest.copyWith({.forest = false}), BiomeList{});
}

TEST(FilterListsTest, SpecialtyCopyKeepsNamedFlagsAndClearsTheTrailingSix)
{
    const SpecialtyList source{.evergreen = true, .hedge = true, .scented = true, .coppicing = true,
                               .propagation_cuttings = true, .propagation_grafting = true, .read_permission = true};
    const SpecialtyList copy = source.copyWith({.wind = true});
    EXPECT_EQ(copy, (SpecialtyList{.evergreen = true, .hedge = true, .wind = true, .scented = true, .coppicing = true}));
}

TEST(FilterListsTest, MapsKeepFlagOrder)
{
    const nlohmann::ordered_json specialty = SpecialtyList{.scented = true}.toMap();
    std::vector<std::string> keys;
    for (const auto &item : specialty.items())
        keys.push_back(item.key());
    ASSERT_EQ(keys.size(), 22u);
    EXPECT_EQ(keys[13], "wildlifeshelter");
    EXPECT_EQ(keys[14], "scented");
    EXPECT_EQ(keys[15], "coppicing");
    EXPECT_EQ(keys[21], "read_permission");
    EXPECT_EQ(specialty["scented"], true);

    EXPECT_EQ(AppearanceList{.stapleCrop = true}.toJson(),
              R"({"tree":false,"bush":false,"vine":false,"perennial":false,"herb":false,"waterplant":false,"stapleCrop":true})");
    EXPECT_EQ(EdiblesList{}.toMap().size(), 16u);
    EXPECT_EQ(GardenTypeList{}.toMap().begin().key(), "gardentype_snack");
}

TEST(FilterListsTest, ColorFromNameComparesExactly)
{
    struct Case
    {
        const char *word;
        quint32 argb;
    };
    const Case cases[] = {
        {"rot", 0xFFF44336},  {"rosa", 0xFFF8BBD0},     {"grün", 0xFF4CAF50}, {"weiß", 0xFFFFFFFF},
        {"hellgelb", 0xFFFFF59D}, {"weiss", 0xCAE8E1AE}, {"Rot", 0xCAE8E1AE},  {"", 0xCAE8E1AE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colorFromName(QString::fromUtf8(c.word)), c.argb) << c.word;
}
