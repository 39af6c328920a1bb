// Display codes of garden plants: layer letter, Latin initials and the plant's number
// among its species, numbered by id, as the map markers and both PDFs print them.
#include "domain/garden/display_code_helper.h"

#include <gtest/gtest.h>

using hortana::domain::DisplayCodeHelper;
using hortana::domain::GardenPlant;
using hortana::domain::Json;
using hortana::domain::Plant;
using hortana::domain::PlantLayer;

namespace {

GardenPlant plantOf(std::optional<qint64> id, const char *latin, const char *common = "",
                    std::optional<PlantLayer> layer = PlantLayer::A, const char *category = "")
{
    GardenPlant::Fields fields;
    fields.id = id;
    fields.gardenId = 1;
    fields.plant = Plant::fromMap(Json{{"name_latin", latin}, {"name_common", common}, {"category", category}});
    fields.layer = layer;
    return GardenPlant(fields);
}

TEST(DisplayCodeHelperTest, PlantsOfOneSpeciesAreNumberedByIdWhateverTheirOrder)
{
    const QList<GardenPlant> garden{plantOf(12, "Malus domestica"), plantOf(5, "Malus domestica"),
                                    plantOf(40, "Malus domestica"), plantOf(7, "Allium cepa")};
    const QHash<qint64, QString> codes = DisplayCodeHelper::computeAll(garden);
    EXPECT_EQ(codes, (QHash<qint64, QString>{{12, u"A-Md-2"_qs}, {5, u"A-Md-1"_qs}, {40, u"A-Md-3"_qs}, {7, u"A-Ac-1"_qs}}));
    EXPECT_EQ(DisplayCodeHelper::forPlant(garden[0], garden), u"A-Md-2"_qs);
}

TEST(DisplayCodeHelperTest, InitialsComeFromTheLatinNameElseTheCommonName)
{
    struct Case
    {
        const char *latin;
        const char *common;
        const char *initials;
    };
    const Case cases[] = {
        {"Allium", "", "Al"},
        {"×Citrofortunella microcarpa", "", "Cm"},
        {"  malus \t Domestica  ", "", "Md"},
        {"MALUS DOMESTICA", "", "Md"},
        {"× ×", "", "??"},
        {"", "Basilikum", "Ba"},
        {"", "  basilikum ", "Ba"},
        {"x", "Basilikum", "Ba"},
        {"", "B", "Xx"},
        {"", "", "Xx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.latin);
        EXPECT_EQ(DisplayCodeHelper::initials(plantOf(1, c.latin, c.common)), QString::fromUtf8(c.initials));
    }
}

TEST(DisplayCodeHelperTest, ASpeciesIsOneGroupWhateverTheCaseAndSpacingOfItsName)
{
    const QList<GardenPlant> garden{plantOf(1, "Malus domestica", "", PlantLayer::B),
                                    plantOf(2, " malus Domestica", "", PlantLayer::C), plantOf(3, "", "Basilikum"),
                                    plantOf(4, "", " basilikum")};
    EXPECT_EQ(DisplayCodeHelper::computeAll(garden),
              (QHash<qint64, QString>{{1, u"B-Md-1"_qs}, {2, u"C-Md-2"_qs}, {3, u"A-Ba-1"_qs}, {4, u"A-Ba-2"_qs}}));
}

TEST(DisplayCodeHelperTest, APlantWithoutIdTakesANumberButGetsNoCode)
{
    // Without id it counts as 2^30: after id 7, before a larger id.
    const QList<GardenPlant> garden{plantOf(std::nullopt, "Malus domestica"), plantOf(7, "Malus domestica"),
                                    plantOf(qint64(1) << 31, "Malus domestica")};
    EXPECT_EQ(DisplayCodeHelper::computeAll(garden),
              (QHash<qint64, QString>{{7, u"A-Md-1"_qs}, {qint64(1) << 31, u"A-Md-3"_qs}}));
    EXPECT_EQ(DisplayCodeHelper::forPlant(garden[0], garden), u"A-Md-1"_qs);
    // A plant not in the list gets number 1 too.
    EXPECT_EQ(DisplayCodeHelper::forPlant(plantOf(99, "Pyrus communis"), garden), u"A-Pc-1"_qs);
}

TEST(DisplayCodeHelperTest, WithoutLayerTheCategoryGivesTheLetter)
{
    EXPECT_EQ(DisplayCodeHelper::layerLetter(plantOf(1, "Malus domestica", "", std::nullopt, "Baum")), u"B"_qs);
    EXPECT_EQ(DisplayCodeHelper::layerLetter(plantOf(1, "Malus domestica", "", std::nullopt, "strauch")), u"S"_qs);
    EXPECT_EQ(DisplayCodeHelper::layerLetter(plantOf(1, "Malus domestica", "", std::nullopt, "")), u"U"_qs);
    EXPECT_EQ(DisplayCodeHelper::layerLetter(plantOf(1, "Malus domestica", "", PlantLayer::K, "Baum")), u"K"_qs);
}

} // namespace
